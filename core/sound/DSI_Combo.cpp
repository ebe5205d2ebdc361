/*
 * Turns a block of combo data into the held record by its size alone: a raw record, or one of
 * three dump forms whose packed bytes are unpacked. The name text is then refreshed from the
 * record. It also builds edit-buffer dumps, keeping the last one, and gathers the slot dumps found
 * in a file into the record bytes.
 */
#include "sound/DSI_Combo.h"
#include "sound/DumpScan.h"
#include "sound/SynthDump.h"

namespace
{
    // The slot dump's longer cousin: two bytes before the packed data.
    constexpr int comboDumpWithTwoPrefixBytesSize = 1178;
    constexpr int comboDumpWithTwoPrefixBytesDataStart = 6;
}

bool DSI_Combo::loadFromData (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    switch (block.getSize())
    {
        case (size_t) ComboRecord::size:
            // A raw 1024-byte record is taken as is, name bytes included.
            record = block;
            break;

        case (size_t) SynthDump::comboEditDumpSize:
            unpackDumpData (bytes + SynthDump::comboEditDumpDataStart, (size_t) ComboRecord::packedSize);
            break;

        case (size_t) SynthDump::comboDumpSize:
            unpackDumpData (bytes + SynthDump::comboDumpDataStart, (size_t) ComboRecord::packedSize);
            break;

        case (size_t) comboDumpWithTwoPrefixBytesSize:
            unpackDumpData (bytes + comboDumpWithTwoPrefixBytesDataStart, (size_t) ComboRecord::packedSize);
            break;

        default:
            return false;
    }

    // Called only to refresh nameText from the new record; the returned copy is dropped.
    getName();
    return true;
}

void DSI_Combo::unpackDumpData (const juce::uint8* packed, size_t numPackedBytes)
{
    record = SynthDump::unpackCombo (packed, numPackedBytes).toBlock();
}

juce::MemoryBlock DSI_Combo::buildDump (const juce::MemoryBlock& source)
{
    lastDump = SynthDump::buildComboEditDump (ComboRecord::fromBlock (source));
    return lastDump;
}

int DSI_Combo::collectDumps (const juce::MemoryBlock& block)
{
    int count = 0;
    // The found dumps are joined back to back; with none, the record becomes empty and count 0, so
    // a later getName gives empty text.
    record = DumpScan::collect (block, (size_t) SynthDump::comboDumpSize, SynthDump::comboDumpCommand, count);
    return count;
}
