#pragma once

#include "sound/ProgramRecord.h"
#include "sound/DSI_Sound.h"

// Holds one program record (or, after collectDumps, the dumps found in a
// file), its name text and the last dump it built.
class DSI_Program : public DSI_Sound<ProgramRecord>
{
public:
    DSI_Program() = default;

    // A 400-byte record, a 444-byte edit-buffer dump or a 446-byte program dump;
    // any other size returns false and changes nothing.
    bool loadFromData (const juce::MemoryBlock& block);

    // The record becomes the unpacking of 439 packed bytes.
    void unpackDumpData (const juce::uint8* packed, size_t numPackedBytes);

    // The 444-byte edit-buffer dump of a record (also kept as the last dump).
    juce::MemoryBlock buildDump (const juce::MemoryBlock& record);

    // The 446-byte dump of a record for bank 0..3, program 0..127 (also kept).
    juce::MemoryBlock buildSlotDump (const juce::MemoryBlock& record, int bank, int program);

    // Replaces the record bytes by the 446-byte program dumps found in the block,
    // back to back; returns how many.
    int collectDumps (const juce::MemoryBlock& block);

private:
    JUCE_LEAK_DETECTOR (DSI_Program)
};
