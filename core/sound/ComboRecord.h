#pragma once

#include <juce_core/juce_core.h>
#include <array>

// One combo as the synthesizer stores it: four 256-byte voice blocks, each
// starting with one 200-byte layer; bytes 200..255 of a block are carried
// unchanged. Name and category live in the first voice's layer. All 1024
// bytes are the data of a combo dump.
struct ComboRecord
{
    static constexpr int size = 1024;
    static constexpr int packedSize = 1171;
    static constexpr int numVoices = 4;
    static constexpr int voiceSize = 256;
    static constexpr int layerSize = 200;
    static constexpr int tempoOffset = 101;
    static constexpr int categoryOffset = 117;
    static constexpr int nameOffset = 184;
    static constexpr int defaultTempo = 30;

    static constexpr const char* defaultName = "Untitled ";

    std::array<juce::uint8, size> bytes {};

    // All zero but the tempo and the name "Untitled".
    static ComboRecord makeDefault();

    // The first 1024 bytes of data; bytes it lacks read as 0.
    static ComboRecord fromBytes (const void* data, size_t numBytes);
    static ComboRecord fromBlock (const juce::MemoryBlock& block)       { return fromBytes (block.getData(), block.getSize()); }

    juce::MemoryBlock toBlock() const                                   { return { bytes.data(), bytes.size() }; }

    static constexpr int voiceOffset (int voice) noexcept               { return voice * voiceSize; }

    juce::String getName() const;
    void setName (const juce::String& text);
    int getCategory() const noexcept                                    { return bytes[categoryOffset]; }
    void setCategory (int value) noexcept                               { bytes[categoryOffset] = (juce::uint8) value; }

    bool operator== (const ComboRecord& other) const noexcept           { return bytes == other.bytes; }
    bool operator!= (const ComboRecord& other) const noexcept           { return bytes != other.bytes; }
};
