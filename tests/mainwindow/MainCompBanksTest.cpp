/*
 * Drives the bank page, bank transfers and the write window inside the main component against
 * WindowRig's simulated synthesizer. Each test starts from a BankWindow, which opens the main
 * component, runs its first update and exchange with the synthesizer, then forgets what was sent,
 * so later checks see only the test's own traffic. Clicks go straight to the components, menu
 * answers come from a ScopedMenuScript, and messagesSent regroups the raw outgoing pieces into
 * whole messages for byte comparison. Results are read back from the MIDI state object and from
 * the simulated synthesizer's memory.
 */
#include "WindowRig.h"

#include "CategoryMenuOrigin.h"
#include "sound/SynthDump.h"
#include "support/ScriptedRunners.h"
#include "support/SynthExchange.h"
#include "widgets/WidgetTestSupport.h"
#include "support/MainCompTestSeam.h"

// The bank page, its transfers and the write window inside the main window:
// opened by their commands, driven by clicks, against the simulated synthesizer.
namespace
{
    void pressLcd (LCD_Comp& lcd, int zone)
    {
        // Each zone gets a fixed point inside the LCD: the name zone (20, 30), the info zone (100,
        // 5), any other zone (10, 5).
        const juce::Point<int> at = zone == lcdNameZone ? juce::Point<int> (20, 30)
                                  : zone == lcdInfoZone ? juce::Point<int> (100, 5) : juce::Point<int> (10, 5);
        lcd.mouseDown (mouseEventAt (lcd, at.x, at.y));
        // Dispatching at once lets anything the press posts take effect before the test checks it.
        lcd.dispatchPendingMessages();
    }

    // Whole System Exclusive messages and single channel messages, as sent.
    std::vector<Bytes> messagesSent (const WindowRig& rig)
    {
        std::vector<Bytes> messages;
        Bytes sysEx;
        for (const auto& piece : rig.sent())
        {
            // Once a piece starting with 0xf0 opens a System Exclusive message, the pieces after
            // it are appended until one ends in 0xf7. Pieces {f0 01 26} and {02 … f7} followed by
            // {b0 20 02} give two messages. An unfinished System Exclusive message left at the end
            // is dropped.
            if (! sysEx.empty() || (! piece.empty() && piece[0] == 0xf0))
            {
                sysEx.insert (sysEx.end(), piece.begin(), piece.end());
                // The buffer is cleared after the move so it is empty again before the next
                // message starts.
                if (sysEx.back() == 0xf7)
                    messages.push_back (std::move (sysEx)), sysEx.clear();
            }
            else
            {
                // Outside a System Exclusive message, each piece is one channel message as it
                // stands, empty pieces included.
                messages.push_back (piece);
            }
        }
        return messages;
    }

    // The members are declared in order: the menu script is installed before the main component
    // opens and is removed last, and m can bind to rig because rig is built first.
    struct BankWindow
    {
        BankWindow()
        {
            // The first update and exchange run before forgetSent, so whatever they send never
            // shows up in a test's checks.
            m.handleUpdateNowIfNeeded();
            rig.exchange();
            rig.forgetSent();
        }

        MidiCntrState& state()      { return rig.state(); }

        ScopedMenuScript menus;
        WindowRig rig;
        MainComp& m = rig.openMainComp();
    };
}

//==============================================================================
TEST (MainCompBanks, BanksOpensAndClosesTheBankPage)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    // Layer 0 is set to bank index 2 (C) and program 40, so the page must open on bank C with row
    // 40 selected.
    s.layerSelection[0].set (2, 40);
    const auto editBefore = s.virBank.getEditRecord();

    m.handleCommand (cmdBanks);
    ASSERT_TRUE (MainCompTestSeam::bankPageShown (m));
    auto& page = *MainCompTestSeam::bankComp (m);
    EXPECT_TRUE (page.isVisible());
    // Both the page and the editor panel start at y = 23, directly below the application bar.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 1148, 658));
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->getBounds(), juce::Rectangle<int> (0, 23, 1148, 170));
    EXPECT_EQ (page.programGrid->getBounds(), juce::Rectangle<int> (299, 214, 350, 416));
    EXPECT_EQ (page.okButton->getBounds(), juce::Rectangle<int> (913, 612, 70, 18));

    // The layer's bank is listed with its program selected and in view; the
    // sound being edited is left alone and nothing is sent.
    EXPECT_EQ (page.programGrid->programFilterValue, 2);
    EXPECT_EQ (page.programGrid->selectedRow, 40);
    // Row 40 is in view when firstVisibleRow ≤ 40 < firstVisibleRow + visible rows.
    EXPECT_LE (page.programGrid->firstVisibleRow, 40);
    EXPECT_GT (page.programGrid->firstVisibleRow + page.programGrid->getVisibleRows(), 40);
    // Pending messages are delivered first, so a selection posted while the page opened would
    // already have sent something before the empty check.
    page.bankButtons[2]->dispatchPendingMessages();
    page.dispatchPendingMessages();
    EXPECT_TRUE (w.rig.sent().empty());
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);

    // OK closes it like BANKS.
    clickButton (*page.okButton);
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m));
    EXPECT_FALSE (page.isVisible());
    // A closed page is shrunk to 10 × 10 at its top-left corner.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 10, 10));

    // In combo mode the combo list, at the current combo.
    m.handleCommand (cmdComboMode);
    // The slot is set after the mode switch and before BANKS, so the page reads 77 when it opens.
    s.currentComboSlot = 77;
    m.handleCommand (cmdBanks);
    EXPECT_TRUE (page.comboGrid->isVisible());
    EXPECT_FALSE (page.programGrid->isVisible());
    EXPECT_EQ (page.comboGrid->selectedRow, 77);
    // BANKS toggles the page, so a second command closes it.
    m.handleCommand (cmdBanks);
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m));
}

TEST (MainCompBanks, BankButtonsAndRowsSelectOnTheSynthesizer)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    // Program 5 counts from zero; row 0 of bank C reads "C:001", so this is the sixth program.
    s.layerSelection[0].setProgram (5);
    m.handleCommand (cmdBanks);
    auto& page = *MainCompTestSeam::bankComp (m);

    // BANK C: program 6 of bank C on the synthesizer, and the list shows bank C.
    clickButton (*page.bankButtons[2]);
    page.dispatchPendingMessages();
    EXPECT_EQ (page.programGrid->programFilterValue, 2);
    EXPECT_EQ (page.programGrid->getBankNumberText (0), "C:001");
    // Controller 32 with value 2 selects bank index 2, and a program change 5 follows it; both go
    // out on the first channel.
    EXPECT_EQ (messagesSent (w.rig), (std::vector<Bytes> { { 0xb0, 32, 2 }, { 0xc0, 5 } }));
    EXPECT_EQ (s.virBank.getEditProgram(), s.getProgramBank (2)->getProgram (5));

    // A row: that program, from the synthesizer.
    w.rig.forgetSent();
    // Row 9 selects program 9 with the same bank select in front, because rows count from zero
    // like programs.
    pressGridRow (*page.programGrid, 9);
    EXPECT_EQ (messagesSent (w.rig), (std::vector<Bytes> { { 0xb0, 32, 2 }, { 0xc0, 9 } }));
    EXPECT_EQ (s.layerSelection[0].program(), 9);

    // "Use Loaded Data": the row comes from the plug-in's own bank, nothing is sent.
    page.dataSwitch->mouseDown (mouseEventAt (*page.dataSwitch, 5, 5));
    page.dataSwitch->dispatchPendingMessages();
    page.dispatchPendingMessages();
    EXPECT_EQ (s.useLoadedData.load(), 1);
    w.rig.forgetSent();
    // The event queue is emptied here, so the single event counted afterwards comes from the row
    // press alone.
    s.takeEvents();
    pressGridRow (*page.programGrid, 12);
    EXPECT_TRUE (w.rig.sent().empty());
    EXPECT_EQ (s.virBank.getEditProgram(), s.getProgramBank (2)->getProgram (12));
    ASSERT_EQ (s.getNumPendingEvents(), 1);
    EXPECT_EQ (MidiStateEvent::code (s.takeEvents()[0]), evEditBufferReplaced);

    // The switch shows the setting the next time the page opens.
    m.handleCommand (cmdBanks);
    // The switch is reset by hand between closing and reopening; reopening sets it back to 1 from
    // useLoadedData.
    page.dataSwitch->state = 0;
    m.handleCommand (cmdBanks);
    EXPECT_EQ (page.dataSwitch->state, 1);
}

TEST (MainCompBanks, CategoryMenuOnAnEntryAndOnTheLists)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    m.handleCommand (cmdBanks);
    auto& page = *MainCompTestSeam::bankComp (m);

    // A right press on a row's category column: that entry takes the category.
    w.menus->answers = { 13 };
    // Row 3 is pressed with the right button at x = 250, in the category column.
    pressGridRow (*page.programGrid, 3, juce::ModifierKeys::rightButtonModifier, 250);
    ASSERT_EQ (w.menus->menus.size(), 1u);
    EXPECT_EQ (w.menus->menus[0].getNumItems(), 24);
    // The scripted item 13 becomes category 12: the item number is one above the category, just as
    // item 6 later gives category 5.
    EXPECT_EQ (s.getProgramBank (0)->getCategory (3), 12);

    // The bank page's list and the write window's, by origin.
    m.showChosenCategory (categoryForBankGrid, false, 12);
    EXPECT_EQ (page.programGrid->programFilterMode, (int) KelGrid::oneCategory);
    EXPECT_EQ (page.programGrid->entryNumbers[0], 3);

    m.handleCommand (cmdWrite);
    m.showChosenCategory (categoryForWriteList, false, 12);
    EXPECT_EQ (MainCompTestSeam::writeWindow (m)->programList->programFilterValue, 12);
    // With the write LCD as the origin, only the LCD's value changes, and its info text is left
    // empty.
    m.showChosenCategory (categoryForWriteLcd, false, 24);
    EXPECT_EQ (MainCompTestSeam::writeWindow (m)->display->value, 24);
    EXPECT_EQ (MainCompTestSeam::writeWindow (m)->display->infoText, "");
}

//==============================================================================
TEST (MainCompBanks, ReceiveBankCFromTheBankPage)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    w.rig.synth.fillWithPattern (51);
    const auto editBefore = s.virBank.getEditRecord();
    m.handleCommand (cmdBanks);
    auto& page = *MainCompTestSeam::bankComp (m);

    // MIDI opens the transfer menu below itself.
    w.menus->answers = { 3 };
    clickButton (*page.transferButton);
    page.dispatchPendingMessages();
    // The scripted runner records what each menu was shown against, and here that is the MIDI
    // button.
    ASSERT_EQ (w.menus->targets.size(), 1u);
    EXPECT_EQ (w.menus->targets[0], page.transferButton.get());

    auto* panel = MainCompTestSeam::transfers (m)->getPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getParentComponent(), &m);
    // The progress panel is a child of the main component and covers all of it.
    EXPECT_EQ (panel->getBounds(), m.getLocalBounds());

    // A resize while it runs keeps the panel above the bank page.
    m.setSize (1000, 620);
    // A higher child index means the panel is still drawn above the bank page after the resize.
    EXPECT_GT (m.getIndexOfChildComponent (panel), m.getIndexOfChildComponent (&page));

    // The exchange runs the transfer to its end, which removes the panel and resets the transfer
    // kind.
    w.rig.exchange();

    EXPECT_EQ (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
    EXPECT_EQ (s.transferKind.load(), (int) noTransfer);
    // All 128 programs of bank C must match the synthesizer's memory filled by pattern 51.
    for (int p = 0; p < 128; ++p)
        ASSERT_EQ (s.getProgramBank (2)->getRecord (p), synthProgram (w.rig.synth, 2, p)) << p;
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
}

TEST (MainCompBanks, ClosingTheWindowMidReceiveLeavesTheSoundBeingEdited)
{
    BankWindow w;
    auto& s = w.state();
    w.rig.synth.fillWithPattern (52);
    const auto editBefore = s.virBank.getEditRecord();

    w.m.startTransfer (receiveComboBank, 0);
    // The main component goes while the receive is still running; settle and the wait that follow
    // let the replies still in flight arrive with no window left.
    w.rig.mainComp.reset();
    w.rig.synth.settle();
    w.rig.backend->waitUntilInputIdle();

    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
    EXPECT_EQ (s.transferKind.load(), (int) noTransfer);
    EXPECT_EQ (s.transferActive.load(), 0);
}

//==============================================================================
TEST (MainCompBanks, WriteProgramThroughTheWriteWindow)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    s.selectProgram (0, 0, false);
    // Byte 117 holds the category: the LCD shows it as the value 24 here, and it reads 5 after
    // category 5 is chosen.
    s.setEditByte (117, 24);
    m.refreshEditPage();
    w.rig.forgetSent();

    m.handleCommand (cmdWrite);
    ASSERT_TRUE (m.isWriteWindowOpen());
    auto& win = *MainCompTestSeam::writeWindow (m);
    EXPECT_EQ (win.getBounds(), juce::Rectangle<int> (0, 23, 1148, 659));

    // The destination starts at the sound's own slot, category by its value.
    auto& lcd = *win.display;
    // The destination starts at the sound's own slot, bank 0 program 0, shown as "A:001".
    EXPECT_EQ (lcd.locationText, "A:001");
    EXPECT_EQ (lcd.value, 24);
    EXPECT_EQ (lcd.infoText, "");
    EXPECT_EQ (lcd.nameText, s.virBank.getVoiceName (0));
    EXPECT_EQ (win.programList->selectedRow, 0);

    // BANK B, row 10, a new name, category 5.
    clickButton (*win.bankButtons[1]);
    win.dispatchPendingMessages();
    EXPECT_EQ (win.programList->getBankNumberText (10), "B:011");
    pressGridRow (*win.programList, 10);
    EXPECT_EQ (lcd.locationText, "B:011");

    pressLcd (lcd, lcdNameZone);
    ASSERT_NE (win.renameBox, nullptr);
    win.renameBox->nameEditor->selectAll();
    // The 17-character name arrives as 16 characters, so the last one is cut off.
    win.renameBox->nameEditor->insertTextAtCaret ("Bravo Sound 12345");
    clickButton (*win.renameBox->okButton);
    EXPECT_EQ (lcd.nameText, "Bravo Sound 1234");

    w.menus->answers = { 6 };
    pressLcd (lcd, lcdInfoZone);
    EXPECT_EQ (lcd.value, 5);
    EXPECT_EQ (lcd.infoText, "Bright Lead");

    clickButton (*win.writeButton);
    EXPECT_FALSE (m.isWriteWindowOpen());
    // Runs the deletions that retired is still holding back.
    MainCompTestSeam::retired (m).deleteWaiting();

    const auto sent = messagesSent (w.rig);
    ASSERT_EQ (sent.size(), 1u);
    ASSERT_EQ (sent[0].size(), 446u);
    // The six header bytes end in 0x01 and 0x0a, the same numbers as bank index 1 and row 10
    // chosen above.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 6), (Bytes { 0xf0, 0x01, 0x26, 0x02, 0x01, 0x0a }));
    EXPECT_EQ (s.layerSelection[0].bank(), 1);
    EXPECT_EQ (s.layerSelection[0].program(), 10);
    EXPECT_EQ (s.virBank.getEditByte (117), 5);
    EXPECT_EQ (s.getProgramBank (1)->getProgramName (10), "Bravo Sound 1234");

    // The editor's LCD shows the written sound once the events are handled.
    w.rig.deliver();
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->lcd->nameText, "Bravo Sound 1234");
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->lcd->locationText, "B:011");
}

TEST (MainCompBanks, WriteComboAndCancel)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    m.handleCommand (cmdComboMode);
    // Slot 3 in combo mode selects combo row 3, shown as "Cb:004".
    s.selectProgram (0, 3, false);
    w.rig.forgetSent();

    // CANCEL, and a second WRITE command, close without sending.
    m.handleCommand (cmdWrite);
    clickButton (*MainCompTestSeam::writeWindow (m)->cancelButton);
    EXPECT_FALSE (m.isWriteWindowOpen());
    m.handleCommand (cmdWrite);
    // WRITE toggles the window: the first command opens it, the second closes it without sending.
    m.handleCommand (cmdWrite);
    EXPECT_FALSE (m.isWriteWindowOpen());
    EXPECT_TRUE (w.rig.sent().empty());

    m.handleCommand (cmdWrite);
    auto& win = *MainCompTestSeam::writeWindow (m);
    EXPECT_FALSE (win.programList->isVisible());
    EXPECT_EQ (win.comboList->selectedRow, 3);
    EXPECT_EQ (win.display->locationText, "Cb:004");

    // pressGridRow takes a row in view, so firstVisibleRow is subtracted to land on combo 10.
    pressGridRow (*win.comboList, 10 - win.comboList->firstVisibleRow);
    win.applyNewName ("Combo Written");
    w.menus->answers = { 6 };
    pressLcd (*win.display, lcdInfoZone);
    clickButton (*win.writeButton);

    const auto sent = messagesSent (w.rig);
    ASSERT_EQ (sent.size(), 1u);
    // A combo write is one System Exclusive message of 1177 bytes, whose fifth byte 0x0a matches
    // slot 10.
    ASSERT_EQ (sent[0].size(), 1177u);
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 5), (Bytes { 0xf0, 0x01, 0x26, 0x22, 0x0a }));
    EXPECT_EQ (s.currentComboSlot.load(), 10);
    EXPECT_EQ (s.getComboBank().getComboName (10).trimEnd(), "Combo Written");
    EXPECT_EQ (s.getComboBank().getCategory (10), 5);

    // settle lets the synthesizer take in the message before its stored combo is compared.
    w.rig.synth.settle();
    EXPECT_EQ (synthCombo (w.rig.synth, 10), s.getComboBank().getRecord (10));
}

TEST (MainCompBanks, WhileTheWriteWindowIsOpenBanksDoesNothing)
{
    BankWindow w;
    auto& m = w.m;
    m.handleCommand (cmdWrite);
    m.handleCommand (cmdBanks);
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m));
    EXPECT_TRUE (m.isWriteWindowOpen());

    // The window follows the surface's size.
    m.setSize (975, 574);
    // The write window runs from y = 23 down to the top of the keyboard at the new size.
    const int k = m.keyboardTop();
    EXPECT_EQ (MainCompTestSeam::writeWindow (m)->getBounds(), juce::Rectangle<int> (0, 23, 975, k - 23));
}

//==============================================================================
TEST (MainCompBanks, AReceiveRunsToItsEndWhateverModeReportOrModeCommandComesMeanwhile)
{
    // What happens halfway: the synthesizer reports a mode, or a mode command goes out.
    for (bool report : { true, false })
    {
        SCOPED_TRACE (report ? "mode report" : "mode command");
        BankWindow w;
        auto& m = w.m;
        auto& s = w.state();
        w.rig.synth.fillWithPattern (53);

        m.startTransfer (receiveProgramBank, 1);
        // Ten rounds of pumping leave the bank receive partway done before the mode change comes
        // in.
        for (int i = 0; i < 10; ++i)
        {
            w.rig.synth.pump();
            w.rig.backend->waitUntilInputIdle();
        }

        if (report)
            w.rig.synth.pressModeButton (comboMode);
        else
            m.handleCommand (cmdComboMode);

        w.rig.backend->waitUntilInputIdle();
        // Pending events are delivered before the final exchange, so the mode change is handled
        // while the receive is still running.
        w.rig.deliver();
        w.rig.exchange();

        EXPECT_EQ (s.mode.load(), (int) comboMode);
        EXPECT_EQ (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
        EXPECT_EQ (s.transferKind.load(), (int) noTransfer);
        for (int p = 0; p < 128; ++p)
            ASSERT_EQ (s.getProgramBank (1)->getRecord (p), synthProgram (w.rig.synth, 1, p)) << p;
    }
}

TEST (MainCompBanks, AModeChangeWhileTheWriteWindowIsOpenClosesItUnwritten)
{
    for (bool report : { false, true })
    {
        SCOPED_TRACE (report ? "mode report" : "COMBO clicked");
        BankWindow w;
        auto& m = w.m;
        auto& s = w.state();
        const auto comboBefore = s.getComboBank().getRecord (10);
        const auto synthComboBefore = synthCombo (w.rig.synth, 10);
        const auto programBefore = s.getProgramBank (1)->getRecord (10);

        m.handleCommand (cmdWrite);
        clickButton (*MainCompTestSeam::writeWindow (m)->bankButtons[1]);
        MainCompTestSeam::writeWindow (m)->dispatchPendingMessages();
        pressGridRow (*MainCompTestSeam::writeWindow (m)->programList, 10);
        ASSERT_EQ (MainCompTestSeam::writeWindow (m)->display->locationText, "B:011");
        // The button is kept from the open window, so a click can reach it after the mode change
        // has closed the window.
        auto* writeButton = MainCompTestSeam::writeWindow (m)->writeButton.get();

        if (report)
        {
            w.rig.synth.pressModeButton (comboMode);
            w.rig.exchange();
        }
        else
        {
            clickButton (*MainCompTestSeam::appBar (m)->buttonWithId (cmdComboMode));
        }

        EXPECT_EQ (s.mode.load(), (int) comboMode);
        EXPECT_FALSE (m.isWriteWindowOpen());

        // A WRITE still on its way from the closed window writes nothing.
        clickButton (*writeButton);
        w.rig.exchange();
        // Only the mode change went out: after COMBO its two NRPNs (413 and
        // 407, four controllers each) and the mode command, after a report nothing.
        const auto sent = messagesSent (w.rig);
        ASSERT_EQ (sent.size(), report ? 0u : 9u);
        // Every message is under 400 bytes, so none of them is a 446-byte program write or a
        // 1177-byte combo write.
        for (const auto& message : sent)
            EXPECT_LT (message.size(), 400u);
        EXPECT_EQ (s.getComboBank().getRecord (10), comboBefore);
        EXPECT_EQ (s.getProgramBank (1)->getRecord (10), programBefore);
        EXPECT_EQ (synthCombo (w.rig.synth, 10), synthComboBefore);
    }
}

TEST (MainCompBanks, WriteWithNoOutputOpenSaysSoAndLeavesTheSlotAsItWas)
{
    BankWindow w;
    auto& m = w.m;
    auto& s = w.state();
    // Port 0 leaves the output closed, as the assert right after it confirms.
    s.selectOutputPort (0);
    ASSERT_FALSE (s.isOutputOpen());

    const auto slotBefore = s.getProgramBank (2)->getRecord (6);
    const auto editBefore = s.virBank.getEditRecord();
    const int bankBefore = s.layerSelection[0].bank(), programBefore = s.layerSelection[0].program();

    m.handleCommand (cmdWrite);
    auto& win = *MainCompTestSeam::writeWindow (m);
    clickButton (*win.bankButtons[2]);
    win.dispatchPendingMessages();
    pressGridRow (*win.programList, 6);
    // Row 6 of bank C is "C:007".
    ASSERT_EQ (win.display->locationText, "C:007");
    win.applyNewName ("Offline Test");
    clickButton (*win.writeButton);

    // The write stops at the message box: the slot, the sound being edited and the layer's
    // selection all stay as they were.
    ASSERT_TRUE (m.isMessageBoxOpen());
    EXPECT_TRUE (MainCompTestSeam::messageBox (m)->textLabel.getText().containsIgnoreCase ("not connected"));
    EXPECT_EQ (s.getProgramBank (2)->getRecord (6), slotBefore);
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
    EXPECT_EQ (s.layerSelection[0].bank(), bankBefore);
    EXPECT_EQ (s.layerSelection[0].program(), programBefore);

    // The window stays for a write once connected; the message closes on OK.
    EXPECT_TRUE (m.isWriteWindowOpen());
    clickButton (MainCompTestSeam::messageBox (m)->okButton);
    EXPECT_FALSE (m.isMessageBoxOpen());
    EXPECT_TRUE (m.isWriteWindowOpen());
}
