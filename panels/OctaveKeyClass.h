#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The keyboard drawer's octave picker: a miniature keyboard on which the five
// octaves the playable keyboard reaches stay bright; a press or drag moves them.
class OctaveKeyClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int baseX = 40, baseY = 38, baseWidth = 269, baseHeight = 16;
    static constexpr float stripScale = 0.7f;     // of the window's scale
    static constexpr int octaveUnits = 25;        // one octave on the miniature keyboard

    explicit OctaveKeyClass (MidiCntrState& owningState);

    // Start note 0 for notes below 12, otherwise the note's octave start, at most 72.
    void setOctaveStart (int note);

    // s is the picker's own scale (0.7 x the window's).
    void setScale (float s);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    MidiCntrState& owner;
    float scale = 1.0f;
    int startNote = 0;
    int windowSize = 60;
    juce::Image miniKeyboardImage;

private:
    void pickAt (int x);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
