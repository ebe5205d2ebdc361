/*
 * Turns the sound being edited into synthesizer dumps. writeProgram and writeCombo first check the
 * slot and the open output. They then name the edit buffer and take its bytes in one call, send
 * the slot dump, and store the same record in the plug-in's bank, with events so the views
 * refresh. comboOfLayers builds a combo by copying each voice's layer bytes to that voice's offset
 * in a default combo.
 */
#include "SynthWrite.h"

#include "link/MidiCntrState.h"
#include "sound/DSI_Combo.h"
#include "sound/DSI_Program.h"
#include "sound/SynthDump.h"

namespace SynthWrite
{
ComboRecord comboOfEditBuffer (const VirBank& edit)
{
    return comboOfLayers (edit.getVoiceLayers());
}

ComboRecord comboOfLayers (const juce::MemoryBlock& voiceLayers)
{
    auto combo = ComboRecord::makeDefault();
    // A block too short for every voice is not copied at all: the default combo comes back
    // unchanged.
    if (voiceLayers.getSize() < (size_t) (ComboRecord::numVoices * VirBank::layerSize))
        return combo;

    const auto* layers = static_cast<const juce::uint8*> (voiceLayers.getData());

    // Voice v is read from v * VirBank::layerSize and written at voiceOffset (v). For example,
    // voice 2 starts two layer sizes into the source block.
    for (int v = 0; v < ComboRecord::numVoices; ++v)
        std::memcpy (combo.bytes.data() + ComboRecord::voiceOffset (v), layers + v * VirBank::layerSize,
                     (size_t) ComboRecord::layerSize);

    return combo;
}

juce::MemoryBlock editBufferDump (const VirBank& edit, bool combo)
{
    if (combo)
    {
        DSI_Combo dump;
        return dump.buildDump (comboOfEditBuffer (edit).toBlock());
    }

    DSI_Program dump;
    return dump.buildDump (edit.getEditProgram());
}

void writeProgram (MidiCntrState& state, const juce::String& name, int category, int bank, int number)
{
    // The plug-in's copy of a slot only follows what the synthesizer was sent.
    auto* programs = state.getProgramBank (bank);
    // Every check comes before any change, so an invalid slot or a closed output leaves even the
    // layer selection untouched.
    if (programs == nullptr || ! Bank_Program::isValidSlot (number) || ! state.isOutputOpen())
        return;

    // The layer index is clamped to 0..3 before it indexes layerSelection.
    const int layer = juce::jlimit (0, 3, state.currentLayer.load());
    state.layerSelection[layer].set (bank, number);

    // Named and taken in one step: a dump arriving meanwhile is never
    // written under the typed name.
    const auto program = ProgramRecord::fromBlock (state.virBank.nameEditAndTake (name, category, VirBank::programRecordSize));

    // The dump is sent before the bank copy is updated, so the copy only takes what went out.
    state.sendDump (SynthDump::buildProgramDump (program, bank, number));

    programs->setRecord (number, program);
    state.postEvent (evProgramBankChanged);
    state.postEvent (evEditBufferReplaced);
}

void writeCombo (MidiCntrState& state, const juce::String& name, int category, int number)
{
    if (! Bank_Combo::isValidSlot (number) || ! state.isOutputOpen())
        return;

    // The combo slot is set only after the checks pass, like the program path's layer selection.
    state.currentComboSlot = number;

    // comboOfLayers turns a taken block shorter than every voice into a default combo.
    const auto combo = comboOfLayers (state.virBank.nameEditAndTake (name, category, 4 * VirBank::layerSize));

    state.sendDump (SynthDump::buildComboDump (combo, number));

    state.getComboBank().setRecord (number, combo);
    state.postEvent (evComboBankChanged);
    state.postEvent (evEditBufferReplaced);
}
}
