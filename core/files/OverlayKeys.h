#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the keys of a window inside one overlay of it (a box laid over the
// whole window, or a dialog's shield) while the overlay shows, so nothing
// underneath changes through the keyboard:
// - the overlay takes the keys when it comes on screen (or take is called),
//   and every key that reaches it ends there, never in the window behind it;
// - focus that lands elsewhere in its window (a window that gets the
//   system's focus back hands the keys to the component that had them when
//   it lost it) is taken back;
// - a click into the overlay gives the keys to the component clicked, also
//   when that click is what brought the system's focus back, which otherwise
//   hands them to whatever had them before (even keys already typed).
// Of several overlays of one window only the frontmost keeps the keys. The
// overlay must outlive this object (a member of the overlay does).
class OverlayKeys : private juce::FocusChangeListener,
                    private juce::MouseListener,
                    private juce::KeyListener,
                    private juce::ComponentListener
{
public:
    explicit OverlayKeys (juce::Component& overlay);
    ~OverlayKeys() override;

    // The component inside the overlay that takes the keys when the overlay
    // does (null: the overlay itself).
    void setKeyTarget (juce::Component* target);

    // Gives the keys to the key target, if the overlay shows and is the
    // frontmost keeping one of its window.
    void take();

private:
    void globalFocusChanged (juce::Component* focused) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void componentVisibilityChanged (juce::Component&) override          { take(); }
    void componentParentHierarchyChanged (juce::Component&) override     { take(); }

    bool isFrontmostInItsWindow() const;
    bool holds (juce::Component* c) const;
    void keepKeys();
    void releaseHeldBack();

    juce::Component& overlay;
    juce::Component::SafePointer<juce::Component> keyTarget;
    // The component a click meant to give the keys, until the next key, click
    // or take, or until the keys leave the window.
    juce::Component::SafePointer<juce::Component> clicked;
    // What had the keys when the window last lost the system's focus, kept
    // from taking them back until the click's focus is reported.
    juce::Component::SafePointer<juce::Component> heldBack;
    juce::WeakReference<juce::Component> lastReported;
    // What had the keys in the overlay last (since the key target was set).
    juce::Component::SafePointer<juce::Component> lastHeld;

    JUCE_DECLARE_NON_COPYABLE (OverlayKeys)
};
