#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The narrow path by which the synth link reaches the synthesizer's MIDI
// output port; the port holder implements it.
class SynthMidiOutput
{
public:
    virtual ~SynthMidiOutput() = default;

    virtual bool isOutputOpen() const = 0;

    // Every message of the buffer goes out now, through the output's sending thread.
    virtual void sendBlockNow (const juce::MidiBuffer& buffer) = 0;

    // A complete System Exclusive message, F0 .. F7.
    virtual void sendSysEx (const juce::MemoryBlock& message) = 0;
};
