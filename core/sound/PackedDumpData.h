#pragma once

#include <juce_core/juce_core.h>

// The 7-bit form of record bytes inside a System Exclusive dump: groups of
// seven source bytes, each written as a header byte holding their top bits
// (bit k for the k-th byte) followed by the seven bytes with bit 7 cleared.
namespace PackedDumpData
{
    // Packed size of n source bytes: n + ceil (n / 7).
    constexpr size_t packedSizeOf (size_t n) noexcept      { return n + (n + 6) / 7; }

    // Writes exactly destSize packed bytes; source bytes past sourceSize read as 0,
    // so a cut-off packing still carries the header bits of those zeros.
    void pack (const juce::uint8* source, size_t sourceSize, juce::uint8* dest, size_t destSize) noexcept;

    // Fills dest (destSize bytes) from packedSize packed bytes; dest bytes that no
    // packed byte reaches are 0. A header bit adds 128 (modulo 256) to its byte.
    void unpack (const juce::uint8* packed, size_t packedSize, juce::uint8* dest, size_t destSize) noexcept;
}
