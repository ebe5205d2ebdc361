/*
 * Loads a program record from a block whose size alone picks raw record, edit-buffer dump or slot
 * dump, unpacking the dumps' packed bytes. It then refreshes the name text. It also builds
 * edit-buffer and slot dumps, keeping the last one built, and gathers a file's program dumps into
 * the record bytes.
 */
#include "sound/DSI_Program.h"
#include "sound/DumpScan.h"
#include "sound/SynthDump.h"

bool DSI_Program::loadFromData (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    switch (block.getSize())
    {
        case (size_t) ProgramRecord::size:
            // A 400-byte block is copied unchanged as the record.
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

    // Only the side effect is wanted: nameText is decoded again from the new record bytes.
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
    // ProgramRecord::fromBlock fits the source to one record first; bank and program go to
    // SynthDump unchecked.
    lastDump = SynthDump::buildProgramDump (ProgramRecord::fromBlock (source), bank, program);
    return lastDump;
}

int DSI_Program::collectDumps (const juce::MemoryBlock& block)
{
    int count = 0;
    record = DumpScan::collect (block, (size_t) SynthDump::programDumpSize, SynthDump::programDumpCommand, count);
    return count;
}
