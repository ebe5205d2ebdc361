#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KelBut.h"

// The host program slot chooser: while it is open the user picks a host
// program in the host and the box follows it; OK stores the sound being
// edited into that host program (the owner does, listening to the buttons).
class UpdHostCont : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int boxWidth = 500;
    static constexpr int boxHeight = 200;

    // An index outside 0..127 shows no program, and OK then stores nothing.
    UpdHostCont (int hostProgramIndex, const juce::String& name, int width, int height);
    ~UpdHostCont() override;

    // Shows another host program; an index outside 0..127 is ignored.
    void setCurrentHostProgram (int index, const juce::String& name);

    void paint (juce::Graphics& g) override;
    void resized() override;

    int hostProgram = -1;
    juce::Rectangle<int> boxArea;
    juce::Label programLabel;
    KelBut okButton { "OK", 999, kelButDark };
    KelBut cancelButton { "CANCEL", 999, kelButDark };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdHostCont)
};
