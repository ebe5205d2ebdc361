#pragma once

#include <juce_core/juce_core.h>

#include "sound/ComboRecord.h"

class MidiCntrState;
class VirBank;

// WRITE of the write window: the sound being edited, renamed and
// categorised, goes to a slot of the synthesizer as one slot dump, and the
// plug-in's own copy of that slot takes the same sound, so the bank page
// shows what the synthesizer now holds.
namespace SynthWrite
{
    // The edit buffer's four voices as a combo: each 200-byte layer at the
    // start of its 256-byte voice block, the rest of the block as a default
    // combo has it (the edit buffer keeps nothing of it).
    ComboRecord comboOfEditBuffer (const VirBank& edit);

    // The same from the four 200-byte layers, back to back.
    ComboRecord comboOfLayers (const juce::MemoryBlock& voiceLayers);

    // The sound being edited as one edit-buffer dump, the bytes a single
    // program or combo file holds: program F0 01 26 03 <439> F7, combo
    // F0 01 26 37 <1171> F7. The synthesizer plays it without storing it.
    juce::MemoryBlock editBufferDump (const VirBank& edit, bool combo);

    // Program mode: the current layer's bank and program become the
    // destination; the edit buffer takes the category (byte 117) and the name
    // (16 characters); its program goes out as F0 01 26 02 bank number <439> F7.
    // A bank outside 0..3 or a number outside 0..127, or no open output,
    // changes nothing.
    void writeProgram (MidiCntrState& state, const juce::String& name, int category, int bank, int number);

    // Combo mode: the current combo slot becomes the destination; the edit
    // buffer takes the category and the name, and its four voices go out as
    // F0 01 26 22 number <1171> F7. A number outside 0..127, or no open
    // output, changes nothing.
    void writeCombo (MidiCntrState& state, const juce::String& name, int category, int number);
}
