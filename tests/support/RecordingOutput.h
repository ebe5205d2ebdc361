/*
 * Stands in for the synthesizer's output port: every message of each block is appended to
 * messages, each system exclusive message to sysEx, both in send order, and controllers() reads
 * the controller messages back as triples.
 */
#pragma once

#include "midi/SynthMidiOutput.h"
#include <vector>

// Stands in for the synthesizer's output port and keeps every message sent.
class RecordingOutput : public SynthMidiOutput
{
public:
    // Only isOutputOpen reads this; both send functions keep messages and return true whether or
    // not it is set.
    bool open = true;
    std::vector<juce::MidiMessage> messages;
    std::vector<juce::MemoryBlock> sysEx;

    bool isOutputOpen() const override                      { return open; }
    // No queue is modelled, so nothing ever waits.
    double queuedMs() const override                        { return 0.0; }

    bool sendBlockNow (const juce::MidiBuffer& buffer) override
    {
        for (const auto meta : buffer)
            messages.push_back (meta.getMessage());
        return true;
    }

    bool sendSysEx (const juce::MemoryBlock& message) override
    {
        sysEx.push_back (message);
        return true;
    }

    // Controller messages as (channel, controller, value) triples.
    std::vector<std::array<int, 3>> controllers() const
    {
        std::vector<std::array<int, 3>> result;
        for (const auto& m : messages)
            if (m.isController())
                result.push_back ({ m.getChannel(), m.getControllerNumber(), m.getControllerValue() });
        return result;
    }
};
