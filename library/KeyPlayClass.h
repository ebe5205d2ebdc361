#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

#include "KeyPlayListener.h"
#include "LibListeners.h"

class MidiCntrState;

// The test-note strip of the library window's title bar: twelve letter keys
// (z s x d c v g b h n j m) play one octave on the synthesizer's channel, i/u
// change the velocity, o/p the octave, space silences every note, and a short
// text tells what happened for 750 ms. Its mouse presses and drags go to the
// listeners, which move the window with them. Notes go to the synthesizer only.
class KeyPlayClass : public juce::Component,
                     public juce::Timer
{
public:
    static constexpr int messageTimeoutMs = 750;
    static constexpr int numNoteKeys = 12;
    static constexpr int startVelocity = 100;
    static constexpr int startBaseNote = 36;

    // Whether a key (by its upper-case code) is held; the screen's keyboard by
    // default, replaceable so the release logic can run without one.
    using KeyDownQuery = std::function<bool (int keyCode)>;

    explicit KeyPlayClass (MidiCntrState& midiState);
    ~KeyPlayClass() override;

    void addListener (KeyPlayListener* listener);
    void removeListener (KeyPlayListener* listener);

    bool keyPressed (const juce::KeyPress& key) override;
    // Releases at most one note whose key is no longer held.
    bool keyStateChanged (bool isKeyDown) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    void playNote (int offset);
    void stopNote (int note);
    void allNotesOff();
    void showMessage (const juce::String& text);
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    // "C3" for note 36, "C5" for 60, "G10" for 127.
    static juce::String noteName (int note);
    // The note-key offset of an upper-case key code, or -1.
    static int noteOffsetOfKey (int upperCaseCode) noexcept;
    static constexpr char noteKeys[numNoteKeys + 1] = "ZSXDCVGBHNJM";

    MidiCntrState& midiState;
    juce::Colour backgroundColour { 0x000a0a0a };
    juce::Colour textColour { 0xffffffff };
    int velocity = startVelocity;
    int baseNote = startBaseNote;
    float fontHeight = 12.0f;
    juce::String message;
    std::array<juce::uint8, 128> noteFlags {};
    KeyDownQuery isKeyDown;

private:
    template <typename Call>
    void notify (const juce::MouseEvent& e, Call call);

    LibListeners<KeyPlayListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
