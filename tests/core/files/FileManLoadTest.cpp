/*
 * Writes hand-built files to a scratch folder and checks FileMan's four path loaders against them.
 * loadProgramFile and loadComboFile gather whole bank dumps into fileData. readSysExFile and
 * readComboFile parse one single message into loadedProgram or loadedCombo, and readSysExFile also
 * appends it to sysExBuffer. Bank results are then fed into Bank_Program and Bank_Combo to see
 * which slots change. The chooser forms, which run a dialog first, are driven through the scripted
 * runner.
 */
#include <gtest/gtest.h>

#include "sound/Bank_Combo.h"
#include "sound/Bank_Program.h"
#include "files/FileMan.h"
#include "files/FileReader.h"
#include "support/DumpFiles.h"
#include "support/ScriptedRunners.h"
#include "support/ScratchFolder.h"

using namespace DumpFiles;

namespace
{
    class FileManLoadTest : public ::testing::Test
    {
    protected:
        void SetUp() override       { ASSERT_TRUE (root.createDirectory().wasOk()); }
        void TearDown() override    { root.deleteRecursively(); }

        juce::String put (const juce::MemoryBlock& content)
        {
            // Each call picks a name not yet in the folder, so files from earlier cases are never
            // overwritten. EXPECT is used rather than ASSERT because gtest's ASSERT macros need a
            // function returning void.
            const auto file = root.getNonexistentChildFile ("user", ".syx", false);
            EXPECT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
            return file.getFullPathName();
        }

        const juce::File root = uniqueScratchFolder ("quorvane-loads");
        std::shared_ptr<ScriptedFileDialogRunner> script = std::make_shared<ScriptedFileDialogRunner>();
        FileMan fileMan { script };
        // A fixed seed gives the same random records on every run.
        juce::Random random { 4711 };
    };
}

TEST_F (FileManLoadTest, EverySizeAndContentGivesALoadOrARefusal)
{
    const auto program = randomProgram (random);
    const auto combo = randomCombo (random);
    const auto editDump = SynthDump::buildProgramEditDump (program);              // 444
    const auto programDump = SynthDump::buildProgramDump (program, 2, 77);        // 446
    const auto comboEditDump = SynthDump::buildComboEditDump (combo);             // 1176
    const auto comboDump = SynthDump::buildComboDump (combo, 9);                  // 1177
    const auto comboLong = longComboDump (combo);                                 // 1178
    // lead holds a stray F7 but no F0. junk ends in F0 10 F0, which leaves a message open right
    // before whatever follows.
    const auto lead = bytes ({ 0x00, 0xf7, 0x41 });
    const auto junk = bytes ({ 0x00, 0xf7, 0x41, 0xf0, 0x10, 0xf0 });

    // The block is zero-filled apart from the F0 first and the F7 last.
    auto oddDump = [] (size_t size)                      // F0 ... F7 of a size no reader takes
    {
        juce::MemoryBlock b (size, true);
        static_cast<juce::uint8*> (b.getData())[0] = 0xf0;
        static_cast<juce::uint8*> (b.getData())[size - 1] = 0xf7;
        return b;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
        // A zero means that loader must refuse the file. Otherwise it is the size fileData must
        // have.
        size_t bankBytes, comboBankBytes;           // 0: refused
        bool single, singleCombo;
    };

    // From the rows: single program reads take 444 and 446 bytes, program banks 446, single combo
    // reads 1176 to 1178, and combo banks 1177. The other sizes are refused by every loader.
    const Case cases[] = {
        { "empty", {}, 0, 0, false, false },
        { "one byte", bytes ({ 0xf0 }), 0, 0, false, false },
        { "9 bytes", oddDump (9), 0, 0, false, false },
        { "10 bytes", oddDump (10), 0, 0, false, false },
        { "443: dump without F7", first (editDump, 443), 0, 0, false, false },
        { "444: edit-buffer dump", editDump, 0, 0, true, false },
        { "445", oddDump (445), 0, 0, false, false },
        { "446: program dump", programDump, 446, 0, true, false },
        { "1176: combo edit-buffer dump", comboEditDump, 0, 0, false, true },
        { "1177: combo dump", comboDump, 0, 1177, false, true },
        { "1178: combo message", comboLong, 0, 0, false, true },
        { "dumps with junk between", join ({ lead, programDump, junk, junk, programDump, junk, comboDump, junk }), 892, 1177, true, false },
        { "combo edit-buffer dump after junk", join ({ lead, comboEditDump }), 0, 0, false, true },
        // The message runs from the stray F0 to the dump's F7 and fits no
        // reader; nor is F0 F0 01 26 37 ... F7 a combo dump shifted by a byte:
        // it has the length of one, not its header.
        { "stray F0 before a combo edit-buffer dump", join ({ junk, comboEditDump }), 0, 0, false, false },
        { "junk only", join ({ junk, junk, junk }), 0, 0, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every case gets its own file.
        const auto path = put (c.content);

        // fileData is checked right after each bank loader, before the next loader runs.
        EXPECT_EQ (fileMan.loadProgramFile (path), c.bankBytes > 0);
        if (c.bankBytes > 0)
        {
            EXPECT_EQ (fileMan.fileData.getSize(), c.bankBytes);
        }

        EXPECT_EQ (fileMan.loadComboFile (path), c.comboBankBytes > 0);
        if (c.comboBankBytes > 0)
        {
            EXPECT_EQ (fileMan.fileData.getSize(), c.comboBankBytes);
        }

        // The reset stops messages from earlier cases from staying in the buffer.
        fileMan.sysExBuffer.reset();
        EXPECT_EQ (fileMan.readSysExFile (path), c.single);
        if (c.single)
        {
            // The parsed record must equal the random program the dump was built from, byte for
            // byte.
            EXPECT_EQ (ProgramRecord::fromBlock (fileMan.loadedProgram->getRecord()), program);
        }

        EXPECT_EQ (fileMan.readComboFile (path), c.singleCombo);
        if (c.singleCombo)
        {
            EXPECT_EQ (ComboRecord::fromBlock (fileMan.loadedCombo->getRecord()), combo);
        }
    }
}

TEST_F (FileManLoadTest, SingleLoadsAppendTheMessageAndKeepTheirRecords)
{
    const auto program = randomProgram (random);
    // The edit dump has three junk bytes before it and an empty F0 F7 message after it.
    const auto path = put (join ({ bytes ({ 1, 2, 3 }), SynthDump::buildProgramEditDump (program), bytes ({ 0xf0, 0xf7 }) }));

    ASSERT_TRUE (fileMan.readSysExFile (path));
    ASSERT_TRUE (fileMan.readSysExFile (path));
    // Two reads append twice: 2 × 444 bytes. Only the message is kept, not the bytes around it.
    EXPECT_EQ (fileMan.sysExBuffer.getSize(), 2u * 444u);

    // The choose-and-read form empties the buffer before its dialog.
    script->answers = { juce::File (path) };
    bool result = false;
    fileMan.chooseAndReadProgramFile ([&result] (bool ok) { result = ok; });
    EXPECT_TRUE (result);
    // The chooser emptied the buffer first, so one read leaves 444 bytes rather than 3 × 444.
    EXPECT_EQ (fileMan.sysExBuffer.getSize(), 444u);
    EXPECT_EQ (script->requests.back().title, "Load Single Tetra Program");

    // Cancelled, and chosen but deleted in between: both false.
    fileMan.chooseAndLoadProgram ([&result] (bool ok) { result = ok; });
    EXPECT_FALSE (result);
    EXPECT_EQ (script->requests.back().title, "Load Tetra Program Bank");

    juce::File (path).deleteFile();
    script->answers = { juce::File (path) };
    result = true;
    // The chosen file was deleted before the read, so the read fails after a successful choice.
    fileMan.chooseAndReadComboFile ([&result] (bool ok) { result = ok; });
    EXPECT_FALSE (result);
    EXPECT_EQ (script->requests.back().title, "Load Single Tetra Combo");
}

TEST_F (FileManLoadTest, FoldersMissingAndHugeFilesAreRefused)
{
    const auto huge = root.getChildFile ("huge.syx");
    {
        // Sparse where the file system allows: a dump right past the size limit.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        // Setting the position past the end leaves a gap, so the file ends at maxUserFileSize +
        // 446 bytes, just over the limit.
        out.setPosition (FileReader::maxUserFileSize);
        const auto dump = SynthDump::buildProgramDump (randomProgram (random), 0, 0);
        out.write (dump.getData(), dump.getSize());
    }

    // The paths are an oversized file, a folder, a missing file, an empty path and a relative
    // path. Every one must be refused by each loader.
    for (const auto& path : { huge.getFullPathName(), root.getFullPathName(),
                              root.getChildFile ("missing.syx").getFullPathName(), juce::String(), juce::String ("relative.syx") })
    {
        SCOPED_TRACE (path);
        EXPECT_FALSE (fileMan.loadProgramFile (path));
        EXPECT_FALSE (fileMan.loadComboFile (path));
        EXPECT_FALSE (fileMan.readSysExFile (path));
        EXPECT_FALSE (fileMan.readComboFile (path));
        EXPECT_EQ (fileMan.readFile (path).getSize(), 0u);
        // fileData ends empty after each refusal.
        EXPECT_EQ (fileMan.fileData.getSize(), 0u);
    }
}

TEST_F (FileManLoadTest, BankFilesReplaceWholeSlotsOrNothing)
{
    std::vector<ProgramRecord> records;
    juce::MemoryBlock content;
    // Dumps get program numbers i & 127, so the last two carry 0 and 1 again. A 6-byte F0 … F7
    // junk message follows dumps 3, 10, 17 and so on, including the last one, 129.
    for (int i = 0; i < 130; ++i)                   // two more than a bank holds
    {
        records.push_back (randomProgram (random));
        const auto dump = SynthDump::buildProgramDump (records.back(), 0, i & 127);
        content.append (dump.getData(), dump.getSize());
        if (i % 7 == 3)
            content.append ("\xf0junk\xf7", 6);
    }

    // The counts are none, a few, exactly a full bank, and two more than a bank holds.
    for (const int count : { 0, 3, 128, 130 })
    {
        SCOPED_TRACE (count);
        Bank_Program bank ("Program Bank A");
        bank.loadFactoryBank (0);
        const auto before = bank.getBlock();

        // Cut the file after count dumps (and whatever junk lies between them).
        size_t cut = 0;
        // The scan counts a dump wherever F0 stands at cut and F7 445 bytes later. Other bytes are
        // stepped over one at a time.
        for (int found = 0; found < count;)
        {
            if (static_cast<const juce::uint8*> (content.getData())[cut] == 0xf0
                && static_cast<const juce::uint8*> (content.getData())[cut + 445] == 0xf7)
            {
                cut += 446;
                ++found;
            }
            else
            {
                ++cut;
            }
        }

        // Two extra bytes past the cut start the next dump or junk message, so the file ends in an
        // unfinished message. With count 0 those two bytes are the whole file.
        const bool loaded = fileMan.loadProgramFile (put (first (content, cut + 2)));
        // Only the unfinished tail means a refusal when count is 0.
        ASSERT_EQ (loaded, count > 0);
        if (loaded)
            bank.loadBankDump (fileMan.fileData);

        // Even 130 dumps fill only the bank's fixed block size; the two extra dumps are dropped.
        EXPECT_EQ (bank.getBlock().getSize(), (size_t) Bank_Program::blockSize);
        for (int slot = 0; slot < 128; ++slot)
        {
            // With count 130, slots 0 and 1 still hold records 0 and 1, not records 128 and 129,
            // whose program numbers are 0 and 1. Slots are filled in file order and the number
            // inside a dump does not pick the slot.
            const auto expected = slot < count ? records[(size_t) slot]
                                               : ProgramRecord::fromBytes (static_cast<const char*> (before.getData()) + slot * 400, 400);
            ASSERT_EQ (bank.getRecord (slot), expected) << "slot " << slot;
        }
    }

    // Combo bank: three dumps replace slots 0..2 and keep the rest.
    Bank_Combo comboBank ("Combo Bank");
    comboBank.loadFactoryBank();
    const auto before = comboBank.getBlock();
    std::vector<ComboRecord> combos;
    juce::MemoryBlock comboContent;
    for (int i = 0; i < 3; ++i)
    {
        combos.push_back (randomCombo (random));
        const auto dump = SynthDump::buildComboDump (combos.back(), i);
        // Each combo dump follows 7F and an extra F0. The bank loader must still find all three
        // dumps.
        comboContent.append ("\x7f\xf0", 2);
        comboContent.append (dump.getData(), dump.getSize());
    }
    ASSERT_TRUE (fileMan.loadComboFile (put (comboContent)));
    comboBank.loadBankDump (fileMan.fileData);
    // Slots 0 to 2 take the loaded combos in order. Every other slot keeps its factory bytes, read
    // at slot × 1024 from the snapshot.
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ (comboBank.getRecord (slot), slot < 3 ? combos[(size_t) slot]
                                                        : ComboRecord::fromBytes (static_cast<const char*> (before.getData()) + slot * 1024, 1024));
}
