#include "files/SettingsFile.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/FileReader.h"

void SettingsFile::load (SettingsBlob& blob, const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
    {
        blob.setDefaults();
        save (blob, file);
        return;
    }

    blob.setFromFile (FileReader::readWhole (file, maxFileSize));
}

bool SettingsFile::save (const SettingsBlob& blob, const juce::File& file)
{
    return file != juce::File() && AtomicFile::write (file, blob.data());
}

juce::File settingsFileLocation()
{
    const auto folder = DataFolder::get();
    return folder == juce::File() ? juce::File() : folder.getChildFile (SettingsFile::fileName);
}
