#pragma once

#include "sound/ComboRecord.h"

// The combo bank: 128 combo records back to back in one block, slot n at
// 1024 * n, and a display name. Slots are read and written whole under the
// bank's own lock.
class Bank_Combo
{
public:
    static constexpr int numSlots = 128;
    static constexpr int recordSize = ComboRecord::size;
    static constexpr int blockSize = numSlots * recordSize;

    explicit Bank_Combo (const juce::String& bankName);

    const juce::String& getName() const noexcept               { return name; }

    static bool isValidSlot (int slot) noexcept                { return slot >= 0 && slot < numSlots; }

    // A copy of the slot's 1024 bytes; empty for a slot outside 0..127.
    juce::MemoryBlock getCombo (int slot) const;
    ComboRecord getRecord (int slot) const;

    // Writes the block's first 1024 bytes (0 where it is shorter) into the slot.
    void setCombo (int slot, const juce::MemoryBlock& block);
    void setRecord (int slot, const ComboRecord& record);

    juce::String getComboName (int slot) const;
    int getCategory (int slot) const;
    void setCategory (int slot, int value);

    // Every slot becomes the default combo.
    void initialiseAllSlots();

    // The combo section of the built-in factory image.
    void loadFactoryBank();

    // The combo section of a data-file image; false (and no change) when the
    // image is too short to hold it.
    bool loadFromImage (const void* image, size_t imageSize);

    // Replaces combos from back-to-back 1177-byte combo dumps, slot i from
    // piece i, up to 128 pieces; the rest is ignored.
    void loadBankDump (const juce::MemoryBlock& dumps);

    // With toSlot the 1177-byte dump F0 01 26 22 slot ... F7, otherwise the
    // 1176-byte edit-buffer dump; empty for a slot outside 0..127.
    juce::MemoryBlock buildComboDump (bool toSlot, int slot) const;

    // The combo bank file: every slot's 1177-byte dump, back to back, from one
    // copy of the bank taken at once.
    juce::MemoryBlock buildBankFile() const;

    // All 131,072 bytes.
    juce::MemoryBlock getBlock() const;

private:
    const juce::String name;
    juce::CriticalSection lock;
    juce::MemoryBlock block;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Combo)
};
