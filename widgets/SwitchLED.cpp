/*
 * Paints the switch from a two-LED image and toggles its state on presses over the LED,
 * broadcasting the change before it repaints.
 */
#include "SwitchLED.h"
#include "WidgetDrawing.h"
#include "EmbeddedImages.h"

SwitchLED::SwitchLED (const juce::String& captionText, float height)
    : caption (captionText),
      fontHeight (height),
      ledPairImage (EmbeddedImages::get (EmbeddedImages::ledPairImage))
{
    setBounds (54, 21, 100, 15);
}

void SwitchLED::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the caption, right of x 19, are ignored.
    if (e.x > pressZoneRight)
        return;

    state = (state == 0) ? 1 : 0;
    sendChangeMessage();
    repaint();
}

void SwitchLED::paint (juce::Graphics& g)
{
    // The pair holds the off LED at x 0 and the on LED at x 15.
    g.setColour (juce::Colours::black);
    // Picks the 14x9 half matching state and draws it at y 5.
    g.drawImage (ledPairImage, 0, 5, 14, 9, state != 0 ? 15 : 0, 0, 14, 9);

    g.setColour (textColour);
    g.setFont (WidgetDrawing::arial (fontHeight));
    g.drawText (caption, 20, 0, 140, 18, juce::Justification::centredLeft, true);
}
