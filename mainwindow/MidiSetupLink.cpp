#include "MidiSetupLink.h"

void MidiSetupLink::fill (MIDI_Setup& page, MidiCntrState& state)
{
    auto* holder = state.getPortHolder();
    if (holder == nullptr)
        return;

    holder->fillOutputNames();
    holder->fillInputNames();
    const auto inputs = holder->getInputNames();
    const auto outputs = holder->getOutputNames();
    page.setPortLists (inputs, outputs);

    // The holder's positions belong to its own entry list, which may be older
    // than the names just listed: the open ports are found by name instead.
    // Of several devices of one name, the one at the holder's position is it.
    auto positionOf = [] (const juce::StringArray& names, const juce::String& openName, int index)
    {
        if (openName.isEmpty())
            return 0;
        return names[index] == openName ? index + 1 : names.indexOf (openName) + 1;
    };

    page.chosenInput = positionOf (inputs, holder->getOpenPortName (1), holder->getInputIndex());
    page.chosenOutput = positionOf (outputs, holder->getOpenPortName (0), holder->getOutputIndex());
    page.thirdPosition = 0;
    page.inputOpen = page.chosenInput > 0 ? 1 : 0;
    page.outputOpen = page.chosenOutput > 0 ? 1 : 0;
}

bool MidiSetupLink::apply (MIDI_Setup& page, MidiCntrState& state, int code, int index)
{
    auto* holder = state.getPortHolder();

    switch (code)
    {
        case midiSetupInputChosen:
            state.selectInputPort (index);
            page.chosenInput = index;
            page.inputOpen = holder != nullptr && holder->isInputOpen() ? 1 : 0;
            break;

        case midiSetupOutputChosen:
            state.selectOutputPort (index);
            page.chosenOutput = index;
            page.outputOpen = holder != nullptr && holder->isOutputOpen() ? 1 : 0;
            break;

        case midiSetupOk:
            state.requestGlobalParameters();
            state.loadSaveSettings (1);
            return true;

        default:
            return false;
    }

    page.repaint (MIDI_Setup::portArea());
    state.requestGlobalParameters();
    state.loadSaveSettings (1);
    return false;
}
