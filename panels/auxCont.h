#pragma once

#include "KelCont.h"

// The keyboard drawer's MIDI channel box: a parameter list box in one fixed
// configuration (channels 0 "Global" to 16). A click asks the owner for its
// channel menu (code 99); the owner commits the choice with setValueText.
// It has no value menu of its own and is never moved apart from its scale.
class auxCont : public KelCont
{
public:
    static constexpr int baseLeft = 60, baseTop = 137, boxWidth = 50, boxHeight = 20;
    static constexpr int channelFormat = 8888;

    explicit auxCont (ZentorAudioProcessor* owningProcessor);

    void setup (const juce::String& caption);

private:
    using KelCont::setPosition;
    using KelCont::setDarkBackground;
    using KelCont::showValueMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (auxCont)
};
