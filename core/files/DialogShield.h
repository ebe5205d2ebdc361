#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

#include "files/OverlayKeys.h"

// Laid over the whole of a window (its owner component) while a dialog of
// that window is open: the window takes no input of its own meanwhile. It
// stays the owner's frontmost child, follows its size, takes every click
// outside the boxes it shows (a click brings the front box forward, with the
// keys) and keeps the window's keys (OverlayKeys). The boxes it shows are
// centred over the window and scaled with it; each is owned by whoever
// showed it and leaves the shield before it goes.
class DialogShield : public juce::Component,
                     private juce::ComponentListener
{
public:
    // A file dialog's design size, which takes at most this share of the window.
    static constexpr float dialogWidth = 600.0f, dialogHeight = 500.0f;
    static constexpr float widthShare = 0.6f, heightShare = 0.85f;

    explicit DialogShield (juce::Component& owner);
    ~DialogShield() override;

    // Shows the box in front of the ones shown before; it takes the keys
    // (keysTo: the control inside it that does, else the box itself).
    void show (juce::Component& box, juce::Component* keysTo = nullptr);

    // The box leaves the shield and hides; the box before it is in front again.
    void remove (juce::Component& box);

    // The box in front, or null.
    juce::Component* getFrontBox() const;

    // The front box to the front, with the keys.
    void bringFrontBoxForward();

    // The scale the boxes are shown at: the design size within the shares of the window.
    float getBoxScale() const noexcept;

    // A click on the shield outside every box (after the front box came forward).
    std::function<void()> onClick;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    struct Shown
    {
        juce::Component::SafePointer<juce::Component> box, keysTo;
    };

    void componentMovedOrResized (juce::Component& c, bool moved, bool resized) override;
    void componentChildrenChanged (juce::Component& c) override;
    void placeBoxes();
    const Shown* front() const;

    juce::Component::SafePointer<juce::Component> owner;
    std::vector<Shown> shown;
    OverlayKeys keys { *this };

    JUCE_DECLARE_NON_COPYABLE (DialogShield)
};
