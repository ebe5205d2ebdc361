#include "files/AtomicFile.h"

bool AtomicFile::write (const juce::File& target, const Writer& writer)
{
    if (target == juce::File() || target.isDirectory() || writer == nullptr)
        return false;

    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        return false;

    // Same folder as the target, so the final rename never crosses volumes.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || ! writer (out))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // A plain rename: TemporaryFile's own overwrite retries with sleeps.
    return temp.getFile().replaceFileIn (target);
}

bool AtomicFile::write (const juce::File& target, const void* data, size_t size)
{
    return write (target, [data, size] (juce::OutputStream& out)
    {
        return size == 0 || out.write (data, size);
    });
}

bool AtomicFile::write (const juce::File& target, const juce::MemoryBlock& data)
{
    return write (target, data.getData(), data.getSize());
}

bool AtomicFile::keepAside (const juce::File& file, const juce::String& asideName)
{
    if (! file.existsAsFile())
        return true;

    const auto aside = file.getSiblingFile (asideName).getNonexistentSibling (true);
    return file.moveFileTo (aside);
}
