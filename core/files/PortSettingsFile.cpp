/*
 * Converts the three port names to and from the ports file's bytes, then reads and writes that
 * file. encode writes each name's characters as single bytes, each followed by that name's own
 * separator. decode looks for the last input and output separators to recover the first two names.
 * write goes through AtomicFile, and read goes through FileReader with the size cap.
 */
#include "files/PortSettingsFile.h"
#include "files/AtomicFile.h"
#include "files/FileReader.h"

namespace
{
    // Entry n ends name n, so this table's order must match the order of the names.
    constexpr juce::uint8 separators[PortSettingsFile::numNames] = { 0x0f, 0x10, 0x11 };

    // One character per byte, the byte being the character code.
    juce::String nameFromBytes (const juce::uint8* bytes, size_t count)
    {
        juce::String name;
        name.preallocateBytes (count * 2);

        for (size_t i = 0; i < count; ++i)
            name += juce::String::charToString ((juce::juce_wchar) bytes[i]);

        return name;
    }

    int lastIndexOf (const juce::uint8* bytes, size_t size, juce::uint8 value)
    {
        // Scanning from the end makes the last occurrence win, and an empty block or a missing
        // value gives -1.
        for (auto i = size; i > 0; --i)
            if (bytes[i - 1] == value)
                return (int) (i - 1);
        return -1;
    }
}

juce::MemoryBlock PortSettingsFile::encode (const juce::StringArray& names)
{
    juce::MemoryOutputStream out;

    for (int n = 0; n < numNames; ++n)
    {
        // Only the low 8 bits of each character are kept; a name missing from the array reads as
        // empty, so only its separator is written.
        for (auto p = names[n].getCharPointer(); ! p.isEmpty(); ++p)
            out.writeByte ((char) (*p & 0xff));

        out.writeByte ((char) separators[n]);
    }

    return out.getMemoryBlock();
}

void PortSettingsFile::decode (const juce::MemoryBlock& bytes, juce::StringArray& names)
{
    // Padding to three entries keeps the set calls below in range.
    while (names.size() < numNames)
        names.add ("NONE");

    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();

    const int k = lastIndexOf (data, size, separators[0]);
    const int m = lastIndexOf (data, size, separators[1]);

    // A separator at position 0 means an empty input name, which is treated like a missing
    // separator.
    if (k <= 0 || m <= 0)
        return;

    names.set (0, nameFromBytes (data, (size_t) k));

    // Bytes "AB", 0F, "CD", 10 give k = 2 and m = 5, so name 0 is the two bytes before k and name
    // 1 is the two bytes from k + 1.
    if (m > k)
        names.set (1, nameFromBytes (data + k + 1, (size_t) (m - k - 1)));
}

bool PortSettingsFile::write (const juce::File& file, const juce::StringArray& names)
{
    return AtomicFile::write (file, encode (names));
}

juce::MemoryBlock PortSettingsFile::read (const juce::File& file)
{
    return FileReader::readWhole (file, maxFileSize);
}
