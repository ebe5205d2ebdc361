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
