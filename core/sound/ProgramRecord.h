#pragma once

#include <juce_core/juce_core.h>
#include <array>

// One program as the synthesizer stores it (bytes 0..383, the data of a
// program dump) followed by 16 bytes of our own that no dump carries.
struct ProgramRecord
{
    static constexpr int size = 400;
    static constexpr int dumpDataSize = 384;
    static constexpr int packedSize = 439;
    static constexpr int layerSize = 200;
    static constexpr int layerAOffset = 0;
    static constexpr int layerBOffset = 200;
    static constexpr int layerBLength = 184;        // the second layer has no name
    static constexpr int tempoOffset = 101;
    static constexpr int categoryOffset = 117;
    static constexpr int nameOffset = 184;
    static constexpr int defaultTempo = 30;

    static constexpr const char* defaultName = "----------";

    std::array<juce::uint8, size> bytes {};

    // All zero but the tempo and the name "----------".
    static ProgramRecord makeDefault();

    // The first 400 bytes of data; bytes it lacks read as 0.
    static ProgramRecord fromBytes (const void* data, size_t numBytes);
    static ProgramRecord fromBlock (const juce::MemoryBlock& block)     { return fromBytes (block.getData(), block.getSize()); }

    juce::MemoryBlock toBlock() const                                   { return { bytes.data(), bytes.size() }; }

    juce::String getName() const;
    void setName (const juce::String& text);
    int getCategory() const noexcept                                    { return bytes[categoryOffset]; }
    void setCategory (int value) noexcept                               { bytes[categoryOffset] = (juce::uint8) value; }

    bool operator== (const ProgramRecord& other) const noexcept         { return bytes == other.bytes; }
    bool operator!= (const ProgramRecord& other) const noexcept         { return bytes != other.bytes; }
};
