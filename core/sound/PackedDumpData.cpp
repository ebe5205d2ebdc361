/*
 * Converts between 8-bit data and 7-bit dump bytes: each run of seven data bytes becomes a header
 * byte holding their top bits, then their low seven bits. For example, 1,024 bytes make 146 full
 * groups plus one group of 2, so 146 * 8 + 3 = 1,171 packed bytes.
 */
#include "sound/PackedDumpData.h"

namespace PackedDumpData
{
    void pack (const juce::uint8* source, size_t sourceSize, juce::uint8* dest, size_t destSize) noexcept
    {
        auto sourceAt = [&] (size_t i) -> juce::uint8 { return i < sourceSize ? source[i] : (juce::uint8) 0; };

        size_t out = 0;

        for (size_t group = 0; out < destSize; group += 7)
        {
            juce::uint8 header = 0;
            // Bit k of the header is the top bit of the group's byte k: 0xC3 at k = 2 sets header
            // bit 2 and is sent as 0x43.
            for (size_t k = 0; k < 7; ++k)
                header = (juce::uint8) (header | ((sourceAt (group + k) >> 7) << k));

            dest[out++] = header;

            for (size_t k = 0; k < 7 && out < destSize; ++k)
                dest[out++] = (juce::uint8) (sourceAt (group + k) & 0x7f);
        }
    }

    void unpack (const juce::uint8* packed, size_t packedSize, juce::uint8* dest, size_t destSize) noexcept
    {
        if (destSize > 0)
            std::memset (dest, 0, destSize);

        size_t target = 0;

        // dest is zeroed first, so bytes a short input never reaches read as 0; a header bit k
        // adds 128 to byte k of its group.
        for (size_t in = 0; in < packedSize && target < destSize; in += 8)
        {
            const auto header = packed[in];

            for (size_t k = 0; k < 7 && in + 1 + k < packedSize && target < destSize; ++k, ++target)
            {
                const auto byte = packed[in + 1 + k];
                dest[target] = (header >> k) & 1 ? (juce::uint8) (byte + 128) : byte;
            }
        }
    }
}
