#pragma once

#include <juce_core/juce_core.h>

// The ports file: the input, output and spare port names, one byte per
// character, each followed by its separator (0F, 10, 11). No header, no length.
class PortSettingsFile
{
public:
    static constexpr const char* fileName = "t4plports.dat";
    static constexpr int numNames = 3;

    // A real file holds three short names; anything larger is not one of ours
    // and is not read into memory.
    static constexpr juce::int64 maxFileSize = 65536;

    static juce::MemoryBlock encode (const juce::StringArray& names);

    // Takes the input and output names from the file's bytes into names (which
    // holds three entries). The input name ends at the last 0F, the output name
    // at the last 10; with either separator missing or at position 0 nothing
    // changes, and an output separator before the input one leaves the output
    // name as it was. The spare name is never read.
    static void decode (const juce::MemoryBlock& bytes, juce::StringArray& names);

    // Writes through a temporary file renamed over the old one, so a broken
    // write never leaves half a file. Creates the folder when needed.
    static bool write (const juce::File& file, const juce::StringArray& names);

    // The whole file, or an empty block when it cannot be read or is too large.
    static juce::MemoryBlock read (const juce::File& file);
};
