#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Writes a whole file through a hidden temporary sibling that is renamed over
// the target, so a write that fails or is interrupted leaves the old file as
// it was. Every file the plug-in writes goes through here.
namespace AtomicFile
{
    // Fills the temporary file; returning false abandons the write.
    using Writer = std::function<bool (juce::OutputStream&)>;

    // Creates the missing parent folders. A symbolic link is followed: the
    // file it names is replaced, the link stays. Returns false, with the
    // target untouched and no temporary file left, when the target is a
    // folder or another special file (a FIFO, a device), the folder cannot
    // be made, or writing, flushing or renaming fails. Temporary files that
    // earlier saves of the same file left behind (killed mid-write) go.
    bool write (const juce::File& target, const Writer& writer);
    bool write (const juce::File& target, const void* data, size_t size);
    bool write (const juce::File& target, const juce::MemoryBlock& data);

    // Renames an existing file to asideName in its folder (numbered when that
    // name is taken), so that a write will not replace it. True when there is
    // no file at the path any more.
    bool keepAside (const juce::File& file, const juce::String& asideName);
}
