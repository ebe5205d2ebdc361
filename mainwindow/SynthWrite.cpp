#include "SynthWrite.h"

#include "link/MidiCntrState.h"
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

void writeProgram (MidiCntrState& state, const juce::String& name, int category, int bank, int number)
{
    auto* programs = state.getProgramBank (bank);
    if (programs == nullptr || ! Bank_Program::isValidSlot (number))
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
    if (! Bank_Combo::isValidSlot (number))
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
