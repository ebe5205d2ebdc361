#pragma once

#include <juce_graphics/juce_graphics.h>

// Small drawing helpers the widgets' painters share.
namespace WidgetDrawing
{
    // Scaled design coordinates are cut towards zero, never rounded.
    inline int trunc (float v) noexcept    { return (int) v; }

    inline juce::Font arial (float size)
    {
        return juce::Font ("Arial", size, juce::Font::plain);
    }
}
