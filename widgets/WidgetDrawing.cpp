#include "WidgetDrawing.h"

#include <cmath>
#include <map>

namespace WidgetDrawing
{
    juce::String installedTypeface (const juce::String& name)
    {
        if (name != "Arial")
            return name;

        // Looked up once: every font the controls paint with comes through here.
        static const juce::String arialFace = []
        {
            const auto installed = juce::Font::findAllTypefaceNames();

            for (auto* candidate : { "Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica" })
                if (installed.contains (candidate))
                    return juce::String (candidate);

            return juce::Font::getDefaultSansSerifFontName();
        }();

        return arialFace;
    }

    InkReach inkReach (const juce::Font& font)
    {
        static std::map<juce::String, InkReach> measured;
        const auto key = font.toString() + "/" + juce::String (font.getHeight(), 4);

        auto known = measured.find (key);
        if (known != measured.end())
            return known->second;

        // Measured as the renderer draws the letters, not from their plain
        // outlines: JUCE snaps small glyphs to the pixel grid vertically, and
        // a font that stands in for a missing one is snapped by its own rules,
        // either of which can move a letter's top or bottom by a pixel.
        const auto sample = juce::String ("Hbdfhklgjpqy");
        const int baseline = (int) std::ceil (font.getHeight() * 2.0f) + 2;
        juce::Image image (juce::Image::SingleChannel, (int) std::ceil (font.getStringWidthFloat (sample)) + 8,
                           2 * baseline, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, sample, 4.0f, (float) baseline);
            glyphs.draw (g);
        }

        int top = baseline, bottom = baseline;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (*pixels.getPixelPointer (x, y) != 0)
                {
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y + 1);
                }

        const InkReach reach { (float) (baseline - top), (float) (bottom - baseline) };

        // The controls use a handful of sizes per scale; a cache that ever
        // grows this far is simply started again.
        if (measured.size() > 200)
            measured.clear();

        return measured[key] = reach;
    }

    void drawTextInRoom (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                         juce::Rectangle<int> room, juce::Justification justification)
    {
        const int left = juce::jmax (area.getX(), room.getX());
        const int right = juce::jmin (area.getRight(), room.getRight());

        if (text.trim().isEmpty() || right <= left || room.getHeight() <= 1)
            return;

        auto font = g.getCurrentFont();
        auto reach = inkReach (font);

        // The renderer puts a line on a whole pixel row, so the letters need
        // a pixel to spare to be sure to land inside.
        const float tallest = (float) room.getHeight() - 1.0f;

        if (reach.height() > tallest)
        {
            font = font.withHeight (font.getHeight() * tallest / reach.height());
            reach = inkReach (font);
        }

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, text, (float) left, (float) area.getY(), (float) (right - left),
                              (float) area.getHeight(), justification, 1, narrowestText);

        if (glyphs.getNumGlyphs() == 0)
            return;

        const float top = (float) room.getY(), bottom = (float) room.getBottom();
        const float baseline = glyphs.getGlyph (0).getBaselineY();
        auto fits = [&] (float row)    { return row - reach.above >= top && row + reach.below <= bottom; };

        float wanted = baseline;
        if (wanted + reach.below > bottom)     wanted = bottom - reach.below;
        else if (wanted - reach.above < top)   wanted = top + reach.above;

        float row = std::round (wanted);

        if (! fits (row))
            row = fits (std::floor (wanted)) ? std::floor (wanted) : std::ceil (wanted);

        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, row - baseline);
        glyphs.draw (g);
    }
}
