#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

// The port holder reaches MIDI devices only through these three interfaces, so
// the same holder runs over the system's ports in the plug-in and over
// in-process virtual devices in the tests.

// An opened input. Messages reach the callback given when it was opened, on
// the backend's own thread, between start() and stop(). Destroying it stops it
// and waits for a callback in progress to return.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
};

// An opened output. What is handed to it goes out on the output's own
// thread, in order and at the device's pace; only that thread touches the
// device. Destroying it sends what is still queued first, waiting at most
// MidiWire::deviceWaitBoundMs in all (MidiSendThread).
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    // Hands the buffer's messages over; a System Exclusive message of any
    // length is one message and goes out whole. Position p is due at
    // startMs + p * 1000 / positionsPerSecond on MidiWire::nowMs(). False
    // when the output refused them (its queue full and the device taking
    // nothing): none of them goes out.
    virtual bool send (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) = 0;

    // The wire time of what was handed over and has not gone out yet.
    virtual double queuedMs() const = 0;
};

class MidiBackend
{
public:
    virtual ~MidiBackend() = default;

    // The devices as the system lists them now, in the system's order.
    virtual juce::Array<juce::MidiDeviceInfo> getInputDevices() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputDevices() = 0;

    // Null when the device cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    // By position in the current device list, for hosts of the older plug-in
    // format whose MIDI interface has no identifiers.
    virtual std::unique_ptr<MidiInputPort> openInputAt (int position, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutputAt (int position) = 0;

    // The backend a new synth link uses: the system's ports unless another
    // one was installed (tests install virtual devices).
    static std::shared_ptr<MidiBackend> getDefault();
    static void setDefault (std::shared_ptr<MidiBackend> backend);
};
