#pragma once

#include <juce_core/juce_core.h>

// Channels are 1..16 everywhere; a status byte takes channel - 1 clamped to 0..15.
inline int clampedMidiChannel (int channel) noexcept
{
    return juce::jlimit (0, 15, channel - 1) + 1;
}
