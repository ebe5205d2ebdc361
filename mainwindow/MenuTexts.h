#pragma once

#include <juce_core/juce_core.h>

// Texts the main window's menus and LCDs share.
namespace MenuTexts
{
    // The category texts of the main window: the first 24 category names
    // ("- Not Assigned -" .. "Sound FX"); 24, 25 and anything else is empty,
    // since those categories cannot be chosen here.
    juce::String categoryText (int category);

    // A sound's name as the file name a save dialog proposes: legal on every
    // system, or fallback when nothing of the name is left (blanks, dots).
    juce::String proposedFileName (const juce::String& soundName, const juce::String& fallback);

    // What the windows say when a file chosen to load could not be read, and
    // when a save could not write its file.
    constexpr const char* readFailedText = "Could not read the file.";
    constexpr const char* saveFailedText = "Could not save the file.";
}
