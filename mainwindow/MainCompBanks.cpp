/*
 * Runs the bank page, the write window and bank transfers for the main component. buildBankPage
 * creates the page and a BankTransfer, and makes this component the change listener of the page,
 * its two grids and its OK button. Every later message from those comes back through
 * handleBankPageMessage, which checks the write window's senders before the bank page's, so a
 * window lying over the page gets its clicks first. Opening the page or the window fills their
 * lists from midiState's mode, layer selection and edit buffer. A grid row either loads that entry
 * from loaded bank data into the edit buffer or asks the synthesizer to select it, depending on
 * useLoadedData, while WRITE hands the LCD's name, category, bank and number to SynthWrite.
 */
#include "MainComp.h"
#include "CategoryMenuOrigin.h"
#include "EditorDesignSize.h"
#include "SynthWrite.h"

// The bank page, the write window and bank transfers with their progress
// panel: opening and laying out the pages, their messages, the transfers'
// start, progress and end, and WRITE.

namespace
{
    using namespace EditorDesignSize;

    // The bank page's lists and the write window's start on the row of the
    // sound being edited, scrolled to show it.
    void selectAndShow (KelGrid& grid, int row)
    {
        // A negative row leaves the grid's selection as it is.
        if (row >= 0)
            grid.setSelectedRow (row);
    }

    // Shown when WRITE is pressed while the MIDI output is closed; the write window then stays
    // open.
    const juce::String notConnectedText { "The synthesizer is not connected: nothing written." };

    // Clamps a stored bank to the loaded range, so list filling and the LCD never get a bank
    // outside 0 to numProgramBanks - 1. For example, -1 or numProgramBanks itself both become bank
    // 0.
    int validBank (int bank) noexcept
    {
        return juce::isPositiveAndBelow (bank, MidiCntrState::numProgramBanks) ? bank : 0;
    }
}

//==============================================================================
void MainComp::buildBankPage()
{
    // Created once and added hidden; only showBankPage makes it visible. It is given midiState and
    // reads it directly.
    bankComp = std::make_unique<BankComp> (midiState);
    addChildComponent (bankComp.get());
    // Each of these four broadcasters reaches changeListenerCallback, which hands them on to
    // handleBankPageMessage by comparing pointers.
    bankComp->programGrid->addChangeListener (this);
    bankComp->comboGrid->addChangeListener (this);
    bankComp->okButton->addChangeListener (this);
    bankComp->addChangeListener (this);

    // The transfer engine is given this component as well as the MIDI state. The forwarding
    // methods below all assume it exists, so buildBankPage must run before any of them.
    transfers = std::make_unique<BankTransfer> (midiState, *this);
}

void MainComp::showBankPage (bool show)
{
    // Rescales the keyboard strip and restacks the overlays, both on opening and on closing the
    // page.
    dockKeyboard();

    // The bank page lies over the editor page, so coming from another page makes the editor page
    // current first.
    if (currentPage != editorPage)
    {
        // A sequencer page showing one track had moved the editor panel aside and hidden it (see
        // handleSequencerMessage). Going back to all tracks and laying out again before making it
        // visible puts it back in place.
        if (seqPanel->singleTrack)
        {
            seqPanel->showAllTracks();
            layoutChildren();
            editorPanel->setVisible (true);
        }

        currentPage = editorPage;
        layoutChildren();
    }

    bankPageShown = show;

    // On closing, the page is shrunk to a 10 by 10 box just below the command bar before it is
    // hidden.
    if (! show)
        bankComp->setBounds (0, barHeight, 10, 10);

    bankComp->setVisible (bankPageShown);
    layoutChildren();

    if (! show)
        return;

    // The lists are filled once the page has its size, so the row of the
    // sound being edited is scrolled into the visible part.
    if (midiState.mode == comboMode)
    {
        // Combo mode has a single combo bank: the whole list is shown and the current combo slot
        // is selected.
        bankComp->comboGrid->fillComboList (KelGrid::wholeBank, 0);
        selectAndShow (*bankComp->comboGrid, midiState.currentComboSlot);
        return;
    }

    // currentLayer is atomic and is clamped to 0 to 3 before it indexes layerSelection.
    const int layer = juce::jlimit (0, 3, midiState.currentLayer.load());
    const auto slot = midiState.layerSelection[layer].get();
    const int bank = validBank (slot.bank);

    // The switch mirrors useLoadedData, and any nonzero value shows as 1. handleBankBrowserMessage
    // copies the switch back into the setting when it is toggled.
    bankComp->dataSwitch->state = midiState.useLoadedData != 0 ? 1 : 0;
    bankComp->dataSwitch->repaint();

    // The layer's bank is listed without selecting its program again: that
    // would reload the sound being edited from the bank (and the
    // synthesizer's from its memory), losing every edit not yet written.
    bankComp->programGrid->fillProgramList (KelGrid::wholeBank, bank);
    selectAndShow (*bankComp->programGrid, slot.program);
}

void MainComp::layoutBankPage (int width, int keyboardTopEdge)
{
    // The page ends one pixel above the keyboard strip and starts below the command bar. With
    // width 800, keyboardTopEdge 500 and barHeight 40, it is set to 800 by 459.
    bankComp->setLayout (width, keyboardTopEdge - barHeight - 1);
    // Turning always-on-top off and on again moves the page to the front of the children that stay
    // on top.
    bankComp->setAlwaysOnTop (false);
    bankComp->setAlwaysOnTop (true);
}

//==============================================================================
void MainComp::showWriteWindow (bool show)
{
    // Also on closing: an overlay left open over the window (the set-up page,
    // a message) must not end up beneath the strip.
    dockKeyboard();

    // Closed from its own WRITE or CANCEL: deleted once that message is done.
    retired.retire (std::move (writeWindow));

    // The old window, if any, was retired just above, so opening always builds a fresh one and
    // closing ends here.
    if (! show)
        return;

    // Built anew from midiState on each opening. Its LCD and lists are filled below, before it is
    // made visible.
    writeWindow = std::make_unique<WriteWIN> (midiState);
    addAndMakeVisible (writeWindow.get());

    const bool combo = midiState.mode == comboMode;
    const int layer = juce::jlimit (0, 3, midiState.currentLayer.load());
    // The name and category shown come from the edit buffer (voice 0's name and the category
    // byte), so they describe the sound being edited, not the slot it will overwrite.
    const int category = midiState.virBank.getEditByte (VirBank::categoryOffset);
    const auto name = midiState.virBank.getVoiceName (0);
    auto& lcd = *writeWindow->display;
    int row = 0;

    if (combo)
    {
        // Combos have no bank choice: the LCD entry gets bank 0 and the current combo slot, and
        // WRITE later sends no bank for a combo.
        row = midiState.currentComboSlot;
        lcd.showEntry (true, 0, row, category, name, categoryText (category));
        auto& list = *writeWindow->comboList;
        // The combo list keeps its last filter mode and value from one opening to the next.
        list.fillComboList (list.comboFilterMode, list.comboFilterValue);
    }
    else
    {
        const auto slot = midiState.layerSelection[layer].get();
        row = slot.program;
        lcd.showEntry (false, validBank (slot.bank), row, category, name, categoryText (category));
        auto& list = *writeWindow->programList;
        // A program list left showing one category stays filtered that way. Otherwise it lists the
        // current layer's bank, after clamping by validBank.
        if (list.programFilterMode == KelGrid::oneCategory)
            list.fillProgramList (KelGrid::oneCategory, list.programFilterValue);
        else
            list.fillProgramList (KelGrid::wholeBank, validBank (slot.bank));
    }

    // The window, its two buttons and its LCD each report to handleBankPageMessage. The window's
    // reports carry writeWindowCode and the LCD's carry the zone pressed, and both are read there.
    writeWindow->addChangeListener (this);
    writeWindow->writeButton->addChangeListener (this);
    writeWindow->cancelButton->addChangeListener (this);
    lcd.addChangeListener (this);

    // Same span as layoutWriteWindow uses on resize: from below the command bar to the top of the
    // keyboard strip.
    writeWindow->setLayout (getWidth(), keyboardTop() - barHeight);
    // The row is selected only after the window has its layout, so the list it lands in already
    // has its size.
    selectAndShow (combo ? *writeWindow->comboList : *writeWindow->programList, row);
    writeWindow->setVisible (true);
    restackOverlays();
}

void MainComp::layoutWriteWindow (int width, int keyboardTopEdge)
{
    // A resize while no window is open does nothing.
    if (writeWindow != nullptr)
        writeWindow->setLayout (width, keyboardTopEdge - barHeight);
}

//==============================================================================
void MainComp::showTransferMenu()
{
    // The transfer menu opens at the bank page's transfer button.
    transfers->showMenu (bankComp->transferButton.get());
}

void MainComp::startTransfer (int kind, int bank)
{
    transfers->start (kind, bank);
}

void MainComp::endTransfer()
{
    // A second call (a late end event after CANCEL) only clears the flags again.
    transfers->end();
}

void MainComp::cancelTransfer()
{
    transfers->cancel();
}

void MainComp::timerCallback()
{
    // The transmit pump runs on the transfer's own timer.
}

void MainComp::showTransferProgress (int bank, int slot)
{
    // Reached from evReceiveProgress in handleStateEvent, with the bank taken from the low byte of
    // the event's c field.
    transfers->showProgress (bank, slot);
}

void MainComp::refreshBankGrid (bool comboGrid)
{
    // Bank changes that arrive while the page is closed are not listed now; showBankPage fills the
    // lists again when the page opens.
    if (! bankPageShown)
        return;

    // Each grid is refilled with the filter mode and value it was last filled with, so its
    // category or bank view is kept.
    if (comboGrid)
        bankComp->comboGrid->fillComboList (bankComp->comboGrid->comboFilterMode, bankComp->comboGrid->comboFilterValue);
    else
        bankComp->programGrid->fillProgramList (bankComp->programGrid->programFilterMode, bankComp->programGrid->programFilterValue);
}

void MainComp::writeProgram (const juce::String& name, int category, int bank, int number)
{
    // The category and numbers come straight from the write window's LCD, as read in
    // handleBankPageMessage.
    SynthWrite::writeProgram (midiState, name, category, bank, number);
}

void MainComp::writeCombo (const juce::String& name, int category, int number)
{
    SynthWrite::writeCombo (midiState, name, category, number);
}

//==============================================================================
bool MainComp::handleBankPageMessage (juce::ChangeBroadcaster* sender)
{
    // The progress panel's CANCEL is taken by the transfer itself.

    // The write window, before the bank page it may cover.
    if (writeWindow != nullptr)
    {
        auto& win = *writeWindow;
        auto& lcd = *win.display;

        if (sender == win.writeButton.get())
        {
            // Nothing can reach the synthesizer: the slot is left as it is
            // and the window stays, so the write can be made once connected.
            if (! midiState.isOutputOpen())
            {
                showMessage (notConnectedText);
                return true;
            }

            // The LCD holds what was set in the window: the name text, the category as value, and
            // the bank and slot number. A combo is written without a bank.
            if (midiState.mode == comboMode)
                writeCombo (lcd.nameText, lcd.value, lcd.number);
            else
                writeProgram (lcd.nameText, lcd.value, lcd.bank, lcd.number);

            // The window whose button sent this message is retired rather than deleted, so it
            // outlives the message being handled.
            showWriteWindow (false);
            return true;
        }

        if (sender == win.cancelButton.get())
        {
            showWriteWindow (false);
            return true;
        }

        // The window itself broadcasts for its bank chooser; writeWindowCode tells which action
        // was taken.
        if (sender == &win)
        {
            handleWriteGridMessage (win.writeWindowCode);
            return true;
        }

        // The LCD reports a press together with the zone that was pressed.
        if (sender == &lcd)
        {
            handleWriteWindowLcdClick (lcd.zone);
            return true;
        }
    }

    // The bank page.
    if (bankPageShown)
    {
        // Senders that do not belong to the page return false, so changeListenerCallback can go on
        // to try the keyboard strip and the section pop-up.
        if (sender == bankComp->programGrid.get())
            handleProgramGridMessage (*bankComp->programGrid);
        else if (sender == bankComp->comboGrid.get())
            handleComboGridMessage (*bankComp->comboGrid);
        else if (sender == bankComp->okButton.get())
            handleCommand (cmdBanks);
        else if (sender == bankComp.get())
            handleBankBrowserMessage (bankComp->bankBrowserCode);
        else
            return false;

        return true;
    }

    return false;
}

void MainComp::handleProgramGridMessage (KelGrid& grid)
{
    // Along with changeCode, the grid carries the bank and number of the slot that was clicked.
    const int bank = grid.selectedBank, number = grid.selectedNumber;

    switch (grid.changeCode)
    {
        // The origin categoryForBankEntry means showChosenCategory will only repaint this grid
        // once a category is chosen.
        case kelGridCategoryClick:  showProgramCategoryMenu (categoryForBankEntry, bank, number); break;
        case kelGridSlotClick:      showProgramSlotMenu (bank, number); break;

        case kelGridRowSelected:
            // With loaded data on, the program is copied from the loaded bank into the edit buffer
            // and evEditBufferReplaced is posted, which handleStateEvent turns into
            // refreshEditPage; nothing is sent to the synthesizer. With loaded data off, the
            // synthesizer is asked to select the slot instead.
            if (midiState.useLoadedData != 0)
            {
                // A null bank for this index leaves the edit buffer unchanged.
                if (auto* programs = midiState.getProgramBank (bank))
                {
                    midiState.virBank.setFromProgram (programs->getProgram (number));
                    midiState.postEvent (evEditBufferReplaced);
                }
            }
            else
            {
                midiState.selectProgram (bank, number, true);
            }
            break;

        default:
            break;
    }
}

void MainComp::handleComboGridMessage (KelGrid& grid)
{
    const int number = grid.selectedNumber;

    switch (grid.changeCode)
    {
        // Combos have a single bank, so 0 is passed as the bank.
        case kelGridCategoryClick:  showComboCategoryMenu (categoryForBankEntry, 0, number); break;
        case kelGridSlotClick:      showComboSlotMenu (0, number); break;

        case kelGridRowSelected:
            if (midiState.useLoadedData != 0)
            {
                // A slot number the combo bank does not accept is ignored.
                if (Bank_Combo::isValidSlot (number))
                {
                    midiState.virBank.setFromCombo (midiState.getComboBank().getCombo (number));
                    midiState.postEvent (evEditBufferReplaced);
                }
            }
            else
            {
                // With loaded data off, the combo is selected through selectProgram, using the
                // grid's bank.
                midiState.selectProgram (grid.selectedBank, number, true);
            }
            break;

        default:
            break;
    }
}

void MainComp::handleBankBrowserMessage (int code)
{
    const bool combo = midiState.mode == comboMode;

    switch (code)
    {
        case bankBrowserBankChosen:
        {
            // Choosing a bank applies only to the program grid; in combo mode it is ignored.
            if (combo)
                break;

            auto& grid = *bankComp->programGrid;
            // In whole-bank view, programFilterValue holds the chosen bank. The current layer's
            // program number is selected in that bank and the list is refilled.
            if (grid.programFilterMode == KelGrid::wholeBank)
            {
                const int layer = juce::jlimit (0, 3, midiState.currentLayer.load());
                midiState.selectProgram (grid.programFilterValue, midiState.layerSelection[layer].program(), true);
                grid.fillProgramList (grid.programFilterMode, grid.programFilterValue);
            }
            else
            {
                // In category view, the category menu opens with origin categoryForBankGrid, and
                // showChosenCategory then lists the chosen category in this grid.
                showProgramCategoryMenu (categoryForBankGrid, 0, 0);
            }
            break;
        }

        case bankBrowserPresets:
            if (combo) showComboPresetsMenu(); else showProgramPresetsMenu();
            break;

        case bankBrowserUseLoadedData:
            // The switch has toggled itself; the setting follows what it shows.
            midiState.useLoadedData = bankComp->dataSwitch->state != 0 ? 1 : 0;
            break;

        case bankBrowserFileMenu:
            if (combo) showComboBankFileMenu(); else showProgramBankFileMenu();
            break;

        case bankBrowserTransferMenu:
            showTransferMenu();
            break;

        default:
            break;
    }
}

void MainComp::handleWriteGridMessage (int code)
{
    // Only the bank-chosen code is handled, and only while the window exists.
    if (code != WriteWIN::bankChosenCode || writeWindow == nullptr)
        return;

    if (midiState.mode == comboMode)
    {
        auto& list = *writeWindow->comboList;
        // A list in category view asks for a category again. In whole-bank view it is refilled
        // with its current filter value.
        if (list.comboFilterMode == KelGrid::oneCategory)
            showComboCategoryMenu (categoryForWriteList, 0, 0);
        else
            list.fillComboList (KelGrid::wholeBank, list.comboFilterValue);
        return;
    }

    auto& list = *writeWindow->programList;
    if (list.programFilterMode == KelGrid::oneCategory)
        showProgramCategoryMenu (categoryForWriteList, 0, 0);
    else
        list.fillProgramList (KelGrid::wholeBank, list.programFilterValue);
}

void MainComp::handleWriteWindowLcdClick (int zone)
{
    if (writeWindow == nullptr)
        return;

    // Pressing the name opens the rename box with the current name. Pressing the info zone opens
    // the category menu with origin categoryForWriteLcd, whose choice showChosenCategory puts on
    // this window's LCD. Other zones do nothing.
    if (zone == lcdNameZone)
        writeWindow->openRenameBox (writeWindow->display->nameText);
    else if (zone == lcdInfoZone)
        midiState.mode == comboMode ? showComboCategoryMenu (categoryForWriteLcd, 0, 0)
                                    : showProgramCategoryMenu (categoryForWriteLcd, 0, 0);
}
