#include "link/MidiCntrState.h"
#include "files/SettingsFile.h"
#include "files/TetraDataFile.h"

// The synth link's own files in the data folder: settings and banks.

void MidiCntrState::loadSaveSettings (int saveMode)
{
    const auto file = settingsFileLocation();

    if (saveMode == 0)
        SettingsFile::load (settingsBlob, file);
    else if (saveMode == 1)
        SettingsFile::save (settingsBlob, file);
}

void MidiCntrState::resetSettings()
{
    settingsBlob.setDefaults();
}

juce::MemoryBlock MidiCntrState::loadDataFile() const
{
    return TetraDataFile::load (dataFileLocation());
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
    return TetraDataFile::save (dataFileLocation(), buildTetraDataFile());
}
