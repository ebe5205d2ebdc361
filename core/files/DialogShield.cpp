/*
 * Lays a translucent layer over a whole owner component and keeps a stack of boxes on it, the
 * newest visible one being the front box that gets the keys through OverlayKeys. The constructor
 * adds the shield to the owner and listens to it, so that the shield follows the owner's size and
 * rises again whenever the owner's children change. Boxes are never resized: each keeps its own
 * size and is placed and scaled by a transform around the shield's centre.
 */
#include "files/DialogShield.h"

#include <algorithm>
#include <cmath>

DialogShield::DialogShield (juce::Component& o)
    : owner (&o)
{
    // Always-on-top keeps the shield above the owner's ordinary children; componentChildrenChanged
    // also re-raises it when needed.
    setAlwaysOnTop (true);
    setBounds (o.getLocalBounds());
    o.addAndMakeVisible (this);
    o.addComponentListener (this);
}

DialogShield::~DialogShield()
{
    // Only boxes still alive are detached; a box deleted while shown is null here.
    for (auto& s : shown)
        if (s.box != nullptr)
            removeChildComponent (s.box);

    // The owner may have gone first; then there is nothing to detach from.
    if (owner != nullptr)
    {
        owner->removeComponentListener (this);
        owner->removeChildComponent (this);
    }
}

//==============================================================================
void DialogShield::show (juce::Component& box, juce::Component* keysTo)
{
    // Removing first means a box shown twice moves to the top of the stack instead of appearing in
    // it twice.
    remove (box);
    shown.push_back ({ &box, keysTo });
    addAndMakeVisible (box);
    box.toFront (false);
    placeBoxes();
    bringFrontBoxForward();
}

void DialogShield::remove (juce::Component& box)
{
    const auto was = std::find_if (shown.begin(), shown.end(), [&box] (const Shown& s) { return s.box == &box; });
    // A box that was never shown, or was already removed, is ignored.
    if (was == shown.end())
        return;

    shown.erase (was);
    box.setVisible (false);
    removeChildComponent (&box);
    bringFrontBoxForward();
}

const DialogShield::Shown* DialogShield::front() const
{
    // The search runs from newest to oldest and skips deleted or hidden boxes, so a hidden box
    // never gets the keys.
    for (auto s = shown.rbegin(); s != shown.rend(); ++s)
        if (s->box != nullptr && s->box->isVisible())
            return &*s;

    return nullptr;
}

juce::Component* DialogShield::getFrontBox() const
{
    const auto* s = front();
    return s != nullptr ? s->box.getComponent() : nullptr;
}

void DialogShield::bringFrontBoxForward()
{
    const auto* s = front();
    if (s == nullptr)
    {
        // With no box left, the key target is cleared, but the shield still takes the keys.
        keys.setKeyTarget (nullptr);
        keys.take();
        return;
    }

    s->box->toFront (false);
    keys.setKeyTarget (s->keysTo != nullptr ? s->keysTo.getComponent() : s->box.getComponent());
    keys.take();
}

//==============================================================================
float DialogShield::getBoxScale() const noexcept
{
    // Example: a 1000×800 window gives min(1000×0.6/600, 800×0.85/500) = min(1.0, 1.36) = 1.0.
    return juce::jmin ((float) getWidth() * widthShare / dialogWidth, (float) getHeight() * heightShare / dialogHeight);
}

void DialogShield::placeBoxes()
{
    const auto scale = getBoxScale();
    const auto centre = getLocalBounds().getCentre().toFloat();

    for (auto& s : shown)
    {
        if (s.box == nullptr)
            continue;

        // The box keeps its design size and is drawn scaled, around the centre.
        const auto w = (float) s.box->getWidth(), h = (float) s.box->getHeight();
        // The position is reset so that the transform alone places the box. Example: scale 1.0,
        // centre (500,400) and a 600×500 box translate to (200,150).
        s.box->setTopLeftPosition (0, 0);
        s.box->setTransform (juce::AffineTransform::scale (scale)
                                 .translated (std::round (centre.x - w * scale * 0.5f),
                                              std::round (centre.y - h * scale * 0.5f)));
    }
}

void DialogShield::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.35f));
}

void DialogShield::mouseDown (const juce::MouseEvent& e)
{
    // Only clicks on the shield itself count, not ones reaching it from a box inside.
    if (e.eventComponent != this)
        return;

    bringFrontBoxForward();
    if (onClick)
        onClick();
}

//==============================================================================
void DialogShield::componentMovedOrResized (juce::Component& c, bool, bool wasResized)
{
    // A move leaves the owner's local bounds unchanged, so only a resize matters.
    if (wasResized && &c == owner.getComponent())
    {
        setBounds (c.getLocalBounds());
        placeBoxes();
    }
}

void DialogShield::componentChildrenChanged (juce::Component& c)
{
    // A shield that is hidden (on its way out) or no longer in the owner does not raise itself.
    if (&c != owner.getComponent() || getParentComponent() != &c || ! isVisible())
        return;

    // Whatever the window raises, the shield stays in front of it; of two
    // shields (one going, one coming) the front one stays, or they would
    // raise each other without end.
    auto* front = c.getChildComponent (c.getNumChildComponents() - 1);
    if (front != this && dynamic_cast<DialogShield*> (front) == nullptr)
        toFront (false);
}
