#pragma once

#include <juce_graphics/juce_graphics.h>

// Design bounds (x, y, w, h at scale 1) of the editor page's children other
// than its parameter controls, which take theirs from the control table.
namespace EditorLayout
{
    constexpr int designWidth = 1148;
    constexpr int designHeight = 684;

    inline juce::Rectangle<int> graph (int k)          { return { 342, 176 + 163 * k, 226, 82 }; }
    inline juce::Rectangle<int> tab (int k)            { return { 606 + 65 * k, 106, 60, 20 }; }
    inline juce::Rectangle<int> splitKey()             { return { 598, 142, 269, 18 }; }
    inline juce::Rectangle<int> assignButton()         { return { 1025, 329, 95, 18 }; }
    inline juce::Rectangle<int> sequencerButton()      { return { 910, 20, 96, 24 }; }
    inline juce::Rectangle<int> layerLetter()          { return { 583, 62, 90, 34 }; }
    inline juce::Rectangle<int> lcd()                  { return { 674, 56, 188, 41 }; }

    // The area of section 9's heading, repainted when the assign mode changes.
    inline juce::Rectangle<int> assignHeading()        { return { 1016, 160, 115, 30 }; }

    // Design bounds times the scale, each cut towards zero.
    inline juce::Rectangle<int> scaled (juce::Rectangle<int> r, float s)
    {
        return { (int) ((float) r.getX() * s), (int) ((float) r.getY() * s),
                 (int) ((float) r.getWidth() * s), (int) ((float) r.getHeight() * s) };
    }
}
