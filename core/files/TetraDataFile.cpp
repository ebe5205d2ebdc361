/*
 * Lays out the bank file's whole image from the program banks and the combo bank, each framed by a
 * start and an end marker, with markers at the file's start and end; offsets and sizes all come
 * from TetraDataLayout. Saving goes through AtomicFile, first moving aside an existing file that
 * could not have been loaded, so that file is kept rather than replaced. Reading is handed to
 * FileReader unchanged, and the file's location is derived from the data folder.
 */
#include "files/TetraDataFile.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/FileReader.h"

namespace Layout = TetraDataLayout;

namespace
{
    // Markers are stored as the low bytes of their characters, no terminator.
    void writeMarker (juce::MemoryBlock& image, int offset, const char* marker, int length)
    {
        jassert ((int) std::strlen (marker) == length);
        image.copyFrom (marker, offset, (size_t) length);
    }

    void writeBank (juce::MemoryBlock& image, int offset, const juce::MemoryBlock& bank, int expectedSize)
    {
        // A bank always holds its full block; anything shorter leaves zeros.
        image.copyFrom (bank.getData(), offset, juce::jmin (bank.getSize(), (size_t) expectedSize));
    }
}

juce::MemoryBlock TetraDataFile::build (const Bank_Program* const programBanks[Layout::numProgramBanks],
                                        const Bank_Combo& comboBank)
{
    // Zero-filled, so a null program bank, or a bank shorter than its block, leaves zeros between
    // its markers.
    juce::MemoryBlock image ((size_t) Layout::fileSize, true);

    writeMarker (image, 0, Layout::fileStartMarker, Layout::fileStartMarkerSize);

    for (int bank = 0; bank < Layout::numProgramBanks; ++bank)
    {
        const int offset = Layout::programBankOffset (bank);
        // The start marker ends exactly at the bank's offset, and the end marker begins right
        // after its programBankSize bytes.
        writeMarker (image, offset - Layout::bankMarkerSize, Layout::programBankStartMarkers[bank], Layout::bankMarkerSize);

        if (programBanks[bank] != nullptr)
            writeBank (image, offset, programBanks[bank]->getBlock(), Layout::programBankSize);

        writeMarker (image, offset + Layout::programBankSize, Layout::programBankEndMarkers[bank], Layout::bankMarkerSize);
    }

    writeMarker (image, Layout::comboBankOffset - Layout::bankMarkerSize, Layout::comboBankStartMarker, Layout::bankMarkerSize);
    writeBank (image, Layout::comboBankOffset, comboBank.getBlock(), Layout::comboBankSize);
    writeMarker (image, Layout::comboBankOffset + Layout::comboBankSize, Layout::comboBankEndMarker, Layout::bankMarkerSize);
    writeMarker (image, Layout::fileSize - Layout::fileEndMarkerSize, Layout::fileEndMarker, Layout::fileEndMarkerSize);

    return image;
}

FileReader::Result TetraDataFile::read (const juce::File& file)
{
    return FileReader::read (file);
}

bool TetraDataFile::save (const juce::File& file, const juce::MemoryBlock& image, bool keepExistingAside)
{
    if (file == juce::File())
        return false;

    // A file that could not be loaded is kept rather than overwritten.
    const auto size = file.existsAsFile() ? file.getSize() : 0;
    // Loadable means between fileSize and FileReader::maxUserFileSize bytes; an absent or empty
    // file (size 0) counts as loadable and is simply replaced.
    const bool notLoadable = size > 0 && (size < (juce::int64) Layout::fileSize || size > FileReader::maxUserFileSize);

    if ((keepExistingAside || notLoadable) && ! AtomicFile::keepAside (file, keptAsideName))
        return false;

    return AtomicFile::write (file, image);
}

juce::File dataFileLocation()
{
    const auto folder = DataFolder::get();
    // An unknown data folder gives an empty path, which save refuses by returning false.
    return folder == juce::File() ? juce::File() : folder.getChildFile (TetraDataFile::fileName);
}
