#include "SynthWrite.h"

#include "link/MidiCntrState.h"
#include "sound/DSI_Combo.h"
#include "sound/DSI_Program.h"
#include "sound/SynthDump.h"

namespace
{
    void nameAndCategorise (VirBank& edit, const juce::String& name, int category)
    {
        edit.setEditCategory (category);
        edit.setEditName (name);
    }
}

namespace SynthWrite
{
ComboRecord comboOfEditBuffer (const VirBank& edit)
{
    auto combo = ComboRecord::makeDefault();
    const auto voiceLayers = edit.getVoiceLayers();
    const auto* layers = static_cast<const juce::uint8*> (voiceLayers.getData());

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
    if (programs == nullptr || ! Bank_Program::isValidSlot (number) || ! state.isOutputOpen())
        return;

    const int layer = juce::jlimit (0, 3, state.currentLayer.load());
    state.layerBank[layer] = bank;
    state.layerProgram[layer] = number;

    nameAndCategorise (state.virBank, name, category);
    const auto program = ProgramRecord::fromBlock (state.virBank.getEditProgram());

    state.sendDump (SynthDump::buildProgramDump (program, bank, number));

    programs->setRecord (number, program);
    state.postEvent (evProgramBankChanged);
    state.postEvent (evEditBufferReplaced);
}

void writeCombo (MidiCntrState& state, const juce::String& name, int category, int number)
{
    if (! Bank_Combo::isValidSlot (number) || ! state.isOutputOpen())
        return;

    state.currentComboSlot = number;

    nameAndCategorise (state.virBank, name, category);
    const auto combo = comboOfEditBuffer (state.virBank);

    state.sendDump (SynthDump::buildComboDump (combo, number));

    state.getComboBank().setRecord (number, combo);
    state.postEvent (evComboBankChanged);
    state.postEvent (evEditBufferReplaced);
}
}
