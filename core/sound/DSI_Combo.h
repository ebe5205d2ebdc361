#pragma once

#include "sound/ComboRecord.h"
#include "sound/DSI_Sound.h"

// Holds one combo record (or, after collectDumps, the dumps found in a file),
// its name text and the last dump it built.
class DSI_Combo : public DSI_Sound<ComboRecord>
{
public:
    DSI_Combo() = default;

    // A 1024-byte record, a 1176-byte edit-buffer dump, a 1177-byte slot dump or
    // 1178 bytes with the packed data from byte 6; any other size returns false.
    bool loadFromData (const juce::MemoryBlock& block);

    // The record becomes the unpacking of 1171 packed bytes.
    void unpackDumpData (const juce::uint8* packed, size_t numPackedBytes);

    // The 1176-byte edit-buffer dump of a record (also kept as the last dump).
    juce::MemoryBlock buildDump (const juce::MemoryBlock& record);

    // Replaces the record bytes by the 1177-byte combo dumps found in the block,
    // back to back; returns how many.
    int collectDumps (const juce::MemoryBlock& block);

private:
    JUCE_LEAK_DETECTOR (DSI_Combo)
};
