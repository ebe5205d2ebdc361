#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The narrow path by which the synth link reaches the synthesizer's MIDI
// output port; the port holder implements it.
class SynthMidiOutput
{
public:
    virtual ~SynthMidiOutput() = default;

    virtual bool isOutputOpen() const = 0;

    // The wire time of what was handed to the output and has not gone out
    // yet (0 while it is closed): the link hands it host automation only a
    // little ahead of the device.
    virtual double queuedMs() const = 0;

    // Every message of the buffer goes out now, through the output's own
    // thread; a System Exclusive message of any length is one message. Each
    // returns false when the output may have dropped part of it: the link
    // then names the next NRPN's number again.
    virtual bool sendBlockNow (const juce::MidiBuffer& buffer) = 0;

    // A complete System Exclusive message, F0 .. F7.
    virtual bool sendSysEx (const juce::MemoryBlock& message) = 0;
};
