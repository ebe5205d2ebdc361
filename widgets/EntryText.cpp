/*
 * Builds the on-screen names of bank entries from a bank index and a zero-based entry number.
 */
#include "EntryText.h"

namespace EntryText
{
juce::String bankLetter (int bank)
{
    return (bank >= 0 && bank < 4) ? juce::String::charToString ((juce::juce_wchar) ('A' + bank))
                                   : juce::String ("?");
}

juce::String numberText (int number)
{
    // Entry 0 gives "001", entry 127 gives "128".
    return juce::String (number + 1).paddedLeft ('0', 3);
}

juce::String location (bool isCombo, int bank, int number)
{
    return (isCombo ? juce::String ("Cb") : bankLetter (bank)) + ":" + numberText (number);
}
}
