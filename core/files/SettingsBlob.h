#pragma once

#include <juce_core/juce_core.h>

// The settings image: 400 bytes addressed by position, 32-bit fields big-endian.
class SettingsBlob
{
public:
    static constexpr int size = 400;
    static constexpr int channelOffset = 6;

    SettingsBlob()                                          { setDefaults(); }

    void setDefaults();

    // Takes the bytes of a settings file: a file of at least 400 bytes is kept
    // whole (its length included); a shorter one gives the defaults. Returns
    // whether the file's bytes were taken.
    bool setFromFile (const juce::MemoryBlock& fileBytes);

    int getSize() const noexcept                            { return (int) bytes.getSize(); }

    int getByte (int offset) const noexcept;
    void setByte (int offset, int value) noexcept;
    int getInt32 (int offset) const noexcept;
    void setInt32 (int offset, int value) noexcept;

    juce::MemoryBlock& data() noexcept                      { return bytes; }
    const juce::MemoryBlock& data() const noexcept          { return bytes; }

private:
    juce::MemoryBlock bytes;
};
