/*
 * Keeps the 128-slot combo bank as one zero-filled 131,072-byte block behind the bank's lock, with
 * BankStorage doing the offset arithmetic and bounds checks. Records come in from the factory
 * image, a data-file image, received slot dumps or raw blocks. They go out as record copies,
 * SynthDump messages or a bank file. Each public method locks only for its own work, so a
 * multi-slot load is seen slot by slot, while getBlock and buildBankFile work from one consistent
 * copy.
 */
#include "sound/Bank_Combo.h"
#include "sound/BankStorage.h"
#include "sound/FactoryImage.h"
#include "sound/SoundName.h"
#include "sound/SynthDump.h"
#include "sound/TetraDataLayout.h"

// loadFromImage copies exactly blockSize bytes from comboBankOffset, so the bank and the image's
// combo section must be the same size.
static_assert (Bank_Combo::blockSize == TetraDataLayout::comboBankSize, "the combo section holds one bank");

Bank_Combo::Bank_Combo (const juce::String& bankName)
    : name (bankName), block ((size_t) blockSize, true)
{
}

juce::MemoryBlock Bank_Combo::getCombo (int slot) const
{
    const juce::ScopedLock sl (lock);
    return isValidSlot (slot) ? BankStorage::readSlot (block, recordSize, slot) : juce::MemoryBlock();
}

// The lock is held only while getCombo copies the slot; decoding into a ComboRecord then runs on
// that copy.
ComboRecord Bank_Combo::getRecord (int slot) const
{
    return ComboRecord::fromBlock (getCombo (slot));
}

void Bank_Combo::setCombo (int slot, const juce::MemoryBlock& source)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeSlot (block, recordSize, slot, source.getData(), source.getSize());
}

void Bank_Combo::setRecord (int slot, const ComboRecord& record)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeSlot (block, recordSize, slot, record.bytes.data(), record.bytes.size());
}

juce::String Bank_Combo::getComboName (int slot) const
{
    if (! isValidSlot (slot))
        return {};

    const juce::ScopedLock sl (lock);
    // The slot was checked first, so the name start stays inside the block: for slot 127 it is 127
    // * 1024 + 184 = 130,232.
    return SoundName::decode (static_cast<const juce::uint8*> (block.getData()) + slot * recordSize + ComboRecord::nameOffset);
}

int Bank_Combo::getCategory (int slot) const
{
    if (! isValidSlot (slot))
        return 0;

    const juce::ScopedLock sl (lock);
    // Slot 2's category is byte 2 * 1024 + 117 = 2,165.
    return BankStorage::readByte (block, (size_t) (slot * recordSize + ComboRecord::categoryOffset));
}

void Bank_Combo::setCategory (int slot, int value)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeByte (block, (size_t) (slot * recordSize + ComboRecord::categoryOffset), value);
}

void Bank_Combo::initialiseAllSlots()
{
    // The default is built once, outside the lock; all 128 writes then happen under one lock, so
    // no reader sees a half-initialised bank.
    const auto record = ComboRecord::makeDefault();

    const juce::ScopedLock sl (lock);
    for (int slot = 0; slot < numSlots; ++slot)
        BankStorage::writeSlot (block, recordSize, slot, record.bytes.data(), record.bytes.size());
}

void Bank_Combo::loadFactoryBank()
{
    // The result is dropped; an image too short for the section leaves the bank unchanged.
    loadFromImage (FactoryImage::data(), FactoryImage::size());
}

bool Bank_Combo::loadFromImage (const void* image, size_t imageSize)
{
    const juce::ScopedLock sl (lock);
    return BankStorage::copyFromImage (block, image, imageSize, (size_t) TetraDataLayout::comboBankOffset);
}

void Bank_Combo::loadBankDump (const juce::MemoryBlock& dumps)
{
    const auto* bytes = static_cast<const juce::uint8*> (dumps.getData());
    // Only whole pieces count, at most 128: 2,400 bytes give 2 pieces and the last 46 bytes are
    // ignored. Slots past the count keep their contents. No header byte is checked; the packed
    // data is read at a fixed offset in each piece.
    const auto count = juce::jmin ((size_t) numSlots, dumps.getSize() / (size_t) SynthDump::comboDumpSize);

    for (size_t i = 0; i < count; ++i)
    {
        const auto* piece = bytes + i * (size_t) SynthDump::comboDumpSize;
        // setRecord locks per slot, so other threads may see the bank partly replaced while this
        // runs.
        setRecord ((int) i, SynthDump::unpackCombo (piece + SynthDump::comboDumpDataStart, (size_t) ComboRecord::packedSize));
    }
}

juce::MemoryBlock Bank_Combo::buildComboDump (bool toSlot, int slot) const
{
    if (! isValidSlot (slot))
        return {};

    const auto record = getRecord (slot);
    return toSlot ? SynthDump::buildComboDump (record, slot) : SynthDump::buildComboEditDump (record);
}

juce::MemoryBlock Bank_Combo::buildBankFile() const
{
    // One locked copy is taken, and every dump is then built outside the lock from that snapshot.
    const auto copy = getBlock();
    const auto* records = static_cast<const juce::uint8*> (copy.getData());

    juce::MemoryBlock file;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto dump = SynthDump::buildComboDump (ComboRecord::fromBytes (records + slot * recordSize, (size_t) recordSize), slot);
        file.append (dump.getData(), dump.getSize());
    }

    return file;
}

juce::MemoryBlock Bank_Combo::getBlock() const
{
    const juce::ScopedLock sl (lock);
    return block;
}
