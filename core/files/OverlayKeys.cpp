#include "files/OverlayKeys.h"

#include <algorithm>
#include <vector>

namespace
{
    // Message-thread only, as every component call.
    std::vector<OverlayKeys*>& keepingOverlays()
    {
        static std::vector<OverlayKeys*> all;
        return all;
    }

    // The child indices from the window down to c: a path that sorts after
    // another is painted after it, above it.
    std::vector<int> paintPath (const juce::Component& c)
    {
        std::vector<int> path;
        for (auto* at = &c; at->getParentComponent() != nullptr; at = at->getParentComponent())
            path.insert (path.begin(), at->getParentComponent()->getIndexOfChildComponent (at));
        return path;
    }

    // The component a click on c gives the keys to, as JUCE picks it: c or
    // the nearest parent that wants them, unless one on the way holds the
    // component that has them (now); a click on the overlay itself, or on
    // what none below it wants, leaves them where its own handling put them.
    juce::Component* focusedByClickOn (juce::Component* c, juce::Component* now, const juce::Component& overlay)
    {
        for (; c != nullptr && c != &overlay; c = c->getParentComponent())
        {
            if (c->getWantsKeyboardFocus() && c->isEnabled())
                return c;
            if (now != nullptr && c->isParentOf (now))
                return now;
        }
        return now;
    }
}

OverlayKeys::OverlayKeys (juce::Component& o)
    : overlay (o)
{
    overlay.setWantsKeyboardFocus (true);
    overlay.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    overlay.addMouseListener (this, true);
    overlay.addKeyListener (this);
    overlay.addComponentListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    keepingOverlays().push_back (this);
}

OverlayKeys::~OverlayKeys()
{
    releaseHeldBack();
    auto& all = keepingOverlays();
    all.erase (std::remove (all.begin(), all.end(), this), all.end());
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    overlay.removeComponentListener (this);
    overlay.removeKeyListener (this);
    overlay.removeMouseListener (this);
}

void OverlayKeys::setKeyTarget (juce::Component* target)
{
    keyTarget = target;
    lastHeld = nullptr;
}

bool OverlayKeys::holds (juce::Component* c) const
{
    return c != nullptr && (c == &overlay || overlay.isParentOf (c));
}

bool OverlayKeys::isFrontmostInItsWindow() const
{
    if (! overlay.isShowing())
        return false;

    const auto* window = overlay.getTopLevelComponent();
    const auto mine = paintPath (overlay);

    for (auto* other : keepingOverlays())
        if (other != this && other->overlay.isShowing() && other->overlay.getTopLevelComponent() == window
            && ! other->overlay.isParentOf (&overlay) && paintPath (other->overlay) > mine)
            return false;

    return true;
}

void OverlayKeys::take()
{
    // Where the keys go is decided here, not by the last click.
    clicked = nullptr;

    if (! isFrontmostInItsWindow())
        return;

    auto* target = keyTarget != nullptr && keyTarget->isShowing() && holds (keyTarget) ? keyTarget.getComponent()
                                                                                         : &overlay;
    if (! target->hasKeyboardFocus (false))
        target->grabKeyboardFocus();
}

void OverlayKeys::keepKeys()
{
    // Back to what had them in the overlay last, else to the key target.
    if (lastHeld != nullptr && lastHeld->isShowing() && holds (lastHeld) && lastHeld->getWantsKeyboardFocus()
        && isFrontmostInItsWindow())
        lastHeld->grabKeyboardFocus();
    else
        take();
}

void OverlayKeys::mouseDown (const juce::MouseEvent& e)
{
    // What the click gives the keys to, also when the window could not take
    // the system's focus at once and they are not there yet.
    auto* now = juce::Component::getCurrentlyFocusedComponent();
    auto* meant = focusedByClickOn (e.eventComponent, holds (now) ? now : nullptr, overlay);

    // A focus the click did not change is reported no more: nothing to watch.
    clicked = meant != nullptr && meant == now && lastReported == meant ? nullptr : meant;
    if (clicked == nullptr)
        return;

    // When this click brings the system's focus back, the window hands the
    // keys to what had them when it lost it, in the same go as the keys
    // typed meanwhile: that one takes none until the focus is reported.
    releaseHeldBack();
    if (auto* peer = overlay.getPeer())
    {
        auto* stale = peer->getLastFocusedSubcomponent();
        if (stale != nullptr && stale != clicked.getComponent() && stale != &peer->getComponent()
            && stale->getWantsKeyboardFocus())
        {
            stale->setWantsKeyboardFocus (false);
            heldBack = stale;
        }
    }
}

void OverlayKeys::releaseHeldBack()
{
    if (heldBack != nullptr)
        heldBack->setWantsKeyboardFocus (true);
    heldBack = nullptr;
}

void OverlayKeys::globalFocusChanged (juce::Component* focused)
{
    lastReported = focused;
    if (holds (focused))
        lastHeld = focused;
    releaseHeldBack();

    if (! isFrontmostInItsWindow())
    {
        clicked = nullptr;
        return;
    }

    auto* window = overlay.getTopLevelComponent();
    const bool inWindow = focused != nullptr && (focused == window || window->isParentOf (focused));

    // Until the next key or click, the keys stay with what the click meant:
    // the window's focus gain may hand them elsewhere after the click's own
    // report. Focus that left the window ends that.
    if (clicked != nullptr)
    {
        if (! inWindow || ! clicked->isShowing())
        {
            clicked = nullptr;
        }
        else
        {
            if (focused != clicked.getComponent())
                clicked->grabKeyboardFocus();
            return;
        }
    }

    if (focused == nullptr)
    {
        // Only while the window itself has the system's focus: never take it
        // from another application.
        if (auto* peer = window->getPeer(); peer != nullptr && peer->isFocused())
            keepKeys();
        return;
    }

    if (inWindow && ! holds (focused))
        keepKeys();
}

bool OverlayKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // A key moves on from the last click (Tab may move the keys themselves).
    clicked = nullptr;

    // Tab moves between the overlay's own controls (it is their focus
    // container); every other key ends here.
    return ! (key.isKeyCode (juce::KeyPress::tabKey) && juce::Component::getCurrentlyFocusedComponent() != &overlay);
}
