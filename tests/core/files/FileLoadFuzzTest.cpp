/*
 * Feeds random user files through the program-bank, combo-bank, single-program and single-combo
 * loaders, then through extractSysEx and SettingsBlob, for 400 rounds from one fixed seed, so a
 * failing round repeats. randomPiece builds each piece; a round joins zero to five of them into
 * one file. Each bank load is checked by expectWholeSlots against a snapshot of the bank taken
 * just before it. The banks are reused across rounds, so a slot may hold what an earlier round
 * loaded.
 */
#include <gtest/gtest.h>

#include "sound/Bank_Combo.h"
#include "sound/Bank_Program.h"
#include "files/FileMan.h"
#include "files/SettingsBlob.h"
#include "support/DumpFiles.h"
#include "support/ScriptedRunners.h"
#include "support/ScratchFolder.h"

using namespace DumpFiles;

// Random user files, made of dumps whole, cut short or with a byte changed,
// and junk rich in F0 and F7, through every loader and on into the banks.
// Runs under the sanitizers: no crash, no read past a buffer, and a bank
// changes only slot by slot to what a whole dump in the file holds.
namespace
{
    // nextInt (9) gives 0 to 8. Cases 0 to 4 are whole dumps of the five kinds, 5 is a cut dump
    // and 6 a dump with one byte changed. Both 7 and 8 fall to the default, so junk comes up two
    // times in nine.
    juce::MemoryBlock randomPiece (juce::Random& rng)
    {
        switch (rng.nextInt (9))
        {
            case 0:  return SynthDump::buildProgramDump (randomProgram (rng), rng.nextInt (4), rng.nextInt (128));
            case 1:  return SynthDump::buildProgramEditDump (randomProgram (rng));
            case 2:  return SynthDump::buildComboDump (randomCombo (rng), rng.nextInt (128));
            case 3:  return SynthDump::buildComboEditDump (randomCombo (rng));
            case 4:  return longComboDump (randomCombo (rng));
            case 5:
            {
                auto dump = rng.nextBool() ? SynthDump::buildProgramDump (randomProgram (rng), 0, 0)
                                           : SynthDump::buildComboDump (randomCombo (rng), 0);
                // nextInt (size) keeps 0 to size − 1 bytes. The dump always loses at least its
                // last byte and may become empty: a 446-byte program dump keeps at most 445.
                return first (dump, (size_t) rng.nextInt ((int) dump.getSize()));
            }
            case 6:
            {
                auto dump = rng.nextBool() ? SynthDump::buildProgramDump (randomProgram (rng), 1, 2)
                                           : SynthDump::buildComboEditDump (randomCombo (rng));
                const int at = rng.nextInt ((int) dump.getSize());
                // Any byte, header or data, may become F7 or F0. A message can then end early, or
                // a new one seems to start inside it.
                static_cast<juce::uint8*> (dump.getData())[at] = rng.nextBool() ? 0xf7 : 0xf0;
                return dump;
            }
            default:
            {
                // The junk is 0 to 59 bytes long. Each byte is F0 one time in eight and F7 one
                // time in eight; otherwise it is any of the 256 values, which can be F0 or F7 too.
                juce::MemoryBlock junk ((size_t) rng.nextInt (60));
                for (size_t i = 0; i < junk.getSize(); ++i)
                {
                    const int r = rng.nextInt (8);
                    static_cast<juce::uint8*> (junk.getData())[i] = (juce::uint8) (r == 0 ? 0xf0 : r == 1 ? 0xf7 : rng.nextInt (256));
                }
                return junk;
            }
        }
    }

    // Slot by slot: the dump's record where a whole dump was found, else the old slot.
    template <typename Bank, typename Record, typename Holder>
    void expectWholeSlots (const Bank& bank, const juce::MemoryBlock& before, const juce::MemoryBlock& dumps, size_t dumpSize)
    {
        // Only whole dumps replace slots, capped at 128. For example, 892 bytes of 446-byte dumps
        // give 2 slots, and 130 dumps still give 128.
        const auto count = juce::jmin ((size_t) 128, dumps.getSize() / dumpSize);
        // A load never changes the bank's block size, so the snapshot offsets below stay valid.
        ASSERT_EQ (bank.getBlock().getSize(), before.getSize());

        for (int slot = 0; slot < 128; ++slot)
        {
            Record expected;
            if ((size_t) slot < count)
            {
                // The expected record comes from parsing that slot's dump with a fresh holder, so
                // the bank must agree with the single-dump parser byte for byte.
                Holder holder;
                ASSERT_TRUE (holder.loadFromData ({ static_cast<const char*> (dumps.getData()) + (size_t) slot * dumpSize, dumpSize }));
                expected = Record::fromBlock (holder.getRecord());
            }
            else
            {
                // A slot past the loaded dumps must keep its bytes from before the load, found at
                // slot × Record::size in the snapshot.
                expected = Record::fromBytes (static_cast<const char*> (before.getData()) + (size_t) slot * (size_t) Record::size, (size_t) Record::size);
            }
            ASSERT_EQ (bank.getRecord (slot), expected) << "slot " << slot;
        }
    }
}

TEST (FileLoadFuzzTest, RandomFilesGiveALoadOrARefusalAndWholeSlotsOnly)
{
    const auto root = uniqueScratchFolder ("quorvane-fuzz");
    ASSERT_TRUE (root.createDirectory().wasOk());
    const auto file = root.getChildFile ("user.syx");

    juce::Random rng (20240611);
    FileMan fileMan (std::make_shared<ScriptedFileDialogRunner>());
    Bank_Program bank ("Program Bank A");
    Bank_Combo comboBank ("Combo Bank");
    bank.loadFactoryBank (0);
    comboBank.loadFactoryBank();

    for (int round = 0; round < 400; ++round)
    {
        SCOPED_TRACE (round);
        juce::MemoryBlock content;
        // n runs from 0 to 5 pieces, so an empty file is one of the cases.
        for (int n = rng.nextInt (6); --n >= 0;)
        {
            const auto piece = randomPiece (rng);
            content.append (piece.getData(), piece.getSize());
        }
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
        const auto path = file.getFullPathName();

        if (fileMan.loadProgramFile (path))
        {
            // A program bank load must leave only whole 446-byte dumps in fileData, never a
            // fragment.
            ASSERT_EQ (fileMan.fileData.getSize() % 446, 0u);
            const auto before = bank.getBlock();
            bank.loadBankDump (fileMan.fileData);
            expectWholeSlots<Bank_Program, ProgramRecord, DSI_Program> (bank, before, fileMan.fileData, 446);
        }

        if (fileMan.loadComboFile (path))
        {
            // The same holds for combo bank loads, with 1177-byte dumps.
            ASSERT_EQ (fileMan.fileData.getSize() % 1177, 0u);
            const auto before = comboBank.getBlock();
            comboBank.loadBankDump (fileMan.fileData);
            expectWholeSlots<Bank_Combo, ComboRecord, DSI_Combo> (comboBank, before, fileMan.fileData, 1177);
        }

        // readSysExFile appends to sysExBuffer. Without the reset, the buffer would grow from
        // round to round.
        fileMan.sysExBuffer.reset();
        if (fileMan.readSysExFile (path))
        {
            // Whatever file was read, a single program load yields a 400-byte record.
            EXPECT_EQ (fileMan.loadedProgram->getRecord().getSize(), 400u);
        }

        if (fileMan.readComboFile (path))
        {
            // Likewise, a single combo load yields a 1024-byte record.
            EXPECT_EQ (fileMan.loadedCombo->getRecord().getSize(), 1024u);
        }

        // extractSysEx returns either nothing or a span that starts with F0 and ends with F7.
        const auto message = FileMan::extractSysEx (content);
        if (! message.isEmpty())
        {
            EXPECT_EQ (static_cast<const juce::uint8*> (message.getData())[0], 0xf0);
            EXPECT_EQ (static_cast<const juce::uint8*> (message.getData())[message.getSize() - 1], 0xf7);
        }

        SettingsBlob settings;
        settings.setFromFile (content);
        // Whatever the file holds, the blob must keep at least SettingsBlob::size bytes.
        EXPECT_GE (settings.getSize(), (int) SettingsBlob::size);
    }

    root.deleteRecursively();
}
