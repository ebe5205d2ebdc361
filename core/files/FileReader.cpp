/*
 * Reads a whole file under a size limit and reports whether it was read, missing or unreadable; on
 * non-Windows systems a FIFO, device or socket is refused before it is opened.
 */
#include "files/FileReader.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

bool FileReader::isSpecialFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (file);
    return false;
   #else
    struct stat info {};
    // A path stat cannot examine is not treated as special; the open that follows decides.
    if (file == juce::File() || stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    return ! S_ISREG (info.st_mode) && ! S_ISDIR (info.st_mode);
   #endif
}

FileReader::Result FileReader::read (const juce::File& file, juce::int64 maxSize)
{
    Result result;

    // A missing path or a folder keeps the outcome missing; everything after this point counts as
    // unreadable until the read succeeds.
    if (file == juce::File() || ! file.existsAsFile())
        return result;

    result.outcome = Outcome::unreadable;

    if (maxSize < 0 || isSpecialFile (file))
        return result;

    juce::FileInputStream in (file);
    if (in.failedToOpen() || in.getTotalLength() > maxSize)
        return result;

    // Reads one byte past the limit, so a file that grows or reports no size
    // (a device) cannot make us read without end.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (ssize_t) maxSize + 1);

    // More bytes than maxSize means the file grew past the limit during the read.
    if ((juce::int64) bytes.getSize() > maxSize || in.getStatus().failed())
        return result;

    result.bytes.swapWith (bytes);
    result.outcome = Outcome::read;
    return result;
}

juce::MemoryBlock FileReader::readWhole (const juce::File& file, juce::int64 maxSize)
{
    return read (file, maxSize).bytes;
}
