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
