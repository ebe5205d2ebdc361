#pragma once

#include <juce_core/juce_core.h>

namespace FileReader
{
    // Larger than any file of ours (an all-data file is 336,019 bytes, a full
    // library a few megabytes); a bigger file is refused rather than loaded.
    constexpr juce::int64 maxUserFileSize = 64 * 1024 * 1024;

    enum class Outcome
    {
        read,           // the whole file is in the bytes
        missing,        // no file at the path (nothing, or a folder)
        unreadable      // a file, but it could not be opened or read, or is too large
    };

    struct Result
    {
        juce::MemoryBlock bytes;
        Outcome outcome = Outcome::missing;
    };

    // True for a path that is there but is neither a regular file nor a folder
    // (a FIFO, a device, a socket): opening one can block or never end.
    bool isSpecialFile (const juce::File& file);

    // The whole file and how the read went; the bytes are empty unless it was
    // read. A special file counts as unreadable and is never opened.
    Result read (const juce::File& file, juce::int64 maxSize = maxUserFileSize);

    // The whole file, or an empty block when the path is not an existing file
    // (missing, or a folder), cannot be opened, or holds more than maxSize bytes.
    juce::MemoryBlock readWhole (const juce::File& file, juce::int64 maxSize = maxUserFileSize);
}
