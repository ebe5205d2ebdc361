#pragma once

#include "midi/MidiBackend.h"

// The system's MIDI ports through juce::MidiInput and juce::MidiOutput.
// Without a MIDI system the lists are empty and nothing opens.
class JuceMidiBackend : public MidiBackend
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputDevices() override;
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override;

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
    std::unique_ptr<MidiInputPort> openInputAt (int position, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutputAt (int position) override;
};

// Joins the pieces of a System Exclusive message that is sent in parts, so the
// system driver gets it as one message: JUCE hands a piece without its F7 to the
// driver as it stands, and a short last piece would even go out as a channel
// message on Windows. Everything else passes straight through.
class SysExPieceJoiner
{
public:
    static constexpr size_t maxMessageSize = 65536;

    // Returns the message to send now, or an empty message while pieces are
    // still being collected.
    juce::MemoryBlock add (const juce::uint8* data, int size);

private:
    juce::MemoryBlock collected;
};
