#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A static text, optionally on a filled (and bordered) background, that
// reports a click inside with a change message.
class KelLabel : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum BackgroundMode : int
    {
        noBackground = 0,
        filledBackground = 1,
        borderedBackground = 2
    };

    KelLabel() = default;

    // styleFlags are juce::Font style flags, justification juce::Justification flags.
    void setup (const juce::String& labelText, const juce::String& typeface, float height,
                juce::Colour colour, int fontStyleFlags, int justificationFlags);
    void setBackground (int mode, juce::Colour colour);
    void setText (const juce::String& newText);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    juce::String text;
    juce::String typefaceName;
    float fontHeight = 12.0f;
    juce::Colour textColour { 0xffffffff };
    int styleFlags = 0;
    int justification = juce::Justification::centred;
    int backgroundMode = noBackground;
    juce::Colour backgroundColour;
    juce::Colour borderColour { 0xff9f9f9f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelLabel)
};
