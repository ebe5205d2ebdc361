#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The about box over the whole window: the two pictures and the version. A
// click, or the close time when one was given, reports it with a change
// message; the owner then takes it away.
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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
