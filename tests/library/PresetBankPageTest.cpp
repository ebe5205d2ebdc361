/*
 * Drives the preset bank page of a processor through scripted menu and file dialog answers and
 * checks what it does to the bank. The tests cover button layout and menu contents, preset and
 * bank chunk files written and read back, refusal of files that are not whole chunks, program bank
 * loads that replace only the first 400 bytes of each host program, renaming, SET CURRENT, failed
 * saves, and host state loads racing page writes. Each test builds a fresh rig, and a menu or
 * dialog answer must be queued before the button press that uses it. File sizes follow from a
 * 30-byte preset header or a 26-byte bank header and 1000-byte programs.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "LibraryWindowTestSupport.h"
#include "Plugin_Bank.h"
#include "files/FileMan.h"
#include "plugin/StateChunks.h"
#include "sound/Bank_Program.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace
{
    // The page on a processor, with scripted menus and file dialogs and a
    // scratch folder for the files it writes.
    struct PresetBankPageRig
    {
        // The expected button rectangles, x 880 to 980, assume this 1000-pixel width, so a
        // different size would shift every one of them.
        PresetBankPageRig()
        {
            page.setSize (1000, 528);
            folder.createDirectory();
        }

        // Removes every file the test wrote, so one rig never sees another's files.
        ~PresetBankPageRig()     { folder.deleteRecursively(); }

        // Queues one menu answer and, only when a file is given, one dialog answer; with no file
        // the dialog script is left as it is, which is how the cancelled-dialog check further down
        // loads without a file.
        void load (int menuId, const juce::File& file = {})
        {
            menus->answers = { menuId };
            if (file != juce::File())
                dialogs->answers = { file };
            page.getButton (Plugin_Bank::loadIndex).press();
        }

        // Saves always queue a file, because every save path tested here asks for one.
        void save (int menuId, const juce::File& file)
        {
            menus->answers = { menuId };
            dialogs->answers = { file };
            page.getButton (Plugin_Bank::saveIndex).press();
        }

        // Rows are taken as 34 pixels tall: y = 34 * row + 10 lands 10 pixels into the row (row 6
        // at y 214), and x 60 lies inside the list, left of its stripRight of 302.
        void clickRow (int row, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            page.list.mouseDown (mouseEventAt (page.list, 60, 34 * row + 10, mods));
        }

        // Declared before the scripts and the page: members are built in declaration order, so the
        // processor exists when the page binds to it.
        LibraryRig rig;
        ScopedMenuScript menus;
        ScopedFileDialogScript dialogs;
        Plugin_Bank page { *rig.processor };
        // A fresh folder per rig; the constructor creates it and the destructor deletes it.
        juce::File folder = uniqueScratchFolder ("quorvane-presets");
    };

    // Reads a whole file into a block for byte comparisons.
    juce::MemoryBlock readFile (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    // Fills the edit buffer with a pattern that differs per seed; & 0x7f keeps every byte in
    // 0..127, e.g. seed 3 at i 20 gives 143 & 127 = 15.
    void markEditBuffer (VirBank& bank, int seed)
    {
        for (int i = 0; i < VirBank::editRecordSize; ++i)
            bank.setEditByte (i, (i * 7 + seed) & 0x7f);
    }
}

TEST (PresetBankPage, ButtonsListAndMenusAsBuilt)
{
    PresetBankPageRig p;
    auto& page = p.page;

    // Captions are listed in button index order, so this also pins the index constants used below.
    const char* captions[] = { "LOAD", "SAVE", "APPLY", "RENAME", "SET CURRENT", "DONE" };
    for (int i = 0; i < Plugin_Bank::numButtons; ++i)
        EXPECT_EQ (page.getButton (i).caption, captions[i]);

    // No selection yet: RENAME hidden, APPLY never shown.
    const bool shown[] = { true, true, false, false, true, true };
    for (int i = 0; i < Plugin_Bank::numButtons; ++i)
        EXPECT_EQ (page.getButton (i).isVisible(), shown[i]) << i;

    EXPECT_EQ (page.list.getBounds(), juce::Rectangle<int> (20, 10, 334, 510));
    EXPECT_EQ (page.list.stripRight, 302);
    EXPECT_EQ (page.getButton (Plugin_Bank::loadIndex).getBounds(), juce::Rectangle<int> (880, 10, 100, 34));
    EXPECT_EQ (page.getButton (Plugin_Bank::doneIndex).getBounds(), juce::Rectangle<int> (880, 488, 100, 34));
    EXPECT_EQ (page.getButton (Plugin_Bank::setCurrentIndex).getBounds(), juce::Rectangle<int> (880, 358, 100, 34));
    EXPECT_EQ (page.getButton (Plugin_Bank::renameIndex).getBounds(), juce::Rectangle<int> (880, 398, 100, 34));
    // APPLY is placed off the left edge of the page, so its right edge is negative.
    EXPECT_LT (page.getButton (Plugin_Bank::applyIndex).getRight(), 0);

    const auto load = page.buildLoadMenu();
    // Ids of -1 separate groups; 100 to 103 pick program banks, and the program bank test's load
    // of 101 reads bank 1.
    EXPECT_EQ (load.ids, (juce::Array<int> { 11, 10, -1, 14, -1, 100, 101, 102, 103 }));
    EXPECT_EQ (load.texts[0], "Load Single Preset File");
    EXPECT_EQ (load.texts[1], "Load Preset Bank File");
    EXPECT_EQ (load.texts[3], "Load Program Bank from File");
    EXPECT_EQ (load.texts[6], "Load From Program Bank B");

    // The save menu names the current host program, 0 here, so naming it changes the first entry's
    // text.
    p.rig.bank().setHostProgramName (0, "Warm Pad");
    const auto save = page.buildSaveMenu();
    EXPECT_EQ (save.ids, (juce::Array<int> { 21, 20 }));
    EXPECT_EQ (save.texts, (juce::StringArray { "Save Warm Pad Preset as", "Save Preset Bank as" }));

    // Ids without a bank behind them do nothing.
    const auto before = p.rig.processor->getMidiState().virBank.getHostProgram (0);
    // 104 and 107 lie past the last bank id 103, so the host program must stay as it was.
    page.loadMenuChosen (104);
    page.loadMenuChosen (107);
    EXPECT_EQ (p.rig.bank().getHostProgram (0), before);
}

TEST (PresetBankPage, PresetSaveWritesTheProgramChunkAndLoadingItRestoresIt)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    // The slash makes the name unfit for a file name, so the dialog's suggested file shows what
    // legalFileName makes of it.
    bank.setHostProgramName (9, "Saved/Sound");
    p.rig.processor->setCurrentProgram (9);
    markEditBuffer (bank, 3);
    const auto edited = bank.getEditRecord();

    const auto file = p.folder.getChildFile ("one.fxp");
    p.save (Plugin_Bank::savePresetId, file);
    ASSERT_EQ (p.dialogs->requests.size(), 1u);
    EXPECT_TRUE (p.dialogs->requests[0].save);
    // The host program's name, made a legal file name.
    EXPECT_EQ (p.dialogs->requests[0].initialFile.getFileNameWithoutExtension(), FileMan::legalFileName ("Saved/Sound"));
    EXPECT_FALSE (FileMan::legalFileName ("Saved/Sound").containsChar ('/'));

    const auto written = readFile (file);
    // 30 header bytes plus the 1000-byte edit record.
    ASSERT_EQ (written.getSize(), 1030u);
    EXPECT_EQ (std::memcmp (written.getData(), "Darav4OvadorUvavivov" "Version100", 30), 0);
    EXPECT_EQ (bytesFrom (written, 30), bytesFrom (edited));
    // Saving a preset also stores the edit buffer into the current host program, 9.
    EXPECT_EQ (bank.getHostProgram (9), edited);

    // Over an existing file: the new chunk replaces it whole.
    p.dialogs->overwriteAnswers = { true };
    // A new seed, so the second file's bytes differ from the first.
    markEditBuffer (bank, 5);
    p.save (Plugin_Bank::savePresetId, file);
    EXPECT_EQ (bytesFrom (readFile (file), 30), bytesFrom (bank.getEditRecord()));

    // Loaded back into another current program: host program and sound.
    p.rig.processor->setCurrentProgram (2);
    // Program 2 is current, so the loaded chunk goes into host program 2 and into the edit buffer.
    p.load (Plugin_Bank::loadPresetId, file);
    EXPECT_EQ (bank.getHostProgram (2), bank.getHostProgram (9));
    EXPECT_EQ (bank.getEditRecord(), bank.getHostProgram (9));
}

TEST (PresetBankPage, FilesThatAreNotWholeChunksChangeNothingAndSaySo)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    p.rig.processor->setCurrentProgram (4);
    const auto hostBefore = bank.getHostBank();
    const auto editBefore = bank.getEditRecord();

    // The 30 header bytes but only 400 of the 1000 program bytes: 430 in all.
    juce::MemoryBlock shortChunk;
    shortChunk.append ("Darav4OvadorUvavivov" "Version100", 30);
    shortChunk.append (editBefore.getData(), 400);

    struct Case { const char* name; juce::MemoryBlock content; int menuId; const char* status; };
    // Each case pairs a file with the menu that loads it and the status it must set; the bank
    // header loaded as a preset and the preset chunk loaded as a bank check that one kind is not
    // taken for the other.
    const Case cases[] = {
        { "short.fxp", shortChunk, Plugin_Bank::loadPresetId, "Not a preset file." },
        { "header.fxp", juce::MemoryBlock ("Darav4Ovador", 12), Plugin_Bank::loadPresetId, "Not a preset file." },
        { "text.fxp", juce::MemoryBlock ("hello there, not a chunk", 24), Plugin_Bank::loadPresetId, "Not a preset file." },
        { "bank.fxp", juce::MemoryBlock ("Dedud4UvivodOvudVersion100", 26), Plugin_Bank::loadPresetBankId, "Not a preset bank file." },
        { "prog.fxb", shortChunk, Plugin_Bank::loadPresetBankId, "Not a preset bank file." },
    };

    std::vector<Case> all (std::begin (cases), std::end (cases));

    // Bank files cut at every program boundary and inside programs, down to
    // one byte short of the whole chunk, are refused as a header-only one is.
    // They carry other programs, so one applied even in part would show.
    juce::MemoryBlock wholeBank;
    // The current state as a whole bank chunk: 26 header bytes plus 128 programs of 1000.
    p.rig.processor->getStateInformation (wholeBank);
    ASSERT_EQ (wholeBank.getSize(), 128026u);
    auto* bankBytes = static_cast<juce::uint8*> (wholeBank.getData());
    // Flips every byte after the header with 0x55 so the file's programs differ from the bank's
    // own; a file applied even in part would then change getHostBank.
    for (size_t i = 26; i < wholeBank.getSize(); ++i)
        bankBytes[i] = (juce::uint8) (bankBytes[i] ^ 0x55);

    // Cut sizes are 26 + 1000 k plus 0, 500 or 999; the largest, k 127 with 999, is 128025 bytes,
    // one short of whole.
    for (int k = 0; k < 128; ++k)
        for (const int within : { 0, 500, 999 })
            all.push_back ({ "cut.fxb", juce::MemoryBlock (wholeBank.getData(), (size_t) (26 + 1000 * k + within)),
                             Plugin_Bank::loadPresetBankId, "Not a preset bank file." });

    for (const auto& c : all)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String ((int) c.content.getSize()));
        const auto file = p.folder.getChildFile (c.name);
        file.replaceWithData (c.content.getData(), c.content.getSize());
        // Clears the status so each case's text comes from its own load.
        p.page.statusLabel.setText ({}, juce::dontSendNotification);
        p.load (c.menuId, file);
        EXPECT_EQ (p.page.statusLabel.getText(), c.status) << c.name;
        EXPECT_EQ (bank.getHostBank(), hostBefore) << c.name;
        EXPECT_EQ (bank.getEditRecord(), editBefore) << c.name;
    }

    // A file that could not be read says so, for every kind.
    for (const auto& [menuId, name] : { std::pair<int, const char*> { Plugin_Bank::loadPresetId, "locked.fxp" },
                                        { Plugin_Bank::loadPresetBankId, "locked.fxb" },
                                        { Plugin_Bank::loadProgramBankFileId, "locked.syx" } })
    {
        SCOPED_TRACE (menuId);
        const auto locked = LibraryTest::makeUnreadable (p.folder.getChildFile (name));
        p.page.statusLabel.setText ({}, juce::dontSendNotification);
        p.load (menuId, locked);
        EXPECT_EQ (p.page.statusLabel.getText(), "Could not read the file.");
        EXPECT_EQ (bank.getHostBank(), hostBefore);
        EXPECT_EQ (bank.getEditRecord(), editBefore);
    }

    // The whole chunk is taken.
    const auto file = p.folder.getChildFile ("whole.fxb");
    // The same flipped bytes, uncut, are taken: the host bank becomes everything after the 26-byte
    // header.
    file.replaceWithData (wholeBank.getData(), wholeBank.getSize());
    p.load (Plugin_Bank::loadPresetBankId, file);
    EXPECT_EQ (bytesFrom (bank.getHostBank()), bytesFrom (wholeBank, 26));

    // A cancelled dialog or a folder says nothing.
    p.page.statusLabel.setText ({}, juce::dontSendNotification);
    // No queued file stands for a cancelled dialog; a folder chosen in place of a file must be
    // ignored as well.
    p.load (Plugin_Bank::loadPresetId);
    p.load (Plugin_Bank::loadPresetId, p.folder);
    EXPECT_TRUE (p.page.statusLabel.getText().isEmpty());
}

TEST (PresetBankPage, PresetBankSaveAndLoadCarryAllHostPrograms)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    // Distinct names make every host program differ, so the file must carry all 128.
    for (int n = 0; n < 128; ++n)
        bank.setHostProgramName (n, "Prog " + juce::String (n));
    const auto saved = bank.getHostBank();

    const auto file = p.folder.getChildFile ("all.fxb");
    p.save (Plugin_Bank::savePresetBankId, file);
    // A bank save suggests a fixed file name, not the name of a program.
    EXPECT_EQ (p.dialogs->requests.back().initialFile.getFileNameWithoutExtension(), "Tetra Preset Bank");
    const auto written = readFile (file);
    // 26 + 128 * 1000.
    ASSERT_EQ (written.getSize(), 128026u);
    EXPECT_EQ (std::memcmp (written.getData(), "Dedud4UvivodOvudVersion100", 26), 0);
    EXPECT_EQ (bytesFrom (written, 26), bytesFrom (saved));

    // Renaming all to one name first shows that the load restores every program.
    for (int n = 0; n < 128; ++n)
        bank.setHostProgramName (n, "Changed");
    p.load (Plugin_Bank::loadPresetBankId, file);
    EXPECT_EQ (bank.getHostBank(), saved);
}

TEST (PresetBankPage, ProgramBanksReplaceOnlyTheProgramPartOfEachHostProgram)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    auto& state = p.rig.state();
    // Gives each host program distinct first 1000 bytes, (n + i) & 0x7f, so a copied head and a
    // kept tail can be told apart.
    for (int n = 0; n < 128; ++n)
    {
        auto host = bank.getHostProgram (n);
        auto* bytes = static_cast<juce::uint8*> (host.getData());
        for (int i = 0; i < 1000; ++i)
            bytes[i] = (juce::uint8) ((n + i) & 0x7f);
        bank.putHostProgram (n, host);
    }
    const auto before = bank.getHostBank();

    // Menu id 101 loads program bank 1 into the host programs.
    p.load (101);
    const auto& programBank = *state.getProgramBank (1);
    for (int n = 0; n < 128; ++n)
    {
        const auto host = bank.getHostProgram (n);
        EXPECT_EQ (bytesFrom (host, 0, 400), bytesFrom (programBank.getProgram (n))) << n;
        // Bytes 400 on of host program n sit at n * 1000 + 400 in the old bank and must be
        // unchanged.
        EXPECT_EQ (bytesFrom (host, 400), bytesFrom (before, (size_t) n * 1000 + 400, 600)) << n;
    }

    // A program bank file: only the dumps it holds are copied.
    const auto file = p.folder.getChildFile ("three.syx");
    juce::MemoryBlock dumps;
    const auto& bankA = *state.getProgramBank (0);
    // Three 446-byte slot dumps of bank A; the file holds nothing for programs 3 and up.
    for (int slot = 0; slot < 3; ++slot)
        dumps.append (bankA.buildSlotDump (0, slot).getData(), 446);
    file.replaceWithData (dumps.getData(), dumps.getSize());

    const auto beforeFile = bank.getHostBank();
    p.load (Plugin_Bank::loadProgramBankFileId, file);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (bytesFrom (bank.getHostProgram (n), 0, 400), bytesFrom (bankA.getProgram (n))) << n;
    // Program 0's tail, bytes 400 to 999, is kept.
    EXPECT_EQ (bytesFrom (bank.getHostProgram (0), 400), bytesFrom (beforeFile, 400, 600));
    // From byte 3000 on, programs 3 to 127 entire, the bank is as before.
    EXPECT_EQ (bytesFrom (bank.getHostBank(), 3000),
               bytesFrom (beforeFile, 3000));
}

TEST (PresetBankPage, RowClicksMakeTheProgramCurrentAndRenameKeepsWhatItMust)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    auto host = bank.getHostProgram (6);
    // Byte 500 lies in the tail past the 400-byte program part, so whole-record comparisons also
    // check the tail.
    static_cast<juce::uint8*> (host.getData())[500] = 77;
    bank.putHostProgram (6, host);
    bank.setHostProgramName (6, "Old Name");
    // An empty name keeps the name; this sets category 3, which the rename panel must show.
    bank.renameHostProgram (6, {}, 3, false);
    p.rig.processor->setCurrentProgram (0);

    // A left click makes row 6 current and loads it into the edit buffer; with a row selected,
    // RENAME appears.
    p.clickRow (6);
    EXPECT_EQ (p.rig.processor->getCurrentProgram(), 6);
    EXPECT_EQ (bank.getEditRecord(), bank.getHostProgram (6));
    EXPECT_TRUE (p.page.getButton (Plugin_Bank::renameIndex).isVisible());

    // A right click makes its row current too.
    p.clickRow (8, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (p.rig.processor->getCurrentProgram(), 8);
    p.clickRow (6);

    // RENAME asks with the name and category; an empty text keeps the name
    // and still writes the chosen category.
    p.page.getButton (Plugin_Bank::renameIndex).press();
    auto& panel = *p.page.questionPanel;
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), p.page.getLocalBounds());
    EXPECT_EQ (panel.promptLabel.getText(), "Rename Old Name:");
    // Names are padded to 16 characters with spaces.
    EXPECT_EQ (panel.editor.getText(), "Old Name        ");
    EXPECT_EQ (panel.categoryIndex, 3);
    EXPECT_EQ (panel.requestCode, 1203);
    // subCode holds the row being renamed.
    EXPECT_EQ (panel.subCode, 6);

    panel.editor.setText ({});
    panel.categoryIndex = 5;
    panel.okButton.press();
    EXPECT_FALSE (panel.isVisible());
    // A hidden panel is also parked at (-100, -100, 50, 50), off the page.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));
    EXPECT_EQ (bank.getHostProgramName (6), "Old Name        ");
    EXPECT_EQ (bank.getHostCategory (6), 5);

    // Renaming the current program renames the sound being edited too, so a
    // later preset save keeps the new name.
    p.page.getButton (Plugin_Bank::renameIndex).press();
    panel.editor.setText ("New Name");
    panel.okButton.press();
    EXPECT_EQ (bank.getHostProgramName (6), "New Name        ");
    EXPECT_EQ (bank.getVoiceName (0), "New Name        ");
    EXPECT_EQ (bank.getEditByte (117), 5);
    const auto file = p.folder.getChildFile ("renamed.fxp");
    // A preset save stores the edit buffer into host program 6, so the edit buffer must already
    // carry the new name for it to survive.
    p.save (Plugin_Bank::savePresetId, file);
    EXPECT_EQ (bank.getHostProgramName (6), "New Name        ");

    // A category byte of 128 or more opens without the field and stays.
    bank.renameHostProgram (6, {}, 200, false);
    p.page.getButton (Plugin_Bank::renameIndex).press();
    EXPECT_FALSE (panel.categoryShown);
    panel.editor.setText ("Third");
    panel.okButton.press();
    EXPECT_EQ (bank.getHostCategory (6), 200);
    EXPECT_EQ (bank.getHostProgramName (6), "Third           ");

    // CANCEL changes nothing.
    p.page.getButton (Plugin_Bank::renameIndex).press();
    panel.editor.setText ("Never");
    panel.cancelButton.press();
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (bank.getHostProgramName (6), "Third           ");
}

TEST (PresetBankPage, SetCurrentStoresTheSoundUnderTheTypedNameAndRecallsTheSlot)
{
    PresetBankPageRig p;
    auto& bank = p.rig.bank();
    markEditBuffer (bank, 11);
    const auto edited = bank.getEditRecord();
    // Byte 700 marks host program 5's tail, which SET CURRENT must keep.
    auto host5 = bank.getHostProgram (5);
    static_cast<juce::uint8*> (host5.getData())[700] = 99;
    bank.putHostProgram (5, host5);
    // Puts edited back into the edit buffer, so SET CURRENT stores exactly it.
    bank.setEditRecord (edited);
    const auto host5Tail = bytesFrom (bank.getHostProgram (5), 400);

    // The save menu first makes a negative current program 0.
    p.rig.state().currentHostProgram = -1;
    p.menus->answers = { 0 };
    p.page.getButton (Plugin_Bank::saveIndex).press();
    EXPECT_EQ (p.rig.processor->getCurrentProgram(), 0);

    p.page.getButton (Plugin_Bank::setCurrentIndex).press();
    auto& panel = *p.page.setCurrentPanel;
    EXPECT_TRUE (panel.isVisible());
    // The panel opens on the current program, 0.
    EXPECT_EQ (panel.slot, 0);

    // Clicking the slot area opens a menu; the answer 1005 selects slot 5.
    p.menus->answers = { 1005 };
    panel.mouseDown (mouseEventAt (panel, panel.slotArea.getCentreX(), panel.slotArea.getCentreY()));
    EXPECT_EQ (panel.slot, 5);
    panel.editor.setText ("Foo");
    panel.okButton.press();

    EXPECT_FALSE (panel.isVisible());
    const auto stored = bank.getHostProgram (5);
    EXPECT_EQ (bank.getHostProgramName (5), "Foo             ");
    // Bytes 0..183 and 200..399 are the edited sound; 184..199 hold the typed name, padded to 16.
    EXPECT_EQ (bytesFrom (stored, 0, 184), bytesFrom (edited, 0, 184));
    EXPECT_EQ (bytesFrom (stored, 200, 200), bytesFrom (edited, 200, 200));
    // Bytes 400 on keep host program 5's tail, with the 99 at byte 700.
    EXPECT_EQ (bytesFrom (stored, 400), host5Tail);
    // After storing, slot 5 is recalled: current program, edit buffer and list row all follow it.
    EXPECT_EQ (p.rig.processor->getCurrentProgram(), 5);
    EXPECT_EQ (bank.getEditRecord(), stored);
    EXPECT_EQ (p.page.list.selectedRow, 5);

    // CANCEL only hides.
    p.page.getButton (Plugin_Bank::setCurrentIndex).press();
    panel.cancelButton.press();
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (bank.getHostProgram (5), stored);
}

TEST (PresetBankPage, ASaveThatCannotWriteItsFileSaysSo)
{
    PresetBankPageRig p;
    const auto blocker = p.folder.getChildFile ("blocker");
    // A plain file named blocker; a path beneath it cannot be created, so a save there fails.
    blocker.replaceWithText ("in the way");

    for (const int menuId : { (int) Plugin_Bank::savePresetId, (int) Plugin_Bank::savePresetBankId })
    {
        SCOPED_TRACE (menuId);
        p.page.statusLabel.setText ({}, juce::dontSendNotification);
        p.save (menuId, blocker.getChildFile ("file.fxb"));
        EXPECT_EQ (p.page.statusLabel.getText(), "Could not save the file.");

        p.page.statusLabel.setText ({}, juce::dontSendNotification);
        // A good save after a failed one sets no status text.
        p.save (menuId, p.folder.getChildFile ("fine.fxb"));
        EXPECT_TRUE (p.page.statusLabel.getText().isEmpty());
    }
}

// The host loads its state (bank chunks of sound X, then of sound Y, over and
// over) while the page writes into the host programs: a program bank load
// (bytes 0..399 of every program) or SET CURRENT (bytes 0..399 of one). Every
// host load lands wholly before or wholly after each page write: read back at
// once, the bytes the page does not write are the host's own, and each
// program's first 400 bytes are the host's or the page's, never undone.
TEST (PresetBankPage, HostStateLoadsBesidePageWritesAreNeverUndone)
{
    PresetBankPageRig p;
    auto& processor = *p.rig.processor;
    auto& bank = p.rig.bank();

    // Builds a bank chunk, magic and version and then every host program byte set to letter, so
    // any byte read back shows which load or write it came from.
    auto chunkOf = [] (char letter)
    {
        juce::MemoryBlock b;
        b.append (StateChunks::bankMagic, (size_t) StateChunks::bankMagicLength);
        b.append (StateChunks::version, (size_t) StateChunks::versionLength);
        b.setSize (b.getSize() + (size_t) VirBank::hostBankSize, false);
        std::fill_n (static_cast<char*> (b.getData()) + ZentorAudioProcessor::bankChunkHeaderSize, VirBank::hostBankSize, letter);
        return b;
    };
    const juce::MemoryBlock chunks[] = { chunkOf ('X'), chunkOf ('Y') };

    // A program bank whose every slot is all 'P'.
    ProgramRecord programP;
    std::fill (programP.bytes.begin(), programP.bytes.end(), (juce::uint8) 'P');
    Bank_Program programs ("Program Bank P");
    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        programs.setRecord (slot, programP);

    // SET CURRENT stores the sound being edited, 'E', under a name into slot 5
    // (and then recalls the slot, so the sound is set again each time).
    const juce::MemoryBlock soundE (std::vector<char> (VirBank::editRecordSize, 'E').data(), (size_t) VirBank::editRecordSize);
    bank.setEditRecord (soundE);
    p.page.getButton (Plugin_Bank::setCurrentIndex).press();
    auto& panel = *p.page.setCurrentPanel;
    // Sixteen 'E's make the stored name bytes 184..199 'E' as well, so the whole 400-byte head a
    // store writes is uniform.
    panel.editor.setText ("EEEEEEEEEEEEEEEE");

    struct Action { const char* name; std::function<void()> run; char written; int onlySlot; };
    const Action actions[] = {
        { "program bank load", [&] { p.page.copyProgramBankIntoHostPrograms (programs, Bank_Program::numSlots); }, 'P', -1 },
        { "set current", [&] { bank.setEditRecord (soundE); p.page.setCurrentAccepted (5); }, 'E', 5 },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.name);
        // Starts from X, so the host's first load, Y, changes every byte.
        processor.setStateInformation (chunks[0].getData(), (int) chunks[0].getSize());

        std::atomic<bool> stop { false };
        std::atomic<int> undone { 0 }, loads { 0 };
        std::thread host ([&]
        {
            // Even i loads chunks[1], 'Y', and odd i loads chunks[0], 'X', so letter always names
            // what the host has just loaded.
            for (int i = 0; ! stop; ++i)
            {
                const auto& chunk = chunks[(i + 1) % 2];
                const char letter = i % 2 == 0 ? 'Y' : 'X';
                processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
                juce::MemoryBlock back;
                processor.getStateInformation (back);
                const auto* bytes = static_cast<const char*> (back.getData()) + ZentorAudioProcessor::bankChunkHeaderSize;

                // Heads: all the host's, or all the page's where it writes.
                const char firstHead = bytes[action.onlySlot < 0 ? 0 : action.onlySlot * VirBank::editRecordSize];
                for (int n = 0; n < VirBank::numHostPrograms; ++n)
                {
                    const auto* program = bytes + n * VirBank::editRecordSize;
                    const bool pageWrites = action.onlySlot < 0 || n == action.onlySlot;
                    const char head = pageWrites ? firstHead : letter;
                    // A head counts only when it is uniform and is either the host's letter or the
                    // page's byte; a mixed head means a load split a page write.
                    const bool headOk = (head == letter || head == action.written)
                                        && std::all_of (program, program + VirBank::programRecordSize,
                                                        [&] (char c) { return c == head; });
                    // The page never writes past the 400-byte program part, so those bytes must be
                    // the host's letter.
                    const bool tailOk = std::all_of (program + VirBank::programRecordSize, program + VirBank::editRecordSize,
                                                     [&] (char c) { return c == letter; });
                    if (! headOk || ! tailOk)
                    {
                        ++undone;
                        break;
                    }
                }
                ++loads;
            }
        });

        // At least 3000 page writes and at least 200 host loads, so the two overlap many times.
        for (int i = 0; i < 3000 || loads < 200; ++i)
            action.run();

        // Stops and joins the host thread before undone is read.
        stop = true;
        host.join();
        EXPECT_EQ (undone.load(), 0);
    }
}
