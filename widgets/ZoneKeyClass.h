#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A miniature 128-note keyboard that shades the keys on one side of a split
// note. A release inside broadcasts with changeCode 0; the owner then offers
// a note picker.
class ZoneKeyClass : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    enum ZoneMode : int
    {
        shadeFromNoteUp = 0,
        shadeBelowNote = 1
    };

    static constexpr int designWidth = 269;
    static constexpr int designHeight = 18;
    static constexpr int octaveWidth = 25;

    ZoneKeyClass();

    // Notes outside 0..127 are clamped into it.
    void setNote (int newNote);
    void setZoneMode (int mode);

    // Scales its place on the program editor page.
    void setScale (float s);

    // Unscaled x of a note on the 269-pixel keyboard.
    static int noteX (int n) noexcept;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    float scale = 1.0f;
    int changeCode = 0;
    int note = 0;
    int zoneMode = shadeFromNoteUp;
    juce::Image miniKeyboardImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
