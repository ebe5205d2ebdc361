/*
 * Draws a progress panel over the surface. A track, a bar, a label and CANCEL are all placed
 * relative to a box centred on the surface. setProgress only widens or narrows the bar and changes
 * the text. resized recentres the box and every part with it.
 */
#include "ProgBar.h"
#include "WidgetDrawing.h"

namespace
{
    const juce::Colour dimming { 0x55000000 };
    const juce::Colour boxShadow { 0xff050606 };
}

// The box's corner is derived from the surface size: for 800 x 600 it is (200, 280).
ProgBar::ProgBar (int, int W, int H)
    : boxX ((W - boxWidth) / 2),
      boxY ((H - boxHeight) / 2),
      openedWidth (W),
      openedHeight (H)
{
    track = std::make_unique<juce::TextButton> ("new button");
    track->setButtonText ({});
    track->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    track->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    track->setBounds (boxX, boxY, trackWidth, barHeight);
    addAndMakeVisible (track.get());

    bar = std::make_unique<juce::TextButton> ("new button");
    bar->setButtonText ({});
    bar->setConnectedEdges (juce::Button::ConnectedOnRight);
    bar->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    bar->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    // The bar's width is the step times three pixels: step 127 gives 381 of the track's 384.
    bar->setBounds (boxX, boxY, progressStep * pixelsPerStep, barHeight);
    addAndMakeVisible (bar.get());

    label = std::make_unique<juce::Label> ("-", "-");
    label->setFont (WidgetDrawing::arial (18.0f, juce::Font::bold));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    // The label sits 40 pixels below the top of the box, under the bar at its left.
    label->setBounds (boxX, boxY + 40, 88, 24);
    addAndMakeVisible (label.get());

    cancelButton = std::make_unique<KelBut> ("CANCEL", cancelId, kelButDark);
    cancelButton->setBoundsAndStyle (boxX + 319, boxY + 40, 60, 24, true);
    addAndMakeVisible (cancelButton.get());

    setBounds (0, 0, W, H);
}

void ProgBar::setProgress (int step, const juce::String& text)
{
    // Clamped so that the bar never outgrows the track: step 200 is drawn as 127, which is 381
    // pixels.
    progressStep = juce::jlimit (minStep, maxStep, step);
    progressText = text;
    label->setText (text, juce::dontSendNotification);
    // Only the width changes; the bar stays where the constructor or resized placed it.
    bar->setBounds (bar->getX(), bar->getY(), progressStep * pixelsPerStep, barHeight);
}

void ProgBar::resized()
{
    // Recomputed from the current size with the same formula as the constructor.
    boxX = (getWidth() - boxWidth) / 2;
    boxY = (getHeight() - boxHeight) / 2;

    track->setBounds (boxX, boxY, trackWidth, barHeight);
    bar->setBounds (boxX, boxY, progressStep * pixelsPerStep, barHeight);
    label->setBounds (boxX, boxY + 40, 88, 24);
    // Only the bounds are set here; the style given in the constructor is kept.
    cancelButton->setBounds (boxX + 319, boxY + 40, 60, 24);
}

void ProgBar::paint (juce::Graphics& g)
{
    // Translucent black dims everything under the panel.
    g.fillAll (dimming);

    const auto trackArea = track->getBounds().toFloat();
    g.setColour (boxShadow);
    // Dark rounded shapes are painted behind the track and the label.
    g.fillRoundedRectangle (trackArea, 10.0f);
    g.fillRoundedRectangle (label->getBounds().toFloat(), 5.0f);
    g.fillRoundedRectangle (trackArea, 10.0f);
}
