#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One key of the playable keyboard. It only plays and draws: the overlay above
// the keys decides which key a press means. Its picture follows its sound a
// moment later (20 ms after the note-on, 30 ms after the note-off).
class PianoKey : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    static constexpr int noteOnPictureDelayMs = 20;
    static constexpr int noteOffPictureDelayMs = 30;

    PianoKey (MidiCntrState& owningState, int keyNumber, int keyKind);
    ~PianoKey() override;

    // Plays the key's note on the synthesizer's channel; pressHeight is the
    // press's height in overlay pixels and sets the velocity when the set
    // velocity asks for it. A key already sounding does nothing.
    void noteOn (int pressHeight);

    // Ends the note this key started. A key that is not sounding does nothing.
    void noteOff();

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    MidiCntrState& owner;
    const int key;
    const int kind;
    bool sounding = false;
    bool drawn = false;
    float scale = 1.0f;
    float upperZoneLeft = 0.0f;

    // What the sounding note went out as, so its note-off always matches it.
    int playedNote = -1;
    int playedChannel = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
