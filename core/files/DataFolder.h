#pragma once

#include <juce_core/juce_core.h>

// The plug-in's own folder for its data files: "RazeRottings" inside the
// user's application-data folder. It is not created here; writers create it
// with their first file. juce::File() when the application-data folder
// cannot be found.
class DataFolder
{
public:
    static juce::File get();

    // Tests point the folder elsewhere so they never touch the user's files;
    // an empty file restores the real location.
    static void setOverride (const juce::File& folder);
};
