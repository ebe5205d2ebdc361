#pragma once

#include <juce_graphics/juce_graphics.h>

// Small drawing helpers the widgets' painters share.
namespace WidgetDrawing
{
    // Scaled design coordinates are cut towards zero, never rounded.
    inline int trunc (float v) noexcept    { return (int) v; }

    // The installed face that draws a typeface name: the name itself when it
    // is installed, and for "Arial" where it is not (most Linux systems) a
    // metric-compatible stand-in, so texts keep their widths and sit on their
    // own baselines instead of on an empty face's guessed metrics.
    juce::String installedTypeface (const juce::String& name);

    // Every text of the program is set in Arial.
    inline juce::Font arial (float size, int styleFlags = juce::Font::plain)
    {
        return juce::Font (installedTypeface ("Arial"), size, styleFlags);
    }

    // How far a line too wide for its room is narrowed before it is cut.
    constexpr float narrowestText = 0.7f;

    // How far a font's letters reach above and below the baseline, from its
    // tallest ascenders to its deepest descenders. Measured from the letters
    // as drawn (once per font), because fonts differ in how far their letters
    // reach beyond their nominal ascent and descent. Message thread only, like
    // all painting.
    struct InkReach
    {
        float above = 0.0f, below = 0.0f;
        float height() const noexcept    { return above + below; }
    };

    InkReach inkReach (const juce::Font& font);

    // One line in the current font and colour, placed as drawText places it
    // in area, but kept inside room (the part of the control the text may
    // cover): a line wider than the room is narrowed (and only then cut) by
    // JUCE's fitted text; a font whose letters are taller than the room is
    // made smaller; and a line whose letters would reach out of the room is
    // moved in just far enough. Every line in the same font and area lands
    // on the same baseline, whatever its letters.
    void drawTextInRoom (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                         juce::Rectangle<int> room, juce::Justification justification);
}
