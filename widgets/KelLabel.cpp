/*
 * Holds a text with its font and colours, and paints it over an optional fill and 1-pixel border.
 * setup only stores values, while setBackground and setText repaint. A press inside the label
 * broadcasts a change message for the owner.
 */
#include "KelLabel.h"
#include "WidgetDrawing.h"

void KelLabel::setup (const juce::String& labelText, const juce::String& typeface, float height,
                      juce::Colour colour, int fontStyleFlags, int justificationFlags)
{
    text = labelText;
    typefaceName = typeface;
    fontHeight = height;
    textColour = colour;
    styleFlags = fontStyleFlags;
    justification = justificationFlags;
}

void KelLabel::setBackground (int mode, juce::Colour colour)
{
    backgroundMode = mode;
    backgroundColour = colour;
    // Every call resets the border to grey, so a custom borderColour must be set after it.
    borderColour = juce::Colour (0xff9f9f9f);

    // Without a background whatever lies behind shows, so it must be painted.
    setOpaque (mode > noBackground);
    repaint();
}

void KelLabel::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void KelLabel::mouseDown (const juce::MouseEvent& e)
{
    // The left column and the top row do not count as inside.
    if (e.x >= 1 && e.x < getWidth() && e.y > 0 && e.y < getHeight())
        sendChangeMessage();
}

void KelLabel::paint (juce::Graphics& g)
{
    if (backgroundMode > noBackground)
    {
        g.fillAll (backgroundColour);

        if (backgroundMode > filledBackground)
        {
            g.setColour (borderColour);
            g.drawRect (0, 0, getWidth(), getHeight(), 1);
        }
    }

    // The font is rebuilt on each paint from the stored typeface name, height and style flags.
    g.setFont (juce::Font (WidgetDrawing::installedTypeface (typefaceName), fontHeight, styleFlags));
    g.setColour (textColour);
    // Text that does not fit is cut off, with no ellipsis added.
    g.drawText (text, 0, 0, getWidth(), getHeight(), juce::Justification (justification), false);
}
