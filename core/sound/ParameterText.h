#pragma once

#include <juce_core/juce_core.h>

// Texts shown or reported for parameters. All functions are pure and thread-safe;
// any int is accepted and inputs outside a table give the table's fallback text.

// Long name of a layer position (also the value text of the assignable parameters).
juce::String getParameterLongName (int position);

// Short name of a layer position, as reported to the host.
juce::String getParameterShortName (int position);

// Text of a raw value under a display type; the type is read as an unsigned 16-bit code.
juce::String formatParameterValue (int displayType, int rawValue);

// Sound category name for 0..25, empty otherwise.
juce::String getCategoryName (int index);

// Sound category name for 0..25, "*/*" otherwise.
juce::String getLibraryCategoryName (int index);

// "Global" for channel 0, otherwise "Chn: " and the channel number.
juce::String getChannelText (int channel);
