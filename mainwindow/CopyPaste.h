#pragma once

#include "link/MidiCntrState.h"

// Copy and paste between the edit buffer, the banks and the copy store (the
// edit buffer's spare record), shared by program and combo menus. A copy is
// always a whole 1000-byte edit record, so a program copy pastes into a combo
// and back.
namespace CopyPaste
{
    // The copy store := the whole edit buffer.
    void copyEditBuffer (MidiCntrState& state);

    // The copy store := the edit buffer as it would be with the slot loaded
    // into it (program: bytes 0..399; combo: the four voices' layers).
    void copyProgramSlot (MidiCntrState& state, int bank, int slot);
    void copyComboSlot (MidiCntrState& state, int slot);

    // "Paste " and the copy's name; "Paste " alone while nothing was copied.
    juce::String pasteItemText (const MidiCntrState& state);

    // When a copy exists, its first 400 bytes go to the bank's slot (event 39)
    // or to the edit buffer (event 33); missing bytes of a short copy are 0.
    void pasteProgram (MidiCntrState& state, bool toSlot, int bank, int slot);

    // The combo a copy makes: voice k is copy bytes 200k..200k+199 and 56
    // zeros. Empty unless the copy is exactly 1000 bytes.
    juce::MemoryBlock comboFromCopy (const juce::MemoryBlock& copy);

    // When a 1000-byte copy exists, its combo goes to the combo slot (event 41)
    // or to the edit buffer (event 33); any other copy does nothing.
    void pasteCombo (MidiCntrState& state, bool toSlot, int slot);

    // The edit buffer applied again as it stands, program or combo: writing
    // its bytes back would change none of them, so only event 33 is posted,
    // and every view of it is refreshed.
    void reapplyEditBuffer (MidiCntrState& state);
}
