/*
 * Holds the settings image as a byte block, with a fixed default layout and byte and big-endian
 * 32-bit accessors. Accessors that fall outside the block do nothing on a write and give 0 on a
 * read.
 */
#include "files/SettingsBlob.h"

void SettingsBlob::setDefaults()
{
    // Resizing first means a blob that took a longer file shrinks back to exactly 400 bytes.
    bytes.setSize ((size_t) size);
    bytes.fillWith (0);
    setByte (0, 0xff);
    setByte (1, 0xff);
    setByte (2, 0xff);
    setByte (3, 0x64);
    // Stored big-endian, so 1000 lands as bytes 00 00 03 E8 at offsets 28..31.
    setInt32 (28, 1000);
    setInt32 (60, 1);
}

bool SettingsBlob::setFromFile (const juce::MemoryBlock& fileBytes)
{
    // Anything of at least 400 bytes is taken whole, including an over-long file.
    if (fileBytes.getSize() < (size_t) size)
    {
        setDefaults();
        return false;
    }

    bytes = fileBytes;
    return true;
}

int SettingsBlob::getByte (int offset) const noexcept
{
    // Reading past the end gives 0, so getInt32 at 398 combines two real bytes with two zeros.
    if (offset < 0 || (size_t) offset >= bytes.getSize())
        return 0;
    return static_cast<const juce::uint8*> (bytes.getData())[offset];
}

void SettingsBlob::setByte (int offset, int value) noexcept
{
    if (offset >= 0 && (size_t) offset < bytes.getSize())
        static_cast<juce::uint8*> (bytes.getData())[offset] = (juce::uint8) value;
}

int SettingsBlob::getInt32 (int offset) const noexcept
{
    // Assembling in uint32 keeps the shifts out of the sign bit; a top byte of 80 or more comes
    // back as a negative int.
    return (int) (((juce::uint32) getByte (offset) << 24) | ((juce::uint32) getByte (offset + 1) << 16)
                  | ((juce::uint32) getByte (offset + 2) << 8) | (juce::uint32) getByte (offset + 3));
}

void SettingsBlob::setInt32 (int offset, int value) noexcept
{
    // The unsigned copy keeps the shifts defined for negatives, so -1 is written as FF FF FF FF.
    const auto v = (juce::uint32) value;
    setByte (offset, (int) (v >> 24));
    setByte (offset + 1, (int) ((v >> 16) & 0xff));
    setByte (offset + 2, (int) ((v >> 8) & 0xff));
    setByte (offset + 3, (int) (v & 0xff));
}
