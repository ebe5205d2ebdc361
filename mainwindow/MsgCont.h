#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KelBut.h"
#include "files/OverlayKeys.h"

// The message box: one line of text in a framed box with an OK button, over
// the whole window, whose clicks and keys it takes while it is open. The
// owner listens to its buttons and closes it on either.
class MsgCont : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int boxWidth = 460;
    static constexpr int boxHeight = 100;

    MsgCont (const juce::String& text, int width, int height);
    ~MsgCont() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> boxArea;
    juce::Label textLabel;
    KelBut okButton { "OK", 999, kelButDark };
    KelBut cancelButton { "CANCEL", 999, kelButDark };

private:
    OverlayKeys keys { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsgCont)
};
