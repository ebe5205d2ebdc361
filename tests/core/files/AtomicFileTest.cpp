#include <gtest/gtest.h>

#include "files/AtomicFile.h"
#include "files/FileReader.h"
#include "support/ScratchFolder.h"

namespace
{
    class AtomicFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override       { ASSERT_TRUE (root.createDirectory().wasOk()); }
        void TearDown() override    { root.deleteRecursively(); }

        static juce::MemoryBlock bytes (std::initializer_list<int> values)
        {
            juce::MemoryBlock b;
            for (auto v : values)
            {
                const auto byte = (juce::uint8) v;
                b.append (&byte, 1);
            }
            return b;
        }

        // Everything in the folder, hidden files included, except the named file:
        // a temporary file left behind shows here.
        juce::StringArray strayFiles (const juce::File& folder, const juce::String& keep) const
        {
            juce::StringArray names;
            for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
                if (f.getFileName() != keep)
                    names.add (f.getFileName());
            return names;
        }

        const juce::File root = uniqueScratchFolder ("quorvane-atomic");
    };
}

TEST_F (AtomicFileTest, WritesExactBytesCreatingMissingFoldersAndReplacesOldFile)
{
    const auto target = root.getChildFile ("a/b/data.bin");
    EXPECT_TRUE (AtomicFile::write (target, bytes ({ 1, 2, 3 })));
    EXPECT_EQ (FileReader::readWhole (target), bytes ({ 1, 2, 3 }));

    EXPECT_TRUE (AtomicFile::write (target, bytes ({ 9 })));
    EXPECT_EQ (FileReader::readWhole (target), bytes ({ 9 }));

    EXPECT_TRUE (AtomicFile::write (target, nullptr, 0));
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (target.getSize(), 0);

    EXPECT_TRUE (strayFiles (target.getParentDirectory(), "data.bin").isEmpty());
}

TEST_F (AtomicFileTest, FailedWritesLeaveTheOldFileByteIdentical)
{
    const auto target = root.getChildFile ("data.bin");
    const auto old = bytes ({ 0x2a, 0x00, 0xff, 0x10 });
    ASSERT_TRUE (AtomicFile::write (target, old));

    // A writer that fails halfway through: the interrupted write.
    EXPECT_FALSE (AtomicFile::write (target, [] (juce::OutputStream& out)
    {
        out.writeRepeatedByte (0x55, 100000);
        return false;
    }));
    EXPECT_EQ (FileReader::readWhole (target), old);
    EXPECT_TRUE (strayFiles (root, "data.bin").isEmpty());

    // Paths that no one can write, root included: a folder as the target, and
    // a parent folder that is in fact a file.
    const auto folderTarget = root.getChildFile ("folder.bin");
    ASSERT_TRUE (folderTarget.getChildFile ("inside").create().wasOk());
    EXPECT_FALSE (AtomicFile::write (folderTarget, old));
    EXPECT_TRUE (folderTarget.isDirectory());
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());

    EXPECT_FALSE (AtomicFile::write (target.getChildFile ("below-a-file.bin"), bytes ({ 1 })));
    EXPECT_EQ (FileReader::readWhole (target), old);

    EXPECT_FALSE (AtomicFile::write (juce::File(), old));
}

TEST_F (AtomicFileTest, ReaderRefusesFoldersMissingAndOversizedFiles)
{
    const auto file = root.getChildFile ("f.bin");
    ASSERT_TRUE (AtomicFile::write (file, bytes ({ 1, 2, 3, 4, 5 })));

    EXPECT_EQ (FileReader::readWhole (file, 5).getSize(), 5u);
    EXPECT_EQ (FileReader::readWhole (file, 4).getSize(), 0u);
    EXPECT_EQ (FileReader::readWhole (root).getSize(), 0u);
    EXPECT_EQ (FileReader::readWhole (root.getChildFile ("missing")).getSize(), 0u);
    EXPECT_EQ (FileReader::readWhole (juce::File()).getSize(), 0u);
}

// Only names a save makes count as its leftovers: ".<name>_temp", one to
// eight hex digits without a leading zero (but "0"), and a number from 2
// after them when that name was taken (with an underscore when the hex ends
// in a digit). Names like them that no save makes are the user's and stay,
// however old.
TEST_F (AtomicFileTest, LeftoverCleanUpRemovesOnlyNamesASaveMakes)
{
    const auto target = root.getChildFile ("data.tt4");
    struct Case { const char* name; bool ours; };
    const Case cases[] = {
        { ".data_temp1a2b3c4d.tt4", true },  { ".data_temp0.tt4", true },     { ".data_temp9_3.tt4", true },
        { ".data_tempab3.tt4", true },       { ".data_tempabcdefab12.tt4", true },
        { ".data_temp_.tt4", false },        { ".data_temp___.tt4", false },  { ".data_temp123456789.tt4", false },
        { ".data_tempABC.tt4", false },      { ".data_temp1a_.tt4", false },  { ".data_tempa_3.tt4", false },
        { ".data_temp1_03.tt4", false },     { ".data_temp12x.tt4", false },  { ".data_temp1__2.tt4", false },
        { ".data_temp0a.tt4", false },       { ".data_temp00.tt4", false },   { ".data_temp9_1.tt4", false },
        { ".data_tempabcdefab1.tt4", false }, { ".data_temp0_2.tt4", true },
    };

    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5);
    for (const auto& c : cases)
    {
        const auto f = root.getChildFile (c.name);
        ASSERT_TRUE (f.replaceWithText ("x"));
        ASSERT_TRUE (f.setLastModificationTime (longAgo));
    }

    ASSERT_TRUE (AtomicFile::write (target, bytes ({ 1 })));

    for (const auto& c : cases)
        EXPECT_EQ (root.getChildFile (c.name).existsAsFile(), ! c.ours) << c.name;
}

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <signal.h>
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
 #include <atomic>
 #include <thread>

// A save killed halfway leaves its temporary file; the next save of the same
// file removes it, unless it was touched within the last minute (another
// instance's save may still be writing it). Other hidden files stay.
TEST_F (AtomicFileTest, SaveRemovesTemporaryFilesThatKilledSavesLeft)
{
    const auto target = root.getChildFile ("data.tt4");
    ASSERT_TRUE (AtomicFile::write (target, bytes ({ 1, 2, 3 })));

    auto killedSave = [&]
    {
        const auto child = fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            AtomicFile::write (target, [] (juce::OutputStream& out)
            {
                out.writeRepeatedByte (7, 5000);
                out.flush();
                raise (SIGKILL);
                return true;
            });
            _exit (0);
        }
        int status = 0;
        waitpid (child, &status, 0);
        ASSERT_TRUE (WIFSIGNALED (status));
    };

    killedSave();
    killedSave();
    const auto leftovers = strayFiles (root, "data.tt4");
    ASSERT_EQ (leftovers.size(), 2);
    EXPECT_EQ (FileReader::readWhole (target), bytes ({ 1, 2, 3 }));

    // One from an earlier session; the other as if a save were still running.
    const auto old = root.getChildFile (leftovers[0]);
    ASSERT_TRUE (old.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5)));
    const auto others = root.getChildFile (".data_notes.tt4");
    ASSERT_TRUE (others.replaceWithText ("mine"));

    ASSERT_TRUE (AtomicFile::write (target, bytes ({ 4 })));
    auto stray = strayFiles (root, "data.tt4");
    stray.sort (false);
    auto expected = juce::StringArray (leftovers[1], ".data_notes.tt4");
    expected.sort (false);
    EXPECT_EQ (stray, expected);

    ASSERT_TRUE (root.getChildFile (leftovers[1]).setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5)));
    ASSERT_TRUE (AtomicFile::write (target, bytes ({ 5 })));
    EXPECT_EQ (strayFiles (root, "data.tt4"), juce::StringArray (".data_notes.tt4"));
    EXPECT_EQ (FileReader::readWhole (target), bytes ({ 5 }));
}

// A save through a symbolic link (or a chain of them) replaces the file it
// names and leaves the links; a link to nothing yet creates that file.
TEST_F (AtomicFileTest, SaveThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    const auto real = root.getChildFile ("real/library.t4l");
    ASSERT_TRUE (AtomicFile::write (real, bytes ({ 1 })));
    const auto link = root.getChildFile ("link.t4l");
    const auto linkToLink = root.getChildFile ("other/link2.t4l");
    ASSERT_TRUE (root.getChildFile ("other").createDirectory().wasOk());
    ASSERT_TRUE (real.createSymbolicLink (link, false));
    ASSERT_TRUE (link.createSymbolicLink (linkToLink, false));

    ASSERT_TRUE (AtomicFile::write (link, bytes ({ 2, 2 })));
    ASSERT_TRUE (AtomicFile::write (linkToLink, bytes ({ 3, 3, 3 })));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (linkToLink.isSymbolicLink());
    EXPECT_FALSE (real.isSymbolicLink());
    EXPECT_EQ (FileReader::readWhole (real), bytes ({ 3, 3, 3 }));
    EXPECT_EQ (strayFiles (root.getChildFile ("real"), "library.t4l"), juce::StringArray());

    const auto dangling = root.getChildFile ("dangling.fxp");
    ASSERT_TRUE (root.getChildFile ("later.fxp").createSymbolicLink (dangling, false));
    ASSERT_TRUE (AtomicFile::write (dangling, bytes ({ 9 })));
    EXPECT_TRUE (dangling.isSymbolicLink());
    EXPECT_EQ (FileReader::readWhole (root.getChildFile ("later.fxp")), bytes ({ 9 }));

    // Links that name each other lead to no file: refused.
    const auto loopA = root.getChildFile ("loopA"), loopB = root.getChildFile ("loopB");
    ASSERT_TRUE (loopB.createSymbolicLink (loopA, false));
    ASSERT_TRUE (loopA.createSymbolicLink (loopB, false));
    EXPECT_FALSE (AtomicFile::write (loopA, bytes ({ 1 })));
    EXPECT_TRUE (loopA.isSymbolicLink());
}

// A FIFO chosen as a file is refused at once, for reading and for writing,
// and stays a FIFO. Were it opened, the read would wait for a writer: the
// test plays that writer until the read returns, so a read that opened the
// FIFO ends too (with an empty "read") instead of hanging.
TEST_F (AtomicFileTest, FifoIsRefusedWithoutWaitingForAWriter)
{
    const auto fifo = root.getChildFile ("pipe.t4l");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    std::atomic<bool> done { false };
    FileReader::Result result;
    std::thread reader ([&]
    {
        result = FileReader::read (fifo);
        done = true;
    });
    while (! done)
    {
        const int fd = open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close (fd);
        std::this_thread::yield();
    }
    reader.join();

    EXPECT_EQ (result.outcome, FileReader::Outcome::unreadable);
    EXPECT_EQ (result.bytes.getSize(), 0u);

    EXPECT_FALSE (AtomicFile::write (fifo, bytes ({ 1, 2 })));
    struct stat info {};
    ASSERT_EQ (stat (fifo.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    EXPECT_EQ (strayFiles (root, "pipe.t4l"), juce::StringArray());
}
#endif
