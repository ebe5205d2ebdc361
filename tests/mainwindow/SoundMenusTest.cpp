/*
 * Tests the window's sound menus through the MenuTestRig fixture. answerMenu and answerDialog
 * queue the answer the scripted runners give next, and an unanswered dialog cancels. Results are
 * read back from the edit buffer and banks in state(), from the posted events returned by
 * takeEvents(), from the hook calls recorded in calls, and from the bytes rig.sent() returns.
 * MenuTexts is checked on its own first. The last test shows that a menu answer arriving after the
 * menus are destroyed has no effect.
 */
#include "MenuTestRig.h"
#include "MenuTexts.h"
#include "CopyPaste.h"

#include "SimulatedSynth.h"
#include "files/AtomicFile.h"
#include "files/FileReader.h"

namespace
{
    using Items = std::vector<std::pair<int, juce::String>>;
    using SoundMenusTest = MenuTestRig;

    // A name as records hold it: blank-padded to 16 characters.
    juce::String paddedName (const char* name)
    {
        return juce::String (name).paddedRight (' ', 16);
    }

    // Skips start bytes of the dump and unpacks packedSize bytes into dataSize bytes. A 444-byte
    // program file is 4 header bytes, 439 packed bytes and the end byte, and its 439 packed bytes
    // unpack to 384.
    Bytes unpacked (const juce::MemoryBlock& dump, size_t start, size_t packedSize, size_t dataSize)
    {
        return SimulatedSynth::unpack (static_cast<const juce::uint8*> (dump.getData()) + start, packedSize, dataSize);
    }

    // The NRPN sequence the synthesizer gets for one value on channel 1.
    std::vector<Bytes> nrpnOnChannel1 (int number, int value)
    {
        // Control change on channel 1 (status 0xB0): CC 99 and CC 98 carry the upper and lower
        // seven bits of the parameter number, CC 6 and CC 38 those of the value. For example,
        // number 300 gives 2 and 44.
        return { { 0xb0, 99, (juce::uint8) (number >> 7) }, { 0xb0, 98, (juce::uint8) (number & 0x7f) },
                 { 0xb0, 6, (juce::uint8) (value >> 7) }, { 0xb0, 38, (juce::uint8) (value & 0x7f) } };
    }
}

TEST (MenuTexts, CategoryTextsAndProposedFileNames)
{
    // Indices 0..23 have texts; anything else gives an empty string.
    EXPECT_EQ (MenuTexts::categoryText (0), "- Not Assigned -");
    EXPECT_EQ (MenuTexts::categoryText (1), "Keys");
    EXPECT_EQ (MenuTexts::categoryText (23), "Sound FX");
    for (int k : { 24, 25, 26, -1, 255 })
        EXPECT_EQ (MenuTexts::categoryText (k), "") << k;

    struct Case { const char* name; const char* proposed; };
    // Characters such as '/', ':' and '?', trailing blanks and leading dots are dropped. A name
    // with nothing left falls back to the given default. CON, a reserved device name on Windows,
    // gets an underscore.
    const Case cases[] = {
        { "Fat Bass        ", "Fat Bass" },
        { "AC/DC: Riff?    ", "ACDC Riff" },
        { "                ", "Program" },
        { " . .. ...       ", "Program" },
        { "..Hidden        ", "Hidden" },
        { "CON             ", "CON_" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MenuTexts::proposedFileName (c.name, "Program"), c.proposed) << c.name;
}

//==============================================================================
TEST_F (SoundMenusTest, FileMenusListLoadSaveAndAbout)
{
    fillEditBuffer (1);

    EXPECT_EQ (idsAndTexts (menus.file.buildProgram()),
               (Items { { 1, "Load Single Program" }, { 2, "Save " + paddedName ("Edit Voice 1") }, { 0, "-" }, { 3, "About" } }));
    EXPECT_EQ (idsAndTexts (menus.file.buildCombo()),
               (Items { { 1, "Load Single Combo" }, { 2, "Save " + paddedName ("Edit Voice 1") }, { 0, "-" }, { 3, "About" } }));

    // Shown below the button that asked; dismissed does nothing.
    juce::Component button;
    // An answer of 0 is a dismissed menu: targets still records the component it was shown for,
    // but no dialog is requested.
    answerMenu (0);
    menus.file.showProgram (&button);
    ASSERT_EQ (menuScript->targets.size(), 1u);
    EXPECT_EQ (menuScript->targets[0], &button);
    EXPECT_TRUE (dialogs->requests.empty());

    // The About item only calls the about hook and posts no event.
    answerMenu (3);
    menus.file.showCombo (&button);
    EXPECT_EQ (calls, (std::vector<juce::String> { "about" }));
    EXPECT_TRUE (takeEvents().empty());
}

TEST_F (SoundMenusTest, SaveWritesTheEditBufferAsOneProgramOrComboDump)
{
    fillEditBuffer (2);
    const auto edit = state().virBank.getEditRecord();

    // The first dialog answer goes to the program save and the second to the combo save, in the
    // order they are asked.
    answerDialog (file ("prog.syx"));
    menus.file.chooseProgram (FileMenu::saveItem);
    answerDialog (file ("combo"));
    menus.file.chooseCombo (FileMenu::saveItem);

    ASSERT_EQ (dialogs->requests.size(), 2u);
    EXPECT_TRUE (dialogs->requests[0].save);
    EXPECT_EQ (dialogs->requests[0].title, "Save Tetra Program");
    EXPECT_EQ (dialogs->requests[0].initialFile.getFileName(), "Edit Voice 1");
    EXPECT_EQ (dialogs->requests[1].title, "Save Tetra Combo");

    // 444 bytes: F0 01 26 03, the packed first 384 bytes, F7.
    const auto program = FileReader::readWhole (file ("prog.syx"));
    ASSERT_EQ (program.getSize(), 444u);
    EXPECT_EQ (bytesAt (program, 0, 4), (Bytes { 0xf0, 0x01, 0x26, 0x03 }));
    EXPECT_EQ (program[443], (char) 0xf7);
    EXPECT_EQ (unpacked (program, 4, 439, 384), bytesAt (edit, 0, 384));

    // 1176 bytes (the kind's extension added): F0 01 26 37, a default combo
    // holding the four layers, F7.
    const auto combo = FileReader::readWhole (file ("combo.t4_c"));
    ASSERT_EQ (combo.getSize(), 1176u);
    EXPECT_EQ (bytesAt (combo, 0, 4), (Bytes { 0xf0, 0x01, 0x26, 0x37 }));
    EXPECT_EQ (combo[1175], (char) 0xf7);

    const auto record = unpacked (combo, 4, 1171, 1024);
    const auto defaults = ComboRecord::makeDefault();
    for (int v = 0; v < 4; ++v)
    {
        // Each 200-byte voice at v × 200 in the edit buffer becomes the first 200 bytes of layer v
        // at v × 256. The last 56 bytes of each layer come from the default combo.
        EXPECT_EQ (Bytes (record.begin() + v * 256, record.begin() + v * 256 + 200), bytesAt (edit, (size_t) v * 200, 200)) << v;
        EXPECT_EQ (Bytes (record.begin() + v * 256 + 200, record.begin() + v * 256 + 256),
                   Bytes (defaults.bytes.begin() + v * 256 + 200, defaults.bytes.begin() + v * 256 + 256)) << v;
    }
}

TEST_F (SoundMenusTest, SaveProposesADefaultNameForANameOfBlanksAndCancelWritesNothing)
{
    // Blanks and dots alone leave no usable name, so the proposal falls back to Program.
    state().virBank.setEditName ("  ..  ..");
    menus.file.chooseProgram (FileMenu::saveItem);     // cancelled
    state().virBank.setEditName ("Lead/Solo");
    menus.file.chooseCombo (FileMenu::saveItem);

    ASSERT_EQ (dialogs->requests.size(), 2u);
    EXPECT_EQ (dialogs->requests[0].initialFile.getFileName(), "Program");
    EXPECT_EQ (dialogs->requests[1].initialFile.getFileName(), "LeadSolo");
    // No dialog answer is queued for either save, so both are cancelled and nothing is written.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (SoundMenusTest, LoadTakesASingleFileIntoTheEditBufferAndPostsEvent33)
{
    fillEditBuffer (3);
    const auto before = state().virBank.getEditRecord();

    // A fixed seed keeps the random program and combo the same on every run.
    juce::Random random (7);
    auto program = ProgramRecord::makeDefault();
    for (int i = 0; i < ProgramRecord::dumpDataSize; ++i)
        program.bytes[(size_t) i] = (juce::uint8) random.nextInt (256);
    DSI_Program programDump;
    ASSERT_TRUE (AtomicFile::write (file ("in.t4p"), programDump.buildDump (program.toBlock())));

    answerDialog (file ("in.t4p"));
    menus.file.chooseProgram (FileMenu::loadItem);

    const auto edit = state().virBank.getEditRecord();
    EXPECT_EQ (bytesAt (edit, 0, 384), Bytes (program.bytes.begin(), program.bytes.begin() + 384));
    // A program load replaces only the first 384 bytes; bytes 400..999 keep what they held before.
    EXPECT_EQ (bytesAt (edit, 400, 600), bytesAt (before, 400, 600));      // voices 3 and 4 stay
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } }));

    ComboRecord combo;
    for (auto& b : combo.bytes)
        b = (juce::uint8) random.nextInt (256);
    DSI_Combo comboDump;
    ASSERT_TRUE (AtomicFile::write (file ("in.t4_c"), comboDump.buildDump (combo.toBlock())));

    answerDialog (file ("in.t4_c"));
    menus.file.chooseCombo (FileMenu::loadItem);

    const auto comboEdit = state().virBank.getEditRecord();
    // Each layer's first 200 of its 256 bytes go to voice slot v × 200, and bytes 800..999 stay as
    // they were.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ (bytesAt (comboEdit, (size_t) v * 200, 200),
                   Bytes (combo.bytes.begin() + v * 256, combo.bytes.begin() + v * 256 + 200)) << v;
    EXPECT_EQ (bytesAt (comboEdit, 800, 200), bytesAt (before, 800, 200));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } }));

    // The kinds asked for, then a cancel and a file that is no dump: nothing.
    EXPECT_EQ (dialogs->requests[0].title, "Load Single Tetra Program");
    EXPECT_EQ (dialogs->requests[1].title, "Load Single Tetra Combo");

    ASSERT_TRUE (AtomicFile::write (file ("junk.syx"), juce::MemoryBlock (500, true)));
    // No answer is queued, so this dialog cancels; the next answer is a file of 500 zero bytes
    // that is not a dump, and both attempts change nothing.
    menus.file.chooseProgram (FileMenu::loadItem);
    answerDialog (file ("junk.syx"));
    menus.file.chooseCombo (FileMenu::loadItem);
    EXPECT_EQ (state().virBank.getEditRecord(), comboEdit);
    EXPECT_TRUE (takeEvents().empty());
}

//==============================================================================
TEST_F (SoundMenusTest, EditMenusCopyAndPasteTheWholeEditBuffer)
{
    fillEditBuffer (4);

    // Before any copy the paste item reads "Paste " and does nothing.
    EXPECT_EQ (idsAndTexts (menus.edit.buildProgram()),
               (Items { { 1, "Copy Program: " + paddedName ("Edit Voice 1") }, { 2, "Paste " } }));
    // With no copy stored, choosing Paste from either menu changes nothing and posts no event.
    answerMenu (2);
    menus.edit.showProgram (nullptr);
    answerMenu (2);
    menus.edit.showCombo (nullptr);
    EXPECT_TRUE (takeEvents().empty());

    answerMenu (1);
    menus.edit.showProgram (nullptr);
    const auto copy = state().virBank.getEditRecord();
    // Copying stores the whole edit record as the spare record, and the paste item then shows its
    // name.
    EXPECT_TRUE (state().virBank.spareStored);
    EXPECT_EQ (state().virBank.getSpareRecord(), copy);
    EXPECT_EQ (idsAndTexts (menus.edit.buildCombo()),
               (Items { { 1, "Copy Combo: " + paddedName ("Edit Voice 1") }, { 2, "Paste " + paddedName ("Edit Voice 1") } }));

    // Pasted as a program: bytes 0..399 only.
    fillEditBuffer (5);
    const auto other = state().virBank.getEditRecord();
    // A program paste takes only bytes 0..399 of the copy; a combo paste takes bytes 0..799.
    menus.edit.chooseProgram (EditMenu::pasteItem);
    auto edit = state().virBank.getEditRecord();
    EXPECT_EQ (bytesAt (edit, 0, 400), bytesAt (copy, 0, 400));
    EXPECT_EQ (bytesAt (edit, 400, 600), bytesAt (other, 400, 600));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } }));

    // Pasted as a combo: the four layers; bytes 800..999 stay.
    fillEditBuffer (6);
    const auto third = state().virBank.getEditRecord();
    menus.edit.chooseCombo (EditMenu::pasteItem);
    edit = state().virBank.getEditRecord();
    EXPECT_EQ (bytesAt (edit, 0, 800), bytesAt (copy, 0, 800));
    EXPECT_EQ (bytesAt (edit, 800, 200), bytesAt (third, 800, 200));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } }));
}

TEST_F (SoundMenusTest, AComboPasteTakesExactly1000BytesAndAProgramPastePadsAShortCopy)
{
    fillEditBuffer (8);
    const auto edit = state().virBank.getEditRecord();

    // A copy of 300 bytes (as the library may store one): a combo paste does
    // nothing; a program paste writes its bytes and zeros up to 400.
    state().virBank.setSpareRecord (slice (edit, 0, 300));
    CopyPaste::pasteCombo (state(), true, 5);
    CopyPaste::pasteCombo (state(), false, 0);
    EXPECT_TRUE (takeEvents().empty());

    // The program paste lands in program bank 1, slot 9, and posts event 39 rather than the
    // edit-buffer event.
    CopyPaste::pasteProgram (state(), true, 1, 9);
    const auto slot = state().getProgramBank (1)->getProgram (9);
    EXPECT_EQ (bytesAt (slot, 0, 300), bytesAt (edit, 0, 300));
    EXPECT_EQ (bytesAt (slot, 300, 100), Bytes (100, 0));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 39, 0, 0 } }));

    // The combo made from a 1000-byte copy: each layer and 56 zeros.
    const auto combo = CopyPaste::comboFromCopy (edit);
    ASSERT_EQ (combo.getSize(), 1024u);
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ (bytesAt (combo, (size_t) v * 256, 200), bytesAt (edit, (size_t) v * 200, 200));
        EXPECT_EQ (bytesAt (combo, (size_t) v * 256 + 200, 56), Bytes (56, 0));
    }
    EXPECT_TRUE (CopyPaste::comboFromCopy (slice (edit, 0, 999)).isEmpty());
}

//==============================================================================
TEST_F (SoundMenusTest, SendMenuRefreshesTheEditBufferOrRecallsTheHostProgram)
{
    fillEditBuffer (9);
    const auto edit = state().virBank.getEditRecord();
    state().virBank.setHostProgramName (5, "Host Five");
    state().currentHostProgram = 5;

    EXPECT_EQ (idsAndTexts (menus.send.build()),
               (Items { { 1, "Current Preset: " + paddedName ("Edit Voice 1") }, { 2, "FX Bank Preset: " + paddedName ("Host Five") } }));

    // In both modes the current-preset item leaves the edit buffer unchanged and posts one event.
    for (int mode : { 48, 49 })
    {
        state().mode = mode;
        menus.send.choose (SendMenu::currentPresetItem);
        EXPECT_EQ (state().virBank.getEditRecord(), edit);
        EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } })) << mode;
    }

    // The second item copies host program 5 into the edit buffer, so voice 0 takes its name as
    // well.
    answerMenu (2);
    menus.send.show (nullptr);
    EXPECT_EQ (state().virBank.getEditRecord(), state().virBank.getHostProgram (5));
    EXPECT_EQ (state().virBank.getVoiceName (0).trimEnd(), "Host Five");
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 33, 0, 0 } }));
}

TEST_F (SoundMenusTest, ChannelMenuSetsTheSynthChannelAndSettingsByte6)
{
    const auto items = itemsOf (menus.channel.build());
    ASSERT_EQ (items.size(), 16u);
    EXPECT_EQ (items.front().text, "Channel 1");
    EXPECT_EQ (items.back().id, 16);
    EXPECT_EQ (items.back().text, "Channel 16");

    // The 16 items have ids 1..16, so answering 16 picks Channel 16.
    answerMenu (16);
    menus.channel.show (nullptr);
    EXPECT_EQ (state().baseChannel.load(), 16);
    EXPECT_EQ (state().settingsBlob.getByte (6), 16);
    EXPECT_EQ (calls, (std::vector<juce::String> { "channel 16" }));

    // The settings file keeps it once saved; parameter changes now go out on 16.
    state().loadSaveSettings (1);
    const auto saved = FileReader::readWhole (rig.data.file ("T4_plugsts.dat"));
    ASSERT_GE (saved.getSize(), 400u);
    EXPECT_EQ (saved[6], (char) 16);

    rig.backend->clearRecords (rig.toSynth);
    state().sendNrpn (0, 20, 1);
    ASSERT_FALSE (rig.sent().empty());
    // 0xBF is a control change on channel 16: 0xB0 plus the zero-based channel 15.
    EXPECT_EQ (rig.sent().front()[0], 0xbf);

    // A dismissed menu keeps channel 16 and calls no hook.
    answerMenu (0);
    menus.channel.show (nullptr);
    EXPECT_EQ (state().baseChannel.load(), 16);
    EXPECT_EQ (calls.size(), 1u);
}

//==============================================================================
TEST_F (SoundMenusTest, CategoryMenuListsTheFirst24CategoriesUnticked)
{
    const auto items = itemsOf (CategoryMenu::build());
    ASSERT_EQ (items.size(), 24u);
    for (int i = 0; i < 24; ++i)
    {
        // Item ids run from one: item i + 1 carries category i.
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, MenuTexts::categoryText (i));
        EXPECT_FALSE (items[(size_t) i].ticked);
    }
    EXPECT_EQ (items[23].text, "Sound FX");
}

TEST_F (SoundMenusTest, CategoryFromTheEditorLcdSetsTheEditBufferSendsItsNrpnAndPostsItsAddress)
{
    struct Case { int mode; int address; };
    for (const auto c : { Case { 48, 117 }, Case { 49, 629 } })
    {
        state().mode = c.mode;
        rig.backend->clearRecords (rig.toSynth);
        calls.clear();

        // Item ids are the category plus one, so answering 13 sets category 12.
        answerMenu (13);        // "Brass", category 12
        if (c.mode == 48)
            menus.category.showProgram (categoryForEditBuffer, 0, 0);
        else
            menus.category.showCombo (categoryForEditBuffer, 0);

        EXPECT_EQ (state().virBank.getEditByte (117), 12);
        // The same category byte 117 is written in both modes, but the NRPN and the posted address
        // follow the mode: 117 for a program, 629 for a combo.
        EXPECT_EQ (rig.sent(), nrpnOnChannel1 (state().nrpnNumberForAddress (c.address), 12)) << c.mode;
        EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 23, c.address, 12 } }));
        EXPECT_EQ (calls, (std::vector<juce::String> { c.mode == 48 ? "category 87 program 12" : "category 87 combo 12" }));

        // The category is reset so the next mode starts from category 0.
        state().virBank.setEditByte (VirBank::categoryOffset, 0);
    }

    // The combo category NRPN is the layer number plus 512.
    EXPECT_EQ (state().nrpnNumberForAddress (629), state().nrpnNumberForAddress (117) + 512);
}

TEST_F (SoundMenusTest, CategoryFromAGridColumnSetsThatBankEntryAndOtherOriginsOnlyAskTheWindow)
{
    // For a bank entry the item id minus one is stored: item 5 gives category 4, and item 24 gives
    // 23.
    menus.category.chooseProgram (categoryForBankEntry, 2, 40, 5);
    EXPECT_EQ (state().getProgramBank (2)->getCategory (40), 4);
    menus.category.chooseCombo (categoryForBankEntry, 100, 24);
    EXPECT_EQ (state().getComboBank().getCategory (100), 23);

    const auto edit = state().virBank.getEditRecord();
    const auto banks = state().getProgramBank (0)->getBlock();
    menus.category.chooseProgram (categoryForBankGrid, 0, 0, 2);
    menus.category.chooseProgram (categoryForWriteLcd, 0, 0, 3);
    menus.category.chooseCombo (categoryForWriteList, 0, 4);
    // Item 25 is past the 24 categories and item 0 picks nothing, so neither adds a call; five
    // calls are expected from seven choices.
    menus.category.chooseProgram (categoryForWriteList, 0, 0, 25);   // no such item
    menus.category.chooseProgram (categoryForWriteList, 0, 0, 0);

    EXPECT_EQ (calls, (std::vector<juce::String> { "category 88 program 4", "category 88 combo 23", "category 86 program 1",
                                                    "category 89 program 2", "category 90 combo 3" }));
    EXPECT_EQ (state().virBank.getEditRecord(), edit);
    EXPECT_EQ (state().getProgramBank (0)->getBlock(), banks);
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_TRUE (takeEvents().empty());
}

//==============================================================================
// A menu runner that holds the answer back, as the screen does until the
// user picks an item.
struct HeldMenuRunner : public MenuRunner
{
    // Keeps the callback without calling it, so the test decides when, and whether, the answer
    // arrives.
    void show (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done) override
    {
        pending = std::move (done);
    }

    std::function<void (int)> pending;
};

TEST (WindowMenuLifetime, AnAnswerAfterTheMenusAreGoneDoesNothing)
{
    MidiRig rig;
    auto held = std::make_shared<HeldMenuRunner>();
    MenuRunner::setDefault (held);

    FileMan files { std::make_shared<ScriptedFileDialogRunner>() };
    auto menus = std::make_unique<WindowMenus> (*rig.state, files);
    bool aboutAsked = false;
    menus->hooks.toggleAboutBox = [&aboutAsked] { aboutAsked = true; };

    menus->file.showProgram (nullptr);
    ASSERT_TRUE (held->pending != nullptr);
    // The menus are destroyed while the answer is still pending.
    menus.reset();
    // The late answer must not reach the hook of the destroyed menus.
    held->pending (FileMenu::aboutItem);
    EXPECT_FALSE (aboutAsked);

    // Clears the default runner, so later tests do not get this held runner.
    MenuRunner::setDefault (nullptr);
}
