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

    // Shared with a sender that is using it, so closing the port while a long
    // message goes out never deletes the output under the sender.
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

    static constexpr int sysExPieceSize = 256;

    // How long a long message waits for the output's queue to empty (as long
    // as stopping its background thread may take).
    static constexpr int backgroundThreadTimeoutMs = 5000;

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
    // delivers to callback on the backend's thread.
    bool openPort (int isInput, int position, juce::MidiInputCallback* callback);
    void closePort (int isInput, int position);
    void closeInput();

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

    // --- senders; each does nothing while the output is closed
    bool isOutputOpen() const override;
    void sendController (int channel, int number, int value);
    void sendProgramChange (int channel, int program);
    void sendPitchBend (int channel, int value);
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendSysEx (const juce::MemoryBlock& message) override;
    void sendBlockNow (const juce::MidiBuffer& buffer) override;
    void sendBlockAt (const juce::MidiBuffer& buffer, double positionsPerSecond);

private:
    juce::ReferenceCountedArray<MidiDeviceListEntry>& entriesFor (int isInput) noexcept;
    std::shared_ptr<MidiOutputPort> currentOutput() const;
    void sendChannelMessage (const juce::MidiMessage& message);

    std::shared_ptr<MidiBackend> backend;
    OpenRule openRule;

    // Guards the entry lists, the indices and the flags. A sender holds it
    // only while it picks the output (inside longSendLock).
    juce::CriticalSection lock;

    // One long System Exclusive message at a time, and nothing queued while
    // it waits for the queue to empty, stops the output's background thread,
    // goes out and restarts it.
    juce::CriticalSection longSendLock;

    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;
    juce::StringArray inputNames, outputNames;
    int inputIndex = -1;
    int outputIndex = -1;
    bool inputOpen = false;
    bool outputOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
