#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibListeners.h"
#include "LibraryWindowSeam.h"

// The window-tool strip of the library window, drawn from one sprite: either
// minimise, full screen and close side by side, or the close tool alone (the
// only form the window uses). A click tells the listeners the tool's
// WindowToolCode; the owner of the window acts on it.
class WinMovCan : public juce::Component
{
public:
    static constexpr int maximiseStart = 20;
    static constexpr int closeStart = 37;

    explicit WinMovCan (bool closeOnly = true);
    ~WinMovCan() override;

    // Adds under the lock unless already there; called last added first.
    void addListener (winToolListener* listener);
    void removeListener (winToolListener* listener);

    // Tells every listener the code, as a click on that tool does.
    void sendToolCode (int code);

    // The tool under x in three-tool mode.
    static int toolAt (int x) noexcept;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    const bool closeOnly;
    int releasedCode = 0, pressedCode = 0;
    bool hoverMinimise = false, hoverMaximise = false, hoverClose = false;
    juce::Image sprite;

private:
    LibListeners<winToolListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
