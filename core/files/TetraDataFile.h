#pragma once

#include "files/FileReader.h"
#include "sound/Bank_Combo.h"
#include "sound/Bank_Program.h"
#include "sound/TetraDataLayout.h"

// The bank file "data.tt4" in the data folder: the four program banks and the
// combo bank between text markers (TetraDataLayout).
namespace TetraDataFile
{
    constexpr const char* fileName = "data.tt4";

    // A file that could not be loaded is kept aside under this name (numbered when taken).
    constexpr const char* keptAsideName = "data-kept.tt4";

    // The whole image from the banks, markers included.
    juce::MemoryBlock build (const Bank_Program* const programBanks[TetraDataLayout::numProgramBanks],
                             const Bank_Combo& comboBank);

    // The whole file (empty when the path is not an existing file, or it is far
    // larger than any bank file), and whether a file was there but could not be read.
    FileReader::Result read (const juce::File& file);

    // Writes the image. A file found at the path that could not have been
    // loaded (shorter than the image, or too large to read), or any file when
    // keepExistingAside is set (the caller found one it could not read), is
    // first renamed aside rather than replaced; when that fails nothing is
    // written. False when nothing was written.
    bool save (const juce::File& file, const juce::MemoryBlock& image, bool keepExistingAside = false);
}

// The bank file's path (empty when the data folder is unknown).
juce::File dataFileLocation();
