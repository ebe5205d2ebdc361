#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/OverlayKeys.h"

// The about box over the whole window: the two pictures and the version. A
// click, or the close time when one was given, reports it with a change
// message; the owner then takes it away. Laid over the whole window, it takes
// the window's clicks and keys while it is open.
class AboutPanel : public juce::Component,
                   public juce::ChangeBroadcaster,
                   public juce::Timer
{
public:
    // A close time of 0 or less: the box stays until clicked.
    AboutPanel (const juce::String& version, int closeAfterMs);
    ~AboutPanel() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void timerCallback() override;
    void paint (juce::Graphics& g) override;

    juce::String versionText;
    const juce::Rectangle<int> pictureArea { 383, 150, 382, 200 };
    bool closeTimerRunning = false;
    juce::Image mainPicture, secondPicture;

private:
    OverlayKeys keys { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
