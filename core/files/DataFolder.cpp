#include "files/DataFolder.h"

namespace
{
    juce::CriticalSection overrideLock;
    juce::File overrideFolder;
}

juce::File DataFolder::get()
{
    {
        const juce::ScopedLock sl (overrideLock);
        if (overrideFolder != juce::File())
            return overrideFolder;
    }

    // Without the application-data folder there is no data folder: the
    // callers then write nothing rather than somewhere near the root.
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return appData == juce::File() ? juce::File() : appData.getChildFile ("RazeRottings");
}

void DataFolder::setOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (overrideLock);
    overrideFolder = folder;
}
