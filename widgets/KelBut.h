#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// KelButStyle: the look of a command button.
enum KelButStyle : int
{
    kelButFlat = 5,          // drawn by KelBut itself; reports on press
    kelButGrey = 130,        // inner TextButton, caption drawn over it
    kelButGreyOnState = 135, // as grey; setState tints the inner button
    kelButDark = 140         // inner TextButton in dark colours
};

// The command button of every page. It carries a command number in id; a
// click broadcasts a change message and the owner compares the sender with
// its buttons and reads id. Fields are public on purpose: owners read and
// write them directly (fontSize when they rescale).
class KelBut : public juce::Component,
               public juce::ChangeBroadcaster,
               public juce::Button::Listener
{
public:
    KelBut (const juce::String& caption, int commandId, int buttonStyle);
    ~KelBut() override;

    // Sets the style's colours, font size and inner button (created once,
    // reused by later calls), then the bounds when applyBounds is true.
    void setBoundsAndStyle (int x, int y, int w, int h, bool applyBounds);

    // Style 135 tints its inner button and leaves state alone; the other
    // styles store the state and repaint when it changed.
    void setState (bool on);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    bool state = false;
    juce::String text;
    int id = 0;
    juce::Colour topLeftEdgeColour, bottomRightEdgeColour;
    juce::Colour fillColour, fillOnColour;
    juce::Colour textColour, textOnColour;
    int style = 0;
    float fontSize = 13.0f;
    std::unique_ptr<juce::TextButton> childButton;
    bool pressed = false;

private:
    // Style 135's on state, which lives in its inner button's colour.
    bool lit = false;

    bool hasInnerButton() const noexcept    { return style >= kelButGrey; }
    bool drawsItself() const noexcept       { return style <= 100; }
    bool ignoresOwnMouse() const noexcept   { return style == kelButGrey || style == kelButGreyOnState; }
    juce::TextButton& innerButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelBut)
};
