/*
 * Stores text, colours and font settings and paints the text over its background, repainting only
 * when the text really changes.
 */
#include "SimpleLabel.h"
#include "WidgetDrawing.h"

SimpleLabel::SimpleLabel (float height, juce::Colour background, int, int style, int justificationFlags)
    : backgroundColour (background), fontHeight (height), fontStyle (style), justification (justificationFlags)
{
    setSize (100, 20);
}

SimpleLabel::~SimpleLabel() = default;

void SimpleLabel::setText (const juce::String& newText)
{
    // The same text again causes no repaint.
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void SimpleLabel::setNumber (int n)
{
    // Zero and negative numbers show nothing: setNumber (0) clears the label.
    setText (n < 1 ? juce::String() : juce::String (n));
}

void SimpleLabel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (text.isEmpty())
        return;

    g.setColour (textColour);
    g.setFont (WidgetDrawing::arial (fontHeight, fontStyle));
    g.drawText (text, 0, 0, getWidth(), 20, juce::Justification (justification), true);
}
