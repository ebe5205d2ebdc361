#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that only paints one line of white text on its background, in a
// 20-pixel-high text area whatever its height.
class SimpleLabel : public juce::Component
{
public:
    // unused is kept for the callers' sake (they pass 0); fontStyle is
    // juce::Font style flags, justification juce::Justification flags.
    SimpleLabel (float fontHeight, juce::Colour backgroundColour, int unused, int fontStyle, int justification);
    ~SimpleLabel() override;

    void setText (const juce::String& newText);
    // The decimal number, or no text for a number below 1.
    void setNumber (int n);

    void paint (juce::Graphics& g) override;

    juce::String text;
    juce::Colour backgroundColour;
    juce::Colour textColour { 0xffffffff };
    float fontHeight;
    int fontStyle;
    int justification;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLabel)
};
