#pragma once

#include "files/FileReader.h"
#include "files/SettingsBlob.h"

// The settings file "T4_plugsts.dat" in the data folder: the SettingsBlob's
// bytes as they stand.
namespace SettingsFile
{
    constexpr const char* fileName = "T4_plugsts.dat";

    // A file that could not be read is kept aside under this name (numbered
    // when taken) before the settings are written in its place.
    constexpr const char* keptAsideName = "T4_plugsts-kept.dat";

    // Far larger than the file ever is; a bigger one is not read.
    constexpr juce::int64 maxFileSize = 1024 * 1024;

    // The load at start-up: a missing file gives the defaults, which are then
    // written; a file shorter than 400 bytes gives the defaults and stays as
    // it is until the next save; a file that cannot be read gives the defaults
    // and stays as it is; otherwise the blob becomes the whole file. Returns
    // how the read went.
    FileReader::Outcome load (SettingsBlob& blob, const juce::File& file);

    // Writes the blob whether or not the file exists; with keepExistingAside
    // a file at the path is renamed aside first, and nothing is written when
    // that fails. False when the write failed.
    bool save (const SettingsBlob& blob, const juce::File& file, bool keepExistingAside = false);
}

// The settings file's path (empty when the data folder is unknown).
juce::File settingsFileLocation();
