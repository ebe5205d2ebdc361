#include <gtest/gtest.h>

#include "LibraryRecords.h"
#include "ProgramLibrary.h"
#include "LibraryTestSupport.h"
#include "support/TempDataFolder.h"

#include <set>
#include <string>

using namespace LibraryTest;

// Random and cut-short library files through both readers, under the
// sanitizers: nothing is read past the end, and exactly the whole records
// after byte 13 come out (once each from a user file, which must start with
// the start marker, all from the default reader).
namespace
{
    std::vector<std::string> wholeRecords (const juce::MemoryBlock& image)
    {
        std::vector<std::string> records;
        const int n = LibraryFile::recordsInImage (image.getSize());
        for (int i = 0; i < n; ++i)
            records.emplace_back (static_cast<const char*> (image.getData()) + 13 + i * 400, 400);
        return records;
    }

    void expectReadAsWholeRecords (ProgramLibrary& lib, const juce::MemoryBlock& image)
    {
        const auto expected = wholeRecords (image);

        std::vector<std::string> unique;
        std::set<std::string> seen;
        for (const auto& r : expected)
            if (seen.insert (r).second)
                unique.push_back (r);

        ASSERT_EQ (lib.getNumStagedRecords(), (int) unique.size());
        for (size_t i = 0; i < unique.size(); ++i)
            EXPECT_EQ (0, std::memcmp (LibraryRecords::recordAt (lib.staging, (int) i), unique[i].data(), 400));

        juce::MemoryBlock block;
        LibraryRecords::loadLibraryImage (block, image);
        EXPECT_EQ (block.getSize(), expected.size() * 400);
    }

    juce::MemoryBlock randomImage (juce::Random& rng)
    {
        juce::MemoryBlock image;
        const int pieces = rng.nextInt (8);
        juce::MemoryBlock previous = makeRecord (rng.nextInt());

        for (int p = 0; p < pieces; ++p)
        {
            switch (rng.nextInt (4))
            {
                case 0:  image.append (previous.getData(), previous.getSize()); break;     // a duplicate
                case 1:  previous = makeRecord (rng.nextInt()); image.append (previous.getData(), 400); break;
                default:
                {
                    juce::MemoryBlock junk ((size_t) rng.nextInt (700));
                    rng.fillBitsRandomly (junk.getData(), junk.getSize());
                    image.append (junk.getData(), junk.getSize());
                }
            }
        }
        return image;
    }
}

TEST (LibraryFileFuzz, AFileCutAtEveryLengthGivesItsWholeRecords)
{
    const auto a = makeRecord (1), b = makeRecord (2);
    const auto image = join ({ text ("PX______Libr>"), a, b, a, text ("<PX______Libr") });

    for (size_t size = 0; size <= image.getSize(); ++size)
    {
        SCOPED_TRACE (size);
        // An exact-size heap copy, so reading one byte too far is caught.
        const juce::MemoryBlock cut (image.getData(), size);
        ProgramLibrary lib;
        lib.stageRecords (cut, LibraryFile::markerSize);
        expectReadAsWholeRecords (lib, cut);
    }
}

TEST (LibraryFileFuzz, RandomFilesFromDiskAndFromMemory)
{
    TempDataFolder data;
    juce::Random rng (20);
    const auto file = data.file ("random.t4l");

    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE (round);
        auto image = randomImage (rng);
        ProgramLibrary lib;

        if (round % 4 == 0)
        {
            // Half of them carry the start marker a user's file needs.
            if (round % 8 == 0 && image.getSize() >= 13)
                image.copyFrom (LibraryFile::startMarker, 0, 13);

            put (file, image);
            // No bytes leave no file, which stages nothing and refuses nothing.
            const bool isLibrary = LibraryFile::hasStartMarker (image) || ! file.existsAsFile();
            EXPECT_EQ (lib.stageLibraryFile (file.getFullPathName()) == ProgramLibrary::StageOutcome::staged, isLibrary);
            if (isLibrary)
                expectReadAsWholeRecords (lib, image);
            else
                EXPECT_EQ (lib.getNumStagedRecords(), 0);
        }
        else
        {
            lib.stageRecords (image, LibraryFile::markerSize);
            expectReadAsWholeRecords (lib, image);
        }

        // Whatever came in can be appended, listed, counted, selected and written.
        lib.applyStaging (rng.nextBool());
        lib.filterCategory = rng.nextInt (40);
        lib.setFilter (rng.nextInt (3));
        lib.selectRow (rng.nextInt (10) - 2);
        lib.removeSelectedRecord();
        if (round % 4 == 0 && lib.getNumRecords() > 0)
        {
            ASSERT_TRUE (lib.writeLibraryFile (file.getFullPathName()));
            EXPECT_EQ (read (file).getSize(), (size_t) lib.getNumRecords() * 400 + 26);
        }
    }
}
