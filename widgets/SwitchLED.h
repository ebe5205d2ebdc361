#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch drawn as a small LED with a caption to its right. A press
// on the LED toggles state and broadcasts; the owner reads state.
class SwitchLED : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    static constexpr int pressZoneRight = 19;   // presses at x <= 19 toggle

    SwitchLED (const juce::String& captionText, float height);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    juce::String caption;
    int state = 0;
    float fontHeight = 10.0f;
    juce::Colour textColour { 0xfffefefe };
    juce::Image ledPairImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchLED)
};
