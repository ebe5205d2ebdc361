#pragma once

#include "midi/MidiBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// In-process MIDI devices for tests: named inputs and outputs (duplicates and
// any length allowed) that can come and go while ports are open.
//
// Outputs record every message that leaves them. By default an opened output
// is simulated: what is handed to it leaves at once on the sending thread, so
// tests need no waiting; holdQueued() keeps it pending (a device that takes
// nothing) until released. An output set to a wire speed is built as the
// plug-in builds a real one instead: the output's own thread (MidiSendThread)
// over a device stand-in that takes that long a byte, and that, while held,
// hangs in its send, on a lock or in a system call.
//
// Inputs deliver on the backend's own thread, in order, to every started port
// of that device; waitUntilInputIdle() blocks until all of it is delivered.
class VirtualMidiBackend : public MidiBackend
{
public:
    using Bytes = std::vector<juce::uint8>;

    // How a held device that is built as the plug-in builds it hangs in its send.
    enum class Hang
    {
        onLock,
        inSystemCall
    };

    // Called with the bytes that leave an output, as a wire would carry them.
    using Receiver = std::function<void (const juce::uint8* data, size_t size)>;

    VirtualMidiBackend();
    ~VirtualMidiBackend() override;

    // --- devices; each add returns the new device's identifier
    juce::String addInputDevice (const juce::String& name);
    juce::String addOutputDevice (const juce::String& name);
    void removeDevice (const juce::String& identifier);
    void setOpenFails (const juce::String& identifier, bool fails);

    // --- outputs
    std::vector<Bytes> getSentBytes (const juce::String& outputId) const;   // every message that left it, in order
    void clearRecords (const juce::String& outputId);
    void holdQueued (const juce::String& outputId, bool hold, Hang hang = Hang::onLock);
    int getNumPending (const juce::String& outputId) const;   // messages (simulated) or bytes (wire speed) not out yet
    int getNumOpenPorts (const juce::String& identifier) const;
    void setReceiver (const juce::String& outputId, Receiver receiver);

    // Outputs of this device opened from now on are built as the plug-in
    // builds them, over a device that takes msPerByte a byte (0: simulated).
    void setWireSpeed (const juce::String& outputId, double msPerByte);
    // How many of this device's stand-ins some output thread still holds: a
    // thread left behind by its closed output holds its stand-in until it ends.
    int getNumDevicesInUse (const juce::String& outputId) const;
    // Until a message that left the output matches, at most timeoutMs; false if none did.
    bool waitForSent (const juce::String& outputId, std::function<bool (const Bytes&)> matches, int timeoutMs = 5000);
    // Until nothing is queued on the output's open ports, at most timeoutMs.
    bool waitUntilOutputIdle (const juce::String& outputId, int timeoutMs = 5000);

    // --- inputs: bytes for the ports of an input device. pieceSize 0 delivers
    // the bytes as one message; otherwise as raw pieces of that size, as a
    // driver that does not join System Exclusive packets would.
    void sendToInput (const juce::String& inputId, const Bytes& bytes, int pieceSize = 0);
    bool waitUntilInputIdle (int timeoutMs = 5000);
    int getNumDelivered (const juce::String& inputId) const;

    // --- MidiBackend
    juce::Array<juce::MidiDeviceInfo> getInputDevices() override;
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
    std::unique_ptr<MidiInputPort> openInputAt (int position, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutputAt (int position) override;

    struct Device;
    struct Core;

private:
    juce::Array<juce::MidiDeviceInfo> list (bool inputs) const;
    std::shared_ptr<Device> find (const juce::String& identifier) const;

    std::shared_ptr<Core> core;
};
