/*
 * Tests the program library and its file format: a library file is a 13-byte start marker, whole
 * 400-byte records and a 13-byte end marker, so n records take 26 + 400 n bytes. Records are
 * staged from a file, a block or a program bank with duplicates dropped, and applyStaging then
 * appends them to the library or replaces it and notifies listeners. Further tests cover the name
 * and sameness rules of LibraryRecords, category counts and filters, row selection, listener
 * order, and adding and removing records. The rig registers an Owner whose take() drains the
 * notices heard since its last call.
 */
#include <gtest/gtest.h>

#include "LibraryRecords.h"
#include "ProgramLibrary.h"
#include "LibraryTestSupport.h"
#include "sound/Bank_Program.h"
#include "sound/SynthDump.h"
#include "support/ScriptedRunners.h"
#include "support/TempDataFolder.h"

using namespace LibraryTest;

namespace
{
    // The notice expected after the list is rebuilt, {202, 100}.
    const Notices counted { { 202, 100 } };

    struct ProgramLibraryRig
    {
        ProgramLibraryRig()    { lib.addListener (&owner); }

        // Replaces the library with the given records and drains the notices, so a test starts
        // from a quiet owner.
        void fill (std::initializer_list<juce::MemoryBlock> records)
        {
            lib.stageRecords (join (records), 0);
            lib.applyStaging (false);
            owner.take();
        }

        // The category of each library record, in order.
        std::vector<int> categories() const
        {
            std::vector<int> c;
            for (int i = 0; i < lib.getNumRecords(); ++i)
                c.push_back (LibraryRecords::recordCategory (lib.library, i));
            return c;
        }

        TempDataFolder data;
        ProgramLibrary lib;
        Owner owner;
    };
}

//==============================================================================
TEST (LibraryFileFormat, TwoRecordsSaveAs826BytesInOrderAndReloadTheSame)
{
    ProgramLibraryRig rig;
    const auto a = makeRecord (1, 3, "First"), b = makeRecord (2, 7, "Second");
    rig.fill ({ a, b });

    const auto file = rig.data.file ("two.t4l");
    // Two records written to the data folder.
    ASSERT_TRUE (rig.lib.writeLibraryFile (file.getFullPathName()));

    const auto bytes = read (file);
    // 13 + 2 * 400 + 13.
    ASSERT_EQ (bytes.getSize(), 826u);
    EXPECT_EQ (bytes, join ({ text ("PX______Libr>"), a, b, text ("<PX______Libr") }));
    // buildLibraryFile gives the same bytes the file holds.
    EXPECT_EQ (rig.lib.buildLibraryFile(), bytes);

    ProgramLibrary again;
    // A fresh library reads the file back by staging it and then replacing.
    again.stageLibraryFile (file.getFullPathName());
    again.applyStaging (false);
    EXPECT_EQ (again.library, rig.lib.library);
    EXPECT_EQ (again.visibleRowCount, 2);
}

TEST (LibraryFileFormat, RecordsAreCountedFromByte13)
{
    TempDataFolder data;
    const auto r1 = makeRecord (11), r2 = makeRecord (12);
    const auto full = join ({ text ("PX______Libr>"), r1, r2, text ("<PX______Libr") });

    struct Case { size_t size; int records; };
    // Records are (size - 13) / 400, whole only: 412 leaves 399 bytes, none; 413 gives one, 812
    // one, 813 two; the end marker of the 826-byte file counts for nothing.
    for (const auto c : { Case { 0, 0 }, Case { 5, 0 }, Case { 13, 0 }, Case { 412, 0 }, Case { 413, 1 },
                          Case { 812, 1 }, Case { 813, 2 }, Case { 826, 2 } })
    {
        SCOPED_TRACE (c.size);
        const juce::MemoryBlock image (full.getData(), c.size);
        const auto file = data.file ("cut.t4l");
        put (file, image);

        ProgramLibrary lib;
        // Shorter than the start marker is no library (no bytes leave no file).
        EXPECT_EQ (lib.stageLibraryFile (file.getFullPathName()) == ProgramLibrary::StageOutcome::staged,
                   c.size == 0 || c.size >= 13);
        EXPECT_EQ (lib.getNumStagedRecords(), c.records);
        EXPECT_EQ (LibraryFile::recordsInImage (c.size), c.records);
        if (c.records >= 1)
        {
            EXPECT_TRUE (LibraryRecords::sameRecord (lib.staging, 0, r1));
        }

        // The default reader takes the same records, and leaves the block alone without any.
        auto block = makeRecord (99);
        LibraryRecords::loadLibraryImage (block, image);
        EXPECT_EQ (block.getSize(), c.records == 0 ? 400u : (size_t) c.records * 400);
    }
}

TEST (LibraryFileFormat, AUserFileWithoutTheStartMarkerIsRefusedTheDefaultReaderTakesIt)
{
    ProgramLibraryRig rig;
    const auto r1 = makeRecord (11), r2 = makeRecord (12);
    const auto file = rig.data.file ("other.t4l");

    // A program bank file (446-byte dumps) would otherwise give 142 garbage
    // records; a library with its start marker damaged is refused the same way.
    juce::MemoryBlock bankFile (128 * 446);
    juce::Random (4).fillBitsRandomly (bankFile.getData(), bankFile.getSize());
    static_cast<juce::uint8*> (bankFile.getData())[0] = 0xf0;

    // The bank file, a marker with a different last byte, other text, and the marker without its
    // last byte, 12 bytes.
    for (const auto& image : { bankFile, join ({ text ("PX______Libr?"), r1, r2, text ("<PX______Libr") }),
                               join ({ text ("anything at!x"), r1 }), text ("PX______Libr") })
    {
        SCOPED_TRACE ((int) image.getSize());
        put (file, image);
        // Staged first so each case shows that a refused file also drops the earlier staging.
        rig.lib.stageRecords (r2, 0);      // an earlier source
        EXPECT_EQ (rig.lib.stageLibraryFile (file.getFullPathName()), ProgramLibrary::StageOutcome::notALibrary);
        EXPECT_EQ (rig.lib.getNumStagedRecords(), 0);

        // The default library is read as ever, whatever its first 13 bytes.
        juce::MemoryBlock block;
        // The default reader ignores the marker and counts whole records from byte 13.
        LibraryRecords::loadLibraryImage (block, image);
        EXPECT_EQ (LibraryRecords::countRecords (block), LibraryFile::recordsInImage (image.getSize()));
    }
}

TEST (LibraryFileFormat, AUserFileStagesARecordOnceTheDefaultReaderKeepsBoth)
{
    ProgramLibraryRig rig;
    const auto r = makeRecord (5), other = makeRecord (6);
    const auto image = join ({ text ("PX______Libr>"), r, other, r, text ("<PX______Libr") });
    const auto file = rig.data.file ("twice.t4l");
    put (file, image);

    // Staging drops the second r and keeps first-seen order.
    rig.lib.stageLibraryFile (file.getFullPathName());
    EXPECT_EQ (rig.lib.staging, join ({ r, other }));

    juce::MemoryBlock block;
    // The default reader keeps every record, repeats included.
    LibraryRecords::loadLibraryImage (block, image);
    EXPECT_EQ (block, join ({ r, other, r }));
}

TEST (LibraryFileFormat, NoWholeRecordOrNoUsablePathWritesNothing)
{
    ProgramLibraryRig rig;
    // The default library location lies in the test's data folder.
    const auto file = libraryFileLocation();
    EXPECT_EQ (file, rig.data.file ("default_Lib.t4l"));

    const auto previous = join ({ text ("PX______Libr>"), makeRecord (3), text ("<PX______Libr") });
    put (file, previous);

    // No records means no image, so nothing replaces the previous file.
    EXPECT_TRUE (rig.lib.buildLibraryFile().isEmpty());
    EXPECT_FALSE (rig.lib.writeLibraryFile (file.getFullPathName()));
    EXPECT_EQ (read (file), previous);

    // A relative or empty path is never resolved against the working folder.
    rig.fill ({ makeRecord (4) });
    EXPECT_FALSE (rig.lib.writeLibraryFile ("relative.t4l"));
    EXPECT_FALSE (rig.lib.writeLibraryFile ({}));
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("relative.t4l").exists());

    // A folder in the way is left as it is.
    const auto folder = rig.data.file ("a folder.t4l");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // Writing over a directory fails.
    EXPECT_FALSE (rig.lib.writeLibraryFile (folder.getFullPathName()));
    EXPECT_TRUE (folder.isDirectory());
}

TEST (LibraryFileFormat, NoFileStagesNothingAFileThatCouldNotBeReadIsRefused)
{
    ProgramLibraryRig rig;
    const auto folder = rig.data.file ("a folder.t4l");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // Either way an earlier source is gone.
    struct Case { juce::String path; ProgramLibrary::StageOutcome outcome; };
    // A folder, a relative path and a missing file all count as staged with nothing; only a file
    // that exists but cannot be read is reported unreadable.
    for (const auto& c : { Case { folder.getFullPathName(), ProgramLibrary::StageOutcome::staged },
                           Case { "relative.t4l", ProgramLibrary::StageOutcome::staged },
                           Case { rig.data.file ("missing.t4l").getFullPathName(), ProgramLibrary::StageOutcome::staged },
                           Case { makeUnreadable (rig.data.file ("unreadable.t4l")).getFullPathName(),
                                  ProgramLibrary::StageOutcome::unreadable } })
    {
        SCOPED_TRACE (c.path);
        // One staged record from before each case, which the call must drop.
        rig.lib.stageRecords (makeRecord (8), 0);
        EXPECT_EQ (rig.lib.stageLibraryFile (c.path), c.outcome);
        EXPECT_EQ (rig.lib.getNumStagedRecords(), 0);
    }
}

TEST (LibraryFileFormat, WritingReplacesTheWholeFileAndCreatesItsFolder)
{
    ProgramLibraryRig rig;
    // Two folders that do not exist yet.
    const auto file = rig.data.folder.getChildFile ("deeper/still/lib.t4l");

    rig.fill ({ makeRecord (1), makeRecord (2), makeRecord (3) });
    ASSERT_TRUE (rig.lib.writeLibraryFile (file.getFullPathName()));
    // 26 + 3 * 400 = 1226.
    EXPECT_EQ (file.getSize(), 26 + 3 * 400);

    rig.fill ({ makeRecord (9) });
    ASSERT_TRUE (rig.lib.writeLibraryFile (file.getFullPathName()));
    EXPECT_EQ (read (file), rig.lib.buildLibraryFile());
    // Only lib.t4l remains in its folder, so the write leaves no other file beside it.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), 1);
}

//==============================================================================
TEST (LibraryRecordNames, NamesReadAndWriteByTheirRules)
{
    // Record 1 is all zero bytes.
    juce::MemoryBlock block = join ({ makeRecord (1), juce::MemoryBlock (400, true) });

    // The name sits at bytes 184..199, padded with spaces to 16.
    LibraryRecords::setRecordName (block, 0, "Pad");
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (block.getData()) + 184, 16), text ("Pad             "));
    EXPECT_EQ (LibraryRecords::recordName (block, 0), "Pad             ");

    // Zero bytes read as A, so an all-zero name is sixteen A's.
    EXPECT_EQ (LibraryRecords::recordName (block, 1), "AAAAAAAAAAAAAAAA");

    // Read: 32..127 as themselves, anything else as A.
    auto* name = static_cast<juce::uint8*> (block.getData()) + 400 + 184;
    // 31, 128, 255, 0, 1 and 200 lie outside 32..127 and read as A; 127 is kept.
    const juce::uint8 raw[16] = { 31, 32, 'z', 127, 128, 255, 0, 'Q', 'q', '~', ' ', 1, 200, 'x', ' ', ' ' };
    std::memcpy (name, raw, 16);
    EXPECT_EQ (LibraryRecords::recordName (block, 1), juce::String ("A z\x7f" "AAAQq~ AAx  "));

    // Write: cut to 16, codes 20..159 kept, others blank.
    LibraryRecords::setRecordName (block, 1, juce::String ("Long name that goes on"));
    EXPECT_EQ (LibraryRecords::recordName (block, 1), "Long name that g");
    // 19 and 160 fall outside 20..159 and are written as spaces; 20 and 159 are kept.
    LibraryRecords::setRecordName (block, 1, juce::String::charToString (19) + juce::String::charToString (20)
                                                 + juce::String::charToString (159) + juce::String::charToString (160) + "e");
    EXPECT_EQ (name[0], 32);
    EXPECT_EQ (name[1], 20);
    EXPECT_EQ (name[2], 159);
    EXPECT_EQ (name[3], 32);
    EXPECT_EQ (name[4], 'e');

    // Records the block does not hold are left alone.
    const auto before = block;
    // Index 2 is past the two records and -1 is before them.
    LibraryRecords::setRecordName (block, 2, "x");
    LibraryRecords::setRecordName (block, -1, "x");
    LibraryRecords::setRecordCategory (block, 5, 3);
    LibraryRecords::removeRecord (block, 2);
    EXPECT_EQ (block, before);
    EXPECT_EQ (LibraryRecords::recordName (block, 2), juce::String());
    EXPECT_TRUE (LibraryRecords::copyRecord (block, -1).isEmpty());
}

TEST (LibraryRecordNames, SamenessIsAllFourHundredBytes)
{
    const auto a = makeRecord (1, 4, "Same"), b = makeRecord (2, 4, "Same");
    juce::MemoryBlock block = join ({ a, b });

    EXPECT_TRUE (LibraryRecords::containsRecord (block, a));
    // Same name and category as a, but b is made with a different first argument, so record 0 is
    // not b.
    EXPECT_TRUE (LibraryRecords::sameRecord (block, 1, b));
    EXPECT_FALSE (LibraryRecords::sameRecord (block, 0, b));
    EXPECT_TRUE (LibraryRecords::sameRecordName (block, 0, b) == (static_cast<const char*> (a.getData())[200] == static_cast<const char*> (b.getData())[200]));

    // The last byte alone makes a different record.
    auto changed = a;
    static_cast<juce::uint8*> (changed.getData())[399] ^= 1;
    EXPECT_FALSE (LibraryRecords::containsRecord (block, changed));
    // An 800-byte block is not one record, so it is never contained.
    EXPECT_FALSE (LibraryRecords::containsRecord (block, LibraryTest::join ({ a, a })));

    LibraryRecords::addRecordIfNew (block, a);
    // a is already present and 399 bytes is not a whole record, so neither is added and the block
    // stays 800 bytes.
    LibraryRecords::addRecordIfNew (block, juce::MemoryBlock (399, true));
    EXPECT_EQ (block.getSize(), 800u);
    LibraryRecords::addRecordIfNew (block, changed);
    EXPECT_EQ (LibraryRecords::copyRecord (block, 2), changed);

    // Removing record 0 closes the gap.
    LibraryRecords::removeRecord (block, 0);
    EXPECT_EQ (block, join ({ b, changed }));
}

//==============================================================================
TEST (ProgramLibraryCounts, CategoriesAreCountedAndFiltered)
{
    ProgramLibraryRig rig;
    EXPECT_EQ (rig.lib.selectedRow, -1);
    EXPECT_EQ (rig.lib.selectedRecord, -1);

    // Categories 1, 1, 5 and 30.
    rig.lib.stageRecords (join ({ makeRecord (1, 1), makeRecord (2, 1), makeRecord (3, 5), makeRecord (4, 30) }), 0);
    rig.lib.applyStaging (false);
    EXPECT_EQ (rig.owner.take(), counted);

    EXPECT_EQ (rig.lib.categoryCounts[1], 2);
    EXPECT_EQ (rig.lib.categoryCounts[5], 1);
    int total = 0;
    for (auto c : rig.lib.categoryCounts)
        total += c;
    EXPECT_EQ (total, 3);                       // category 30 is counted nowhere
    EXPECT_EQ (rig.lib.getNumRecords(), 4);     // but listed, and part of the size
    EXPECT_EQ (rig.lib.visibleRowCount, 4);

    // filterCategory takes effect only on setFilter, which also clears the row selected before it.
    rig.lib.filterCategory = 1;
    rig.lib.selectRow (3);
    rig.owner.take();
    rig.lib.setFilter (ProgramLibrary::oneCategory);
    EXPECT_EQ (rig.lib.visibleRecords, (std::vector<int> { 0, 1 }));
    EXPECT_EQ (rig.lib.visibleRowCount, 2);
    EXPECT_EQ (rig.lib.selectedRow, -1);
    EXPECT_EQ (rig.lib.selectedRecord, -1);
    EXPECT_EQ (rig.owner.take(), counted);

    // No record has category 12, so nothing is visible, yet the rebuild notice still goes out.
    rig.lib.filterCategory = 12;
    rig.lib.setFilter (ProgramLibrary::oneCategory);
    EXPECT_EQ (rig.lib.visibleRowCount, 0);
    EXPECT_EQ (rig.owner.take(), counted);

    rig.lib.setFilter (ProgramLibrary::allRecords);
    EXPECT_EQ (rig.lib.visibleRowCount, 4);
}

TEST (ProgramLibraryCounts, SelectingARowReportsTheRecordItShows)
{
    ProgramLibraryRig rig;
    // Category 5 holds records 0 and 2, so visible row 0 shows record 0 and row 1 shows record 2.
    rig.fill ({ makeRecord (1, 5), makeRecord (2, 1), makeRecord (3, 5) });
    rig.lib.filterCategory = 5;
    rig.lib.setFilter (ProgramLibrary::oneCategory);
    rig.owner.take();

    rig.lib.selectRow (1);
    // Notice 201 carries the selected record's index.
    EXPECT_EQ (rig.owner.take(), (Notices { { 201, 2 } }));
    EXPECT_EQ (rig.lib.selectedRow, 1);
    EXPECT_EQ (rig.lib.selectedRecord, 2);

    // -1, the row count 2 and 100 are out of range: ignored without a notice, the selection kept.
    for (int row : { -1, 2, 100 })
    {
        rig.lib.selectRow (row);
        EXPECT_TRUE (rig.owner.take().empty());
        EXPECT_EQ (rig.lib.selectedRow, 1);
    }

    // A listener added twice hears once; the last added hears first.
    Owner second;
    std::vector<int> order;
    struct Tagged : KelFileListener
    {
        Tagged (std::vector<int>& o, int t) : out (o), tag (t) {}
        void kelFileChanged (int, int) override         { out.push_back (tag); }
        void kelFileDoubleClicked (int, int) override   {}
        std::vector<int>& out;
        int tag;
    } one (order, 1), two (order, 2);
    // The rig already added owner, so this second add changes nothing.
    rig.lib.addListener (&rig.owner);
    rig.lib.addListener (&one);
    rig.lib.addListener (&two);
    rig.lib.addListener (&one);
    rig.lib.selectRow (0);
    EXPECT_EQ (rig.owner.take().size(), 1u);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    // one and two are destroyed before the rig, so they are removed while the library still holds
    // them.
    rig.lib.removeListener (&one);
    rig.lib.removeListener (&two);
}

//==============================================================================
TEST (ProgramLibraryStaging, StagingRemovesDuplicatesAndApplyingAppendsOrReplaces)
{
    ProgramLibraryRig rig;
    const auto a = makeRecord (1), b = makeRecord (2), c = makeRecord (3);

    // From an offset; whole records only; each once.
    rig.lib.stageRecords (join ({ text ("hdr"), a, b, a, c, b, text ("tail") }), 3);
    EXPECT_EQ (rig.lib.staging, join ({ a, b, c }));

    // The image is 3 + 5 * 400 + 4 = 2007 bytes; -1 is refused, 2000 leaves 7 bytes and 2004
    // leaves 3, neither a whole record.
    for (int start : { -1, 2000, 3 + 5 * 400 + 1 })
    {
        rig.lib.stageRecords (join ({ text ("hdr"), a, b, a, c, b, text ("tail") }), start);
        EXPECT_EQ (rig.lib.getNumStagedRecords(), 0) << start;
    }

    // Nothing staged: applying changes nothing and tells no one.
    rig.fill ({ a });
    rig.lib.stageRecords ({}, 0);
    rig.lib.applyStaging (false);
    EXPECT_EQ (rig.lib.library, a);
    EXPECT_TRUE (rig.owner.take().empty());

    // Appending does not check against the library.
    rig.lib.stageRecords (join ({ a, b }), 0);
    rig.lib.applyStaging (true);
    EXPECT_EQ (rig.lib.library, join ({ a, a, b }));
    EXPECT_EQ (rig.owner.take(), counted);
    EXPECT_EQ (rig.lib.staging, join ({ a, b }));     // kept until the next read

    // Replacing takes the kept staging, a and b.
    rig.lib.applyStaging (false);
    EXPECT_EQ (rig.lib.library, join ({ a, b }));

    // Staging from the staging block itself keeps its records.
    rig.lib.stageRecords (rig.lib.staging, 0);
    EXPECT_EQ (rig.lib.staging, join ({ a, b }));
    rig.lib.stageRecords (std::move (rig.lib.staging), 0);
    EXPECT_EQ (rig.lib.staging, join ({ a, b }));

    // Taking over a block compacts it in place, from its offset.
    rig.lib.stageRecords (join ({ text ("PX______Libr>"), b, b, c, a, c, text ("<PX") }), 13);
    EXPECT_EQ (rig.lib.staging, join ({ b, c, a }));
}

TEST (ProgramLibraryStaging, ProgramBankSlotsAreStagedOnce)
{
    ProgramLibraryRig rig;
    Bank_Program bank ("Program Bank B");
    bank.loadFactoryBank (1);
    // Slot 5 now repeats slot 2, so 128 slots stage 127 records.
    bank.setProgram (5, bank.getProgram (2));

    rig.lib.stageProgramBank (bank, 128);
    EXPECT_EQ (rig.lib.getNumStagedRecords(), 127);
    EXPECT_TRUE (LibraryRecords::sameRecord (rig.lib.staging, 0, bank.getProgram (0)));

    rig.lib.stageProgramBank (bank, 3);
    EXPECT_EQ (rig.lib.staging, join ({ bank.getProgram (0), bank.getProgram (1), bank.getProgram (2) }));

    // Beyond the bank the slots read as zeros (one such record after the duplicate test).
    rig.lib.stageProgramBank (bank, 131);
    // Slots 128 to 130 read as zeros and are kept once, as record 127, after the 127 distinct
    // ones.
    EXPECT_EQ (rig.lib.getNumStagedRecords(), 128);
    EXPECT_EQ (LibraryRecords::copyRecord (rig.lib.staging, 127), juce::MemoryBlock (400, true));

    rig.lib.stageProgramBank (bank, 0);
    EXPECT_EQ (rig.lib.getNumStagedRecords(), 0);
}

//==============================================================================
TEST (ProgramLibraryEditing, AddingNamesAppendsAndSelectsTheLastRow)
{
    ProgramLibraryRig rig;
    const auto a = makeRecord (1, 2), b = makeRecord (2, 6);
    rig.fill ({ a });

    // The name is written into the record's name bytes before it is appended.
    rig.lib.addRecord ("New Pad", b);
    EXPECT_EQ (rig.lib.getNumRecords(), 2);
    EXPECT_EQ (LibraryRecords::recordName (rig.lib.library, 1), "New Pad         ");
    EXPECT_EQ (rig.lib.selectedRow, 1);
    // A rebuild notice, then the selection of row 1.
    EXPECT_EQ (rig.owner.take(), (Notices { { 202, 100 }, { 201, 1 } }));

    // The same named record again: library unchanged, last row still selected.
    auto named = b;
    // Naming b as the library already holds it makes it equal to record 1.
    LibraryRecords::setRecordName (named, 0, "New Pad");
    const auto before = rig.lib.library;
    rig.lib.selectRow (0);
    // Not added, but row 1 is selected again.
    rig.lib.addRecord ("New Pad", named);
    EXPECT_EQ (rig.lib.library, before);
    EXPECT_EQ (rig.lib.selectedRow, 1);

    // Filtered by another category: added, not selected.
    rig.lib.filterCategory = 2;
    rig.lib.setFilter (ProgramLibrary::oneCategory);
    rig.owner.take();
    // Category 9 is filtered out, so the new record has no row to select.
    rig.lib.addRecord ("Other", makeRecord (3, 9));
    EXPECT_EQ (rig.lib.getNumRecords(), 3);
    EXPECT_EQ (rig.lib.selectedRow, -1);
    EXPECT_EQ (rig.owner.take(), counted);

    // Filtered by its own category: selected.
    rig.lib.addRecord ("Mine", makeRecord (4, 2));
    EXPECT_EQ (rig.lib.visibleRowCount, 2);
    EXPECT_EQ (rig.lib.selectedRow, 1);
    EXPECT_EQ (rig.lib.selectedRecord, 3);

    // A short block is padded with zeros to a whole record.
    rig.lib.setFilter (ProgramLibrary::allRecords);
    // Ten zero bytes become a 400-byte record.
    rig.lib.addRecord ("Short", juce::MemoryBlock (10, true));
    EXPECT_EQ (rig.lib.getNumRecords(), 5);
}

TEST (ProgramLibraryEditing, RemovingAndClearing)
{
    ProgramLibraryRig rig;
    const auto a = makeRecord (1, 3), b = makeRecord (2, 4), c = makeRecord (3, 3);
    rig.fill ({ a, b, c });

    // Nothing selected: nothing removed, but the list is rebuilt.
    rig.lib.removeSelectedRecord();
    EXPECT_EQ (rig.lib.getNumRecords(), 3);
    EXPECT_EQ (rig.owner.take(), counted);

    // Category 3 shows a and c; row 1 is c.
    rig.lib.filterCategory = 3;
    rig.lib.setFilter (ProgramLibrary::oneCategory);
    rig.lib.selectRow (1);
    rig.lib.removeSelectedRecord();
    EXPECT_EQ (rig.lib.library, join ({ a, b }));
    EXPECT_EQ (rig.lib.filterMode, ProgramLibrary::oneCategory);
    // Only a remains in category 3, and the filter stays on.
    EXPECT_EQ (rig.lib.visibleRowCount, 1);
    EXPECT_EQ (rig.lib.selectedRow, -1);

    rig.owner.take();
    // Clearing also resets the filter to all records and zeroes the counts.
    rig.lib.clearLibrary();
    EXPECT_EQ (rig.lib.getNumRecords(), 0);
    EXPECT_EQ (rig.lib.filterMode, ProgramLibrary::allRecords);
    EXPECT_EQ (rig.lib.categoryCounts[3], 0);
    EXPECT_EQ (rig.owner.take(), counted);
}
