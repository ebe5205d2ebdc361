/*
 * Turns category numbers and sound names into menu texts, guarding the category range and an empty
 * file name.
 */
#include "MenuTexts.h"

#include "files/FileMan.h"
#include "sound/ParameterText.h"

namespace
{
    constexpr int numMenuCategories = 24;
}

juce::String MenuTexts::categoryText (int category)
{
    // Numbers outside 0..23 give an empty text and never reach getCategoryName.
    return category >= 0 && category < numMenuCategories ? getCategoryName (category) : juce::String();
}

juce::String MenuTexts::proposedFileName (const juce::String& soundName, const juce::String& fallback)
{
    const auto name = FileMan::legalFileName (soundName);
    return name.isEmpty() ? fallback : name;
}
