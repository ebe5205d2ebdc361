/*
 * Holds the fixed-size settings image in one MemoryBlock, filled with defaults on construction and
 * read or written field by field through offset-based byte and 32-bit accessors; data() exposes
 * the raw block whole.
 */
#pragma once

#include <juce_core/juce_core.h>

// The settings image: 400 bytes addressed by position, 32-bit fields big-endian.
class SettingsBlob
{
public:
    static constexpr int size = 400;
    static constexpr int channelOffset = 6;

    // Every blob starts as a complete default image, so the accessors never meet an empty block.
    SettingsBlob()                                          { setDefaults(); }

    void setDefaults();

    int getByte (int offset) const noexcept;
    void setByte (int offset, int value) noexcept;
    int getInt32 (int offset) const noexcept;
    void setInt32 (int offset, int value) noexcept;

    juce::MemoryBlock& data() noexcept                      { return bytes; }
    const juce::MemoryBlock& data() const noexcept          { return bytes; }

private:
    juce::MemoryBlock bytes;
};
