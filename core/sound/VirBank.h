#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// The sound being edited (EditRecord), the 128 host programs and the
// copy-and-paste clipboard. The MIDI input thread, the host's threads and the
// message thread all read and write them, so every call takes the record's
// own lock for its copy and nothing else: no call ever holds it while calling
// out, and a block read is always one whole sound, never half of two.
class VirBank
{
public:
    static constexpr int layerSize = 200;
    static constexpr int editRecordSize = 1000;
    static constexpr int numHostPrograms = 128;
    static constexpr int hostBankSize = editRecordSize * numHostPrograms;
    static constexpr int programRecordSize = 400;
    static constexpr int comboRecordSize = 1024;
    static constexpr int comboVoiceSize = 256;
    static constexpr int nameOffset = 184;
    static constexpr int categoryOffset = 117;

    VirBank();

    // Edit buffer
    juce::MemoryBlock getEditRecord() const;
    void setEditRecord (const void* data, size_t size);
    void setEditRecord (const juce::MemoryBlock& block)          { setEditRecord (block.getData(), block.getSize()); }
    void setFromProgram (const juce::MemoryBlock& program);
    void setFromCombo (const juce::MemoryBlock& combo);
    juce::MemoryBlock getEditProgram() const;
    juce::MemoryBlock getVoiceLayers() const;
    void setEditName (const juce::String& name);
    juce::String getVoiceName (int voice) const;
    void setEditCategory (int value);
    int getVoiceCategory (int voice) const;
    void setVoiceLayer (int voice, const juce::MemoryBlock& layer);

    juce::uint8 getEditByte (int index) const noexcept;
    void setEditByte (int index, int value) noexcept;

    // Host programs; n outside 0..127 reads as empty and writes nothing.
    juce::MemoryBlock getHostProgram (int n) const;
    juce::MemoryBlock storeHostProgram (int n);
    void putHostProgram (int n, const juce::MemoryBlock& block);
    void setHostProgramName (int n, const juce::String& name);
    juce::String getHostProgramName (int n) const;
    int getHostCategory (int n) const;
    void setHostCategory (int n, int value);

    // The whole host program block, as carried by the bank chunk.
    juce::MemoryBlock getHostBank() const;
    void copyIntoHostBank (const void* data, size_t size) noexcept;

    // Clipboard
    void setSpareRecord (const juce::MemoryBlock& block);
    juce::String getSpareName() const;
    juce::MemoryBlock getSpareRecord() const;
    std::atomic<bool> spareStored { false };

    static bool isValidHostProgram (int n) noexcept               { return n >= 0 && n < numHostPrograms; }

private:
    mutable juce::CriticalSection lock;
    std::vector<juce::uint8> hostBank;
    juce::uint8 editRecord[editRecordSize] {};
    juce::MemoryBlock spareRecord;
};
