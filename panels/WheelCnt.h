#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The keyboard drawer's pitch-bend or modulation wheel: a strip of wheel
// pictures moved one value per pixel of vertical drag, or one per mouse-wheel
// step. The pitch wheel springs back to 64 on release. Every change by the
// user is sent; values that come from the synthesizer are only shown.
class WheelCnt : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Kind : int
    {
        modulationWheel = 0,
        pitchWheel = 1
    };

    static constexpr int minimum = 0;
    static constexpr int maximum = 127;
    static constexpr int pitchCentre = 64;

    WheelCnt (MidiCntrState& owningState, float startValue, int wheelKind);

    // Shows v (clamped to 0..127); with send, the pitch wheel sends pitch bend
    // v x 128 on the synthesizer's channel (host and synthesizer), the
    // modulation wheel controller 1 = v on the keyboard channel (or the
    // synthesizer's channel for "Global") to the host and the synthesizer.
    // A value equal to the shown one does nothing at all.
    void setValue (float v, bool send);

    // The pitch wheel: when the last value the user sent is off centre, shows
    // and sends the centre. Nothing for the modulation wheel.
    void returnToCentre();

    void setBaseBounds (juce::Rectangle<int> bounds);
    void setScale (float s);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    MidiCntrState& owner;
    float scale = 1.0f;
    float value = -1.0f;
    int frame = 0;
    const int kind;
    juce::Rectangle<int> baseBounds;
    juce::Image wheelStripImage;
    int pressHeight = 0;
    float valueAtPress = 0.0f;

private:
    void send (float v);

    // The last value the user sent; the synthesizer's own values only show.
    float sentValue = (float) pitchCentre;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
