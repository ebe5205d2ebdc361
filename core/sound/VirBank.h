#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The sound being edited (EditRecord), the 128 host programs and the
// copy-and-paste clipboard. The MIDI input thread, the host's threads and the
// message thread all read and write them. Every call that copies more than
// one byte takes the record's own lock for that copy and nothing else: no
// call ever holds it while calling out or allocating, and a block read is
// always one whole sound, never half of two. A single byte of the sound
// being edited is read and written without the lock (each byte is atomic),
// so host automation on the audio thread never waits on a copy.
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
    int getVoiceCategory (int voice) const;
    void setVoiceLayer (int voice, const juce::MemoryBlock& layer);

    // The sound being edited takes the category and the name, and its first
    // numBytes come back, in one step: nothing written in between can end
    // up under that name.
    juce::MemoryBlock nameEditAndTake (const juce::String& name, int category, int numBytes);

    // Lock-free: safe on the host's audio thread.
    juce::uint8 getEditByte (int index) const noexcept;
    void setEditByte (int index, int value) noexcept;

    // Host programs; n outside 0..127 reads as empty and writes nothing.
    juce::MemoryBlock getHostProgram (int n) const;
    juce::MemoryBlock storeHostProgram (int n);
    void putHostProgram (int n, const juce::MemoryBlock& block);
    // The sound being edited becomes a copy of host program n.
    void recallHostProgram (int n);
    void setHostProgramName (int n, const juce::String& name);
    juce::String getHostProgramName (int n) const;
    int getHostCategory (int n) const;

    // Host program n takes the name (an empty one keeps the old) and the
    // category, and with alsoEdit the sound being edited too, in one step.
    void renameHostProgram (int n, const juce::String& name, int category, bool alsoEdit);

    // Bytes 0..399 of host program n become the first 400 bytes of the sound
    // being edited under the given name, in one step.
    void storeEditProgramAsHost (int n, const juce::String& name);

    // Record k of the block (recordSize bytes each, whole records only)
    // becomes bytes 0..recordSize-1 of host program k; the rest of every
    // host program stays. One step, so a host state call is never undone.
    void patchHostPrograms (const juce::MemoryBlock& records, int recordSize);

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
    using EditBytes = std::array<std::atomic<juce::uint8>, editRecordSize>;

    // Under the lock: copies between the edit record and plain bytes.
    void readEdit (int offset, juce::uint8* dest, int n) const noexcept;
    void writeEdit (int offset, const juce::uint8* src, int n) noexcept;
    void writeEditPadded (int offset, int size, const void* src, size_t available) noexcept;

    mutable juce::CriticalSection lock;
    std::vector<juce::uint8> hostBank;
    EditBytes editRecord;
    std::shared_ptr<const juce::MemoryBlock> spareRecord;
};
