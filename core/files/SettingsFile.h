#pragma once

#include "files/SettingsBlob.h"

// The settings file "T4_plugsts.dat" in the data folder: the SettingsBlob's
// bytes as they stand.
namespace SettingsFile
{
    constexpr const char* fileName = "T4_plugsts.dat";

    // Far larger than the file ever is; a bigger one is not read.
    constexpr juce::int64 maxFileSize = 1024 * 1024;

    // The load at start-up: a missing file gives the defaults, which are then
    // written; a file shorter than 400 bytes gives the defaults and stays as
    // it is until the next save; otherwise the blob becomes the whole file.
    void load (SettingsBlob& blob, const juce::File& file);

    // Writes the blob whether or not the file exists; false when the write failed.
    bool save (const SettingsBlob& blob, const juce::File& file);
}

// The settings file's path (empty when the data folder is unknown).
juce::File settingsFileLocation();
