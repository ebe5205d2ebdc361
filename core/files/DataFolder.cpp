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

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile ("RazeRottings");
}

void DataFolder::setOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (overrideLock);
    overrideFolder = folder;
}
