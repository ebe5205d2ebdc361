#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// LcdZone: which part of the display a press hit.
enum LcdZone : int
{
    lcdLocationZone = 1,   // upper left: bank and number
    lcdNameZone = 2,       // lower line: name
    lcdInfoZone = 3        // upper right: information
};

// The two-line display: location ("A:001", "Cb:128") and an information text
// above, the entry's name below. A press stores the zone hit and broadcasts.
class LCD_Comp : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int designWidth = 188;
    static constexpr int designHeight = 41;

    LCD_Comp();

    void showEntry (bool isCombo, int entryBank, int entryNumber, int infoValue,
                    const juce::String& name, const juce::String& info);
    void setLocation (bool isCombo, int entryBank, int entryNumber);
    void setInfo (int infoValue, const juce::String& info);

    // The position is already scaled; the size is scaled here.
    void setPositionAndScale (int x, int y, float s);

    // The zone of a press at (x, y) at scale s.
    static int zoneAt (int x, int y, float s) noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    float scale = 1.0f;
    juce::String nameText;
    juce::String locationText;
    juce::String infoText;
    int number = 0;
    int bank = 0;
    int value = 0;
    int zone = 0;
    juce::Image glassOverlayImage, lcdBackgroundImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
