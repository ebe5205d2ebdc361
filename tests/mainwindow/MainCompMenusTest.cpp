/*
 * Drives the main window through scripted pop-up menus and file dialogs and checks what each
 * choice does: which menu opens under which button, loading and saving sounds, sending the shown
 * sound as an edit buffer dump, the channel and LCD menus, the About, message, host-slot and MIDI
 * setup panels, and the bank page's slot, presets and file menus. Each test builds a MenuWindowRig
 * and queues menu ids with answer() and files on the dialog script before the action that shows
 * them. It then reads the outcome from the window through MainCompTestSeam. Panels closed by a
 * test wait in the window's retired list until the test calls deleteWaiting.
 */
#include "WindowRig.h"

#include "MenuTestRig.h"
#include "files/FileReader.h"
#include "files/PortSettingsFile.h"
#include "widgets/WidgetTestSupport.h"
#include "support/MainCompTestSeam.h"

namespace
{
    // The main window with scripted menus and file dialogs.
    struct MenuWindowRig : public WindowRig
    {
        // Opens the window, delivers its start-up messages and then forgets what it sent, so
        // rig.sent() holds only the MIDI caused by the test itself.
        MenuWindowRig()
        {
            openMainComp();
            deliver();
            forgetSent();
        }

        MainComp& window()          { return *mainComp; }

        // The next menu shown answers id.
        void answer (int id)        { menus->answers.push_back (id); }

        // The menu shown most recently; at least one menu must have been shown, since back() on an
        // empty vector is undefined.
        juce::PopupMenu lastMenu()  { return menus->menus.back(); }

        // A press on a widget and its change message delivered to the window.
        void press (juce::Component& c, juce::ChangeBroadcaster& b, int x = 5, int y = 5)
        {
            // The mouse-down only queues a change message; dispatching it at once makes the
            // listener act before press returns, so the test can check the outcome on the next
            // line.
            c.mouseDown (mouseEventAt (c, x, y));
            b.dispatchPendingMessages();
        }

        // menus records each menu shown and the component it was shown for (targets) and answers
        // it from the ids queued by answer(); dialogs answers file choosers from its answers list.
        ScopedMenuScript menus;
        ScopedFileDialogScript dialogs;
    };

    // Names appear on the LCD and the host-slot label padded with spaces to 16 characters, e.g.
    // "First" followed by 11 blanks.
    juce::String padded (const juce::String& name)
    {
        return name.paddedRight (' ', 16);
    }
}

//==============================================================================
TEST (MainCompMenus, FileAndEditOpenBelowTheirButtonsWithTheMenuOfTheMode)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto* file = MainCompTestSeam::appBar (m)->buttonWithId (cmdFileMenu);

    // The menu must open exactly once, for the FILE button itself, and in the starting program
    // mode it begins with the single program load.
    clickButton (*file);
    ASSERT_EQ (rig.menus->menus.size(), 1u);
    EXPECT_EQ (rig.menus->targets[0], file);
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Load Single Program");

    // Changing the mode in the state alone is enough: the next FILE menu is built from the mode
    // current when it opens.
    rig.state().mode = comboMode;
    clickButton (*file);
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Load Single Combo");

    // EDIT opens below its own button; with combo mode still set, its first item copies the combo
    // under the name getVoiceName (0) returns.
    clickButton (*MainCompTestSeam::appBar (m)->buttonWithId (cmdEditMenu));
    EXPECT_EQ (rig.menus->targets.back(), MainCompTestSeam::appBar (m)->buttonWithId (cmdEditMenu));
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Copy Combo: " + rig.state().virBank.getVoiceName (0));

    // SEND's first item offers the current preset under that same name.
    clickButton (*MainCompTestSeam::appBar (m)->buttonWithId (cmdSendMenu));
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Current Preset: " + rig.state().virBank.getVoiceName (0));
}

TEST (MainCompMenus, ALoadedProgramShowsOnTheEditorPage)
{
    MenuWindowRig rig;
    auto& m = rig.window();

    // A default program with a name and a marked byte 5, so both can be seen on the editor page
    // after the load.
    auto program = ProgramRecord::makeDefault();
    program.setName ("Loaded Lead");
    program.bytes[5] = 77;
    // The file holds the dump built from the program; 444 bytes is the size of a program dump, as
    // the send test below also checks.
    DSI_Program dump;
    const auto file = rig.data.folder.getChildFile ("lead.t4p");
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithData (dump.buildDump (program.toBlock()).getData(), 444));

    // Answer 1 picks the single program load and the dialog then yields the file; both must be
    // queued before the FILE command shows them.
    rig.answer (1);
    rig.dialogs->answers.push_back (file);
    m.handleCommand (cmdFileMenu);
    // The loaded program reaches the editor page through posted messages, so they are delivered
    // before the checks.
    rig.deliver();

    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->lcd->nameText, padded ("Loaded Lead"));
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->controls[5]->value, 77);
}

TEST (MainCompMenus, SendPutsTheSoundShownIntoTheSynthesizersEditBufferAsTheSavedFileHoldsIt)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto& state = rig.state();

    // A host program unlike anything the synthesizer holds: byte i is
    // (i * 7 + 3) % 100 but for the name of its first layer (bytes 184 to
    // 199), "Host Five" with blanks after it.
    auto patternByte = [] (int i) { return (juce::uint8) ((i * 7 + 3) % 100); };
    // The name as its 16-byte field: "Host Five" is 9 characters followed by 7 blanks, the form
    // expected in bytes 184 to 199.
    const juce::String hostName ("Host Five       ");
    // The pattern fills the whole edit buffer and is stored as host program 5, whose name alone is
    // then changed, so the edit buffer keeps the pattern in its name bytes.
    for (int i = 0; i < VirBank::editRecordSize; ++i)
        state.setEditByte (i, patternByte (i));
    state.virBank.storeHostProgram (5);
    state.virBank.setHostProgramName (5, "Host Five");
    // Slot 5 becomes the host program that SEND's host-program item recalls, as the check after
    // the click confirms.
    state.currentHostProgram = 5;

    // The whole System Exclusive messages sent (long ones leave in pieces).
    auto sysExSent = [&rig]
    {
        // A message begins at 0xf0 and is complete at its 0xf7, so a dump split over several sent
        // pieces comes out as one entry.
        std::vector<Bytes> messages;
        Bytes current;
        for (const auto& piece : rig.sent())
            for (auto b : piece)
            {
                if (b == 0xf0) current.clear();
                current.push_back (b);
                if (b == 0xf7) messages.push_back (current);
            }
        return messages;
    };

    // The edit buffer dumps: 384 program bytes packed into 439, 1024 combo bytes into 1171.
    const struct { int mode; int item; size_t size; int command; } cases[] = {
        { programMode, SendMenu::currentPresetItem, 444, 0x03 },
        { comboMode, SendMenu::currentPresetItem, 1176, 0x37 },
        { programMode, SendMenu::hostProgramItem, 444, 0x03 },
        { comboMode, SendMenu::hostProgramItem, 1176, 0x37 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " item " + juce::String (c.item));
        // The mode command switches between program and combo mode before each case.
        m.handleCommand (c.mode);
        // Pattern byte 1 is 1 * 7 + 3 = 10; setting it to 11 marks a send of the current buffer,
        // while 99 must vanish when the host-program item recalls slot 5.
        state.setEditByte (1, c.item == SendMenu::currentPresetItem ? 11 : 99);   // edited since the recall
        // The mode change's traffic with the synthesizer is run and then forgotten, so sysExSent
        // sees only what the SEND click sends.
        rig.exchange();
        rig.forgetSent();

        // The SEND menu answers the case's item when the click shows it.
        rig.answer (c.item);
        clickButton (*MainCompTestSeam::appBar (m)->buttonWithId (cmdSendMenu));

        // The host-program item first loads slot 5 into the edit buffer, replacing the edited byte
        // 1.
        if (c.item == SendMenu::hostProgramItem)
        {
            EXPECT_EQ (state.virBank.getEditRecord(), state.virBank.getHostProgram (5));
        }

        const bool combo = c.mode == comboMode;
        const auto sent = sysExSent();
        // Exactly one whole SysEx message must leave for each click.
        ASSERT_EQ (sent.size(), 1u);
        // c.size is the packed body plus the four header bytes checked next and the closing 0xf7:
        // 439 + 5 = 444 and 1171 + 5 = 1176.
        ASSERT_EQ (sent[0].size(), c.size);
        EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 4), (Bytes { 0xf0, 0x01, 0x26, (juce::uint8) c.command }));
        EXPECT_EQ (sent[0].back(), 0xf7);

        // The synthesizer unpacks the sound the test made: the program's two
        // layers, or a combo whose four voices each start with one layer.
        // That sound is the pattern with byte 1 edited to 11 (these cases
        // come first), or the host program recalled.
        rig.synth.settle();
        // Host program 5 was stored before any byte 1 edit, so the host-program cases carry
        // pattern byte 1 (10), and the current-preset cases carry the pattern's name bytes rather
        // than "Host Five".
        auto expectedByte = [&] (int i)
        {
            if (c.item == SendMenu::hostProgramItem)
                return i >= 184 && i < 200 ? (juce::uint8) hostName[i - 184] : patternByte (i);
            return i == 1 ? (juce::uint8) 11 : patternByte (i);
        };
        if (combo)
        {
            // The combo edit buffer holds one 256-byte block per voice; only the first layerSize
            // bytes of each block are compared, against that voice's block of the test's sound.
            const auto edit = rig.synth.getComboEditBuffer();
            ASSERT_EQ (edit.size(), 1024u);
            for (int voice = 0; voice < 4; ++voice)
                for (int i = 0; i < VirBank::layerSize; ++i)
                    ASSERT_EQ (edit[(size_t) (voice * 256 + i)], expectedByte (voice * VirBank::layerSize + i)) << voice << " / " << i;
        }
        else
        {
            // The program edit buffer is compared whole, all 384 bytes.
            Bytes expected;
            for (int i = 0; i < 384; ++i)
                expected.push_back (expectedByte (i));
            EXPECT_EQ (rig.synth.getProgramEditBuffer(), expected);
        }

        // FILE's Save writes the same bytes for the sound.
        const auto savedFile = rig.data.folder.getChildFile ("saved" + juce::String (c.mode) + "-" + juce::String (c.item) + ".syx");
        // Answer 2 on FILE saves the current sound to the dialog's file, named per case so no case
        // overwrites another; the file must equal the sent message byte for byte, header and 0xf7
        // included.
        rig.answer (2);
        rig.dialogs->answers.push_back (savedFile);
        m.handleCommand (cmdFileMenu);
        EXPECT_EQ (bytesOf (FileReader::readWhole (savedFile)), sent[0]);
    }
}

TEST (MainCompMenus, ChannelMenuRelabelsTheBarAndWithMultiThePageButtons)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    m.setMode (cmdMulti, false);

    // Answer 16 picks channel 16; the label, the settings blob's channel byte and, in multi, the
    // four page tabs counting up from 16 all follow it.
    rig.answer (16);
    // The label is both the pressed component and the broadcaster whose message opens the menu.
    rig.press (*MainCompTestSeam::appBar (m)->channelLabel, *MainCompTestSeam::appBar (m)->channelLabel);
    ASSERT_EQ (rig.menus->menus.size(), 1u);
    EXPECT_EQ (rig.menus->targets[0], MainCompTestSeam::appBar (m)->channelLabel.get());

    EXPECT_EQ (MainCompTestSeam::appBar (m)->channelLabel->text, "Chan: 16");
    EXPECT_EQ (rig.state().settingsBlob.getByte (SettingsBlob::channelOffset), 16);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (MainCompTestSeam::editorPanel (m)->tabs[k]->text, "Chan. " + juce::String (16 + k));

    // Without the multi flag the page buttons keep their texts.
    m.setMode (cmdMulti, false);
    rig.answer (3);
    // showChannelMenu opens the same menu without a press.
    m.showChannelMenu();
    EXPECT_EQ (MainCompTestSeam::appBar (m)->channelLabel->text, "Chan: 3");
    // Only the channel label follows the choice; the first tab keeps its layer text.
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->tabs[0]->text, "Layer A");
}

TEST (MainCompMenus, TheEditorLcdOpensTheListAndCategoryMenus)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto& lcd = *MainCompTestSeam::editorPanel (m)->lcd;

    // Zone 3: the chosen category on the LCD and the synthesizer.
    rig.answer (19);                 // "Bells", 18
    // Category ids are offset by one here: answer 19 gives category 18, shown as "Bells", sent as
    // an NRPN for address 117 on channel 1 and stored in edit byte 117.
    m.handleEditorLcdClick (lcdInfoZone);
    EXPECT_EQ (lcd.value, 18);
    EXPECT_EQ (lcd.infoText, "Bells");
    EXPECT_EQ (rig.sent(), nrpn (1, rig.state().nrpnNumberForAddress (117), 18));
    EXPECT_EQ (rig.state().virBank.getEditByte (117), 18);

    // Zone 1: the program list; bank C keeps the program number.
    rig.forgetSent();
    // The program list answer yields a bank select (controller 32, value 2) and program change 0
    // on channel 1; after delivery the LCD shows program 0 of bank 2.
    rig.answer (100002);
    m.handleEditorLcdClick (lcdLocationZone);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xb0, 32, 2 }, { 0xc0, 0 } }));
    rig.deliver();
    EXPECT_EQ (lcd.nameText, rig.state().getProgramBank (2)->getProgramName (0));

    // Zone 2 opens nothing.
    const auto shown = rig.menus->menus.size();
    // Counting the menus before and after shows that the name zone opened none.
    m.handleEditorLcdClick (lcdNameZone);
    EXPECT_EQ (rig.menus->menus.size(), shown);
}

//==============================================================================
TEST (MainCompDialogs, AboutBoxOpensFromFileAndClosesOnAClickOrItsTime)
{
    MenuWindowRig rig;
    auto& m = rig.window();

    // FILE's item 3 opens the About panel over the window's whole local area.
    rig.answer (3);
    m.showFileMenu();
    ASSERT_TRUE (m.isAboutShown());
    EXPECT_EQ (MainCompTestSeam::aboutPanel (m)->getBounds(), m.getLocalBounds());
    EXPECT_EQ (MainCompTestSeam::aboutPanel (m)->versionText, "3.1.0");
    // Opened from the menu it has no close timer, unlike the showPanel call with 3000 below.
    EXPECT_FALSE (MainCompTestSeam::aboutPanel (m)->closeTimerRunning);
    // Over the whole window, and not modal: a host closing the editor finds
    // nothing modal to wait for.
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

    // A press on the panel closes it; the closed panel is then deleted with the other retired
    // ones.
    rig.press (*MainCompTestSeam::aboutPanel (m), *MainCompTestSeam::aboutPanel (m));
    EXPECT_FALSE (m.isAboutShown());
    MainCompTestSeam::retired (m).deleteWaiting();

    // Opened with a close time it goes by itself.
    m.showPanel (panelAbout, true, 3000);
    ASSERT_TRUE (m.isAboutShown());
    EXPECT_EQ (MainCompTestSeam::aboutPanel (m)->getTimerInterval(), 3000);
    // Calling the timer callback by hand and dispatching its message closes the panel without
    // waiting 3000 ms.
    MainCompTestSeam::aboutPanel (m)->timerCallback();
    MainCompTestSeam::aboutPanel (m)->dispatchPendingMessages();
    EXPECT_FALSE (m.isAboutShown());

    // FILE's About closes a box that is open.
    m.showPanel (panelAbout, true, 0);
    // With the box already open and no timer, About from FILE closes it instead of opening it
    // again.
    rig.answer (3);
    m.showFileMenu();
    EXPECT_FALSE (m.isAboutShown());
}

TEST (MainCompDialogs, MessageBoxLiesCentredAndClosesOnOk)
{
    MenuWindowRig rig;
    auto& m = rig.window();

    // A plain message box has no Cancel button, covers the window and is not modal.
    m.showMessage ("No bank file");
    ASSERT_TRUE (m.isMessageBoxOpen());
    EXPECT_EQ (MainCompTestSeam::messageBox (m)->boxArea.getPosition(), juce::Point<int> (344, 288));
    EXPECT_FALSE (MainCompTestSeam::messageBox (m)->cancelButton.isVisible());
    EXPECT_EQ (MainCompTestSeam::messageBox (m)->getBounds(), m.getLocalBounds());
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

    // OK closes the box, which is not deleted at once but waits as the one retired entry until
    // deleteWaiting.
    clickButton (MainCompTestSeam::messageBox (m)->okButton);
    EXPECT_FALSE (m.isMessageBoxOpen());
    EXPECT_EQ (MainCompTestSeam::retired (m).numWaiting(), 1);
    MainCompTestSeam::retired (m).deleteWaiting();
}

//==============================================================================
TEST (MainCompDialogs, HostSlotChooserFollowsTheHostAndOkStoresTheEditBuffer)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto& state = rig.state();
    // Slots 0 and 9 are named so the label shows which slot is selected; the label counts slots
    // from 1.
    state.virBank.setHostProgramName (0, "First");
    state.virBank.setHostProgramName (9, "Tenth");

    // HOST opens the chooser, and hostSlotPanelOpen stays 1 while it is open.
    m.handleCommand (cmdHostSlot);
    ASSERT_TRUE (m.isHostSlotChooserOpen());
    auto* chooser = MainCompTestSeam::hostSlotChooser (m).get();
    EXPECT_EQ (state.hostSlotPanelOpen.load(), 1);
    EXPECT_EQ (chooser->boxArea.getPosition(), juce::Point<int> (324, 238));
    EXPECT_EQ (chooser->programLabel.getText(), "1: " + padded ("First"));

    // HOST again keeps the one chooser.
    m.handleCommand (cmdHostSlot);
    // Comparing pointers shows that no second chooser replaced the first.
    EXPECT_EQ (MainCompTestSeam::hostSlotChooser (m).get(), chooser);

    // The host selects program 9: shown, not loaded.
    const auto edit = state.virBank.getEditRecord();
    // While the chooser is open a host program change only moves the label to slot 9, shown as 10,
    // and leaves the edit buffer as it was.
    rig.processor->setCurrentProgram (9);
    rig.deliver();
    EXPECT_EQ (chooser->programLabel.getText(), "10: " + padded ("Tenth"));
    EXPECT_EQ (state.virBank.getEditRecord(), edit);

    // OK stores the unchanged edit buffer into the slot shown, 9, closes the chooser and clears
    // the flag.
    clickButton (chooser->okButton);
    EXPECT_EQ (state.virBank.getHostProgram (9), edit);
    EXPECT_FALSE (m.isHostSlotChooserOpen());
    EXPECT_EQ (state.hostSlotPanelOpen.load(), 0);
    MainCompTestSeam::retired (m).deleteWaiting();

    // CANCEL stores nothing; host program changes load again afterwards.
    m.handleCommand (cmdHostSlot);
    // Slot 9 now holds the stored buffer; renaming the edit buffer before Cancel shows whether
    // anything gets written.
    const auto before = state.virBank.getHostProgram (9);
    state.virBank.setEditName ("Changed");
    clickButton (MainCompTestSeam::hostSlotChooser (m)->cancelButton);
    EXPECT_EQ (state.virBank.getHostProgram (9), before);
    EXPECT_EQ (state.hostSlotPanelOpen.load(), 0);
    // With the chooser closed the host program change loads slot 9 back into the edit buffer at
    // once, without delivery, replacing the renamed buffer.
    rig.processor->setCurrentProgram (9);
    EXPECT_EQ (state.virBank.getEditRecord(), before);
}

TEST (MainCompDialogs, HostSlotChooserTakesTheWholeWindowWhenResized)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    // The open chooser is resized with the window to cover it, and its box moves with the new
    // size.
    m.handleCommand (cmdHostSlot);
    m.setSize (975, 596);
    EXPECT_EQ (MainCompTestSeam::hostSlotChooser (m)->getBounds(), juce::Rectangle<int> (0, 0, 975, 596));
    EXPECT_EQ (MainCompTestSeam::hostSlotChooser (m)->boxArea.getPosition(), juce::Point<int> (237, 198));
}

//==============================================================================
TEST (MainCompDialogs, MidiSetupChoosesPortsShowsTheStatusAndKeepsTheChoiceOnOk)
{
    MenuWindowRig rig;
    auto& m = rig.window();

    // MIDI opens the setup page over the window; both port lists start with "NONE", the output is
    // open on "Tetra In", and opening sends one SysEx request.
    clickButton (*MainCompTestSeam::appBar (m)->buttonWithId (cmdMidiSetup));
    ASSERT_TRUE (m.isMidiSetupOpen());
    auto& page = *MainCompTestSeam::midiSetup (m);
    EXPECT_TRUE (m.isMidiSetupOpen());
    EXPECT_EQ (page.getBounds(), m.getLocalBounds());
    EXPECT_EQ (page.okButton.getBounds(), juce::Rectangle<int> (690, 236, 74, 18));
    EXPECT_EQ (page.inputList, (juce::StringArray { "NONE", "Tetra Out" }));
    EXPECT_EQ (page.outputList, (juce::StringArray { "NONE", "Tetra In" }));
    EXPECT_EQ (page.chosenOutput, 1);
    EXPECT_EQ (page.outputOpen, 1);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { sysEx ({ 0x0e }) }));

    // The status follows the request and the synthesizer's answer.
    rig.deliver();
    // Before the synthesizer answers the status reads off-line; the exchange brings its answer.
    EXPECT_EQ (page.statusLabel.text, "OFF-LINE");
    rig.exchange();
    EXPECT_EQ (page.statusLabel.text, "DSI:  TETRA ON-LINE");

    // "NONE" for the input: closed, its lamp dark, the page stays.
    rig.answer (1);
    // The press at (100, 70) opens the input port menu; answer 1 gives list entry 0, "NONE", so
    // ids are list index plus one.
    rig.press (page, page, 100, 70);
    EXPECT_EQ (page.inputOpen, 0);
    EXPECT_EQ (page.chosenInput, 0);
    EXPECT_TRUE (m.isMidiSetupOpen());

    // OK: the globals asked for, the settings and ports files written, closed.
    rig.forgetSent();
    // The OK button's message is dispatched by hand so the page acts on it before the checks.
    clickButton (page.okButton);
    page.dispatchPendingMessages();
    EXPECT_FALSE (m.isMidiSetupOpen());
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { sysEx ({ 0x0e }) }));
    EXPECT_TRUE (rig.data.file ("T4_plugsts.dat").existsAsFile());
    // The ports file lists the input first and the output second, here "NONE" and "Tetra In".
    EXPECT_EQ (FileReader::readWhole (rig.data.file (PortSettingsFile::fileName)),
               PortSettingsFile::encode ({ "NONE", "Tetra In", "NONE" }));
    MainCompTestSeam::retired (m).deleteWaiting();
}

TEST (MainCompDialogs, MidiAgainOrClosingTheEditorClosesTheSetupPageAndKeepsThePorts)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    const auto portsFile = rig.data.file (PortSettingsFile::fileName);

    m.openMidiSetup();
    // Answer 1 on the output menu chooses "NONE", which closes the output port.
    rig.answer (1);
    MainCompTestSeam::midiSetup (m)->showPortMenu (midiSetupOutputChosen);
    MainCompTestSeam::midiSetup (m)->dispatchPendingMessages();
    EXPECT_FALSE (rig.state().isOutputOpen());

    // The file is deleted first, so its contents prove that MIDI toggled off wrote it again: input
    // still "Tetra Out", output "NONE".
    portsFile.deleteFile();
    m.handleCommand (cmdMidiSetup);
    EXPECT_FALSE (m.isMidiSetupOpen());
    EXPECT_EQ (FileReader::readWhole (portsFile), PortSettingsFile::encode ({ "Tetra Out", "NONE", "NONE" }));

    // Closing the editor while the page is open writes the file too.
    m.openMidiSetup();
    portsFile.deleteFile();
    // Destroying the window with the page open writes the same ports.
    rig.mainComp.reset();
    EXPECT_EQ (FileReader::readWhole (portsFile), PortSettingsFile::encode ({ "Tetra Out", "NONE", "NONE" }));
}

//==============================================================================
TEST (MainCompBankMenus, ASlotMenuOnARowCopiesAndPastesThatSlotAndTheGridShowsIt)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto& s = rig.state();
    m.handleCommand (cmdBanks);
    auto& grid = *MainCompTestSeam::bankComp (m)->programGrid;
    // Program 3's name, read before the copy, is what the menu item and the spare name must show.
    const auto name3 = s.getProgramBank (0)->getProgramName (3);

    rig.answer (SlotMenu::copyItem);
    // A right-button press on row 3 at x 40 opens the slot menu for that row; Copy puts the
    // program in the spare.
    pressGridRow (grid, 3, juce::ModifierKeys::rightButtonModifier, 40);
    ASSERT_EQ (rig.menus->menus.size(), 1u);
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Copy Program: " + name3);
    EXPECT_EQ (s.virBank.getSpareName(), name3);

    rig.answer (SlotMenu::pasteItem);
    // Paste on row 5 writes the spare into program 5 of bank 0, so it equals program 3.
    pressGridRow (grid, 5, juce::ModifierKeys::rightButtonModifier, 40);
    EXPECT_EQ (s.getProgramBank (0)->getProgram (5), s.getProgramBank (0)->getProgram (3));
    rig.deliver();
    // After delivery row 5 still lists program 5, which now carries the copied name.
    EXPECT_EQ (grid.entryNumbers[5], 5);
    EXPECT_EQ (s.getProgramBank (0)->getProgramName (grid.entryNumbers[5]), name3);
}

TEST (MainCompBankMenus, PresetsAndFileOpenBelowTheirButtonsAndActOnTheShownBank)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    auto& s = rig.state();
    m.handleCommand (cmdBanks);
    auto& page = *MainCompTestSeam::bankComp (m);
    // Bank button 1 selects bank B for the first layer selection; its message must be dispatched
    // before the menus read the bank.
    clickButton (*page.bankButtons[1]);
    page.dispatchPendingMessages();
    ASSERT_EQ (s.layerSelection[0].bank(), 1);

    // PRESETS: "Initialize Program Bank B"; the grid then shows the defaults.
    rig.answer (PresetsMenu::initialiseItem);
    // The presets menu's last item initialises the shown bank, so any program of bank B, 77 here,
    // then holds the default block.
    clickButton (*page.presetsButton);
    page.dispatchPendingMessages();
    ASSERT_FALSE (rig.menus->menus.empty());
    EXPECT_EQ (rig.menus->targets.back(), page.presetsButton.get());
    EXPECT_EQ (itemsOf (rig.lastMenu()).back().text, "Initialize Program Bank B");
    EXPECT_EQ (s.getProgramBank (1)->getProgram (77), ProgramRecord::makeDefault().toBlock());

    // FILE: the program bank file menu below it.
    rig.answer (0);
    // Answer 0 chooses no item, so only the menu shown below the FILE button is checked.
    clickButton (*page.fileButton);
    page.dispatchPendingMessages();
    EXPECT_EQ (rig.menus->targets.back(), page.fileButton.get());
    EXPECT_EQ (itemsOf (rig.lastMenu())[0].text, "Load Program Bank To Bank A");

    // While the grid lists a category PRESETS opens nothing.
    page.programGrid->fillProgramList (KelGrid::oneCategory, 3);
    // With the grid listing category 3, the menu count stays the same across the PRESETS click.
    const auto shown = rig.menus->menus.size();
    clickButton (*page.presetsButton);
    page.dispatchPendingMessages();
    EXPECT_EQ (rig.menus->menus.size(), shown);
}

TEST (MainCompBankMenus, ComboBankFileCloseClosesTheBankPage)
{
    MenuWindowRig rig;
    auto& m = rig.window();
    // The combo bank page needs combo mode set before BANKS.
    m.handleCommand (cmdComboMode);
    m.handleCommand (cmdBanks);
    ASSERT_TRUE (MainCompTestSeam::bankPageShown (m));

    rig.answer (BankFileMenu::closeItem);
    m.showComboBankFileMenu();
    // Close is the bank file menu's last item, id 400, and choosing it hides the bank page.
    EXPECT_EQ (idsAndTexts (rig.lastMenu()).back(), (std::pair<int, juce::String> { 400, "Close" }));
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m));
}
