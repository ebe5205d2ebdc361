#include "MainComp.h"
#include "EditorDesignSize.h"
#include "PageTable.h"

namespace
{
    constexpr int firstVoicePage = 512;
    constexpr int lastAddress = 1535;
    constexpr int globalNrpnModeFlag = 413;   // 0 program, 1 combo, 2 the editor opened

    const juce::String onLineText { "DSI:  TETRA ON-LINE" };
    const juce::String offLineText { "OFF-LINE" };

    struct BandAndPosition
    {
        int band = -1;        // -1: no page shows this address
        int position = 0;
    };

    BandAndPosition splitAddress (int address) noexcept
    {
        if (address >= 0 && address < 200)
            return { 0, address };
        if (address >= 200 && address < 384)
            return { 200, address - 200 };
        if (address >= firstVoicePage && address <= lastAddress)
        {
            const int band = firstVoicePage + 256 * ((address - firstVoicePage) / 256);
            return { band, address - band };
        }
        return {};
    }
}

//==============================================================================
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    if (sender == nullptr)
        return;

    // Command bar: buttons act by their id, the channel label opens its menu.
    if (auto* button = appBar->buttonFor (sender))
    {
        handleCommand (button->id);
        return;
    }

    if (sender == appBar->channelLabel.get())
    {
        showChannelMenu();
        return;
    }

    if (sender == appBar->libraryButton.get())
    {
        openLibraryWindow();
        return;
    }

    // The overlays; each group knows its own senders.
    if (handleDialogMessage (sender))
        return;

    handleBankPageMessage (sender);
}

void MainComp::handleCommand (int commandId)
{
    switch (commandId)
    {
        case cmdProgramMode:
            setMode (programMode, true);
            break;

        case cmdComboMode:
            if (bankPageShown && ! writeWindowOpen)
                showBankPage (false);
            updateVoiceLabels (comboMode, true);
            midiState.sendRequest (switchToComboMode);
            break;

        case cmdReceive:
            midiState.sendRequest (midiState.mode == comboMode ? requestComboEditBuffer : requestProgramEditBuffer);
            break;

        case cmdEditMenu:       showEditMenu(); break;
        case cmdFileMenu:       showFileMenu(); break;
        case cmdMidiSetup:      openMidiSetup(); break;

        case cmdEditorPage:
        case cmdSequencerPage:
            currentPage = commandId;
            layoutChildren();
            break;

        case cmdBanks:
            if (! writeWindowOpen)
                showBankPage (! bankPageShown);
            break;

        case cmdMulti:
            if (bankPageShown && ! writeWindowOpen)
                showBankPage (false);
            midiState.multiMode = midiState.multiMode != 0 ? 0 : 1;
            midiState.sendRequest (sendMultiFlag);
            updateVoiceLabels (midiState.mode, true);
            break;

        case cmdSendMenu:       showSendMenu(); break;
        case cmdHostSlot:
            if (VirBank::isValidHostProgram (midiState.currentHostProgram))
                showPanel (panelHostSlot, true, midiState.currentHostProgram);
            break;

        case cmdWrite:          showWriteWindow (! writeWindowOpen); break;

        default:
            if (commandId >= cmdFirstPageButton && commandId <= cmdLastPageButton)
                selectLayerPage (commandId - cmdFirstPageButton);
            break;
    }
}

//==============================================================================
void MainComp::setMode (int mode, bool notify)
{
    if (bankPageShown && ! writeWindowOpen)
        showBankPage (false);

    if (mode == programMode || mode == comboMode)
    {
        updateVoiceLabels (mode, notify);
        midiState.sendRequest (mode == programMode ? switchToProgramMode : switchToComboMode);
    }
    else if (mode == cmdMulti)
    {
        midiState.multiMode = midiState.multiMode != 0 ? 0 : 1;
        midiState.sendRequest (sendMultiFlag);
        updateVoiceLabels (midiState.mode, notify);
    }
}

void MainComp::updateVoiceLabels (int mode, bool notify)
{
    const bool multi = midiState.multiMode != 0;

    if (mode == programMode || mode == comboMode)
    {
        const bool combo = mode == comboMode;
        midiState.mode = mode;
        midiState.pageBase = combo ? firstVoicePage : 0;

        appBar->programButton->setState (! combo);
        appBar->comboButton->setState (combo);

        if (notify)
        {
            midiState.sendGlobalNrpn (globalNrpnModeFlag, combo ? 1 : 0);
            midiState.sendGlobalNrpn (multiFlagNrpn, multi ? 1 : 0);
        }
    }

    appBar->multiButton->setState (multi);
    selectLayerPage (0);
}

void MainComp::selectLayerPage (int page)
{
    midiState.currentLayer = juce::jlimit (0, 3, page);

    const auto p = PageTable::page (midiState.mode, midiState.multiMode != 0, midiState.baseChannel, page);
    if (p.changes)
        midiState.pageBase = p.pageBase;

    refreshEditPage();
}

void MainComp::refreshEditPage()
{
}

void MainComp::showParameterValue (int address, int value)
{
    const auto split = splitAddress (address);
    if (split.band < 0 || split.band != midiState.pageBase)
        return;

    // A synthesizer's NRPN carries 14 bits: no control sees more than its maximum.
    const int v = juce::jlimit (0, juce::jmax (0, midiState.maximumOf (split.position)), value);
    juce::ignoreUnused (v);
}

//==============================================================================
void MainComp::handleStateEvent (juce::uint64 event)
{
    const int code = MidiStateEvent::code (event);
    const int c = MidiStateEvent::c (event);
    const int d = MidiStateEvent::d (event) & 0xff;

    switch (code)
    {
        case evParameterValue:
            showParameterValue (c, MidiStateEvent::d (event));
            break;

        case evReceiveFinished:
            endTransfer();
            break;

        case evEditBufferReplaced:
            refreshEditPage();
            break;

        case evGlobalsReceived:
        case evGlobalsRequested:
        {
            const auto& text = code == evGlobalsReceived ? onLineText : offLineText;
            appBar->statusLabel->setText (text);
            showSetupStatus (text);
            break;
        }

        case evReceiveProgress:
            showTransferProgress (c & 0xff, d);
            break;

        case evProgramBankChanged:
        case evComboBankChanged:
            refreshBankGrid (code == evComboBankChanged);
            break;

        case evModeReport:
            // A report of the mode already shown answers our own command;
            // echoing it back would let a peer that reports every mode
            // command ping-pong with us for ever.
            if (d != midiState.mode)
                setMode (d, false);
            break;

        case evHostProgramSelected:
        {
            const int hostProgram = midiState.currentHostProgram;
            if (VirBank::isValidHostProgram (hostProgram))
                showHostProgramSelected (hostProgram);
            break;
        }

        default:
            break;   // notes and anything unknown
    }
}

//==============================================================================
void MainComp::showPanel (int request, bool show, int value)
{
    if (request == panelWriteWindow)
        showWriteWindow (show);

    // While the write window is open nothing else opens or closes.
    if (writeWindowOpen)
        return;

    switch (request)
    {
        case panelBankPage:     showBankPage (show); break;
        case panelAbout:        showAboutBox (show, value); break;
        case panelHostSlot:     showHostSlotChooser (show, value); break;
        default:                break;
    }
}

void MainComp::handleSequencerMessage (int, int)
{
}

void MainComp::bringKeyboardToFront()
{
}
