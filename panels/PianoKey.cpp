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

    if (drawn != sounding)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    const auto& images = owner.keyImages;
    g.setColour (juce::Colours::black);

    if (kind == KeyboardRules::blackKey)
        g.drawImage (sounding ? images.blackKeyDownImage : images.blackKeyUpImage,
                     0, 0, trunc (16.0f * scale), trunc (100.0f * scale), 0, 0, 16, 100);
    else
        g.drawImage (sounding ? images.whiteKeyDownImage : images.whiteKeyUpImage,
                     0, 0, trunc (25.0f * scale), trunc (152.0f * scale), 0, 0, 25, 152);

    drawn = sounding;
}
