/*
 * Tests the write window and the synth-write path on a simulated synthesizer. WriteRig builds a
 * WriteWIN on a MidiRig's state at the design size, fills both lists from the whole bank, puts a
 * start name on the display, then clears the record of bytes sent to the synth and drains pending
 * events, so each test sees only what its own steps produce. The layout and interaction tests
 * drive bank buttons, grid rows and the rename box. The SynthWrite tests pass the display's name,
 * value, bank and number to writeProgram or writeCombo, then compare the edit record, the
 * plug-in's banks, the reassembled SysEx and the synth's memory. The last test writes while a
 * second thread keeps feeding edit dumps in.
 */
#include "TransferRig.h"

#include "SynthWrite.h"
#include "sound/SynthDump.h"
#include "support/SynthExchange.h"
#include "WriteWIN.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

#include <atomic>

namespace
{
    struct WriteRig
    {
        // Program mode is the default; the mode decides which of the two lists and whether the
        // bank buttons are shown.
        explicit WriteRig (int mode = programMode)
        {
            // Mode and scale are set before setLayout; the combo layout test shows the layout
            // depends on both, so changing either needs another setLayout call.
            state().mode = mode;
            state().scaleFactor = 1.0f;
            window.setLayout (1148, 659);
            window.programList->fillProgramList (KelGrid::wholeBank, 0);
            window.comboList->fillComboList (KelGrid::wholeBank, 0);
            window.display->showEntry (mode == comboMode, 0, 0, 0, "Start Name", "");
            // Clearing the outgoing record and taking the events here leaves the setup's traffic
            // out of every later check of sent() and takeEvents().
            rig.backend->clearRecords (rig.toSynth);
            state().takeEvents();
        }

        MidiCntrState& state()      { return *rig.state; }

        // Types a name into the open rename box and presses OK.
        void rename (const juce::String& typed)
        {
            // selectAll before inserting makes the typed text replace the whole name; the editor
            // keeps at most 16 characters, so "Bravo Sound 12345" ends up as "Bravo Sound 1234".
            auto& editor = *window.renameBox->nameEditor;
            editor.selectAll();
            editor.insertTextAtCaret (typed);
            clickButton (*window.renameBox->okButton);
        }

        // Whole SysEx messages since the last clear, rebuilt from the pieces the output sent.
        std::vector<Bytes> sent() const     { return sysExSentBy (rig); }

        MidiRig rig;
        // Declared after rig so that rig.state already exists when the window is constructed, as
        // members are initialised in order.
        WriteWIN window { *rig.state };
    };
}

TEST (WriteWIN, LayoutAtTheDesignSize)
{
    WriteRig w;
    auto& win = w.window;

    EXPECT_EQ (win.getBounds(), juce::Rectangle<int> (0, 23, 1148, 659));
    EXPECT_EQ (win.frame, juce::Rectangle<int> (13, 2, 1122, 651));
    EXPECT_EQ (win.display->getBounds(), juce::Rectangle<int> (399, 10, 188, 41));
    EXPECT_EQ (win.programList->getBounds(), juce::Rectangle<int> (399, 87, 350, 546));
    EXPECT_EQ (win.cancelButton->getBounds(), juce::Rectangle<int> (779, 579, 70, 18));
    EXPECT_EQ (win.writeButton->getBounds(), juce::Rectangle<int> (779, 615, 70, 18));
    EXPECT_EQ (win.writeButton->id, 999);
    EXPECT_EQ (win.cancelButton->id, 999);
    for (int k = 0; k < 4; ++k)
    {
        // The four bank buttons sit 36 apart from y 93: k = 3 gives y 201.
        EXPECT_EQ (win.bankButtons[k]->getBounds(), juce::Rectangle<int> (299, 93 + 36 * k, 70, 18));
        EXPECT_TRUE (win.bankButtons[k]->isVisible());
    }
    EXPECT_TRUE (win.programList->isVisible());
    EXPECT_FALSE (win.comboList->isVisible());
    EXPECT_TRUE (win.display->isVisible());
    EXPECT_TRUE (win.writeButton->isVisible() && win.cancelButton->isVisible());

    // Combo mode: the combo list alone, at a smaller scale only the frame's x moves.
    WriteRig c (comboMode);
    // At half scale the layout is redone; the combo list keeps its y of 87 and width of 350 but
    // its height becomes 182.
    c.state().scaleFactor = 0.5f;
    c.window.setLayout (574, 300);
    EXPECT_EQ (c.window.frame, juce::Rectangle<int> (6, 2, 562, 292));
    for (auto& bank : c.window.bankButtons)
        EXPECT_FALSE (bank->isVisible());
    EXPECT_FALSE (c.window.programList->isVisible());
    EXPECT_TRUE (c.window.comboList->isVisible());
    EXPECT_EQ (c.window.comboList->getBounds(), juce::Rectangle<int> (112, 87, 350, 182));
}

TEST (WriteWIN, ListsMoveTheDestination)
{
    WriteRig w;
    auto& win = w.window;

    // A bank button names the bank for the main component, which refills the list.
    ChangeRecorder owner (win, [&] { return win.writeWindowCode * 10 + win.programList->programFilterValue; });
    clickButton (*win.bankButtons[1]);
    EXPECT_EQ (owner.deliver(), Codes { 2001 });
    // The test refills the list for bank B itself, doing what the main component does on that
    // change message.
    win.programList->fillProgramList (KelGrid::wholeBank, 1);

    // Rows are counted from zero and the display counts from one: row 10 of bank B shows "B:011".
    pressGridRow (*win.programList, 10);
    EXPECT_EQ (win.display->bank, 1);
    EXPECT_EQ (win.display->number, 10);
    EXPECT_EQ (win.display->locationText, "B:011");

    // A right click moves the destination too.
    pressGridRow (*win.programList, 3, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (win.display->number, 3);
    // Moving the destination leaves the name on the display as it was.
    EXPECT_EQ (win.display->nameText, "Start Name");

    // Combo mode: bank 0 and the chosen number; bank buttons say nothing.
    WriteRig c (comboMode);
    ChangeRecorder comboOwner (c.window, [&] { return c.window.writeWindowCode; });
    pressGridRow (*c.window.comboList, 7);
    EXPECT_EQ (c.window.display->bank, 0);
    EXPECT_EQ (c.window.display->number, 7);
    // In combo mode row 7 shows as "Cb:008", and the bank stays 0.
    EXPECT_EQ (c.window.display->locationText, "Cb:008");
    clickButton (*c.window.bankButtons[2]);
    EXPECT_TRUE (comboOwner.deliver().empty());
}

TEST (WriteWIN, RenameBox)
{
    WriteRig w;
    auto& win = w.window;

    // The name is cut to its first 16 characters when the box opens.
    win.openRenameBox ("A Name Longer Than Sixteen");
    ASSERT_NE (win.renameBox, nullptr);
    EXPECT_TRUE (win.renameOpen);
    auto& box = *win.renameBox;
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (399, 20, 188, 43));
    EXPECT_EQ (box.nameEditor->getText(), "A Name Longer Th");
    EXPECT_EQ (box.okButton->getBounds(), juce::Rectangle<int> (138, 26, 50, 18));
    EXPECT_EQ (box.cancelButton->getBounds(), juce::Rectangle<int> (0, 26, 50, 18));
    EXPECT_EQ (box.okButton->id, 1111);
    EXPECT_EQ (box.cancelButton->id, 1113);
    // The box is the window's last child, so it is painted above the rest.
    EXPECT_EQ (win.getIndexOfChildComponent (&box), win.getNumChildComponents() - 1);

    // Cancel leaves the name alone.
    clickButton (*box.cancelButton);
    EXPECT_EQ (win.renameBox, nullptr);
    EXPECT_FALSE (win.renameOpen);
    EXPECT_EQ (win.display->nameText, "Start Name");

    // Typing stops at 16 characters; OK puts the name on the display.
    win.openRenameBox (win.display->nameText);
    w.rename ("Bravo Sound 12345");
    EXPECT_EQ (win.renameBox, nullptr);
    EXPECT_FALSE (win.renameOpen);
    EXPECT_EQ (win.display->nameText, "Bravo Sound 1234");

    // A second open replaces a box still open.
    win.openRenameBox ("one");
    // Counting RenameCnt children proves the first box was removed, not just hidden behind the
    // second.
    win.openRenameBox ("two");
    EXPECT_EQ (win.renameBox->nameEditor->getText(), "two");
    int boxes = 0;
    for (auto* child : win.getChildren())
        boxes += dynamic_cast<RenameCnt*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (boxes, 1);
}

//==============================================================================
TEST (SynthWrite, ProgramToBankBRowTen)
{
    WriteRig w;
    auto& s = w.state();
    auto& win = w.window;
    // Selecting program 0 of bank 0 gives the edit buffer a known sound; the snapshot and drained
    // events make the later comparisons exact.
    s.selectProgram (0, 0, false);
    const auto editBefore = s.virBank.getEditRecord();
    s.takeEvents();

    // BANK B, row 10, renamed, category 5 (the category menu's choice on the display).
    clickButton (*win.bankButtons[1]);
    win.programList->fillProgramList (KelGrid::wholeBank, 1);
    pressGridRow (*win.programList, 10);
    win.openRenameBox (win.display->nameText);
    w.rename ("Bravo Sound 12345");
    // setInfo puts category 5 in the display's value, which is what is passed on as the category.
    win.display->setInfo (5, "Bright Lead");

    SynthWrite::writeProgram (s, win.display->nameText, win.display->value, win.display->bank, win.display->number);

    EXPECT_EQ (s.layerSelection[0].bank(), 1);
    EXPECT_EQ (s.layerSelection[0].program(), 10);
    EXPECT_EQ (s.virBank.getEditByte (117), 5);
    EXPECT_EQ (s.virBank.getVoiceName (0), "Bravo Sound 1234");

    // Everything else of the sound is as it was.
    auto expectedEdit = editBefore;
    // Only byte 117 (category) and bytes 184 to 199 (the 16 name characters) may differ from the
    // snapshot.
    expectedEdit[117] = 5;
    const char* name = "Bravo Sound 1234";
    for (int i = 0; i < 16; ++i)
        expectedEdit[184 + (size_t) i] = name[i];
    EXPECT_EQ (s.virBank.getEditRecord(), expectedEdit);

    const auto sent = w.sent();
    ASSERT_EQ (sent.size(), 1u);
    ASSERT_EQ (sent[0].size(), 446u);
    // Header bytes after the three-byte prefix: 0x02, then bank 1 and program 0x0a, which is 10.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 6), (Bytes { 0xf0, 0x01, 0x26, 0x02, 0x01, 0x0a }));
    EXPECT_EQ (sent[0], bytesOf (SynthDump::buildProgramDump (ProgramRecord::fromBlock (s.virBank.getEditProgram()), 1, 10)));

    // The synthesizer and the plug-in's bank hold the same program.
    w.rig.synth.settle();
    const auto onSynth = w.rig.synth.getProgram (1, 10);
    // The synth's program matches the first 384 bytes of the edit record, the program part of it.
    EXPECT_EQ (Bytes (onSynth.begin(), onSynth.end()), Bytes (expectedEdit.begin(), expectedEdit.begin() + 384));
    EXPECT_EQ (s.getProgramBank (1)->getProgram (10), s.virBank.getEditProgram());
    EXPECT_EQ (s.getProgramBank (1)->getProgramName (10), "Bravo Sound 1234");

    std::vector<int> codes;
    for (auto e : s.takeEvents())
        codes.push_back (MidiStateEvent::code (e));
    // The bank change is announced before the edit buffer replacement, and nothing else is
    // announced.
    EXPECT_EQ (codes, (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));
}

TEST (SynthWrite, ComboToSlotTen)
{
    WriteRig w (comboMode);
    auto& s = w.state();
    auto& win = w.window;
    s.selectProgram (0, 3, false);
    const auto editBefore = s.virBank.getEditRecord();
    s.takeEvents();

    pressGridRow (*win.comboList, 10);
    win.openRenameBox (win.display->nameText);
    w.rename ("Bravo Sound 12345");
    win.display->setInfo (5, "Bright Lead");

    SynthWrite::writeCombo (s, win.display->nameText, win.display->value, win.display->number);

    EXPECT_EQ (s.currentComboSlot.load(), 10);
    EXPECT_EQ (s.virBank.getVoiceName (0), "Bravo Sound 1234");
    EXPECT_EQ (s.virBank.getVoiceCategory (0), 5);

    const auto sent = w.sent();
    ASSERT_EQ (sent.size(), 1u);
    ASSERT_EQ (sent[0].size(), 1177u);
    // A combo dump carries 0x22 and then the slot, 0x0a for slot 10.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 5), (Bytes { 0xf0, 0x01, 0x26, 0x22, 0x0a }));

    // Each voice block starts with the edit buffer's layer of that voice; the
    // first carries the new name and category.
    const auto written = s.getComboBank().getRecord (10);
    EXPECT_EQ (written.getName(), "Bravo Sound 1234");
    EXPECT_EQ (written.getCategory(), 5);
    const auto edit = s.virBank.getEditRecord();
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ (std::memcmp (written.bytes.data() + 256 * v, (const char*) edit.getData() + 200 * v, 200), 0) << v;
    // Layers 1 to 3 of the edit buffer (bytes 200 to 799) are untouched by the write; only layer 0
    // takes the name and category.
    EXPECT_EQ (std::memcmp ((const char*) edit.getData() + 200, (const char*) editBefore.getData() + 200, 600), 0);

    w.rig.synth.settle();
    EXPECT_EQ (synthCombo (w.rig.synth, 10), written);
    EXPECT_EQ (sent[0], bytesOf (SynthDump::buildComboDump (written, 10)));
}

TEST (SynthWrite, OutOfRangeDestinationsWriteNothing)
{
    WriteRig w;
    auto& s = w.state();
    const auto edit = s.virBank.getEditRecord();
    const auto bank = s.getProgramBank (0)->getBlock();

    // Bank 4, bank -1, program 128 and combo slots -1 and 128 lie outside the ranges, so none of
    // them may send, change the edit buffer or banks, or raise an event.
    SynthWrite::writeProgram (s, "X", 5, 4, 0);
    SynthWrite::writeProgram (s, "X", 5, -1, 0);
    SynthWrite::writeProgram (s, "X", 5, 0, 128);
    SynthWrite::writeCombo (s, "X", 5, -1);
    SynthWrite::writeCombo (s, "X", 5, 128);

    EXPECT_TRUE (w.sent().empty());
    EXPECT_EQ (s.virBank.getEditRecord(), edit);
    EXPECT_EQ (s.getProgramBank (0)->getBlock(), bank);
    EXPECT_TRUE (s.takeEvents().empty());
}

TEST (SynthWrite, WithNoOutputOpenNothingChanges)
{
    WriteRig w;
    auto& s = w.state();
    // Selecting port 0 leaves the output closed, as the assertion checks before anything is
    // written.
    s.selectOutputPort (0);
    ASSERT_FALSE (s.isOutputOpen());

    const auto edit = s.virBank.getEditRecord();
    const auto bank = s.getProgramBank (2)->getBlock();
    const auto combos = s.getComboBank().getRecord (6);
    // Layer selection and combo slot are snapshotted too, since a successful write moves them.
    const int layerBank = s.layerSelection[0].bank(), layerProgram = s.layerSelection[0].program(), comboSlot = s.currentComboSlot;

    SynthWrite::writeProgram (s, "Offline Test", 5, 2, 6);
    SynthWrite::writeCombo (s, "Offline Test", 5, 6);

    EXPECT_EQ (s.virBank.getEditRecord(), edit);
    EXPECT_EQ (s.getProgramBank (2)->getBlock(), bank);
    EXPECT_EQ (s.getComboBank().getRecord (6), combos);
    EXPECT_EQ (s.layerSelection[0].bank(), layerBank);
    EXPECT_EQ (s.layerSelection[0].program(), layerProgram);
    EXPECT_EQ (s.currentComboSlot.load(), comboSlot);
    EXPECT_TRUE (s.takeEvents().empty());
}

TEST (WriteWIN, TheRenameBoxTakesTheKeyboardWithItsNameSelected)
{
    // Keyboard focus needs a window on a screen.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    WriteRig w;
    auto& win = w.window;
    win.addToDesktop (0);
    win.setVisible (true);

    win.openRenameBox ("Old Name");
    auto& editor = *win.renameBox->nameEditor;
    EXPECT_TRUE (editor.hasKeyboardFocus (false));

    // The first key typed replaces the whole name.
    editor.keyPressed (juce::KeyPress ('Q', 0, 'Q'));
    EXPECT_EQ (editor.getText(), "Q");

    win.removeFromDesktop();
}

// The synthesizer sends edit dumps while WRITE runs: what is written is always
// one whole sound under the typed name and category, never a dump that
// arrived between the naming and the taking (under the typed name, or with
// its own name or category).
TEST (WriteWIN, WriteNamesAndTakesTheSoundInOneStepWhileDumpsArrive)
{
    MidiRig rig;
    auto& s = *rig.state;

    auto soundOf = [] (char letter, const char* name, int category)
    {
        ProgramRecord r;
        // Every data byte is set to the letter, so the two sounds differ in each byte outside the
        // name and category.
        std::fill_n (r.bytes.begin(), ProgramRecord::dumpDataSize, (juce::uint8) letter);
        r.setName (name);
        r.bytes[VirBank::categoryOffset] = (juce::uint8) category;
        return r;
    };
    const ProgramRecord sounds[] = { soundOf ('A', "Sound A", 3), soundOf ('B', "Sound B", 4) };
    const auto dumpA = SynthDump::buildProgramEditDump (sounds[0]), dumpB = SynthDump::buildProgramEditDump (sounds[1]);
    const juce::MidiMessage dumps[] = { juce::MidiMessage (dumpA.getData(), (int) dumpA.getSize()),
                                        juce::MidiMessage (dumpB.getData(), (int) dumpB.getSize()) };

    // Dump B is taken first so the edit buffer already holds one of the two sounds before the
    // thread starts.
    s.handleIncomingMidiMessage (nullptr, dumps[1]);

    std::atomic<bool> stop { false };
    std::thread synth ([&]
    {
        for (int i = 0; ! stop; ++i)
            s.handleIncomingMidiMessage (nullptr, dumps[i & 1]);
    });

    // Bytes of the sound itself: all but the name and category.
    auto whichSound = [&] (const ProgramRecord& r)
    {
        // Returns 0 or 1 when every byte outside the name and category matches that sound, and -1
        // when the bytes mix both.
        for (int k : { 0, 1 })
        {
            bool same = true;
            for (int i = 0; i < ProgramRecord::dumpDataSize && same; ++i)
                if (i != VirBank::categoryOffset && (i < VirBank::nameOffset || i >= VirBank::nameOffset + 16))
                    same = r.bytes[(size_t) i] == sounds[k].bytes[(size_t) i];
            if (same)
                return k;
        }
        return -1;
    };

    int wrong = 0, written[2] {};
    for (int i = 0; i < 3000; ++i)
    {
        SynthWrite::writeProgram (s, "Typed", 9, 1, 10);
        const auto r = s.getProgramBank (1)->getRecord (10);
        const int k = whichSound (r);
        // A write counts as wrong if the sound is mixed, the name (trailing spaces trimmed) is not
        // "Typed", or the category is not 9.
        if (k < 0 || r.getName().trimEnd() != "Typed" || r.bytes[VirBank::categoryOffset] != 9)
            ++wrong;
        else
            ++written[k];
        // Clearing after each write keeps the outgoing record from filling up over the 3000
        // writes.
        rig.backend->clearRecords (rig.toSynth);
    }

    stop = true;
    synth.join();
    EXPECT_EQ (wrong, 0);
    // At least one write must have gone through, so a zero count of wrong writes cannot come from
    // writing nothing.
    EXPECT_GT (written[0] + written[1], 0);
}
