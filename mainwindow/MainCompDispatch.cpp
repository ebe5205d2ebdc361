/*
 * Routes change messages and MIDI state events for the main component, and keeps the editor,
 * sequencer and pop-up pages in step with the edit buffer. changeListenerCallback tries its
 * senders in a fixed order: the command bar, the page buttons and tabs, the editor LCD, the
 * sequencer and editor pages, then the dialog and bank handlers, and last the keyboard strip and
 * pop-up. The first owner that matches handles the message. handleCommand, setMode,
 * updateVoiceLabels and selectLayerPage set the mode and midiState.pageBase, and refreshEditPage
 * then copies that page's layer bytes from the edit record to the pages. handleStateEvent decodes
 * incoming events, and showParameterValue maps a single parameter address onto the page showing
 * it.
 */
#include "MainComp.h"
#include "EditorDesignSize.h"
#include "PageTable.h"

namespace
{
    using namespace EditorDesignSize;

    // Combo voices start at address 512. updateVoiceLabels uses this as the combo page base, and
    // splitAddress counts 256-address bands from it.
    constexpr int firstVoicePage = 512;
    constexpr int lastControlPosition = EditorControlTable::numControls - 1;
    constexpr int firstSequencerControl = 101;
    // Steps sit at positions 120 to 183, 64 in all, read as tracks of 16. Position 137 is step 17,
    // which is track 1, step 1.
    constexpr int firstStepPosition = 120, lastStepPosition = 183, stepsPerTrack = 16;
    // 512 plus four bands of 256, minus one: the voice bands are 512, 768, 1024 and 1280.
    constexpr int lastAddress = 1535;
    constexpr int globalNrpnModeFlag = 413;   // 0 program, 1 combo, 2 the editor opened

    const juce::String onLineText { "DSI:  TETRA ON-LINE" };
    const juce::String offLineText { "OFF-LINE" };

    // The page base an address belongs to, and its offset from that base.
    struct BandAndPosition
    {
        int band = -1;        // -1: no page shows this address
        int position = 0;
    };

    // Addresses 0 to 199 belong to band 0, 200 to 383 to band 200, and 512 to 1535 to 256-wide
    // bands from 512. Address 900 gives (900 - 512) / 256 = 1, so band 768 and position 132. Any
    // other address, such as 384 to 511, returns band -1.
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
    // A null sender could match no owner below.
    if (sender == nullptr)
        return;

    // 1 to 4: the command bar. Its buttons act by their id, the channel label
    // opens its menu, the hidden opener the library window.
    if (auto* button = appBar->buttonFor (sender))
    {
        // The bar finds its own button for the sender, and the button's id is a command id.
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

    // 5: the pages' command buttons.
    auto& page = *editorPanel;
    // The editor page's assign and sequencer buttons and the sequencer page's program button all
    // act through their command ids.
    for (auto* button : { page.assignButton.get(), page.sequencerButton.get(), seqPanel->programButton.get() })
    {
        if (sender == button)
        {
            handleCommand (button->id);
            return;
        }
    }

    // Each layer tab sends its own id to handleCommand.
    for (auto* tab : page.tabs)
    {
        if (sender == tab)
        {
            handleCommand (tab->id);
            return;
        }
    }

    // 6: the editor page's LCD, by the zone pressed.
    if (sender == page.lcd.get())
    {
        handleEditorLcdClick (page.lcd->zone);
        return;
    }

    // 7: the sequencer page asks for the overview or one track.
    if (sender == seqPanel.get())
    {
        handleSequencerMessage (seqPanel->panelCode, seqPanel->panelValue);
        return;
    }

    // 8: the editor page asks for a section in the pop-up.
    if (sender == &page)
    {
        // A panelCode at or above openSectionCode carries a section number; openSectionCode + 3
        // opens section 3. Lower codes are ignored here.
        if (page.panelCode >= EditorPanel::openSectionCode)
            openSectionPopup (page.panelCode - EditorPanel::openSectionCode);
        return;
    }

    // 9 to 15: the overlays; each group knows its own senders.
    if (handleDialogMessage (sender))
        return;

    // Dialogs are asked first, so a message box lying over the bank page or write window takes its
    // own buttons before these do.
    if (handleBankPageMessage (sender))
        return;

    // 16: the keyboard strip was let go.
    if (sender == keyBrd.get())
    {
        bringKeyboardToFront();
        return;
    }

    // 17: a press beside the pop-up's section closes it.
    if (sender == flashPanel.get())
        closeSectionPopup();
}

void MainComp::handleCommand (int commandId)
{
    switch (commandId)
    {
        case cmdProgramMode:
        case cmdComboMode:
        case cmdMulti:
            // The three mode buttons pass notify as true, so setMode also asks the synthesizer to
            // switch.
            setMode (commandId, true);
            break;

        case cmdReceive:
            // Asks for the edit buffer of the current kind: combo in combo mode, program
            // otherwise.
            midiState.sendRequest (midiState.mode == comboMode ? requestComboEditBuffer : requestProgramEditBuffer);
            break;

        case cmdEditMenu:       showEditMenu(); break;
        case cmdFileMenu:       showFileMenu(); break;
        case cmdMidiSetup:      openMidiSetup(); break;

        case cmdEditorPage:
        case cmdSequencerPage:
            // The two page commands are stored in currentPage as they are; showBankPage compares
            // it with editorPage.
            currentPage = commandId;
            layoutChildren();
            break;

        case cmdBanks:
            // The bank page cannot be toggled while the write window is open.
            if (! isWriteWindowOpen())
                showBankPage (! bankPageShown);
            break;

        case cmdAssignParams:
        case cmdPushIt:
            editorPanel->toggleAssignMode (commandId);
            break;

        case cmdSendMenu:       showSendMenu(); break;
        case cmdHostSlot:
            // HOST opens the chooser only for a valid host program. showPanel still refuses it
            // while the write window is open.
            if (VirBank::isValidHostProgram (midiState.currentHostProgram))
                showPanel (panelHostSlot, true, midiState.currentHostProgram);
            break;

        case cmdWrite:          showWriteWindow (! isWriteWindowOpen()); break;

        default:
            // A page button maps to a layer by its offset from cmdFirstPageButton, so
            // cmdFirstPageButton + 2 selects layer 2.
            if (commandId >= cmdFirstPageButton && commandId <= cmdLastPageButton)
                selectLayerPage (commandId - cmdFirstPageButton);
            break;
    }
}

//==============================================================================
void MainComp::setMode (int mode, bool notify)
{
    // Only a real switch between program and combo counts as a change; cmdMulti or the mode
    // already set leave the write window open.
    const bool modeChanges = (mode == programMode || mode == comboMode) && mode != midiState.mode;

    // The write window was opened for a slot of the old mode: WRITE must not
    // send the sound to a slot of the other kind, so it closes unwritten.
    if (modeChanges && isWriteWindowOpen())
        showWriteWindow (false);

    // Every mode command, and every mode report that differs, closes the bank page, unless the
    // write window is open over it.
    if (bankPageShown && ! isWriteWindowOpen())
        showBankPage (false);

    if (mode == programMode || mode == comboMode)
    {
        updateVoiceLabels (mode, notify);

        // Only a click asks the synthesizer to change: a report says it has
        // already, and answering it would make a peer that reports every
        // command it obeys swing back and forth with us.
        if (notify)
            midiState.sendRequest (mode == programMode ? switchToProgramMode : switchToComboMode);
    }
    else if (mode == cmdMulti)
    {
        // Multi is toggled rather than set, and the flag is sent whatever notify says.
        midiState.multiMode = midiState.multiMode != 0 ? 0 : 1;
        midiState.sendRequest (sendMultiFlag);
        updateVoiceLabels (midiState.mode, notify);
    }
}

void MainComp::updateVoiceLabels (int mode, bool notify)
{
    const bool multi = midiState.multiMode != 0;
    auto& page = *editorPanel;

    if (mode == programMode || mode == comboMode)
    {
        const bool combo = mode == comboMode;
        // Mode and page base are stored first, so the selectLayerPage call at the end reads the
        // new mode.
        midiState.mode = mode;
        midiState.pageBase = combo ? firstVoicePage : 0;

        nameLayerButtons (mode, multi, midiState.baseChannel);
        appBar->programButton->setState (! combo);
        appBar->comboButton->setState (combo);

        if (notify)
        {
            // NRPN 413 carries 0 for program and 1 for combo; the multi flag follows it.
            midiState.sendGlobalNrpn (globalNrpnModeFlag, combo ? 1 : 0);
            midiState.sendGlobalNrpn (multiFlagNrpn, multi ? 1 : 0);
        }
    }

    // The multi button is updated in every case, including the multi toggle, which reaches here
    // with the current mode.
    appBar->multiButton->setState (multi);

    // Two-layer modes show only tabs 0 and 1, and show the split key with its split-point and
    // key-mode controls. Other modes show all four tabs and hide those three.
    const bool twoLayers = PageTable::isTwoLayerMode (mode, multi);
    page.tabs[2]->setVisible (! twoLayers);
    page.tabs[3]->setVisible (! twoLayers);
    page.splitKey->setVisible (twoLayers);
    page.controls[EditorControlTable::splitPoint]->setVisible (twoLayers);
    page.controls[EditorControlTable::keyMode]->setVisible (twoLayers);

    // Every mode change goes back to the first layer page, which also refreshes the edit page.
    selectLayerPage (0);
}

void MainComp::nameLayerButtons (int mode, bool multi, int channel)
{
    auto& tabs = editorPanel->tabs;

    for (int k = 0; k < tabs.size(); ++k)
    {
        const auto text = PageTable::buttonText (mode, multi, channel, k);
        // An empty text keeps the tab's current name, and a tab is repainted only when its text
        // changes.
        if (text.isNotEmpty() && text != tabs[k]->text)
        {
            tabs[k]->text = text;
            tabs[k]->repaint();
        }
    }
}

void MainComp::selectLayerPage (int index)
{
    // Stored clamped to 0 to 3, the same range every reader of currentLayer clamps to.
    midiState.currentLayer = juce::jlimit (0, 3, index);

    const int mode = midiState.mode;
    const bool multi = midiState.multiMode != 0;
    const auto p = PageTable::page (mode, multi, midiState.baseChannel, index);

    // When the page table reports a change, the new page base and layer letter are applied.
    // Otherwise the base stays and only the page is redrawn.
    if (p.changes)
    {
        midiState.pageBase = p.pageBase;
        editorPanel->layerLetter->setText (p.label);

        // Layer A plays from the split note up, Layer B below it.
        if (PageTable::isTwoLayerMode (mode, multi))
            editorPanel->splitKey->setZoneMode (index == 0 ? ZoneKeyClass::shadeFromNoteUp : ZoneKeyClass::shadeBelowNote);
    }

    refreshEditPage();
}

void MainComp::refreshEditPage()
{
    const auto& bank = midiState.virBank;
    // PageTable turns the page base into a byte offset in the edit record.
    const int offset = PageTable::editBufferOffset (midiState.pageBase);
    // In multi mode the name and category come from the block holding this layer, so an offset of
    // 2 * layerSize gives block 2. Otherwise block 0 holds them.
    const int block = midiState.multiMode != 0 ? offset / VirBank::layerSize : 0;
    const int layer = juce::jlimit (0, 3, midiState.currentLayer.load());

    // One copy of the sound: the page never shows parts of two, and the
    // record's lock is taken once, not once a byte.
    const auto record = bank.getEditRecord();
    const auto* edit = static_cast<const juce::uint8*> (record.getData());

    const int category = edit[block * VirBank::layerSize + VirBank::categoryOffset];
    const auto slot = midiState.layerSelection[layer].get();
    editorPanel->lcd->showEntry (false, slot.bank, slot.program, category,
                                 bank.getVoiceName (block), categoryText (category));

    // Bytes past editRecordSize read as 0, so a page whose offset runs past the end of the record
    // still fills its whole array.
    juce::uint8 bytes[VirBank::layerSize];
    for (int i = 0; i < VirBank::layerSize; ++i)
        bytes[i] = offset + i < VirBank::editRecordSize ? edit[offset + i] : (juce::uint8) 0;

    // The pop-up's shown controls always take the new page's values.
    for (int i : flashPanel->shownControls)
    {
        auto* control = flashPanel->controls[i];
        // The stored value is reset to -1 before the new one is shown, as in openSectionPopup.
        control->value = -1;
        flashPanel->showControlValue (control, flashPanel->shownByte (i, bytes[i]));
    }

    // Both pages are given the same layerSize bytes of this layer.
    editorPanel->showProgram (bytes, sizeof (bytes));
    seqPanel->showProgram (bytes, sizeof (bytes));
}

void MainComp::showParameterValue (int address, int value)
{
    const auto split = splitAddress (address);

    // The split point and key mode are the program's own (bytes 99 and 100):
    // every page shows those, and no page shows a layer's copy of them.
    const bool programWide = split.position == EditorControlTable::splitPoint
                          || split.position == EditorControlTable::keyMode;
    // Drops an address outside every band, or in a band other than the shown page's base; split
    // point and key mode are shown only from band 0. With pageBase 768, address 900 (band 768,
    // position 132) passes, and 644 (band 512) is dropped.
    if (split.band < 0 || (programWide ? split.band != 0 : split.band != midiState.pageBase))
        return;

    const int position = split.position;
    // Positions between the last editor control and the first step, and positions past the last
    // step, have no control to show them.
    if (position > lastStepPosition || (position > lastControlPosition && position < firstStepPosition))
        return;

    // A synthesizer's NRPN carries 14 bits: no control sees more than its maximum.
    const int v = juce::jlimit (0, juce::jmax (0, midiState.maximumOf (position)), value);

    if (position >= firstStepPosition)
    {
        // The step index selects the track grid (step / 16) and the step within it (step % 16).
        const int step = position - firstStepPosition;
        seqPanel->grids[step / stepsPerTrack]->setStepValue (step % stepsPerTrack, v);
        return;
    }

    auto* control = editorPanel->controls[position];
    editorPanel->showControlValue (control, v);
    // The editor page and the pop-up both take every value, whether or not the pop-up is open.
    flashPanel->updateControlValue (flashPanel->controls[position], v);

    // Controls from position 101 on also appear on the sequencer page.
    if (position >= firstSequencerControl)
        seqPanel->showControlValue (control, v);
}

void MainComp::openSectionPopup (int section)
{
    // An out-of-range section number opens nothing.
    if (section < 0 || section >= flashPanel->numSections)
        return;

    flashPanel->showSection (section, getWidth());

    for (auto* control : editorPanel->controls)
    {
        if (control->sectionId != section)
            continue;

        // Each editor control in the section copies its value to the pop-up control at the same
        // index.
        auto* twin = flashPanel->controls[control->index];
        twin->value = -1;
        flashPanel->updateControlValue (twin, control->value);
    }

    placeSectionPopup();
    // Turning always-on-top off and on again brings the pop-up to the front of the always-on-top
    // children.
    flashPanel->setAlwaysOnTop (false);
    flashPanel->setAlwaysOnTop (true);
    flashPanel->setVisible (true);
    restackOverlays();
}

void MainComp::placeSectionPopup()
{
    // The pop-up is as wide as the design width times the current scale, and spans from the
    // command bar to the keyboard strip's top.
    flashPanel->setBounds (0, barHeight, (int) ((float) designWidth * getScale()), keyboardTop() - barHeight);
}

void MainComp::closeSectionPopup()
{
    flashPanel->setVisible (false);
    // Closing hands live repainting back from the pop-up to the editor page.
    flashPanel->suspendLiveRepaint();
    editorPanel->resumeLiveRepaint();
}

//==============================================================================
void MainComp::handleStateEvent (juce::uint64 event)
{
    const int code = MidiStateEvent::code (event);
    const int c = MidiStateEvent::c (event);
    // The wheel cases use only the low byte of d, while evParameterValue reads the full d again.
    const int d = MidiStateEvent::d (event) & 0xff;

    switch (code)
    {
        case evModWheel:
            // Only controller 1 moves the mod wheel.
            if ((c & 0x7f) == 1)
                keyBrd->modWheel->setValue ((float) (d & 0x7f), false);
            break;

        case evPitchBend:
            keyBrd->pitchWheel->setValue ((float) (d & 0x7f), false);
            break;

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
            keyBrd->setStatusText (text);
            showSetupStatus (text);
            break;
        }

        case evReceiveProgress:
            // The bank is the low byte of c and the slot is the low byte of d.
            showTransferProgress (c & 0xff, d);
            break;

        case evProgramBankChanged:
        case evComboBankChanged:
            // The event code picks the grid: combo for evComboBankChanged, program for
            // evProgramBankChanged.
            refreshBankGrid (code == evComboBankChanged);
            break;

        case evModeReport:
            // A report of the mode already shown changes nothing here (it
            // would only send the pages back to their first one).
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
    // WRITE opens or closes the window whatever else is open. Once it is open, no other panel
    // request is handled.
    if (request == panelWriteWindow)
        showWriteWindow (show);

    // While the write window is open nothing else opens or closes.
    if (isWriteWindowOpen())
        return;

    switch (request)
    {
        case panelBankPage:     showBankPage (show); break;
        case panelAbout:        showAboutBox (show, value); break;
        case panelHostSlot:     showHostSlotChooser (show, value); break;
        default:                break;
    }
}

void MainComp::handleSequencerMessage (int code, int value)
{
    if (code == seqPanelShowOverview || code == 5)
    {
        layoutChildren();
        editorPanel->setVisible (true);
    }
    else if (code == seqPanelOpenTrack)
    {
        // The editor panel is moved 2000 pixels to the left and hidden while one track fills the
        // page; showBankPage brings it back through showAllTracks and layoutChildren.
        editorPanel->setBounds (-2000, barHeight, editorPanel->getWidth(), editorPanel->getHeight());
        editorPanel->setVisible (false);
        // The track index is clamped to the sequencer's track range.
        seqPanel->showSingleTrack (juce::jlimit (0, SeqPanel::numTracks - 1, value));
    }
}

void MainComp::bringKeyboardToFront()
{
    // Turning always-on-top off and on again brings the strip to the front of the always-on-top
    // children, and the overlays are then restacked.
    keyBrd->setAlwaysOnTop (false);
    keyBrd->setAlwaysOnTop (true);
    restackOverlays();
}

void MainComp::dockKeyboard()
{
    // The strip takes the window's current scale.
    keyBrd->setScale (getScale());
    restackOverlays();
}
