/*
 * Loads the settings image from its file into a SettingsBlob, writes it back, and finds the file's
 * path in the data folder. Loading falls back to the blob's defaults when the file is missing or
 * its bytes are too short.
 */
#include "files/SettingsFile.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"

FileReader::Outcome SettingsFile::load (SettingsBlob& blob, const juce::File& file)
{
    // With an empty path, the save below returns false at once, so only the defaults remain.
    if (file == juce::File() || ! file.existsAsFile())
    {
        blob.setDefaults();
        save (blob, file);
        return FileReader::Outcome::missing;
    }

    auto result = FileReader::read (file, maxFileSize);
    // A failed read gives no usable bytes, so setFromFile falls back to the defaults while the
    // outcome is still reported.
    blob.setFromFile (result.bytes);
    return result.outcome;
}

bool SettingsFile::save (const SettingsBlob& blob, const juce::File& file, bool keepExistingAside)
{
    if (file == juce::File())
        return false;

    // A failed rename stops the save before anything is written.
    if (keepExistingAside && ! AtomicFile::keepAside (file, keptAsideName))
        return false;

    return AtomicFile::write (file, blob.data());
}

juce::File settingsFileLocation()
{
    const auto folder = DataFolder::get();
    return folder == juce::File() ? juce::File() : folder.getChildFile (SettingsFile::fileName);
}
