#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small category button of the category chooser: it darkens under the
// mouse and while pressed, and sends a change message when the mouse is
// released inside it (the edges count). Its owner reads index.
class VoBut : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    static constexpr int faceWidth = 100;
    static constexpr int faceHeight = 18;

    VoBut (const juce::String& caption, int entryIndex);
    ~VoBut() override;

    // Size 100 x 18 at (0, 0), the colours, the font and the face image.
    void setupFace();
    // Moves the button, keeping its size.
    void setPosition (int x, int y);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::String text;
    int index;
    bool pressed = false;
    bool hovered = false;
    juce::Colour textColour { 0xff000000 };
    juce::Colour pressedTextColour { 0xffffffff };
    float fontHeight = 12.0f;
    juce::Image faceImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoBut)
};
