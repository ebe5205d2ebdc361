#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain white 600 x 400 component. Nothing in the main window creates it;
// it is kept as the plain page a bank load may put up for its duration.
class BankFolder : public juce::Component
{
public:
    BankFolder()                                    { setSize (600, 400); }

    void paint (juce::Graphics& g) override         { g.fillAll (juce::Colour (0xffffffff)); }
    void resized() override                         {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankFolder)
};
