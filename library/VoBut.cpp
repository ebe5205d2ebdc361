/*
 * Draws a category button from a face image with overlays for its own hover and press flags. It
 * sends a change message when the mouse is released inside it, and the owner tells the buttons
 * apart by index.
 */
#include "VoBut.h"
#include "EmbeddedImages.h"
#include "WidgetDrawing.h"

VoBut::VoBut (const juce::String& caption, int entryIndex)
    : text (caption), index (entryIndex)
{
}

VoBut::~VoBut() = default;

void VoBut::setupFace()
{
    // The size is fixed here, so setPosition afterwards only moves the button.
    setBounds (0, 0, faceWidth, faceHeight);
    textColour = juce::Colour (0xff000000);
    pressedTextColour = juce::Colour (0xffffffff);
    fontHeight = 12.0f;
    faceImage = EmbeddedImages::get (EmbeddedImages::categoryButtonImage);
}

void VoBut::setPosition (int x, int y)
{
    setTopLeftPosition (x, y);
}

void VoBut::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void VoBut::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void VoBut::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void VoBut::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    pressed = false;
    repaint();   // the pressed shade goes, wherever the mouse was released

    // The test is inclusive, so a release at x == width or y == height still counts as inside.
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight())
        sendChangeMessage();
}

void VoBut::resized()
{
}

void VoBut::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    constexpr int halfHeight = faceHeight / 2;   // the upper half of the face

    if (w >= faceWidth)
    {
        // Source columns 2 to 12 of the image's upper half are stretched over the full width, then
        // the 2-pixel end caps are drawn over it, so a 150-wide button keeps sharp ends.
        g.drawImage (faceImage, 0, 0, w, h, 2, 0, 10, halfHeight);
        g.drawImage (faceImage, 0, 0, 2, h, 0, 0, 2, halfHeight);
    }
    else if (w > 0)
    {
        g.drawImage (faceImage, 0, 0, w, h, 0, 0, w, halfHeight);
    }

    g.drawImage (faceImage, w - 2, 0, 2, h, faceWidth - 2, 0, 2, halfHeight);

    if (hovered)
        g.fillAll (juce::Colour (0x11000000));
    if (pressed)
        g.fillAll (juce::Colour (0x22000000));

    g.setFont (WidgetDrawing::arial (fontHeight));
    g.setColour (pressed ? pressedTextColour : textColour);
    g.drawText (text, 0, 0, w, h, juce::Justification::centred, true);
}
