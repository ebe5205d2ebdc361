/*
 * Drives the bank page's slot, list, presets and bank file menus, plus the file and edit menus,
 * through a MenuTestRig whose answerMenu and answerDialog calls script the next menu pick and the
 * next dialog result. Menus are built with build calls, opened with show calls that take the
 * scripted answer, or acted on directly with choose calls. Each test then checks the state's
 * banks, the virtual bank's edit and spare records, the files written, the MIDI bytes sent, and
 * the callbacks gathered in calls and takeEvents. Records are compared by byte range: a program
 * slot is 400 bytes, a combo holds four 256-byte layer blocks, and an edit or spare record is 1000
 * bytes.
 */
#include "MenuTestRig.h"

#include "files/AtomicFile.h"
#include "files/FileReader.h"
#include "sound/FactoryImage.h"

namespace
{
    using Items = std::vector<std::pair<int, juce::String>>;
    using BankMenusTest = MenuTestRig;
    using Calls = std::vector<juce::String>;
}

//==============================================================================
TEST_F (BankMenusTest, SlotMenusNameTheSlotAndCopyThatSlot)
{
    fillEditBuffer (11);
    // The edit record is captured after filling so later checks can compare the copy and the paste
    // against it.
    const auto edit = state().virBank.getEditRecord();
    const auto slotName = state().getProgramBank (1)->getProgramName (7);

    // Paste carries an empty name until something has been copied, and Save reuses the slot's
    // name.
    EXPECT_EQ (idsAndTexts (menus.slot.buildProgram (1, 7)),
               (Items { { 1, "Copy Program: " + slotName }, { 2, "Paste " }, { 0, "-" }, { 3, "Save " + slotName }, { 4, "Load Program " } }));
    EXPECT_EQ (idsAndTexts (menus.slot.buildCombo (9)),
               (Items { { 1, "Copy Combo: " + state().getComboBank().getComboName (9) }, { 2, "Paste " }, { 0, "-" },
                        { 3, "Save " + state().getComboBank().getComboName (9) }, { 4, "Load Combo " } }));

    // The copy is the slot it names, in the shape of an edit record: the
    // program's 400 bytes, then the rest of the edit buffer.
    answerMenu (1);
    // The scripted answer 1 makes this menu perform Copy for bank 1, slot 7.
    menus.slot.showProgram (1, 7);
    const auto copy = state().virBank.getSpareRecord();
    ASSERT_EQ (copy.getSize(), 1000u);
    EXPECT_EQ (bytesAt (copy, 0, 400), bytesAt (state().getProgramBank (1)->getProgram (7), 0, 400));
    EXPECT_EQ (bytesAt (copy, 400, 600), bytesAt (edit, 400, 600));
    EXPECT_EQ (state().virBank.getSpareName(), slotName);
    // After the copy, any slot's menu offers to paste under the copied name, seen here on bank 0,
    // slot 0.
    EXPECT_EQ (itemsOf (menus.slot.buildProgram (0, 0))[1].text, "Paste " + slotName);

    // Pasted into another slot, only the first 400 bytes go there.
    answerMenu (2);
    menus.slot.showProgram (3, 127);
    // Pasting stores the copy in bank 3, slot 127, raises event 39 once and leaves the edit record
    // unchanged.
    EXPECT_EQ (state().getProgramBank (3)->getProgram (127), state().getProgramBank (1)->getProgram (7));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 39, 0, 0 } }));
    EXPECT_EQ (state().virBank.getEditRecord(), edit);

    // A combo slot's copy holds its four layers.
    menus.slot.chooseCombo (9, SlotMenu::copyItem);
    const auto comboCopy = state().virBank.getSpareRecord();
    const auto combo = state().getComboBank().getCombo (9);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ (bytesAt (comboCopy, (size_t) v * 200, 200), bytesAt (combo, (size_t) v * 256, 200)) << v;
    EXPECT_EQ (bytesAt (comboCopy, 800, 200), bytesAt (edit, 800, 200));
}

TEST_F (BankMenusTest, AProgramCopyPastesIntoAComboSlotAndAComboCopyIntoAProgramSlot)
{
    fillEditBuffer (12);
    const auto edit = state().virBank.getEditRecord();
    // The edit menu's copy takes the edit record, as the paste below matches edit bytes.
    menus.edit.chooseProgram (EditMenu::copyItem);

    // Program to combo: each 200-byte block of the copy and 56 zero bytes.
    menus.slot.chooseCombo (20, SlotMenu::pasteItem);
    const auto combo = state().getComboBank().getCombo (20);
    for (int v = 0; v < 4; ++v)
    {
        // Example: block 1 at edit offset 200 goes to combo offset 256, and combo bytes 456 to 511
        // are zeros.
        EXPECT_EQ (bytesAt (combo, (size_t) v * 256, 200), bytesAt (edit, (size_t) v * 200, 200)) << v;
        EXPECT_EQ (bytesAt (combo, (size_t) v * 256 + 200, 56), Bytes (56, 0)) << v;
    }
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 41, 0, 0 } }));

    // And back: the combo slot's copy pasted into a program slot.
    menus.slot.chooseCombo (20, SlotMenu::copyItem);
    menus.slot.chooseProgram (2, 3, SlotMenu::pasteItem);
    // The combo's copy holds the first two layer blocks at bytes 0 to 399, which came from edit
    // bytes 0 to 399, so the round trip returns them to the program slot.
    EXPECT_EQ (bytesAt (state().getProgramBank (2)->getProgram (3), 0, 400), bytesAt (edit, 0, 400));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 39, 0, 0 } }));
}

TEST_F (BankMenusTest, SlotSaveWritesThatSlotsDumpAndLoadReplacesTheSlot)
{
    // The dialog answer has no extension; the saved file gets .t4p appended.
    answerDialog (file ("slot"));
    menus.slot.chooseProgram (2, 5, SlotMenu::saveItem);
    const auto saved = FileReader::readWhole (file ("slot.t4p"));
    EXPECT_EQ (saved, state().getProgramBank (2)->buildProgramDump (5));
    EXPECT_EQ (saved.getSize(), 444u);
    EXPECT_EQ (dialogs->requests.back().initialFile.getFileName(),
               state().getProgramBank (2)->getProgramName (5).trim());

    // A name that already ends in .syx is written under that name.
    answerDialog (file ("combo.syx"));
    menus.slot.chooseCombo (64, SlotMenu::saveItem);
    const auto savedCombo = FileReader::readWhole (file ("combo.syx"));
    ASSERT_EQ (savedCombo.getSize(), 1176u);
    EXPECT_EQ (bytesAt (savedCombo, 0, 4), (Bytes { 0xf0, 0x01, 0x26, 0x37 }));
    EXPECT_EQ (savedCombo, state().getComboBank().buildComboDump (false, 64));

    // Loading those files into other slots makes copies of the saved ones.
    answerDialog (file ("slot.t4p"));
    menus.slot.chooseProgram (0, 100, SlotMenu::loadItem);
    // Only 384 bytes are compared after a program load, while the combo load must match the whole
    // combo.
    EXPECT_EQ (bytesAt (state().getProgramBank (0)->getProgram (100), 0, 384), bytesAt (state().getProgramBank (2)->getProgram (5), 0, 384));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 39, 0, 0 } }));

    answerDialog (file ("combo.syx"));
    menus.slot.chooseCombo (1, SlotMenu::loadItem);
    EXPECT_EQ (state().getComboBank().getCombo (1), state().getComboBank().getCombo (64));
    EXPECT_EQ (takeEvents(), (std::vector<EventSeen> { { 41, 0, 0 } }));
    // Each load reports its bank change once, program first, then combo; the saves add nothing.
    EXPECT_EQ (calls, (Calls { "program bank changed", "combo bank changed" }));

    // A cancelled dialog changes nothing.
    const auto bank = state().getProgramBank (0)->getBlock();
    // No dialog answer is queued before this load.
    menus.slot.chooseProgram (0, 100, SlotMenu::loadItem);
    EXPECT_EQ (state().getProgramBank (0)->getBlock(), bank);
    EXPECT_TRUE (takeEvents().empty());
}

//==============================================================================
TEST_F (BankMenusTest, ProgramListShowsTheBanksAndTheLayersBankAndSelectsOnTheSynth)
{
    state().currentLayer = 1;
    // Layer 1 is current and selects bank 1, program 17.
    state().layerSelection[1].set (1, 17);

    const auto items = itemsOf (menus.list.buildProgram());
    // Four bank headers, a separator, then one item per program of the layer's bank.
    ASSERT_EQ (items.size(), 4u + 1u + 128u);
    const char* bankNames[] = { "Program Bank A", "Program Bank B", "Program Bank C", "Program Bank D" };
    for (int k = 0; k < 4; ++k)
    {
        // Header ids run from 100000 and program items are 1000 plus the slot; only the layer's
        // bank is ticked.
        EXPECT_EQ (items[(size_t) k].id, 100000 + k);
        EXPECT_EQ (items[(size_t) k].text, bankNames[k]);
        EXPECT_EQ (items[(size_t) k].ticked, k == 1) << k;
    }
    EXPECT_TRUE (items[4].separator);
    EXPECT_EQ (items[5].id, 1000);
    EXPECT_EQ (items[5].text, state().getProgramBank (1)->getProgramName (0));
    EXPECT_EQ (items.back().id, 1127);
    EXPECT_EQ (items.back().text, state().getProgramBank (1)->getProgramName (127));

    // "Program Bank C" keeps the layer's program number (layer 2: channel 2).
    rig.backend->clearRecords (rig.toSynth);
    // Picking the bank C header moves the layer there, sends on channel 2 a bank select
    // (controller 32) of 2 and a program change to 17, and loads that program into the edit
    // buffer.
    answerMenu (100002);
    menus.list.showProgram();
    EXPECT_EQ (state().layerSelection[1].bank(), 2);
    EXPECT_EQ (state().layerSelection[1].program(), 17);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xb1, 32, 2 }, { 0xc1, 17 } }));
    EXPECT_EQ (state().virBank.getEditProgram(), state().getProgramBank (2)->getProgram (17));

    rig.backend->clearRecords (rig.toSynth);
    // Item 1099 selects slot 99 in the bank the layer now has, so bank 2 is sent again.
    menus.list.chooseProgram (1099);
    EXPECT_EQ (state().layerSelection[1].bank(), 2);
    EXPECT_EQ (state().layerSelection[1].program(), 99);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xb1, 32, 2 }, { 0xc1, 99 } }));
}

TEST_F (BankMenusTest, ComboListSelectsAComboAndItsHeaderReselectsTheCurrentOne)
{
    state().mode = comboMode;
    state().currentComboSlot = 4;

    const auto items = itemsOf (menus.list.buildCombo());
    // One header, a separator, then one item per combo.
    ASSERT_EQ (items.size(), 1u + 1u + 128u);
    EXPECT_EQ (items[0].id, 100000);
    EXPECT_EQ (items[0].text, "Combo Bank");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_TRUE (items[1].separator);
    EXPECT_EQ (items[2].text, state().getComboBank().getComboName (0));
    EXPECT_EQ (items.back().id, 1127);

    rig.backend->clearRecords (rig.toSynth);
    // The header resends the current combo slot 4 on channel 1 with bank value 0.
    menus.list.chooseCombo (100000);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xb0, 32, 0 }, { 0xc0, 4 } }));

    rig.backend->clearRecords (rig.toSynth);
    // Item 1060 makes slot 60 current, sends it, and loads layer 1 of that combo, from combo
    // offset 256, into edit bytes 200 to 399.
    menus.list.chooseCombo (1060);
    EXPECT_EQ (state().currentComboSlot.load(), 60);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xb0, 32, 0 }, { 0xc0, 60 } }));
    const auto combo = state().getComboBank().getCombo (60);
    EXPECT_EQ (bytesAt (state().virBank.getEditRecord(), 200, 200), bytesAt (combo, 256, 200));
}

//==============================================================================
TEST_F (BankMenusTest, PresetsMenusRefillOrResetTheBankOnlyWhileTheGridListsABank)
{
    state().currentLayer = 0;
    // Layer 0 selects bank index 2, so the initialise item names Program Bank C.
    state().layerSelection[0].setBank (2);

    const auto items = itemsOf (menus.presets.buildProgram());
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].text, "Factory Presets ");
    // The first item is a submenu with one entry per factory bank.
    EXPECT_EQ (items[0].subMenuItems, 4);
    EXPECT_TRUE (items[1].separator);
    EXPECT_EQ (items[2].id, 99);
    EXPECT_EQ (items[2].text, "Initialize Program Bank C");

    const auto programMenu = menus.presets.buildProgram();
    juce::PopupMenu::MenuItemIterator top (programMenu);
    ASSERT_TRUE (top.next());
    juce::PopupMenu::MenuItemIterator factory (*top.getItem().subMenu);
    juce::juce_wchar letter = 'A';
    // Ids and letters advance together, so with four entries the last is id 103, "Bank D".
    for (int id = 100; factory.next(); ++id, ++letter)
    {
        EXPECT_EQ (factory.getItem().itemID, id);
        EXPECT_EQ (factory.getItem().text, "Bank " + juce::String::charToString (letter));
    }

    EXPECT_EQ (idsAndTexts (menus.presets.buildCombo()), (Items { { 88, "Load Factory Presets " }, { 99, "Initialize Combo Bank" } }));

    // Initialise bank C, then fill it with factory bank A.
    answerMenu (99);
    menus.presets.showProgram (nullptr);
    const auto defaultProgram = ProgramRecord::makeDefault().toBlock();
    for (int slot : { 0, 64, 127 })
        EXPECT_EQ (state().getProgramBank (2)->getProgram (slot), defaultProgram) << slot;

    answerMenu (100);
    menus.presets.showProgram (nullptr);
    // The expected bank is built fresh and filled from factory bank 0, the one id 100 picks.
    Bank_Program factoryA ("A");
    factoryA.loadFactoryBank (0);
    EXPECT_EQ (state().getProgramBank (2)->getBlock(), factoryA.getBlock());

    menus.presets.chooseCombo (99);
    EXPECT_EQ (state().getComboBank().getCombo (5), ComboRecord::makeDefault().toBlock());
    menus.presets.chooseCombo (88);
    Bank_Combo factoryCombos ("C");
    factoryCombos.loadFactoryBank();
    EXPECT_EQ (state().getComboBank().getBlock(), factoryCombos.getBlock());
    // Each of the four presets actions reports one bank change.
    EXPECT_EQ (calls, (Calls { "program bank changed", "program bank changed", "combo bank changed", "combo bank changed" }));

    // While the grid lists a category the menu does not open.
    gridShowsCategory = true;
    // The number of scripted menus is taken before and after, so an unchanged count shows neither
    // show call opened one.
    const auto shown = menuScript->menus.size();
    menus.presets.showProgram (nullptr);
    menus.presets.showCombo (nullptr);
    EXPECT_EQ (menuScript->menus.size(), shown);
}

//==============================================================================
TEST_F (BankMenusTest, BankFileMenusSaveBanksInTheFormTheirLoadReads)
{
    // Load items use ids 100 to 103 and save items 200 to 203, one per bank A to D.
    EXPECT_EQ (idsAndTexts (menus.bankFile.buildProgram()),
               (Items { { 100, "Load Program Bank To Bank A" }, { 101, "Load Program Bank To Bank B" },
                        { 102, "Load Program Bank To Bank C" }, { 103, "Load Program Bank To Bank D" }, { 0, "-" },
                        { 200, "Save Program Bank A" }, { 201, "Save Program Bank B" },
                        { 202, "Save Program Bank C" }, { 203, "Save Program Bank D" } }));
    EXPECT_EQ (idsAndTexts (menus.bankFile.buildCombo()),
               (Items { { 10, "Load Combo Bank" }, { 11, "Save Combo Bank" }, { 0, "-" }, { 400, "Close" } }));

    // Bank B saved: 128 dumps of 446 bytes addressed to bank B.
    answerDialog (file ("bankB"));
    menus.bankFile.chooseProgram (201);
    EXPECT_EQ (dialogs->requests.back().title, "Save Tetra Program Bank");
    EXPECT_EQ (dialogs->requests.back().initialFile.getFileName(), "Program Bank B");

    const auto saved = FileReader::readWhole (file ("bankB.t4b"));
    // 128 dumps of 446 bytes each make 57088 bytes.
    ASSERT_EQ (saved.getSize(), 128u * 446u);
    // The dumps share a header whose sixth byte is the slot: 0 in the first dump, 0x7f (127) in
    // the last, and each ends with 0xf7 at offset 445.
    EXPECT_EQ (bytesAt (saved, 0, 6), (Bytes { 0xf0, 0x01, 0x26, 0x02, 0x01, 0x00 }));
    EXPECT_EQ (bytesAt (saved, 127 * 446, 6), (Bytes { 0xf0, 0x01, 0x26, 0x02, 0x01, 0x7f }));
    EXPECT_EQ (bytesAt (saved, 127 * 446 + 445, 1), (Bytes { 0xf7 }));

    // Loaded into bank D it becomes bank B's copy, slot for slot.
    answerDialog (file ("bankB.t4b"));
    // The dumps are addressed to bank B, yet loading them with item 103 writes bank D.
    menus.bankFile.chooseProgram (103);
    EXPECT_EQ (dialogs->requests.back().title, "Load Tetra Program Bank");
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ (bytesAt (state().getProgramBank (3)->getProgram (slot), 0, 384),
                   bytesAt (state().getProgramBank (1)->getProgram (slot), 0, 384)) << slot;

    // The combo bank: 128 dumps of 1177 bytes, and back.
    answerDialog (file ("combos"));
    menus.bankFile.chooseCombo (11);
    const auto savedCombos = FileReader::readWhole (file ("combos.t4cb"));
    // Each dump in a combo bank file is 1177 bytes, one more than the 1176-byte single combo save,
    // and the header bytes differ from that save's.
    ASSERT_EQ (savedCombos.getSize(), 128u * 1177u);
    EXPECT_EQ (bytesAt (savedCombos, 1177, 5), (Bytes { 0xf0, 0x01, 0x26, 0x22, 0x01 }));

    const auto combos = state().getComboBank().getBlock();
    // The combo bank is reset before loading, so the final match shows the file restored it.
    state().getComboBank().initialiseAllSlots();
    answerDialog (file ("combos.t4cb"));
    menus.bankFile.chooseCombo (10);
    EXPECT_EQ (state().getComboBank().getBlock(), combos);

    EXPECT_EQ (calls, (Calls { "program bank changed", "combo bank changed" }));
}

TEST_F (BankMenusTest, BankFileLoadsOfNoDataChangeNothingAndCloseAsksTheWindow)
{
    const auto bankA = state().getProgramBank (0)->getBlock();
    const auto combos = state().getComboBank().getBlock();

    // Cancelled, and a file without one whole dump.
    menus.bankFile.chooseProgram (100);
    // 445 zero bytes, one short of a whole 446-byte program dump, then offered both as a program
    // bank and as a combo bank.
    ASSERT_TRUE (AtomicFile::write (file ("short.t4b"), juce::MemoryBlock (445, true)));
    answerDialog (file ("short.t4b"));
    menus.bankFile.chooseProgram (100);
    answerDialog (file ("short.t4b"));
    menus.bankFile.chooseCombo (10);

    EXPECT_EQ (state().getProgramBank (0)->getBlock(), bankA);
    EXPECT_EQ (state().getComboBank().getBlock(), combos);
    EXPECT_TRUE (calls.empty());

    // Three dumps replace slots 0..2 only.
    juce::MemoryBlock three;
    // Dumps built for bank B, slots 10 to 12, are joined; loading them into bank A fills slots 0
    // to 2 in file order.
    for (int slot : { 10, 11, 12 })
        three.append (state().getProgramBank (1)->buildSlotDump (1, slot).getData(), 446);
    ASSERT_TRUE (AtomicFile::write (file ("three.t4b"), three));
    answerDialog (file ("three.t4b"));
    menus.bankFile.chooseProgram (100);
    EXPECT_EQ (bytesAt (state().getProgramBank (0)->getProgram (2), 0, 384), bytesAt (state().getProgramBank (1)->getProgram (12), 0, 384));
    // Slot 3 keeps bank A's earlier bytes: 400 bytes at offset 1200 of the snapshot.
    EXPECT_EQ (state().getProgramBank (0)->getProgram (3), slice (bankA, 3 * 400, 400));

    // Item 400 of the combo bank file menu asks the window to close the bank page.
    answerMenu (400);
    menus.bankFile.showCombo (nullptr);
    EXPECT_EQ (calls, (Calls { "program bank changed", "close bank page" }));
}

//==============================================================================
// Every load entry of the window, given a file that is there but cannot be
// read, says so and changes nothing; a save that cannot write its file says
// so too. A file that is gone or holds no dump still says nothing.
TEST_F (BankMenusTest, FilesThatCannotBeReadOrWrittenAreToldAndChangeNothing)
{
    const auto unreadable = makeUnreadableFile (file ("locked.syx"));
    const auto edit = state().virBank.getEditRecord();
    const auto programs = state().getProgramBank (0)->getBlock();
    const auto combos = state().getComboBank().getBlock();

    struct Case { const char* what; std::function<void()> choose; };
    // Each entry performs a load item directly, so the queued dialog answer goes straight to that
    // loader.
    const Case loads[] = {
        { "single program", [&] { menus.file.chooseProgram (FileMenu::loadItem); } },
        { "single combo",   [&] { menus.file.chooseCombo (FileMenu::loadItem); } },
        { "program slot",   [&] { menus.slot.chooseProgram (0, 5, SlotMenu::loadItem); } },
        { "combo slot",     [&] { menus.slot.chooseCombo (5, SlotMenu::loadItem); } },
        { "program bank",   [&] { menus.bankFile.chooseProgram (BankFileMenu::firstLoadProgramBankItem); } },
        { "combo bank",     [&] { menus.bankFile.chooseCombo (BankFileMenu::loadComboBankItem); } },
    };

    // 500 zero bytes that hold no dump.
    ASSERT_TRUE (AtomicFile::write (file ("junk.syx"), juce::MemoryBlock (500, true)));

    for (const auto& c : loads)
    {
        SCOPED_TRACE (c.what);
        // calls is cleared for each case so only that loader's messages are counted.
        calls.clear();
        answerDialog (unreadable);
        c.choose();
        EXPECT_EQ (calls, (Calls { "message Could not read the file." }));

        answerDialog (file ("gone.syx"));
        c.choose();
        answerDialog (file ("junk.syx"));
        c.choose();
        // Still one entry: the missing file and the junk file add no message.
        EXPECT_EQ (calls.size(), 1u);
    }

    EXPECT_EQ (state().virBank.getEditRecord(), edit);
    EXPECT_EQ (state().getProgramBank (0)->getBlock(), programs);
    EXPECT_EQ (state().getComboBank().getBlock(), combos);
    EXPECT_TRUE (takeEvents().empty());

    // A save into a "folder" that is a file cannot be written.
    ASSERT_TRUE (AtomicFile::write (file ("plain"), juce::MemoryBlock (1, true)));
    calls.clear();
    // The parent "plain" is a one-byte file, so a path beneath it cannot be written.
    answerDialog (file ("plain").getChildFile ("sound.t4p"));
    menus.file.chooseProgram (FileMenu::saveItem);
    EXPECT_EQ (calls, (Calls { "message Could not save the file." }));
}
