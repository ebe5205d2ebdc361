#include "MidiSetupLink.h"

void MidiSetupLink::fill (MIDI_Setup& page, MidiCntrState& state)
{
    const auto ports = state.listPorts();
    page.setPortLists (ports.inputNames, ports.outputNames);

    // The holder's positions belong to its own entry list, which may be older
    // than the names just listed: the open ports are found by name instead.
    // Of several devices of one name, the one at the holder's position is it.
    auto positionOf = [] (const juce::StringArray& names, const juce::String& openName, int index)
    {
        if (openName.isEmpty())
            return 0;
        return names[index] == openName ? index + 1 : names.indexOf (openName) + 1;
    };

    page.chosenInput = positionOf (ports.inputNames, ports.openInputName, ports.inputIndex);
    page.chosenOutput = positionOf (ports.outputNames, ports.openOutputName, ports.outputIndex);
    page.thirdPosition = 0;
    page.inputOpen = page.chosenInput > 0 ? 1 : 0;
    page.outputOpen = page.chosenOutput > 0 ? 1 : 0;
}

bool MidiSetupLink::apply (MIDI_Setup& page, MidiCntrState& state, int code, int index)
{
    switch (code)
    {
        case midiSetupInputChosen:
            state.selectInputPort (index);
            page.chosenInput = index;
            page.inputOpen = state.isInputOpen() ? 1 : 0;
            break;

        case midiSetupOutputChosen:
            state.selectOutputPort (index);
            page.chosenOutput = index;
            page.outputOpen = state.isOutputOpen() ? 1 : 0;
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
