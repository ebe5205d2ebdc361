#include "MainComp.h"
#include "MidiSetupLink.h"

// The MIDI set-up page and the small dialogs (about box, host program slot
// chooser, message box): each laid over the whole window while it is open,
// and taken away on the message loop once closed, since a box is closed from
// its own buttons' messages.

namespace
{
    const juce::String versionText { "3.1.0" };
}

//==============================================================================
void MainComp::openMidiSetup()
{
    if (isMidiSetupOpen())
    {
        closeMidiSetup();
        return;
    }

    midiSetup = std::make_unique<MIDI_Setup> (midiState);
    addChildComponent (midiSetup.get());
    midiSetup->addChangeListener (this);

    MidiSetupLink::fill (*midiSetup, midiState);
    midiSetup->placeInEditor();
    midiSetup->setBounds (0, 0, getWidth(), getHeight());
    midiSetup->setVisible (true);
    restackOverlays();

    midiState.requestGlobalParameters();
}

void MainComp::closeMidiSetup()
{
    if (! isMidiSetupOpen())
        return;

    // The chosen ports are kept however the page closes: OK, MIDI again, or
    // the window closing under it.
    midiState.loadSavePortSettings (1);

    midiSetup->removeChangeListener (this);
    retired.retire (std::move (midiSetup));
}

void MainComp::handleMidiSetupMessage (int code, int index)
{
    if (midiSetup == nullptr)
        return;

    if (MidiSetupLink::apply (*midiSetup, midiState, code, index))
        closeMidiSetup();
}

void MainComp::showSetupStatus (const juce::String& text)
{
    if (midiSetup != nullptr)
        midiSetup->statusLabel.setText (text);
}

//==============================================================================
void MainComp::showAboutBox (bool show, int closeAfterMs)
{
    if (! show)
    {
        if (aboutPanel != nullptr)
        {
            aboutPanel->stopTimer();
            aboutPanel->removeChangeListener (this);
        }
        retired.retire (std::move (aboutPanel));
        return;
    }

    if (aboutPanel != nullptr)
        return;

    aboutPanel = std::make_unique<AboutPanel> (versionText, closeAfterMs);
    addAndMakeVisible (aboutPanel.get());
    aboutPanel->setBounds (0, 0, getWidth(), getHeight());
    aboutPanel->addChangeListener (this);
    // Not modal: laid over the whole window, it takes its clicks and keys
    // itself, and a host closing the editor finds nothing modal to wait for.
    restackOverlays();
}

//==============================================================================
void MainComp::showHostSlotChooser (bool show, int hostProgram)
{
    if (! show)
    {
        closeHostSlotChooser();
        return;
    }

    // HOST again while the chooser is open keeps the one that is there.
    if (hostSlotChooser != nullptr || ! VirBank::isValidHostProgram (hostProgram))
        return;

    hostSlotChooser = std::make_unique<UpdHostCont> (hostProgram, midiState.virBank.getHostProgramName (hostProgram),
                                                     getWidth(), getHeight());
    addChildComponent (hostSlotChooser.get());
    midiState.hostSlotPanelOpen = 1;
    hostSlotChooser->okButton.addChangeListener (this);
    hostSlotChooser->cancelButton.addChangeListener (this);
    hostSlotChooser->setVisible (true);
    restackOverlays();
}

void MainComp::showHostProgramSelected (int hostProgram)
{
    if (hostSlotChooser != nullptr && VirBank::isValidHostProgram (hostProgram))
        hostSlotChooser->setCurrentHostProgram (hostProgram, midiState.virBank.getHostProgramName (hostProgram));
}

void MainComp::applyHostSlotUpdate (int slot)
{
    if (VirBank::isValidHostProgram (slot))
        midiState.virBank.storeHostProgram (slot);

    closeHostSlotChooser();
}

void MainComp::closeHostSlotChooser()
{
    // Host program changes load programs again from here on.
    midiState.hostSlotPanelOpen = 0;

    if (hostSlotChooser != nullptr)
    {
        hostSlotChooser->okButton.removeChangeListener (this);
        hostSlotChooser->cancelButton.removeChangeListener (this);
    }
    retired.retire (std::move (hostSlotChooser));
}

//==============================================================================
void MainComp::showMessage (const juce::String& text)
{
    // A newer message replaces one still open.
    closeMessageBox();

    messageBox = std::make_unique<MsgCont> (text, getWidth(), getHeight());
    addAndMakeVisible (messageBox.get());
    messageBox->okButton.addChangeListener (this);
    messageBox->cancelButton.addChangeListener (this);
    restackOverlays();
}

void MainComp::closeMessageBox()
{
    if (messageBox != nullptr)
    {
        messageBox->okButton.removeChangeListener (this);
        messageBox->cancelButton.removeChangeListener (this);
    }
    retired.retire (std::move (messageBox));
}

//==============================================================================
void MainComp::layoutDialogs (int width, int height)
{
    // Each keeps its position and covers the whole window.
    for (juce::Component* overlay : { (juce::Component*) hostSlotChooser.get(), (juce::Component*) midiSetup.get(),
                                      (juce::Component*) aboutPanel.get(), (juce::Component*) messageBox.get() })
        if (overlay != nullptr)
            overlay->setSize (width, height);
}

bool MainComp::handleDialogMessage (juce::ChangeBroadcaster* sender)
{
    if (aboutPanel != nullptr && sender == aboutPanel.get())
    {
        showPanel (panelAbout, false, 0);
        return true;
    }

    if (midiSetup != nullptr && sender == midiSetup.get())
    {
        handleMidiSetupMessage (midiSetup->changeCode, midiSetup->changeIndex);
        return true;
    }

    if (messageBox != nullptr
        && (sender == &messageBox->okButton || sender == &messageBox->cancelButton))
    {
        closeMessageBox();
        return true;
    }

    if (midiState.hostSlotPanelOpen != 0 && hostSlotChooser != nullptr)
    {
        if (sender == &hostSlotChooser->cancelButton)
        {
            closeHostSlotChooser();
            return true;
        }

        if (sender == &hostSlotChooser->okButton)
        {
            applyHostSlotUpdate (hostSlotChooser->hostProgram);
            return true;
        }
    }

    return false;
}
