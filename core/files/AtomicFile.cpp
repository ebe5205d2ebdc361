#include "files/AtomicFile.h"
#include "files/FileReader.h"

namespace
{
    constexpr int maxLinkHops = 40;

    // The file a chain of symbolic links names, so that a save replaces it
    // and leaves the links as they are; a loop gives no file.
    juce::File followLinks (juce::File file)
    {
        for (int hops = 0; file.isSymbolicLink(); ++hops)
        {
            if (hops == maxLinkHops)
                return {};
            file = file.getLinkedTarget();
        }
        return file;
    }

    // The number a taken name gets: 2, 3, ...
    bool isTakenNameNumber (const juce::String& s)
    {
        return s.isNotEmpty() && s.containsOnly ("0123456789") && ! s.startsWithChar ('0') && s != "1";
    }

    // A random number in hex as the temporary's name has it: no leading
    // zero, except "0" itself.
    bool isHex (const juce::String& s)
    {
        constexpr int maxHexDigits = 8;
        return s.isNotEmpty() && s.length() <= maxHexDigits && s.containsOnly ("0123456789abcdef")
            && (s == "0" || ! s.startsWithChar ('0'));
    }

    // What follows "_temp" in our temporary's name: one to eight lower-case
    // hex digits, and, when that name was taken, a number from 2 after them,
    // with an underscore between when the hex ends in a digit.
    bool isOurTemporaryTail (const juce::String& tail)
    {
        if (isHex (tail))
            return true;

        if (const int underscore = tail.indexOfChar ('_'); underscore >= 0)
        {
            const auto hex = tail.substring (0, underscore);
            return isHex (hex) && juce::CharacterFunctions::isDigit (hex.getLastCharacter())
                && isTakenNameNumber (tail.substring (underscore + 1));
        }

        for (int split = 1; split < tail.length(); ++split)
        {
            const auto hex = tail.substring (0, split);
            if (isHex (hex) && ! juce::CharacterFunctions::isDigit (hex.getLastCharacter())
                && isTakenNameNumber (tail.substring (split)))
                return true;
        }

        return false;
    }

    // The temporary sibling is named ".<name>_temp<tail><extension>". Only
    // those names are ours; anything else in the folder is the user's.
    bool isOurTemporaryOf (const juce::File& candidate, const juce::File& target)
    {
        const auto name = candidate.getFileName();
        const auto prefix = "." + target.getFileNameWithoutExtension() + "_temp";
        const auto extension = target.getFileExtension();

        if (name.length() <= prefix.length() + extension.length()
            || ! name.startsWith (prefix) || ! name.endsWith (extension))
            return false;

        return isOurTemporaryTail (name.substring (prefix.length(), name.length() - extension.length()));
    }

    // A save killed mid-write leaves its temporary file behind, as large as
    // the file; the next save of that file removes it. One touched within the
    // last minute may be another instance's save still running, and is left.
    void removeLeftoverTemporaries (const juce::File& target)
    {
        const auto cutoff = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1);
        const auto pattern = "." + target.getFileNameWithoutExtension() + "_temp*";

        for (const auto& f : target.getParentDirectory().findChildFiles (juce::File::findFiles, false, pattern))
            if (isOurTemporaryOf (f, target) && ! f.isSymbolicLink() && f.getLastModificationTime() < cutoff)
                f.deleteFile();
    }
}

bool AtomicFile::write (const juce::File& chosen, const Writer& writer)
{
    if (chosen == juce::File() || writer == nullptr)
        return false;

    const auto target = followLinks (chosen);
    if (target == juce::File() || target.isDirectory() || FileReader::isSpecialFile (target))
        return false;

    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        return false;

    removeLeftoverTemporaries (target);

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
