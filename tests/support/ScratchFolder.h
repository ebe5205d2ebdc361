#pragma once

#include <juce_core/juce_core.h>

// A folder name in the temporary folder that no other test process picks:
// ctest runs tests side by side, each in a process of its own.
inline juce::File uniqueScratchFolder (const juce::String& prefix)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile (prefix + "-" + juce::Uuid().toString());
}
