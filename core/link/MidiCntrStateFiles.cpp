#include "link/MidiCntrState.h"
#include "files/SettingsFile.h"
#include "files/TetraDataFile.h"

// The synth link's own files in the data folder: settings and banks.

void MidiCntrState::loadSaveSettings (int saveMode)
{
    const auto file = settingsFileLocation();

    if (saveMode == 0)
    {
        keepSettingsFileAside = SettingsFile::load (settingsBlob, file) == FileReader::Outcome::unreadable;
    }
    else if (saveMode == 1)
    {
        if (SettingsFile::save (settingsBlob, file, keepSettingsFileAside))
            keepSettingsFileAside = false;
    }
}

void MidiCntrState::resetSettings()
{
    settingsBlob.setDefaults();
}

juce::MemoryBlock MidiCntrState::loadDataFile()
{
    // A file that is there but cannot be read is the user's: remembered, so
    // the save at shut-down keeps it aside rather than writing over it.
    auto file = TetraDataFile::read (dataFileLocation());
    keepDataFileAside = file.outcome == FileReader::Outcome::unreadable;
    return std::move (file.bytes);
}

void MidiCntrState::loadBanksFromDataFile()
{
    // A missing, short or unreadable file gives the factory banks.
    const auto image = loadDataFile();
    if (! loadBanksFromImage (image.getData(), image.getSize()))
        loadFactoryBanks();
}

juce::MemoryBlock MidiCntrState::buildTetraDataFile() const
{
    const Bank_Program* banks[numProgramBanks] {};
    for (int i = 0; i < numProgramBanks; ++i)
        banks[i] = getProgramBank (i);

    return TetraDataFile::build (banks, getComboBank());
}

bool MidiCntrState::saveDataFile()
{
    if (! TetraDataFile::save (dataFileLocation(), buildTetraDataFile(), keepDataFileAside))
        return false;

    keepDataFileAside = false;
    return true;
}
