/*
 * Keeps one program as a raw record block. The record starts from defaults, can be replaced by a
 * raw record or unpacked from an edit dump or a slot dump, and can be packed back into either
 * dump. The name lives in the record's name bytes. nameText caches it: setName writes it, and
 * getName decodes it again from the record on each call. lastDump holds the most recently built
 * dump.
 */
#include "DSI_Program.h"
#include "DumpScan.h"
#include "SoundName.h"
#include "SynthDump.h"

DSI_Program::DSI_Program()
    : record (ProgramRecord::makeDefault().toBlock())
{
    setName (ProgramRecord::defaultName);
}

void DSI_Program::setName (const juce::String& text)
{
    nameText = SoundName::normalise (text);

    // The name bytes are written only when the record can hold all SoundName::length of them.
    // Otherwise nameText changes but the record keeps its old bytes.
    if (record.getSize() >= (size_t) (ProgramRecord::nameOffset + SoundName::length))
        SoundName::encode (nameText, static_cast<juce::uint8*> (record.getData()) + ProgramRecord::nameOffset);
}

juce::String DSI_Program::getName()
{
    const auto size = (int) record.getSize();
    // Decodes only the name bytes the record actually has. For example, a record ending 5 bytes
    // past nameOffset decodes 5 bytes, and one ending before nameOffset yields an empty name.
    const int available = juce::jlimit (0, (int) SoundName::length, size - ProgramRecord::nameOffset);

    nameText = available > 0 ? SoundName::decode (static_cast<const juce::uint8*> (record.getData()) + ProgramRecord::nameOffset, available)
                             : juce::String();
    return nameText;
}

int DSI_Program::getCategory() const noexcept
{
    return record.getSize() > (size_t) ProgramRecord::categoryOffset ? (int) record[ProgramRecord::categoryOffset] : 0;
}

void DSI_Program::setRecord (const juce::MemoryBlock& block)
{
    // A block of any other size is ignored, with no error.
    if (block.getSize() == (size_t) ProgramRecord::size)
        record = block;
}

bool DSI_Program::loadFromData (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // The size alone chooses the format: a raw record, a program edit dump or a program slot dump.
    // Any other size returns false and leaves the record as it was.
    switch (block.getSize())
    {
        case (size_t) ProgramRecord::size:
            record = block;
            break;

        case (size_t) SynthDump::programEditDumpSize:
            unpackDumpData (bytes + SynthDump::programEditDumpDataStart, (size_t) ProgramRecord::packedSize);
            break;

        case (size_t) SynthDump::programDumpSize:
            unpackDumpData (bytes + SynthDump::programDumpDataStart, (size_t) ProgramRecord::packedSize);
            break;

        default:
            return false;
    }

    // Refreshes nameText from the new record.
    getName();
    return true;
}

void DSI_Program::unpackDumpData (const juce::uint8* packed, size_t numPackedBytes)
{
    record = SynthDump::unpackProgram (packed, numPackedBytes).toBlock();
}

juce::MemoryBlock DSI_Program::buildDump (const juce::MemoryBlock& source)
{
    lastDump = SynthDump::buildProgramEditDump (ProgramRecord::fromBlock (source));
    return lastDump;
}

juce::MemoryBlock DSI_Program::buildSlotDump (const juce::MemoryBlock& source, int bank, int program)
{
    lastDump = SynthDump::buildProgramDump (ProgramRecord::fromBlock (source), bank, program);
    return lastDump;
}

int DSI_Program::collectDumps (const juce::MemoryBlock& block)
{
    int count = 0;
    // The record is replaced by whatever DumpScan::collect returns, and the count it fills in is
    // passed back to the caller.
    record = DumpScan::collect (block, (size_t) SynthDump::programDumpSize, count);
    return count;
}
