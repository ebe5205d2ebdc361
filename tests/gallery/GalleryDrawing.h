/*
 * Holds the colours, caption font and drawing helpers that both gallery sources use for captions,
 * headings and framed panels. Each helper sets the Graphics colour and font itself and leaves them
 * changed.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "WidgetDrawing.h"

// Page furniture shared by the gallery's pages.
namespace GalleryDrawing
{
    const juce::Colour sectionColour { 0xff232323 };
    const juce::Colour outlineColour { 0xffe4e4e4 };
    const juce::Colour captionColour { 0xff9aa6ab };

    inline juce::Font captionFont (float size = 12.0f)   { return WidgetDrawing::arial (size); }

    inline void drawCaption (juce::Graphics& g, const juce::String& text, int x, int y, int w)
    {
        g.setColour (captionColour);
        g.setFont (captionFont());
        // A caption is one 14-pixel line, cut with an ellipsis when it is longer than w.
        g.drawText (text, x, y, w, 14, juce::Justification::left, true);
    }

    inline void heading (juce::Graphics& g, const juce::String& text, int y, int pageWidth)
    {
        g.setColour (juce::Colours::white);
        g.setFont (WidgetDrawing::arial (18.0f, juce::Font::bold));
        // Headings keep 20-pixel margins on both sides and are never shortened with an ellipsis.
        g.drawText (text, 20, y, pageWidth - 40, 24, juce::Justification::left, false);
    }

    // A framed panel section like the editor page's.
    inline void section (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.setColour (sectionColour);
        // Filled and outlined with the same 10-pixel corner radius; the outline is 2 pixels thick.
        g.fillRoundedRectangle (area.toFloat(), 10.0f);
        g.setColour (outlineColour);
        g.drawRoundedRectangle (area.toFloat(), 10.0f, 2.0f);
    }
}
