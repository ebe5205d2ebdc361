/*
 * Checks how ZentorAudioProcessor and MidiCntrState keep their settings file, ports file and bank
 * data file in a fresh temporary data folder. It covers first creation byte for byte, survival
 * across a restart, correction of the channel byte, short, long, damaged, unwritable and
 * unreadable files, and the "-kept" copies put aside in their place. Most tests build a state
 * inside a scope and look at the files only after it is destroyed, because the files the tests
 * expect are written by then and, in several cases, not before. The fixture helpers read and write
 * whole files and build the expected contents, and UnreadableFile locks files for the one test
 * that needs it.
 */
#include <gtest/gtest.h>

#include "sound/FactoryImage.h"
#include "files/FileReader.h"
#include "link/MidiCntrState.h"
#include "files/SettingsFile.h"
#include "files/TetraDataFile.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/DumpFiles.h"
#include "support/TempDataFolder.h"

#if JUCE_LINUX
 #include <linux/capability.h>
 #include <sys/stat.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#elif JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#endif

using namespace DumpFiles;

namespace
{
    // Makes a file unreadable to this thread for its lifetime, as a file
    // without read permission or one locked by another program is. On Linux the
    // file loses its permissions, and a thread running as root gives up the
    // right to ignore them; on Windows the file is held open for no sharing.
    class UnreadableFile
    {
    public:
        // chmod 0 removes every permission bit. capget with version 3 fills two data words, since
        // the capability bits are split into two 32-bit halves. CAP_DAC_OVERRIDE and
        // CAP_DAC_READ_SEARCH both lie in the first word, so only that word's effective set is
        // cleared. On Windows a share mode of 0 keeps any other open of the file failing while the
        // handle is held.
        explicit UnreadableFile (const juce::File& f) : file (f)
        {
           #if JUCE_LINUX
            chmod (file.getFullPathName().toRawUTF8(), 0);
            header.version = _LINUX_CAPABILITY_VERSION_3;
            if (syscall (SYS_capget, &header, saved) == 0)
            {
                __user_cap_data_struct reduced[2] = { saved[0], saved[1] };
                reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
                capsDropped = syscall (SYS_capset, &header, reduced) == 0;
            }
           #elif JUCE_WINDOWS
            handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
           #endif
        }

        // Capabilities are put back only if the drop succeeded, then the file is given read and
        // write for its owner so the fixture can read and delete it afterwards.
        ~UnreadableFile()
        {
           #if JUCE_LINUX
            if (capsDropped)
                syscall (SYS_capset, &header, saved);
            chmod (file.getFullPathName().toRawUTF8(), 0644);
           #elif JUCE_WINDOWS
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle (handle);
           #endif
        }

        // True when opening fails, that is when the lock has taken effect; the test that uses it
        // skips when this is false.
        bool works() const      { return juce::FileInputStream (file).failedToOpen(); }

    private:
        const juce::File file;
       #if JUCE_LINUX
        __user_cap_header_struct header {};
        __user_cap_data_struct saved[2] {};
        bool capsDropped = false;
       #elif JUCE_WINDOWS
        HANDLE handle = INVALID_HANDLE_VALUE;
       #endif
    };
}

namespace
{
    // Each test gets its own TempDataFolder, and rng starts from seed 17 so the random programs
    // and combos are the same on every run.
    class StorageFilesTest : public ::testing::Test
    {
    protected:
        juce::File settingsFile() const     { return folder.file ("T4_plugsts.dat"); }
        juce::File dataFile() const         { return folder.file ("data.tt4"); }
        juce::File keptFile() const         { return folder.file ("data-kept.tt4"); }

        // Reads through FileReader::readWhole, the reader under test, not through JUCE's own file
        // loading.
        static juce::MemoryBlock read (const juce::File& f)     { return FileReader::readWhole (f); }

        // A failed ASSERT here only returns from this helper, not from the test that called it.
        static void put (const juce::File& f, const juce::MemoryBlock& content)
        {
            ASSERT_TRUE (f.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (f.replaceWithData (content.getData(), content.getSize()));
        }

        static juce::MemoryBlock factoryImage()
        {
            return { FactoryImage::data(), FactoryImage::size() };
        }

        // A blank SettingsBlob with only the channel byte set, the form the state is expected to
        // save.
        static juce::MemoryBlock defaultSettings (int channel)
        {
            SettingsBlob blob;
            blob.setByte (SettingsBlob::channelOffset, channel);
            return blob.data();
        }

        // The same size and seed give the same bytes, so a copy kept aside can later be matched
        // against a freshly generated pattern.
        static juce::MemoryBlock pattern (size_t size, int seed)
        {
            juce::MemoryBlock b (size);
            juce::Random random (seed);
            random.fillBitsRandomly (b.getData(), b.getSize());
            return b;
        }

        TempDataFolder folder;
        juce::Random rng { 17 };
    };
}

TEST_F (StorageFilesTest, FreshDataFolderGetsTheThreeFilesWithExactBytes)
{
    // The folder must not exist yet, so the processor has to create it and its files.
    ASSERT_FALSE (folder.folder.exists());

    {
        ZentorAudioProcessor processor;
        EXPECT_EQ (processor.getMidiState().getProgramBank (1)->getBlock(),
                   juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::programBankOffset (1), 51200));
    }

    // The blank blob holds channel 0, as resetSettings shows further down, and start-up corrects
    // that to 1 before saving.
    EXPECT_EQ (read (settingsFile()), defaultSettings (1));     // channel 0 corrected to 1 at start
    EXPECT_EQ (read (folder.file ("t4plports.dat")), juce::MemoryBlock ("NONE\x0f" "NONE\x10" "NONE\x11", 15));

    const auto data = read (dataFile());
    // The whole image is 336019 bytes: the last marker starts at 336006 and is 13 characters long.
    ASSERT_EQ (data.getSize(), 336019u);
    EXPECT_EQ (data, factoryImage());

    // The markers where the layout puts them, written as plain text.
    struct Marker { int offset; const char* text; };
    // Each program bank spans 12 + 51200 + 12 bytes: the opening marker at 14 plus 12 gives data
    // at 26, and 26 + 51200 gives the closing marker at 51226. The combo bank's data runs from
    // 204922 for 131072 bytes, up to 335994.
    const Marker markers[] = {
        { 0, "*Tetra  Data >" }, { 14, "T4 PrgBnk 0>" }, { 51226, "<T4 PrgBnk 0" }, { 51238, "T4 PrgBnk 1>" },
        { 102450, "<T4 PrgBnk 1" }, { 102462, "T4 PrgBnk 2>" }, { 153674, "<T4 PrgBnk 2" }, { 153686, "T4 PrgBnk 3>" },
        { 204898, "<T4 PrgBnk 3" }, { 204910, "T4 CmbBnk 0>" }, { 335994, "<T4 CmbBnk 0" }, { 336006, "< Tetra  Data" },
    };
    for (const auto& m : markers)
        EXPECT_EQ (juce::String (static_cast<const char*> (data.getData()) + m.offset, std::strlen (m.text)), m.text);
}

TEST_F (StorageFilesTest, SettingsAndBanksSurviveARestart)
{
    const auto program = randomProgram (rng);
    const auto combo = randomCombo (rng);
    {
        // This first state is destroyed before the second one reads, so a restart is simulated by
        // the second one loading what the first one wrote.
        MidiCntrState state;
        state.settingsBlob.setByte (SettingsBlob::channelOffset, 5);
        state.settingsBlob.setInt32 (20, 1148);
        state.getProgramBank (2)->setRecord (5, program);
        state.getComboBank().setRecord (127, combo);
    }

    const auto settings = read (settingsFile());
    ASSERT_EQ (settings.getSize(), 400u);
    // 1148 is 0x047c, and setInt32 stores it big-endian, so offset 20 holds 00 00 04 7c.
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (settings.getData()) + 20, 4), bytes ({ 0x00, 0x00, 0x04, 0x7c }));

    MidiCntrState state;
    EXPECT_EQ (state.baseChannel.load(), 5);
    EXPECT_EQ (state.settingsBlob.getInt32 (20), 1148);
    EXPECT_EQ (state.getProgramBank (2)->getRecord (5), program);
    EXPECT_EQ (state.getComboBank().getRecord (127), combo);
}

TEST_F (StorageFilesTest, ChannelByteOutsideOneToSixteenGivesChannelOne)
{
    struct Case { int stored, channel; };
    // Stored 0, 17 and 255 fall outside 1 to 16 and become 1, while 1, 16 and 9 are kept as they
    // are.
    for (const auto c : { Case { 0, 1 }, Case { 17, 1 }, Case { 255, 1 }, Case { 1, 1 }, Case { 16, 16 }, Case { 9, 9 } })
    {
        put (settingsFile(), defaultSettings (c.stored));
        {
            MidiCntrState state;
            EXPECT_EQ (state.baseChannel.load(), c.channel) << c.stored;
            // The byte in memory is corrected too, not only baseChannel, so the file saved at
            // destruction carries the corrected channel.
            EXPECT_EQ (state.settingsBlob.getByte (SettingsBlob::channelOffset), c.channel);
        }
        EXPECT_EQ (read (settingsFile()), defaultSettings (c.channel));
    }
}

TEST_F (StorageFilesTest, ShortSettingsFileGivesDefaultsAndLongOneIsKeptWhole)
{
    // 399 bytes: defaults in memory, the file untouched until the next save.
    auto shortFile = pattern (399, 1);
    // Byte 6 is the channel byte, as the long case shows where 12 there gives baseChannel 12; in a
    // file under 400 bytes it is ignored.
    static_cast<juce::uint8*> (shortFile.getData())[6] = 7;
    put (settingsFile(), shortFile);
    {
        MidiCntrState state;
        EXPECT_EQ (state.settingsBlob.data(), defaultSettings (1));
        // The short file is not rewritten while the state lives; defaults replace it only when the
        // state is destroyed.
        EXPECT_EQ (read (settingsFile()), shortFile);
    }
    EXPECT_EQ (read (settingsFile()), defaultSettings (1));

    // 500 bytes: loaded whole and saved back whole.
    auto longFile = pattern (500, 2);
    static_cast<juce::uint8*> (longFile.getData())[6] = 12;
    put (settingsFile(), longFile);
    {
        MidiCntrState state;
        EXPECT_EQ (state.baseChannel.load(), 12);
        // Settings longer than 400 bytes are kept at their full size, so the bytes past 400 are
        // saved back unchanged.
        EXPECT_EQ (state.settingsBlob.getSize(), 500);
    }
    EXPECT_EQ (read (settingsFile()), longFile);
}

TEST_F (StorageFilesTest, SavingWithTheFileGoneWritesTheCurrentSettings)
{
    MidiCntrState state;
    ASSERT_TRUE (settingsFile().deleteFile());
    state.settingsBlob.setByte (SettingsBlob::channelOffset, 9);
    state.settingsBlob.setInt32 (44, 321);

    // The file is deleted after loading, so this save has to create it again from the blob in
    // memory.
    state.loadSaveSettings (1);
    EXPECT_EQ (read (settingsFile()), state.settingsBlob.data());

    // resetSettings leaves the channel byte at 0; only start-up corrects it to 1.
    state.resetSettings();
    EXPECT_EQ (state.settingsBlob.data(), defaultSettings (0));
}

TEST_F (StorageFilesTest, ShortOrDamagedDataFileIsKeptAsideAndFactoryUsed)
{
    // Every size is below the 336019 of a whole image; keptFile is deleted each round so each
    // damaged file takes the plain kept name.
    for (const size_t size : { (size_t) 1, (size_t) 1000, (size_t) 1001, (size_t) 336018 })
    {
        SCOPED_TRACE ((int) size);
        keptFile().deleteFile();
        const auto damaged = pattern (size, (int) size);
        put (dataFile(), damaged);
        {
            MidiCntrState state;
            for (int bank = 0; bank < 4; ++bank)
                EXPECT_EQ (state.getProgramBank (bank)->getBlock(),
                           juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::programBankOffset (bank), 51200));
            EXPECT_EQ (state.getComboBank().getBlock(),
                       juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::comboBankOffset, 131072));
            // The damaged file stays as it is while the state runs; the factory image replaces it,
            // and the damaged copy goes aside, only at destruction.
            EXPECT_EQ (read (dataFile()), damaged);              // nothing overwritten while running
        }
        EXPECT_EQ (read (dataFile()), factoryImage());
        EXPECT_EQ (read (keptFile()), damaged);
    }

    // A second short file finds the first one kept and takes a new name.
    put (dataFile(), pattern (10, 99));
    { MidiCntrState state; }
    const auto kept = folder.folder.findChildFiles (juce::File::findFiles, false, "data-kept*.tt4");
    ASSERT_EQ (kept.size(), 2);
    EXPECT_EQ (read (keptFile()), pattern (336018, 336018));
    // findChildFiles gives no order, so the copy that is not keptFile must be the new one.
    EXPECT_EQ (read (kept[0] == keptFile() ? kept[1] : kept[0]), pattern (10, 99));
}

TEST_F (StorageFilesTest, WholeDataFileWithDamagedMarkersLoads)
{
    auto image = factoryImage();
    // 26 bytes cover the opening marker (14) and bank 0's first marker (12); the 25 zero bytes at
    // 335994 cover the combo bank's closing marker (12) and the final one (13).
    std::memset (image.getData(), '#', 26);
    std::memset (static_cast<char*> (image.getData()) + 335994, 0, 25);
    const auto program = randomProgram (rng);
    // Records are 400 bytes long, so record 9 of bank 3 starts 3600 bytes into that bank.
    image.copyFrom (program.bytes.data(), TetraDataLayout::programBankOffset (3) + 400 * 9, 400);
    put (dataFile(), image);

    {
        MidiCntrState state;
        // Loading here depends on the file's size, not on its markers, since every marker was
        // damaged.
        EXPECT_EQ (state.getProgramBank (3)->getRecord (9), program);
    }

    // Saved with its markers again, and nothing kept aside.
    auto expected = factoryImage();
    expected.copyFrom (program.bytes.data(), TetraDataLayout::programBankOffset (3) + 400 * 9, 400);
    EXPECT_EQ (read (dataFile()), expected);
    EXPECT_FALSE (keptFile().exists());
}

TEST_F (StorageFilesTest, UnwritablePathsChangeNothingAndDoNotStopTheSynthLink)
{
    // Folders where the files should be: nothing can replace them, not even as root.
    ASSERT_TRUE (settingsFile().getChildFile ("x").create().wasOk());
    // A folder holding a file cannot be replaced by a file or simply deleted, whatever permissions
    // the process has.
    ASSERT_TRUE (dataFile().getChildFile ("y").create().wasOk());
    {
        MidiCntrState state;
        EXPECT_EQ (state.settingsBlob.data(), defaultSettings (1));
        EXPECT_EQ (state.getProgramBank (0)->getBlock(),
                   juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::programBankOffset (0), 51200));
        // Saving fails here, but construction and destruction still go on normally, with factory
        // data and default settings.
        EXPECT_FALSE (state.saveDataFile());
    }
    EXPECT_TRUE (settingsFile().getChildFile ("x").existsAsFile());
    EXPECT_TRUE (dataFile().getChildFile ("y").existsAsFile());
    EXPECT_FALSE (keptFile().exists());
}

// A whole bank file and a settings file that are there but cannot be read at
// start-up: the factory banks and default settings are used, and the user's
// files are kept aside, not replaced, when the synth link saves.
TEST_F (StorageFilesTest, FilesThatCannotBeReadAreKeptAsideNotReplaced)
{
    auto image = factoryImage();
    const auto program = randomProgram (rng);
    image.copyFrom (program.bytes.data(), TetraDataLayout::programBankOffset (2) + 400 * 7, 400);
    put (dataFile(), image);

    auto settings = pattern (400, 3);
    static_cast<juce::uint8*> (settings.getData())[SettingsBlob::channelOffset] = 7;
    put (settingsFile(), settings);

    {
        std::unique_ptr<MidiCntrState> state;
        {
            // Both locks end with this scope, before any save, so only the reads at construction
            // fail.
            UnreadableFile lockedData (dataFile()), lockedSettings (settingsFile());
            if (! lockedData.works() || ! lockedSettings.works())
                GTEST_SKIP() << "this process can read any file";

            // Construction happens while both files are locked, so neither file can be read.
            state = std::make_unique<MidiCntrState>();
        }

        EXPECT_EQ (state->getProgramBank (2)->getBlock(),
                   juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::programBankOffset (2), 51200));
        // The locked settings file held channel 7, so this 1 comes from the defaults.
        EXPECT_EQ (state->baseChannel.load(), 1);

        // The settings are saved once more while running: the first save keeps
        // the file aside, the later ones write over their own.
        state->loadSaveSettings (1);
        // The second save writes over the settings file already written and does not keep aside
        // another copy.
        state->loadSaveSettings (1);
    }

    // At destruction the data file went aside as data-kept.tt4 and the settings as
    // T4_plugsts-kept.dat, next to freshly written factory data and default settings.
    EXPECT_EQ (read (keptFile()), image);
    EXPECT_EQ (read (dataFile()), factoryImage());
    EXPECT_EQ (read (folder.file ("T4_plugsts-kept.dat")), settings);
    EXPECT_EQ (read (settingsFile()), defaultSettings (1));
    EXPECT_EQ (folder.folder.findChildFiles (juce::File::findFiles, false, "*kept*").size(), 2);

    // The next start reads what was saved and keeps nothing more aside.
    { MidiCntrState state; }
    EXPECT_EQ (folder.folder.findChildFiles (juce::File::findFiles, false, "*kept*").size(), 2);
}
