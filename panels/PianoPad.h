#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KeyOverlay.h"
#include "PianoKey.h"

#include <array>
#include <memory>

class MidiCntrState;

// The five-octave playable keyboard of the keyboard drawer: 60 keys under one
// overlay that takes the mouse. Notes go to the synthesizer only.
class PianoPad : public juce::Component
{
public:
    static constexpr int baseX = 250, baseY = 20, baseWidth = 900, baseHeight = 151;
    static constexpr int tableSize = 12 * 12;

    explicit PianoPad (MidiCntrState& owningState);

    // Ends every note still sounding, so closing the editor leaves none hanging.
    ~PianoPad() override;

    // Lays out the pad and its keys at a scale: white keys int(25 s) wide side
    // by side, black keys over them.
    void setScale (float s);

    // Note-off for every sounding key (the drawer closed or hid under the mouse).
    void endAllNotes();

    void paint (juce::Graphics& g) override;

    MidiCntrState& owner;
    float scale = 1.0f;
    juce::OwnedArray<PianoKey> keys;
    std::unique_ptr<KeyOverlay> overlay;
    std::array<int, tableSize> keyKinds {};
    std::array<int, tableSize> keyOffsets {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
