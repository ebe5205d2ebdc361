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
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void LibBut::removeListener (LibButListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

template <typename Call>
void LibBut::notify (Call call)
{
    // A listener may hide or re-lay the button; the copy keeps the loop safe.
    juce::Array<LibButListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    juce::Component::SafePointer<LibBut> self (this);
    for (int i = copy.size(); --i >= 0;)
    {
        if (self == nullptr)
            return;
        call (*copy.getUnchecked (i));
    }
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
    const int top = (h - 24) / 2;

    // The body is always 100 wide; the cap closes the button at its right edge.
    g.drawImage (body, 0, top, 100, 24, 0, 0, 200, 48);
    g.drawImage (cap, w - 5, top, 5, 24, 0, 0, 10, 48);

    if (caption.isNotEmpty())
    {
        g.setColour (juce::Colour (0xfff7f7f7));
        g.setFont (WidgetDrawing::arial (fontHeight));
        g.drawText (caption, 0, 0, w, h, juce::Justification::centred, true);
    }
}
