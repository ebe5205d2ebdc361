/*
 * Tests the library page (LibClass) through LibraryPageRig, which builds the page on a test
 * processor whose load menus and file dialogs answer from queued scripts. A load goes from the
 * menu, through an optional file dialog, into staging, and then either straight into an empty
 * library or through the "Append Programs?" and "Save the Current Library?" questions, which the
 * tests answer by pressing the panel's buttons. The default library file is read when a page is
 * made and written when it is destroyed, so tests reset and re-make the page to cross that
 * boundary. Checks compare record counts, prompts, status text, button visibility and file sizes
 * of 26 marker bytes plus 400 per record.
 */
#include <gtest/gtest.h>

#include "LibClass.h"
#include "LibraryRecords.h"
#include "LibraryTestSupport.h"
#include "LibraryWindowTestSupport.h"
#include "files/FileReader.h"
#include "sound/Bank_Program.h"
#include "sound/ParameterText.h"
#include "sound/ProgramRecord.h"
#include "sound/SynthDump.h"
#include "support/ScratchFolder.h"

namespace
{
    // Keeps every id the done button reports as clicked, so the double-click test can check that
    // exactly one click, with id 1201, arrived; entering and leaving are ignored.
    struct DoneOwner : LibButListener
    {
        void libButClicked (LibBut*, int id) override   { heard.push_back (id); }
        void libButEntered (LibBut*, int) override {}
        void libButExited (LibBut*, int) override {}
        std::vector<int> heard;
    };

    // The page on a processor with scripted menus and file dialogs; the
    // default library file lives in the rig's scratch data folder.
    struct LibraryPageRig
    {
        // The members, page last, are all built before this body runs, so make() finds the rig,
        // the scripts and the folder ready.
        LibraryPageRig()
        {
            folder.createDirectory();
            make();
        }

        // The page is reset first so its teardown, which writes the default library, finishes
        // before the scratch folder is deleted and while the rig and scripts still exist.
        ~LibraryPageRig()
        {
            page.reset();
            folder.deleteRecursively();
        }

        // Builds a fresh page on the same processor at 1000 by 528, the size the layout checks
        // assume, and reads the default library; tests call it after page.reset() to reopen the
        // page.
        void make()
        {
            page = std::make_unique<LibClass> (*rig.processor);
            page->setSize (1000, 528);
            page->loadDefaultLibrary();
        }

        LibClass& operator*()   { return *page; }
        LibClass* operator->()  { return page.get(); }

        // Queues one menu answer and, only when a file is given, one dialog answer, then presses
        // LOAD. With no file queued the dialog is treated as cancelled, which the tests use for "A
        // cancelled dialog asks nothing".
        void load (int menuId, const juce::File& file = {})
        {
            menus->answers = { menuId };
            if (file != juce::File())
                dialogs->answers = { file };
            page->getButton (LibClass::loadIndex).press();
        }

        // A file that no save can write: its folder is a plain file.
        juce::File unwritable()
        {
            // A plain file named "blocker" makes the returned path's parent something that is not
            // a folder, so any save there fails; rewriting it on each call keeps that true.
            const auto blocker = folder.getChildFile ("blocker");
            blocker.replaceWithText ("in the way");
            return blocker.getChildFile ("lib.t4l");
        }

        juce::String status()       { return page->statusLabel.getText(); }

        TextInputCont& panel()      { return *page->questionPanel; }
        // True only while a panel exists and is visible, so a hidden panel the page still holds
        // counts as not asking.
        bool asking() const         { return page->questionPanel != nullptr && page->questionPanel->isVisible(); }
        juce::String prompt()       { return panel().promptLabel.getText(); }
        void answerYes()            { panel().okButton.press(); }
        void answerNo()             { panel().noButton.press(); }
        void answerCancel()         { panel().cancelButton.press(); }

        int records()               { return page->list.getNumRecords(); }
        // Counts bank b's 128 programs with repeats dropped, adding each one to the block only if
        // containsRecord has not seen it; a bank of identical slots gives 1. A bank load is
        // expected to stage exactly this many records.
        int distinctInBank (int b)
        {
            juce::MemoryBlock block;
            int n = 0;
            for (int s = 0; s < 128; ++s)
            {
                const auto r = rig.state().getProgramBank (b)->getProgram (s);
                if (! LibraryRecords::containsRecord (block, r))
                {
                    block.append (r.getData(), r.getSize());
                    ++n;
                }
            }
            return n;
        }

        // Writes a library file of count random 400-byte records, each seeded by seed * 100 + i so
        // a given name and seed always give the same bytes. Byte 117 is set to i % 4, which the
        // filter test reads as the category: with 8 records, category 2 holds records 2 and 6.
        juce::File libraryFile (const char* name, int count, int seed = 1)
        {
            juce::MemoryBlock records;
            for (int i = 0; i < count; ++i)
            {
                juce::MemoryBlock r (400, true);
                juce::Random (seed * 100 + i).fillBitsRandomly (r.getData(), 400);
                static_cast<juce::uint8*> (r.getData())[117] = (juce::uint8) (i % 4);
                records.append (r.getData(), 400);
            }
            const auto f = folder.getChildFile (name);
            const auto image = LibraryFile::build (records);
            f.replaceWithData (image.getData(), image.getSize());
            return f;
        }

        LibraryRig rig;
        ScopedMenuScript menus;
        ScopedFileDialogScript dialogs;
        juce::File folder = uniqueScratchFolder ("quorvane-library");
        std::unique_ptr<LibClass> page;
    };

    // Gives each button's visibility in index order; tests compare with literal Shown vectors,
    // where an empty page shows only the first and the last two of eight.
    std::vector<bool> shownButtons (LibClass& page)
    {
        std::vector<bool> v;
        for (int i = 0; i < LibClass::numButtons; ++i)
            v.push_back (page.getButton (i).isVisible());
        return v;
    }

    using Shown = std::vector<bool>;
}

// A new page with no default file lists nothing, leaves all 28 count labels blank and places its
// parts at fixed bounds inside the 1000 by 528 size from make().
TEST (LibraryPage, ANewPageWithoutADefaultFileIsEmpty)
{
    LibraryPageRig p;
    EXPECT_EQ (p.records(), 0);
    EXPECT_EQ (shownButtons (*p), (Shown { true, false, false, false, false, false, true, true }));
    for (int c = 0; c < 28; ++c)
        EXPECT_TRUE (p->categories.getCountLabel (c)->text.isEmpty()) << c;

    EXPECT_EQ (p->list.getBounds(), juce::Rectangle<int> (20, 10, 334, 510));
    EXPECT_EQ (p->categories.getBounds(), juce::Rectangle<int> (400, 140, 440, 380));
    EXPECT_EQ (p->caption.getBounds(), juce::Rectangle<int> (400, 16, 200, 20));
    EXPECT_EQ (p->getButton (LibClass::addCurrentIndex).getBounds(), juce::Rectangle<int> (880, 318, 100, 34));
    EXPECT_EQ (p->statusLabel.getBounds(), juce::Rectangle<int> (400, 498, 400, 24));

    const auto menu = p->buildLoadMenu();
    // Ids 100 to 103 are the bank entries (100 is bank A, and later tests load banks 0 to 3 with
    // them); -1 marks separators.
    EXPECT_EQ (menu.ids, (juce::Array<int> { 200, 300, -1, 100, 101, 102, 103, -1, 777 }));
    EXPECT_EQ (menu.texts[3], "Load From Program Bank A");

    // CLEAR ALL on an empty library asks nothing.
    p->clearAll();
    EXPECT_FALSE (p.asking());
}

TEST (LibraryPage, LoadingABankFillsAnEmptyLibraryAndAsksBeforeChangingAFullOne)
{
    LibraryPageRig p;
    // Counted before loading, since a bank load stages each distinct program once.
    const int distinctA = p.distinctInBank (0);

    p.load (100);
    EXPECT_FALSE (p.asking());
    EXPECT_EQ (p.records(), distinctA);
    // Label 27 shows the total; labels 0 to 25 show each category's count or stay blank at zero,
    // and their sum may fall short of the total.
    EXPECT_EQ (p->categories.getCountLabel (27)->text, "Size: " + juce::String (distinctA));
    int counted = 0;
    for (int c = 0; c <= 25; ++c)
    {
        const int n = p->list.categoryCounts[(size_t) c];
        counted += n;
        EXPECT_EQ (p->categories.getCountLabel (c)->text, n > 0 ? juce::String (n) : juce::String()) << c;
    }
    EXPECT_LE (counted, distinctA);
    EXPECT_EQ (shownButtons (*p), (Shown { true, true, true, false, false, false, true, true }));

    // Append: YES adds every staged record, also ones already there.
    p.load (100);
    ASSERT_TRUE (p.asking());
    EXPECT_EQ (p.prompt(), "Append Programs?");
    EXPECT_EQ (p.panel().okButton.caption, "YES");
    EXPECT_EQ (p.panel().noButton.caption, "NO");
    EXPECT_EQ (p.panel().cancelButton.caption, "CANCEL");
    p.answerYes();
    EXPECT_FALSE (p.asking());
    EXPECT_EQ (p.records(), 2 * distinctA);

    // CANCEL leaves it.
    p.load (101);
    p.answerCancel();
    EXPECT_EQ (p.records(), 2 * distinctA);

    // NO, then NO: replaced without saving.
    p.load (101);
    p.answerNo();
    ASSERT_TRUE (p.asking());
    EXPECT_EQ (p.prompt(), "Save the Current Library?");
    p.answerNo();
    EXPECT_EQ (p.records(), p.distinctInBank (1));
    EXPECT_TRUE (p.dialogs->requests.empty());

    // NO, then YES with the save dialog cancelled: replaced all the same.
    p.load (102);
    p.answerNo();
    p.answerYes();
    ASSERT_EQ (p.dialogs->requests.size(), 1u);
    EXPECT_TRUE (p.dialogs->requests[0].save);
    EXPECT_EQ (p.records(), p.distinctInBank (2));

    // NO, then YES with a file: the old library is written, then replaced.
    const int bankC = p.records();
    const auto saved = p.folder.getChildFile ("before.t4l");
    // The menu is answered by hand and the dialog answer is queued only after NO, so the file goes
    // to the save that YES starts.
    p.menus->answers = { 103 };
    p->getButton (LibClass::loadIndex).press();
    p.answerNo();
    p.dialogs->answers = { saved };
    p.answerYes();
    EXPECT_EQ (saved.getSize(), (juce::int64) (26 + 400 * bankC));
    EXPECT_EQ (p.records(), p.distinctInBank (3));
}

TEST (LibraryPage, LibraryFilesAreStagedAndAFileWithoutRecordsChangesNothing)
{
    LibraryPageRig p;
    const auto five = p.libraryFile ("five.t4l", 5);
    p.load (LibClass::loadLibraryFileId, five);
    EXPECT_EQ (p.records(), 5);
    // Choosing a library file opens an open dialog, not a save dialog.
    EXPECT_EQ (p.dialogs->requests.back().save, false);

    const juce::MemoryBlock before = p->list.library;
    const auto empty = p.folder.getChildFile ("empty.t4l");
    // Two 13-byte markers with nothing between them: a library file holding zero records.
    empty.replaceWithData ("PX______Libr><PX______Libr", 26);

    // Each answer, YES, NO then NO, or CANCEL, must leave the library byte for byte as it was,
    // even NO then NO, which for a bank load replaces it.
    for (int answer = 0; answer < 3; ++answer)
    {
        p.load (LibClass::loadLibraryFileId, empty);
        ASSERT_TRUE (p.asking()) << answer;
        EXPECT_EQ (p.prompt(), "Append Programs?");
        if (answer == 0)
            p.answerYes();
        else if (answer == 1)
        {
            p.answerNo();
            p.answerNo();
        }
        else
            p.answerCancel();
        EXPECT_EQ (p->list.library, before) << answer;
    }

    // A cancelled dialog asks nothing.
    p.load (LibClass::loadLibraryFileId);
    EXPECT_FALSE (p.asking());
    EXPECT_EQ (p->list.getNumStagedRecords(), 0);
}

TEST (LibraryPage, ClearAllAsksToSaveAndClearsWhateverTheSave)
{
    LibraryPageRig p;
    p.load (100);
    const int n = p.records();

    p->getButton (LibClass::clearIndex).press();
    ASSERT_TRUE (p.asking());
    // The exact text differs from the load's second question, which reads "Save the Current
    // Library?".
    EXPECT_EQ (p.prompt(), "Save Current Library?");
    p.answerCancel();
    EXPECT_EQ (p.records(), n);

    p->getButton (LibClass::clearIndex).press();
    // No dialog answer is queued, so this save is cancelled, and the library is cleared anyway.
    p.answerYes();      // dialog cancelled
    EXPECT_EQ (p.records(), 0);
    EXPECT_EQ (shownButtons (*p), (Shown { true, false, false, false, false, false, true, true }));

    p.load (100);
    p->getButton (LibClass::clearIndex).press();
    p.answerNo();
    EXPECT_EQ (p.records(), 0);
}

TEST (LibraryPage, AddCurrentNamesTheRecordAndRefusesADuplicate)
{
    LibraryPageRig p;
    auto& bank = p.rig.bank();
    bank.setEditName ("Lead Sound");
    // The edit buffer's category is 4, which the name panel must preselect.
    bank.setEditByte (VirBank::categoryOffset, 4);

    p->getButton (LibClass::addCurrentIndex).press();
    ASSERT_TRUE (p.asking());
    EXPECT_EQ (p.prompt(), "Program name:");
    EXPECT_EQ (p.panel().editor.getText(), "Lead Sound");
    EXPECT_TRUE (p.panel().editor.isVisible());
    EXPECT_EQ (p.panel().categoryIndex, 4);
    // The name panel offers only YES and CANCEL.
    EXPECT_FALSE (p.panel().noButton.isVisible());
    p.answerYes();
    ASSERT_EQ (p.records(), 1);
    // Names come back padded with spaces to 16 characters: "Lead Sound" is 10, plus 6 spaces.
    EXPECT_EQ (LibraryRecords::recordName (p->list.library, 0), "Lead Sound      ");
    EXPECT_EQ (p->list.selectedRow, 0);

    // The same unchanged sound again: one "OK" that only closes.
    p->getButton (LibClass::addCurrentIndex).press();
    EXPECT_EQ (p.prompt(), "Lead Sound Program already exists in the library.");
    EXPECT_FALSE (p.panel().editor.isVisible());
    EXPECT_FALSE (p.panel().okButton.isVisible());
    EXPECT_FALSE (p.panel().cancelButton.isVisible());
    EXPECT_TRUE (p.panel().noButton.isVisible());
    EXPECT_EQ (p.panel().noButton.caption, "OK");
    p.answerNo();
    EXPECT_FALSE (p.asking());
    EXPECT_EQ (p.records(), 1);

    // An empty name becomes "Untitled"; the chosen category is written.
    bank.setEditByte (10, bank.getEditByte (10) ^ 1);
    p->getButton (LibClass::addCurrentIndex).press();
    p.panel().editor.setText ({});
    p.panel().categoryIndex = 9;
    p.answerYes();
    ASSERT_EQ (p.records(), 2);
    EXPECT_EQ (LibraryRecords::recordName (p->list.library, 1), "Untitled        ");
    EXPECT_EQ (LibraryRecords::recordCategory (p->list.library, 1), 9);
}

TEST (LibraryPage, RenameDeleteAndTheCategoryFilter)
{
    LibraryPageRig p;
    p.load (LibClass::loadLibraryFileId, p.libraryFile ("eight.t4l", 8));
    ASSERT_EQ (p.records(), 8);

    // Choosing a category filters and names it; ALL clears the caption.
    p->categorySelected (2);
    EXPECT_EQ (p->caption.text, getLibraryCategoryName (2));
    EXPECT_EQ (p->list.visibleRowCount, 2);
    // Entry 27 lists all eight records and clears the caption.
    p->categorySelected (27);
    EXPECT_TRUE (p->caption.text.isEmpty());
    EXPECT_EQ (p->list.visibleRowCount, 8);

    // Rename while listing all: the list switches to the last chosen category.
    p->list.selectRow (1);
    // A selected row shows the fifth and sixth buttons as well.
    EXPECT_EQ (shownButtons (*p), (Shown { true, true, true, false, true, true, true, true }));
    p->getButton (LibClass::renameIndex).press();
    const auto oldName = LibraryRecords::recordName (p->list.library, 1);
    EXPECT_EQ (p.prompt(), "Rename " + oldName.trimEnd() + ":");
    EXPECT_EQ (p.panel().editor.getText(), oldName);
    // Record 1 was written with category 1 % 4 = 1, so the panel preselects 1.
    EXPECT_EQ (p.panel().categoryIndex, 1);
    p.panel().editor.setText ("Renamed");
    p.panel().categoryIndex = 2;
    p.answerYes();
    EXPECT_EQ (LibraryRecords::recordName (p->list.library, 1), "Renamed         ");
    EXPECT_EQ (LibraryRecords::recordCategory (p->list.library, 1), 2);
    EXPECT_EQ (p->list.filterMode, 1);
    EXPECT_EQ (p->list.filterCategory, 2);
    // The filter moves to category 2, which now holds records 2 and 6 plus the renamed record 1:
    // three rows.
    EXPECT_EQ (p->list.visibleRowCount, 3);

    // A press on the page's background does the same.
    p->categorySelected (27);
    // The point (600, 10) lies above the caption and outside the list and categories, so the press
    // lands on the page itself.
    p->mouseDown (mouseEventAt (*p, 600, 10));
    EXPECT_EQ (p->list.filterMode, 1);

    // Delete asks with the name; CANCEL keeps, OK removes.
    p->categorySelected (27);
    p->list.selectRow (0);
    const auto first = LibraryRecords::recordName (p->list.library, 0);
    p->getButton (LibClass::deleteIndex).press();
    EXPECT_EQ (p.prompt(), "Delete " + first.trimEnd() + " ?");
    EXPECT_FALSE (p.panel().noButton.isVisible());
    p.answerCancel();
    EXPECT_EQ (p.records(), 8);
    p->getButton (LibClass::deleteIndex).press();
    p.answerYes();
    EXPECT_EQ (p.records(), 7);
    // Deleting leaves no selection, so the delete button hides.
    EXPECT_FALSE (p->getButton (LibClass::deleteIndex).isVisible());

    // Rename and delete without a selection ask nothing.
    p->renameSelected();
    p->deleteSelected();
    EXPECT_FALSE (p.asking());
}

TEST (LibraryPage, TheDefaultLibraryIsReadAtCreationAndWrittenWhenThePageGoes)
{
    LibraryPageRig p;
    const auto file = libraryFileLocation();
    ASSERT_TRUE (file.isAChildOf (p.rig.data.folder));

    p.load (100);
    const auto library = p->list.library;
    // Destroying the page writes the default library: 26 marker bytes plus the records.
    p.page.reset();
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), (juce::int64) (26 + library.getSize()));

    // A re-made page reads the same records back and shows them all.
    p.make();
    EXPECT_EQ (p->list.library, library);
    EXPECT_EQ (p->list.visibleRowCount, p.records());

    // An emptied library leaves the file as it was.
    p.load (0);
    p->list.clearLibrary();
    p.page.reset();
    EXPECT_EQ (file.getSize(), (juce::int64) (26 + library.getSize()));
}

TEST (LibraryPage, ImportsThePresetBanksProgramsAndDoubleClickPressesDone)
{
    LibraryPageRig p;
    auto& bank = p.rig.bank();
    for (int n = 0; n < 128; ++n)
    {
        auto host = bank.getHostProgram (n);
        // Byte 0 of each host program is set to its slot number, so all 128 differ and none is
        // dropped as a duplicate.
        static_cast<juce::uint8*> (host.getData())[0] = (juce::uint8) n;
        bank.putHostProgram (n, host);
    }

    p.load (LibClass::importPresetBankId);
    ASSERT_EQ (p.records(), 128);
    EXPECT_EQ (bytesFrom (LibraryRecords::copyRecord (p->list.library, 5)), bytesFrom (bank.getHostProgram (5), 0, 400));

    DoneOwner owner;
    p->getDoneButton().addListener (&owner);
    // With these coordinates, y = 34 * 2 + 5 falls in row 2, as the selection check confirms.
    p->list.mouseDown (mouseEventAt (p->list, 60, 34 * 2 + 5));
    EXPECT_EQ (p->list.selectedRow, 2);
    p->list.mouseDoubleClick (mouseEventAt (p->list, 60, 34 * 2 + 5));
    EXPECT_EQ (owner.heard, std::vector<int> { 1201 });

    // A selection hands the processor a chunk it does not take: nothing changes.
    const auto edit = bank.getEditRecord();
    // The test processor does not take the chunk, so the edit record stays as it was.
    p->applySelectedRecord();
    EXPECT_EQ (bank.getEditRecord(), edit);
    const auto chunk = LibClass::buildLibraryProgramChunk (LibraryRecords::copyRecord (p->list.library, 2));
    // The chunk is 1028 bytes and begins with the 28-byte text compared below.
    EXPECT_EQ (chunk.getSize(), 1028u);
    EXPECT_EQ (std::memcmp (chunk.getData(), "Rix1ZentorSettingsVersion100", 28), 0);
}

TEST (LibraryPage, ADefaultLibraryThatCouldNotBeReadIsKeptAsideBeforeItIsWrittenOver)
{
    LibraryPageRig p;
    p.page.reset();
    const auto file = libraryFileLocation();
    const auto kept = file.getSiblingFile ("default_Lib-kept.t4l");
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    {
        // Larger than the reader takes (sparse where the file system allows).
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (FileReader::maxUserFileSize);
        out.write ("PX______Libr>", 13);
    }
    const auto hugeSize = file.getSize();
    // A file already holds the plain kept name, so the move must choose another free name matching
    // the pattern.
    LibraryTest::put (kept, LibraryTest::text ("an older kept library"));

    // Nothing added: nothing written, nothing moved.
    p.make();
    EXPECT_EQ (p.records(), 0);
    p.page.reset();
    EXPECT_EQ (file.getSize(), hugeSize);

    // Something added: the unread file goes aside under a free name first.
    p.make();
    p.load (100);
    const auto library = p->list.buildLibraryFile();
    p.page.reset();
    EXPECT_EQ (LibraryTest::read (file), library);
    EXPECT_EQ (LibraryTest::read (kept), LibraryTest::text ("an older kept library"));
    const auto aside = p.rig.data.folder.findChildFiles (juce::File::findFiles, false, "default_Lib-kept*.t4l");
    // Two kept files: the one made above and the moved oversized file.
    ASSERT_EQ (aside.size(), 2);
    EXPECT_EQ ((aside[0] == kept ? aside[1] : aside[0]).getSize(), hugeSize);

    // The page's own file, read back, is simply replaced next time.
    p.make();
    p.load (101);
    p.answerYes();
    p.page.reset();
    EXPECT_EQ (p.rig.data.folder.findChildFiles (juce::File::findFiles, false, "default_Lib-kept*.t4l").size(), 2);
    EXPECT_GT (file.getSize(), (juce::int64) library.getSize());
}

TEST (LibraryPage, ASaveThatFailsSaysSoAndStopsWhatWaitedForIt)
{
    LibraryPageRig p;
    p.load (100);
    const auto library = p->list.library;

    // SAVE on its own.
    p.dialogs->answers = { p.unwritable() };
    p->getButton (LibClass::saveIndex).press();
    EXPECT_EQ (p.status(), "Could not save the file.");

    // Before CLEAR ALL and before a replacing load: nothing is cleared or replaced.
    for (const bool clearing : { true, false })
    {
        SCOPED_TRACE (clearing);
        // The status is cleared first, so the check proves this round set it.
        p->statusLabel.setText ({}, juce::dontSendNotification);
        if (clearing)
        {
            p->getButton (LibClass::clearIndex).press();
        }
        else
        {
            p.load (101);
            p.answerNo();
        }
        p.dialogs->answers = { p.unwritable() };
        p.answerYes();
        EXPECT_FALSE (p.asking());
        EXPECT_EQ (p->list.library, library);
        EXPECT_EQ (p.status(), "Could not save the file.");
    }

    // A save that works says nothing and goes on.
    p->statusLabel.setText ({}, juce::dontSendNotification);
    const auto saved = p.folder.getChildFile ("saved.t4l");
    p->getButton (LibClass::clearIndex).press();
    p.dialogs->answers = { saved };
    p.answerYes();
    EXPECT_EQ (p.records(), 0);
    EXPECT_EQ (saved.getSize(), (juce::int64) (26 + library.getSize()));
    EXPECT_TRUE (p.status().isEmpty());
}

TEST (LibraryPage, SaveAsProposesUntitledAndGoesOnAfterACancel)
{
    LibraryPageRig p;
    p.load (LibClass::loadLibraryFileId, p.libraryFile ("two.t4l", 2));

    const auto chosen = p.folder.getChildFile ("mine");
    p.dialogs->answers = { chosen };
    int continued = 0;
    // saveLibraryAs runs its continuation once after a successful save and once after a cancelled
    // one.
    p->saveLibraryAs ([&] { ++continued; });
    EXPECT_EQ (continued, 1);
    const auto& request = p.dialogs->requests.back();
    EXPECT_TRUE (request.save);
    EXPECT_EQ (request.initialFile.getFileName(), "Untitled");
    // The chosen name "mine" is written with the t4l extension added.
    EXPECT_EQ (LibraryTest::read (chosen.withFileExtension ("t4l")), p->list.buildLibraryFile());

    p->saveLibraryAs ([&] { ++continued; });   // cancelled
    EXPECT_EQ (continued, 2);
}

TEST (LibraryPage, AFileThatIsNotALibraryOrCannotBeReadAddsNothingAsksNothingAndSaysSo)
{
    LibraryPageRig p;

    // A program bank file, which the same dialog offers.
    juce::MemoryBlock dumps;
    const auto& bankA = *p.rig.state().getProgramBank (0);
    // 128 slot dumps of 446 bytes each; the library file entry must reject this file as not a
    // library.
    for (int slot = 0; slot < 128; ++slot)
        dumps.append (bankA.buildSlotDump (0, slot).getData(), 446);
    const auto bankFile = p.folder.getChildFile ("bank.t4b");
    bankFile.replaceWithData (dumps.getData(), dumps.getSize());

    const auto unreadable = LibraryTest::makeUnreadable (p.folder.getChildFile ("locked.t4l"));

    // The program bank file entry reads through another reader: the same.
    struct Case { int menuId; juce::File file; const char* status; };
    for (const auto& c : { Case { LibClass::loadLibraryFileId, bankFile, "Not a library file." },
                           Case { LibClass::loadLibraryFileId, unreadable, "Could not read the file." },
                           Case { LibClass::loadProgramBankFileId, unreadable, "Could not read the file." } })
    {
        for (const int already : { 0, 3 })
        {
            SCOPED_TRACE (c.file.getFileName() + " " + juce::String (already));
            p->list.clearLibrary();
            if (already > 0)
                p.load (LibClass::loadLibraryFileId, p.libraryFile ("three.t4l", already));
            const auto before = p->list.library;
            // A record left staged by an earlier source must be discarded by the failed load, so
            // the staged count ends at 0.
            p->list.stageRecords (LibraryTest::makeRecord (77), 0);     // an earlier source
            p->statusLabel.setText ({}, juce::dontSendNotification);

            p.load (c.menuId, c.file);
            EXPECT_FALSE (p.asking());
            EXPECT_EQ (p->list.getNumStagedRecords(), 0);
            EXPECT_EQ (p->list.library, before);
            EXPECT_EQ (p.status(), c.status);
        }
    }
}

TEST (LibraryPage, AProgramBankFileStagesExactlyTheDumpsItHolds)
{
    LibraryPageRig p;

    juce::Random random (3);
    std::vector<ProgramRecord> programs;
    juce::MemoryBlock three, full;
    // 130 random programs dumped to slots i % 128; the full file must stage just the first 128, in
    // order.
    for (int i = 0; i < 130; ++i)
    {
        ProgramRecord r;
        for (int k = 0; k < ProgramRecord::dumpDataSize; ++k)
            r.bytes[(size_t) k] = (juce::uint8) random.nextInt (256);
        programs.push_back (r);
        const auto dump = SynthDump::buildProgramDump (r, 0, i % 128);
        if (i < 3)
            three.append (dump.getData(), dump.getSize());
        full.append (dump.getData(), dump.getSize());
    }

    const auto threeFile = p.folder.getChildFile ("three.syx"), fullFile = p.folder.getChildFile ("full.syx"),
               junkFile = p.folder.getChildFile ("junk.syx");
    LibraryTest::put (threeFile, three);
    LibraryTest::put (fullFile, full);
    LibraryTest::put (junkFile, LibraryTest::text ("no dumps in here at all"));

    struct Case { juce::File file; int staged; };
    // The last case has no file: the dialog is cancelled, and the staged record from before is
    // still dropped.
    for (const auto& c : { Case { threeFile, 3 }, Case { fullFile, 128 }, Case { junkFile, 0 }, Case { {}, 0 } })
    {
        SCOPED_TRACE (c.file.getFileName());
        p->list.stageRecords (LibraryTest::makeRecord (77), 0);     // an earlier source
        p.load (LibClass::loadProgramBankFileId, c.file);
        // The first file goes straight into the empty library; later ones find it full and ask,
        // and CANCEL leaves their staging in place to be checked.
        if (p.asking())
            p.answerCancel();

        ASSERT_EQ (p->list.getNumStagedRecords(), c.staged);
        for (int i = 0; i < c.staged; ++i)
            EXPECT_TRUE (LibraryRecords::sameRecord (p->list.staging, i, programs[(size_t) i].toBlock())) << i;
        EXPECT_FALSE (LibraryRecords::containsRecord (p->list.staging, juce::MemoryBlock (400, true)));
    }

    // The first file went straight into the empty library.
    EXPECT_EQ (p.records(), 3);
    ASSERT_FALSE (p.dialogs->requests.empty());
    EXPECT_FALSE (p.dialogs->requests.front().save);
    // The first request is an open dialog whose filter includes *.t4b.
    EXPECT_TRUE (p.dialogs->requests.front().filter.contains ("*.t4b"));
}

TEST (LibraryPage, ACategoryByteOf128OrMoreShowsNoCategoryFieldAndIsKept)
{
    LibraryPageRig p;
    auto& bank = p.rig.bank();

    // Each value is 128 or more.
    for (const int category : { 128, 200, 255 })
    {
        SCOPED_TRACE (category);
        // Answer 0 loads nothing, and clearing empties the library, so each round's add goes in
        // without a duplicate question.
        p.load (0);
        p->list.clearLibrary();

        // ADD CURRENT
        bank.setEditName ("Odd " + juce::String (category));
        bank.setEditByte (117, category);
        p->getButton (LibClass::addCurrentIndex).press();
        ASSERT_TRUE (p.asking());
        // The category field is hidden, and both add and rename keep the byte unchanged.
        EXPECT_FALSE (p.panel().categoryShown);
        p.answerYes();
        ASSERT_EQ (p.records(), 1);
        EXPECT_EQ (LibraryRecords::recordCategory (p->list.library, 0), category);

        // RENAME
        p->categorySelected (CatContainer::allEntry);
        p->list.selectRow (0);
        p->getButton (LibClass::renameIndex).press();
        ASSERT_TRUE (p.asking());
        EXPECT_FALSE (p.panel().categoryShown);
        p.panel().editor.setText ("Renamed");
        p.answerYes();
        EXPECT_EQ (LibraryRecords::recordName (p->list.library, 0), "Renamed         ");
        EXPECT_EQ (LibraryRecords::recordCategory (p->list.library, 0), category);
    }
}
