/*
 * Draws a skinned button from two embedded images and passes its mouse presses, entries and exits
 * to its listeners, each call carrying the button and its id. A press is sent on mouse down and
 * changes nothing in the button itself.
 */
#include "LibBut.h"

#include "EmbeddedImages.h"
#include "WidgetDrawing.h"

LibBut::LibBut (const juce::String& captionText, int id, float fontHeightToUse)
    : caption (captionText), buttonId (id), fontHeight (fontHeightToUse),
      body (EmbeddedImages::get (EmbeddedImages::libButtonImage)),
      cap (EmbeddedImages::get (EmbeddedImages::libButtonCapImage))
{
    setSize (defaultWidth, defaultHeight);
}

LibBut::~LibBut() = default;

void LibBut::addListener (LibButListener* listener)
{
    listeners.add (listener);
}

void LibBut::removeListener (LibButListener* listener)
{
    listeners.remove (listener);
}

template <typename Call>
void LibBut::notify (Call call)
{
    // A listener may hide, re-lay or even delete the button.
    listeners.callChecked (juce::Component::BailOutChecker (this), call);
}

void LibBut::press()
{
    notify ([this] (LibButListener& l) { l.libButClicked (this, buttonId); });
}

void LibBut::mouseDown (const juce::MouseEvent&)
{
    press();
}

void LibBut::mouseEnter (const juce::MouseEvent&)
{
    notify ([this] (LibButListener& l) { l.libButEntered (this, buttonId); });
}

void LibBut::mouseExit (const juce::MouseEvent&)
{
    notify ([this] (LibButListener& l) { l.libButExited (this, buttonId); });
}

void LibBut::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // The 24-pixel-high artwork is centred vertically: at the default height of 40, top is (40 -
    // 24) / 2 = 8.
    const int top = (h - 24) / 2;

    // The body is always 100 wide; the cap closes the button at its right edge.
    g.drawImage (body, 0, top, 100, 24, 0, 0, 200, 48);
    // Both images are read from sources twice the drawn size (200 by 48 and 10 by 48), so they are
    // drawn at half scale.
    g.drawImage (cap, w - 5, top, 5, 24, 0, 0, 10, 48);

    if (caption.isNotEmpty())
    {
        g.setColour (juce::Colour (0xfff7f7f7));
        g.setFont (WidgetDrawing::arial (fontHeight));
        // The caption is centred over the whole bounds, not only over the body image.
        g.drawText (caption, 0, 0, w, h, juce::Justification::centred, true);
    }
}
