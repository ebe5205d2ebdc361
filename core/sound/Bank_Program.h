#pragma once

#include "sound/ProgramRecord.h"

// One program bank: 128 program records back to back in one block, slot n at
// 400 * n, and a display name. Slots are read and written whole under the
// bank's own lock, so the MIDI input thread may store received dumps while
// the message thread reads.
class Bank_Program
{
public:
    static constexpr int numSlots = 128;
    static constexpr int recordSize = ProgramRecord::size;
    static constexpr int blockSize = numSlots * recordSize;

    explicit Bank_Program (const juce::String& bankName);

    const juce::String& getName() const noexcept               { return name; }

    static bool isValidSlot (int slot) noexcept                { return slot >= 0 && slot < numSlots; }

    // A copy of the slot's 400 bytes; empty for a slot outside 0..127.
    juce::MemoryBlock getProgram (int slot) const;
    ProgramRecord getRecord (int slot) const;

    // Writes the block's first 400 bytes (0 where it is shorter) into the slot.
    void setProgram (int slot, const juce::MemoryBlock& block);
    void setRecord (int slot, const ProgramRecord& record);

    juce::String getProgramName (int slot) const;
    int getCategory (int slot) const;
    void setCategory (int slot, int value);

    // Every slot becomes the default program.
    void initialiseAllSlots();

    // The bank's section of the built-in factory image; an index outside 0..3
    // changes nothing.
    void loadFactoryBank (int bankIndex);

    // The bank's section of a data-file image; false (and no change) for an
    // index outside 0..3 or an image too short to hold the section.
    bool loadFromImage (int bankIndex, const void* image, size_t imageSize);

    // Replaces programs from back-to-back 446-byte program dumps: slot i from
    // piece i, up to 128 pieces; bytes after the last whole piece and pieces
    // beyond the 128th are ignored.
    void loadBankDump (const juce::MemoryBlock& dumps);

    // The 444-byte edit-buffer dump of a slot (empty for a slot outside 0..127).
    juce::MemoryBlock buildProgramDump (int slot) const;

    // The 446-byte dump of a slot addressed to bank bankNumber on the synthesizer.
    juce::MemoryBlock buildSlotDump (int bankNumber, int slot) const;

    // The bank file: every slot's 446-byte dump addressed to bank bankNumber,
    // back to back, from one copy of the bank: the bank as it was at one
    // moment, also while a receive stores slot after slot.
    juce::MemoryBlock buildBankFile (int bankNumber) const;

    // All 51,200 bytes.
    juce::MemoryBlock getBlock() const;

private:
    const juce::String name;
    juce::CriticalSection lock;
    juce::MemoryBlock block;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Program)
};
