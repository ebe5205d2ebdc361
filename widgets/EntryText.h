#pragma once

#include <juce_core/juce_core.h>

// How an entry of a bank is named on screen: bank letter, colon and the
// one-based number in three digits ("A:001", "D:128"), or "Cb:" for combos.
namespace EntryText
{
    // "A" to "D" for banks 0 to 3; "?" for anything else.
    juce::String bankLetter (int bank);

    // The one-based number of a zero-based entry, three digits with leading zeros.
    juce::String numberText (int number);

    juce::String location (bool isCombo, int bank, int number);
}
