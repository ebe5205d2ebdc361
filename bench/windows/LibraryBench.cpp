// The program library at a size far beyond a user's: reading a library file
// of 10,000 records, removing its duplicates, listing and filtering it, beside
// reading the file's bytes alone; and a plain pairwise duplicate scan for
// comparison.

#include "WindowBench.h"

#include "LibraryRecords.h"
#include "ProgramLibrary.h"
#include "files/FileReader.h"
#include "support/ScratchFolder.h"

namespace LibraryBench
{
    constexpr int numRecords = 10000;
    constexpr auto recordSize = (size_t) LibraryRecords::recordSize;

    // Random records in 26 categories, one in twenty a repeat of an earlier one.
    juce::MemoryBlock makeLibraryImage()
    {
        juce::Random random (7);
        juce::MemoryBlock records ((size_t) numRecords * recordSize);
        auto* bytes = static_cast<juce::uint8*> (records.getData());

        for (int i = 0; i < numRecords; ++i)
        {
            auto* r = bytes + (size_t) i * recordSize;
            if (i > 0 && i % 20 == 0)
            {
                std::memcpy (r, bytes + (size_t) random.nextInt (i) * recordSize, recordSize);
                continue;
            }

            random.fillBitsRandomly (r, recordSize);
            r[LibraryRecords::categoryOffset] = (juce::uint8) random.nextInt (26);
        }

        return LibraryFile::build (records);
    }

    // Each record against every one kept before it, as a plain linear scan does.
    int pairwiseUniqueCount (const juce::MemoryBlock& image)
    {
        juce::MemoryBlock records, kept;
        LibraryRecords::loadLibraryImage (records, image);
        for (int i = 0; i < LibraryRecords::countRecords (records); ++i)
            LibraryRecords::addRecordIfNew (kept, LibraryRecords::copyRecord (records, i));
        return LibraryRecords::countRecords (kept);
    }

    const WindowBench::Registration libraryFile ("Program library: 10,000-record file", []
    {
        const auto folder = uniqueScratchFolder ("quorvane-bench");
        const auto file = folder.getChildFile ("big.t4l");
        folder.createDirectory();
        const auto image = makeLibraryImage();
        file.replaceWithData (image.getData(), image.getSize());
        const auto path = file.getFullPathName();

        const double read = WindowBench::medianMicroseconds (21, [&] { FileReader::readWhole (file); });
        WindowBench::print ("read the file's bytes", read);

        int rows = 0;
        const double load = WindowBench::medianMicroseconds (21, [&]
        {
            ProgramLibrary library;
            library.stageLibraryFile (path);
            library.applyStaging (false);
            library.filterCategory = 3;
            library.setFilter (ProgramLibrary::oneCategory);
            rows = library.visibleRowCount;
        });
        WindowBench::print ("read, de-duplicate, list and filter", load, read);

        ProgramLibrary library;
        library.stageLibraryFile (path);
        std::cout << "  " << library.getNumStagedRecords() << " records kept of " << numRecords
                  << ", " << rows << " in category 3\n";

        const double pairwise = WindowBench::medianMicroseconds (3, [&] { pairwiseUniqueCount (image); });
        WindowBench::print ("pairwise scan of the same records (for comparison)", pairwise, read);

        folder.deleteRecursively();
    });
}
