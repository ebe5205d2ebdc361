#include "MidiSetupLink.h"

void MidiSetupLink::fill (MIDI_Setup& page, MidiCntrState& state)
{
    auto* holder = state.getPortHolder();
    if (holder == nullptr)
        return;

    holder->fillOutputNames();
    holder->fillInputNames();
    page.setPortLists (holder->getInputNames(), holder->getOutputNames());

    page.chosenInput = holder->isInputOpen() ? holder->getInputIndex() + 1 : 0;
    page.chosenOutput = holder->isOutputOpen() ? holder->getOutputIndex() + 1 : 0;
    page.thirdPosition = 0;
    page.inputOpen = holder->isInputOpen() ? 1 : 0;
    page.outputOpen = holder->isOutputOpen() ? 1 : 0;
}

bool MidiSetupLink::apply (MIDI_Setup& page, MidiCntrState& state)
{
    auto* holder = state.getPortHolder();

    switch (page.changeCode)
    {
        case midiSetupInputChosen:
            state.selectInputPort (page.changeIndex);
            page.chosenInput = page.changeIndex;
            page.inputOpen = holder != nullptr && holder->isInputOpen() ? 1 : 0;
            break;

        case midiSetupOutputChosen:
            state.selectOutputPort (page.changeIndex);
            page.chosenOutput = page.changeIndex;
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
