#include "MainComp.h"

// The MIDI set-up page and the small dialogs (about box, host program slot
// chooser, message box). Not built yet: their commands do nothing.

void MainComp::openMidiSetup()
{
}

void MainComp::closeMidiSetup()
{
    midiSetupOpen = false;
}

void MainComp::showAboutBox (bool, int)
{
}

void MainComp::showHostSlotChooser (bool show, int)
{
    // Host program changes are held back only while a chooser is on screen.
    if (! show)
        midiState.hostSlotPanelOpen = 0;
}

void MainComp::showHostProgramSelected (int)
{
}

void MainComp::showSetupStatus (const juce::String&)
{
}

void MainComp::layoutDialogs (int, int)
{
}

bool MainComp::handleDialogMessage (juce::ChangeBroadcaster*)
{
    return false;
}
