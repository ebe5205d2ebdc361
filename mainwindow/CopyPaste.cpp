/*
 * Every copy writes a whole edit record into the spare record: the current edit record with its
 * leading bytes replaced by the program or by the four combo layers. Pastes read the spare record
 * back, the program path as it stands and the combo path through comboFromCopy, and hand it to the
 * state's put methods, which pick slot or edit buffer.
 */
#include "CopyPaste.h"

namespace
{
    // Bytes each combo voice has beyond its layer; comboFromCopy fills them with zeros.
    constexpr size_t comboPadding = (size_t) (VirBank::comboVoiceSize - VirBank::layerSize);

    // The edit record with the first bytes replaced: what loading a program
    // into the edit buffer would leave there.
    juce::MemoryBlock editRecordWithProgram (const VirBank& bank, const juce::MemoryBlock& program)
    {
        auto record = bank.getEditRecord();
        auto* dest = static_cast<char*> (record.getData());
        // A program longer than the record's program part is cut to it; a shorter one leaves the
        // rest of that part zeroed, and bytes beyond it keep the edit record's values.
        const auto n = juce::jmin (program.getSize(), (size_t) VirBank::programRecordSize);

        if (n > 0)
            std::memcpy (dest, program.getData(), n);
        std::memset (dest + n, 0, (size_t) VirBank::programRecordSize - n);
        return record;
    }

    // The same for a combo: voice k's layer from combo bytes 256k..256k+199.
    juce::MemoryBlock editRecordWithCombo (const VirBank& bank, const juce::MemoryBlock& combo)
    {
        auto record = bank.getEditRecord();
        auto* dest = static_cast<juce::uint8*> (record.getData());
        const auto* src = static_cast<const juce::uint8*> (combo.getData());

        for (int v = 0; v < 4; ++v)
            for (int i = 0; i < VirBank::layerSize; ++i)
            {
                // Source index v * comboVoiceSize + i; bytes past the combo's end read as 0, so a
                // short or empty combo gives zero layers.
                const auto from = (size_t) (v * VirBank::comboVoiceSize + i);
                dest[v * VirBank::layerSize + i] = from < combo.getSize() ? src[from] : (juce::uint8) 0;
            }

        return record;
    }
}

void CopyPaste::copyEditBuffer (MidiCntrState& state)
{
    state.virBank.setSpareRecord (state.virBank.getEditRecord());
}

void CopyPaste::copyProgramSlot (MidiCntrState& state, int bank, int slot)
{
    // An unknown bank or invalid slot leaves the copy store as it was.
    if (auto* b = state.getProgramBank (bank); b != nullptr && Bank_Program::isValidSlot (slot))
        state.virBank.setSpareRecord (editRecordWithProgram (state.virBank, b->getProgram (slot)));
}

void CopyPaste::copyComboSlot (MidiCntrState& state, int slot)
{
    if (Bank_Combo::isValidSlot (slot))
        state.virBank.setSpareRecord (editRecordWithCombo (state.virBank, state.getComboBank().getCombo (slot)));
}

juce::String CopyPaste::pasteItemText (const MidiCntrState& state)
{
    return "Paste " + (state.virBank.spareStored ? state.virBank.getSpareName() : juce::String());
}

void CopyPaste::pasteProgram (MidiCntrState& state, bool toSlot, int bank, int slot)
{
    if (state.virBank.spareStored)
        state.putProgramRecord (toSlot, bank, slot, state.virBank.getSpareRecord());
}

juce::MemoryBlock CopyPaste::comboFromCopy (const juce::MemoryBlock& copy)
{
    // Any other size, including an empty spare record, gives an empty combo that pasteCombo
    // ignores.
    if (copy.getSize() != (size_t) VirBank::editRecordSize)
        return {};

    juce::MemoryBlock combo;
    const auto* src = static_cast<const char*> (copy.getData());

    for (int v = 0; v < 4; ++v)
    {
        combo.append (src + v * VirBank::layerSize, (size_t) VirBank::layerSize);
        // Passing true zeroes the added bytes, padding each voice up to comboVoiceSize.
        combo.setSize (combo.getSize() + comboPadding, true);
    }

    return combo;
}

void CopyPaste::pasteCombo (MidiCntrState& state, bool toSlot, int slot)
{
    if (! state.virBank.spareStored)
        return;

    const auto combo = comboFromCopy (state.virBank.getSpareRecord());
    if (! combo.isEmpty())
        state.putComboRecord (toSlot, slot, combo);
}

void CopyPaste::reapplyEditBuffer (MidiCntrState& state)
{
    state.postEvent (evEditBufferReplaced);
}
