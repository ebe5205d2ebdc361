#pragma once

#include "EmbeddedImages.h"

// Draws the artwork of every embedded image. Pure drawing on JUCE's software
// renderer with no fonts or files involved, so the same build always draws
// the same pixels; the image generator writes these as the PNGs we embed.
namespace ImageArt
{
    // The role's picture at its binding size (RGB or RGBA as the role says).
    juce::Image draw (EmbeddedImages::Role role);

    // PNG bytes of an image, as embedded.
    juce::MemoryBlock encodePng (const juce::Image& image);
}
