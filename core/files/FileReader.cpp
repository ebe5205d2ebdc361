#include "files/FileReader.h"

juce::MemoryBlock FileReader::readWhole (const juce::File& file, juce::int64 maxSize)
{
    juce::MemoryBlock bytes;

    if (file == juce::File() || ! file.existsAsFile() || maxSize < 0)
        return bytes;

    juce::FileInputStream in (file);
    if (in.failedToOpen() || in.getTotalLength() > maxSize)
        return bytes;

    // Reads one byte past the limit, so a file that grows or reports no size
    // (a device) cannot make us read without end.
    in.readIntoMemoryBlock (bytes, (ssize_t) maxSize + 1);

    if ((juce::int64) bytes.getSize() > maxSize)
        bytes.reset();

    return bytes;
}
