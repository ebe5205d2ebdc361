/*
 * Draws text as stroked lines from a built-in table of polyline glyphs, so lettering needs no
 * font. Each character is uppercased and looked up as stroke strings, whose points on a 4 x 6 grid
 * are scaled by capHeight / 6 and joined into one juce::Path, after which the pen moves right by
 * that character's advance. textWidth adds up the same advances, so drawCentred can start half
 * that width left of the centre. draw then strokes the path with rounded caps.
 */
#include "StrokeFont.h"

namespace StrokeFont
{
namespace
{
    // Glyphs on a 4 x 6 grid (y down, baseline at 6): strokes separated by ';',
    // points by blanks, each point "x,y".
    const char* glyphStrokes (juce::juce_wchar c)
    {
        switch (c)
        {
            case 'A': return "0,6 0,2 2,0 4,2 4,6;0,4 4,4";
            case 'B': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3;3,3 4,4 4,5 3,6 0,6";
            case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
            case 'D': return "0,0 0,6 3,6 4,5 4,1 3,0 0,0";
            case 'E': return "4,0 0,0 0,6 4,6;0,3 3,3";
            case 'F': return "4,0 0,0 0,6;0,3 3,3";
            case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3";
            case 'H': return "0,0 0,6;4,0 4,6;0,3 4,3";
            case 'I': return "1,0 3,0;2,0 2,6;1,6 3,6";
            case 'J': return "4,0 4,5 3,6 1,6 0,5";
            case 'K': return "0,0 0,6;4,0 1,3 0,3;1,3 4,6";
            case 'L': return "0,0 0,6 4,6";
            case 'M': return "0,6 0,0 2,3 4,0 4,6";
            case 'N': return "0,6 0,0 4,6 4,0";
            case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
            case 'P': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
            case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;2.5,4.5 4,6";
            case 'R': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3;2,3 4,6";
            case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
            case 'T': return "0,0 4,0;2,0 2,6";
            case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
            case 'V': return "0,0 2,6 4,0";
            case 'W': return "0,0 1,6 2,3 3,6 4,0";
            case 'X': return "0,0 4,6;4,0 0,6";
            case 'Y': return "0,0 2,3 4,0;2,3 2,6";
            case 'Z': return "0,0 4,0 0,6 4,6";
            case '0': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;3,1.5 1,4.5";
            case '1': return "1,1 2,0 2,6;1,6 3,6";
            case '2': return "0,1 1,0 3,0 4,1 4,2 0,6 4,6";
            case '3': return "0,1 1,0 3,0 4,1 4,2 3,3 1,3;3,3 4,4 4,5 3,6 1,6 0,5";
            case '4': return "3,6 3,0 0,4 4,4";
            case '5': return "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5";
            case '6': return "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3";
            case '7': return "0,0 4,0 1,6";
            case '8': return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
            case '9': return "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6";
            case '-': return "1,3 3,3";
            case '+': return "2,1.5 2,4.5;0.5,3 3.5,3";
            // The dot is a segment only 0.1 grid units long; the rounded stroke caps turn it into
            // a round dot of the stroke's thickness.
            case '.': return "2,5.9 2,6";
            case ':': return "2,1.9 2,2;2,4.9 2,5";
            case '/': return "0,6 4,0";
            // Characters with no entry draw nothing, but the pen still moves by their advance, so
            // the spacing is kept.
            default:  return "";
        }
    }

    float advanceUnits (juce::juce_wchar c)
    {
        switch (c)
        {
            // Each advance includes the gap after the glyph: glyphs are 4 units wide, so the
            // default 5.6 leaves a gap of 1.6 units.
            case ' ': return 3.5f;
            case '.':
            case ':': return 3.0f;
            default:  return 5.6f;
        }
    }

    juce::Point<float> parsePoint (const juce::String& token)
    {
        // A token such as "2.5,4.5" splits at the comma into the point (2.5, 4.5).
        return { token.upToFirstOccurrenceOf (",", false, false).getFloatValue(),
                 token.fromFirstOccurrenceOf (",", false, false).getFloatValue() };
    }
}

juce::Path textPath (const juce::String& text, float x, float baselineY, float capHeight, float extraSpacing)
{
    juce::Path path;
    // For example, capHeight 12 gives unit 2, so grid row 0 lands at baselineY - 12 and row 6
    // lands on the baseline.
    const float unit = capHeight / 6.0f;
    const float top = baselineY - capHeight;
    float penX = x;

    for (auto c : text.toUpperCase())
    {
        for (auto& stroke : juce::StringArray::fromTokens (glyphStrokes (c), ";", {}))
        {
            auto points = juce::StringArray::fromTokens (stroke, " ", {});
            // Dropping empty tokens makes index 0 the stroke's real first point, even when blanks
            // are doubled.
            points.removeEmptyStrings();

            for (int i = 0; i < points.size(); ++i)
            {
                auto p = parsePoint (points[i]);
                const float px = penX + p.x * unit, py = top + p.y * unit;

                // Each stroke starts a new subpath, so separate strokes such as the bar of 'A' are
                // not joined to the previous stroke.
                if (i == 0)
                    path.startNewSubPath (px, py);
                else
                    path.lineTo (px, py);
            }
        }

        // extraSpacing is in pixels and is added unscaled after every character.
        penX += advanceUnits (c) * unit + extraSpacing;
    }

    return path;
}

float textWidth (const juce::String& text, float capHeight, float extraSpacing)
{
    const float unit = capHeight / 6.0f;
    float width = 0.0f;

    for (auto c : text.toUpperCase())
        width += advanceUnits (c) * unit + extraSpacing;

    // The last glyph has no gap after it.
    if (text.isNotEmpty())
        width -= 1.6f * unit + extraSpacing;

    return width;
}

void draw (juce::Graphics& g, const juce::String& text, float x, float baselineY,
           float capHeight, float thickness, float extraSpacing)
{
    // textPath lays out the glyphs and thickness sets the stroke width in pixels.
    g.strokePath (textPath (text, x, baselineY, capHeight, extraSpacing),
                  juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawCentred (juce::Graphics& g, const juce::String& text, float centreX, float baselineY,
                  float capHeight, float thickness, float extraSpacing)
{
    // The width is measured with the same capHeight and extraSpacing that draw uses, so the drawn
    // glyphs sit centred on centreX.
    draw (g, text, centreX - textWidth (text, capHeight, extraSpacing) * 0.5f, baselineY,
          capHeight, thickness, extraSpacing);
}
}
