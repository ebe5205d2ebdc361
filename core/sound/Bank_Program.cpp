/*
 * Keeps one 128-slot program bank as a zero-filled 51,200-byte block behind the bank's lock, with
 * BankStorage doing the slot offsets and bounds checks. Programs come in from one of the image's
 * program-bank sections, received program dumps or raw blocks. They go out as copies, edit-buffer
 * or slot dumps, or a bank file. Every accessor locks only for its own copy or write. A multi-slot
 * load therefore lands slot by slot, while getBlock and buildBankFile see a single moment.
 */
#include "sound/Bank_Program.h"
#include "sound/BankStorage.h"
#include "sound/FactoryImage.h"
#include "sound/SoundName.h"
#include "sound/SynthDump.h"
#include "sound/TetraDataLayout.h"

// The section copied by loadFromImage is blockSize bytes, so it must equal one program bank
// section of the image.
static_assert (Bank_Program::blockSize == TetraDataLayout::programBankSize, "a bank section holds one bank");

Bank_Program::Bank_Program (const juce::String& bankName)
    : name (bankName), block ((size_t) blockSize, true)
{
}

juce::MemoryBlock Bank_Program::getProgram (int slot) const
{
    const juce::ScopedLock sl (lock);
    return isValidSlot (slot) ? BankStorage::readSlot (block, recordSize, slot) : juce::MemoryBlock();
}

ProgramRecord Bank_Program::getRecord (int slot) const
{
    // Only the copy is made under the lock; the conversion to ProgramRecord works on that copy.
    return ProgramRecord::fromBlock (getProgram (slot));
}

void Bank_Program::setProgram (int slot, const juce::MemoryBlock& source)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeSlot (block, recordSize, slot, source.getData(), source.getSize());
}

void Bank_Program::setRecord (int slot, const ProgramRecord& record)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeSlot (block, recordSize, slot, record.bytes.data(), record.bytes.size());
}

juce::String Bank_Program::getProgramName (int slot) const
{
    if (! isValidSlot (slot))
        return {};

    const juce::ScopedLock sl (lock);
    return SoundName::decode (static_cast<const juce::uint8*> (block.getData()) + slot * recordSize + ProgramRecord::nameOffset);
}

int Bank_Program::getCategory (int slot) const
{
    if (! isValidSlot (slot))
        return 0;

    const juce::ScopedLock sl (lock);
    return BankStorage::readByte (block, (size_t) (slot * recordSize + ProgramRecord::categoryOffset));
}

void Bank_Program::setCategory (int slot, int value)
{
    if (! isValidSlot (slot))
        return;

    const juce::ScopedLock sl (lock);
    BankStorage::writeByte (block, (size_t) (slot * recordSize + ProgramRecord::categoryOffset), value);
}

void Bank_Program::initialiseAllSlots()
{
    // The default record is made once; all 128 slots are then written under a single lock.
    const auto record = ProgramRecord::makeDefault();

    const juce::ScopedLock sl (lock);
    for (int slot = 0; slot < numSlots; ++slot)
        BankStorage::writeSlot (block, recordSize, slot, record.bytes.data(), record.bytes.size());
}

void Bank_Program::loadFactoryBank (int bankIndex)
{
    // The bool is ignored; an invalid index or a short image leaves the block as it was.
    loadFromImage (bankIndex, FactoryImage::data(), FactoryImage::size());
}

bool Bank_Program::loadFromImage (int bankIndex, const void* image, size_t imageSize)
{
    // An index outside 0..numProgramBanks-1 returns false before locking, so the block is
    // untouched.
    if (bankIndex < 0 || bankIndex >= TetraDataLayout::numProgramBanks)
        return false;

    const juce::ScopedLock sl (lock);
    return BankStorage::copyFromImage (block, image, imageSize, (size_t) TetraDataLayout::programBankOffset (bankIndex));
}

void Bank_Program::loadBankDump (const juce::MemoryBlock& dumps)
{
    const auto* bytes = static_cast<const juce::uint8*> (dumps.getData());
    // Only whole pieces count, up to 128: 1,000 bytes give 2 pieces (892 bytes) and the last 108
    // bytes are ignored. Unreached slots keep their programs.
    const auto count = juce::jmin ((size_t) numSlots, dumps.getSize() / (size_t) SynthDump::programDumpSize);

    for (size_t i = 0; i < count; ++i)
    {
        const auto* piece = bytes + i * (size_t) SynthDump::programDumpSize;
        // Each setRecord takes the lock on its own, so readers may see earlier slots replaced and
        // later ones not yet.
        setRecord ((int) i, SynthDump::unpackProgram (piece + SynthDump::programDumpDataStart, (size_t) ProgramRecord::packedSize));
    }
}

juce::MemoryBlock Bank_Program::buildProgramDump (int slot) const
{
    // The edit-buffer dump carries no bank or slot, so only the slot used to pick the record
    // matters.
    return isValidSlot (slot) ? SynthDump::buildProgramEditDump (getRecord (slot)) : juce::MemoryBlock();
}

juce::MemoryBlock Bank_Program::buildSlotDump (int bankNumber, int slot) const
{
    // Only the slot is checked here; bankNumber goes to SynthDump as given.
    return isValidSlot (slot) ? SynthDump::buildProgramDump (getRecord (slot), bankNumber, slot) : juce::MemoryBlock();
}

juce::MemoryBlock Bank_Program::buildBankFile (int bankNumber) const
{
    // The snapshot is taken under the lock once; the 128 dumps are built from it without holding
    // the lock.
    const auto copy = getBlock();
    const auto* records = static_cast<const juce::uint8*> (copy.getData());

    juce::MemoryBlock file;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto dump = SynthDump::buildProgramDump (ProgramRecord::fromBytes (records + slot * recordSize, (size_t) recordSize),
                                                       bankNumber, slot);
        file.append (dump.getData(), dump.getSize());
    }

    return file;
}

juce::MemoryBlock Bank_Program::getBlock() const
{
    const juce::ScopedLock sl (lock);
    return block;
}
