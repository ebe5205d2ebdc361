#pragma once

#include <juce_graphics/juce_graphics.h>

// Holds the four key images of the playable keyboard for the synth link's
// lifetime, so they are decoded once for the whole plug-in, before any editor
// exists, and every key draws the same pixels.
class KelResor
{
public:
    KelResor();

    juce::Image whiteKeyUpImage, whiteKeyDownImage, blackKeyUpImage, blackKeyDownImage;

private:
    JUCE_DECLARE_NON_COPYABLE (KelResor)
};
