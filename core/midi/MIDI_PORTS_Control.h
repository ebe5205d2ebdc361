#pragma once

#include "midi/MidiBackend.h"
#include "midi/SynthMidiOutput.h"

#include <memory>

// One MIDI device as the system listed it, with whatever of it is open.
// Releasing the last reference closes what it holds.
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& info)
        : name (info.name), identifier (info.identifier) {}

    const juce::String name;
    const juce::String identifier;

    std::unique_ptr<MidiInputPort> input;

    // Shared with a sender that is using it, so closing the port while a
    // message is handed over never deletes the output under the sender.
    std::shared_ptr<MidiOutputPort> output;
};

// Holds the device lists, the opened input and output, and the flags every
// sender checks; reaches the devices only through a MidiBackend.
class MIDI_PORTS_Control : public SynthMidiOutput
{
public:
    // How a listed device is opened: by the identifier kept with its list
    // entry, or by its position in the system's list (hosts of the older
    // plug-in format, whose MIDI interface has no identifiers).
    enum class OpenRule
    {
        byIdentifier,
        byListPosition
    };

    explicit MIDI_PORTS_Control (std::shared_ptr<MidiBackend> backendToUse);
    ~MIDI_PORTS_Control() override;

    // The rule new holders take; the plug-in entry sets it for its format.
    static void setDefaultOpenRule (OpenRule rule) noexcept;
    static OpenRule getDefaultOpenRule() noexcept;
    void setOpenRule (OpenRule rule) noexcept               { openRule = rule; }

    // --- device lists (isInput: 1 input, 0 output)
    void refreshDeviceList (int isInput);
    bool deviceListChanged (const juce::Array<juce::MidiDeviceInfo>& newList, int isInput) const;
    juce::Array<juce::MidiDeviceInfo> listDevices (int isInput) const;
    void fillInputNames();
    void fillOutputNames();
    juce::StringArray getInputNames() const;
    juce::StringArray getOutputNames() const;
    int getNumEntries (int isInput) const;

    // --- opening and closing
    // Opens the device of that entry; false leaves the side closed. The input
    // delivers to callback on the backend's thread. An output open before is
    // closed first (see detachOutput).
    bool openPort (int isInput, int position, juce::MidiInputCallback* callback);
    void closePort (int isInput, int position);
    void closeInput();

    // Closes the output side and hands over what was open: letting it go
    // sends what it still has queued, waiting up to MidiWire::deviceWaitBoundMs,
    // so a caller does that outside its own locks.
    std::shared_ptr<MidiOutputPort> detachOutput();

    int getInputIndex() const;
    int getOutputIndex() const;
    bool isInputOpen() const;

    // The device name of the open input or output; empty when none is open.
    juce::String getOpenPortName (int isInput) const;

    // What a port chooser shows: the names the system lists now (refreshed
    // here) and the open ports.
    struct Listing
    {
        juce::StringArray inputNames, outputNames;
        juce::String openInputName, openOutputName;   // empty while that side is closed
        int inputIndex = -1, outputIndex = -1;        // the open sides' positions in the holder's own lists
    };
    Listing list();

    // --- senders; each does nothing while the output is closed, and returns
    // false where the output refused the message (see MidiOutputPort::send)
    bool isOutputOpen() const override;
    double queuedMs() const override;
    bool sendController (int channel, int number, int value);
    bool sendProgramChange (int channel, int program);
    bool sendPitchBend (int channel, int value);
    bool sendNoteOn (int channel, int note, int velocity);
    bool sendNoteOff (int channel, int note);
    bool sendSysEx (const juce::MemoryBlock& message) override;
    bool sendBlockNow (const juce::MidiBuffer& buffer) override;
    // Position p of the buffer is due p / positionsPerSecond seconds from now.
    bool sendBlockAt (const juce::MidiBuffer& buffer, double positionsPerSecond);

private:
    juce::ReferenceCountedArray<MidiDeviceListEntry>& entriesFor (int isInput) noexcept;
    std::shared_ptr<MidiOutputPort> currentOutput() const;
    bool sendChannelMessage (const juce::MidiMessage& message);

    std::shared_ptr<MidiBackend> backend;
    OpenRule openRule;

    // Guards the entry lists, the indices and the flags. A sender holds it
    // only while it picks the output.
    juce::CriticalSection lock;

    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;
    juce::StringArray inputNames, outputNames;
    int inputIndex = -1;
    int outputIndex = -1;
    bool inputOpen = false;
    bool outputOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
