#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The keyboard drawer's note-velocity meter: shows the keyboard velocity as a
// bar and a number, and sets it by a vertical drag on the bar.
class VelIndClass : public juce::Component
{
public:
    static constexpr int baseX = 27, baseY = 38, baseWidth = 70, baseHeight = 120;

    explicit VelIndClass (MidiCntrState& owningState);

    // Shows v (clamped to 0..127) and makes it the keyboard velocity; a value
    // equal to the shown one does nothing.
    void setVelocity (int v);

    void setScale (float s);

    // The part that changes with the velocity: the bar and its number.
    juce::Rectangle<int> meterArea() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    MidiCntrState& owner;
    bool dragging = false;
    float scale = 1.0f;
    int shownVelocity = -1;
    juce::Image velocityIndicatorImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
