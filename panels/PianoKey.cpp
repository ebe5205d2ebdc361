/*
 * Sends one key's note-on and note-off through the shared state and draws the key up or down.
 * noteOn takes the velocity from the press height and the note from the state's octave, then
 * records the note and channel so that noteOff matches them. Each change starts the timer, and its
 * callback repaints only when the drawn picture no longer matches the sound.
 */
#include "PianoKey.h"
#include "KeyboardRules.h"
#include "link/MidiCntrState.h"
#include "WidgetDrawing.h"

using namespace WidgetDrawing;

PianoKey::PianoKey (MidiCntrState& owningState, int keyNumber, int keyKind)
    : owner (owningState), key (keyNumber), kind (keyKind)
{
    setOpaque (true);
}

PianoKey::~PianoKey()
{
    // No timer callback may arrive once the key is gone.
    stopTimer();
}

void PianoKey::noteOn (int pressHeight)
{
    if (sounding)
        return;

    // The velocity curve is laid out on the design height, so every scale
    // reaches the whole range and no part of a key is dead.
    const float h = (float) pressHeight / (scale > 0.0f ? scale : 1.0f);
    const int velocity = KeyboardRules::velocityFor (owner.keyboardVelocity, kind, h);
    if (velocity < 0)
        return;

    const int note = KeyboardRules::noteForKey (key, owner.keyboardOctave);
    if (note > 127)
        return;

    playedNote = note;
    playedChannel = owner.baseChannel;
    owner.sendNoteOn (playedChannel, playedNote, velocity);
    sounding = true;
    // Restarting the timer on each change means a note-off within 20 ms replaces the note-on's
    // delay with the 30 ms one.
    startTimer (noteOnPictureDelayMs);
}

void PianoKey::noteOff()
{
    if (! sounding)
        return;

    owner.sendNoteOff (playedChannel, playedNote);
    sounding = false;
    startTimer (noteOffPictureDelayMs);
}

void PianoKey::timerCallback()
{
    stopTimer();

    // A note that started and stopped before the timer fired leaves drawn equal to sounding, so
    // there is no repaint.
    if (drawn != sounding)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    using namespace KeyboardRules;
    const auto& images = owner.keyImages;
    const bool black = kind == blackKey;
    const int w = black ? blackKeyWidth : whiteKeyWidth, h = black ? blackKeyHeight : whiteKeyHeight;
    const auto& image = black ? (sounding ? images.blackKeyDownImage : images.blackKeyUpImage)
                              : (sounding ? images.whiteKeyDownImage : images.whiteKeyUpImage);

    g.setColour (juce::Colours::black);
    g.drawImage (image, 0, 0, trunc ((float) w * scale), trunc ((float) h * scale), 0, 0, w, h);

    // Records the picture on screen for timerCallback to compare.
    drawn = sounding;
}
