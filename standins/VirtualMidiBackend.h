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
// Outputs record everything that reaches them, with the path it took. The
// background thread of an opened output is simulated: while it runs, queued
// messages go out at once on the sending thread, so tests need no waiting;
// holdQueued() keeps them pending until flushQueued(), and a held queue does
// not empty when waited on. An output set to send from its own thread does
// as juce::MidiOutput does instead: a thread of the port's takes the queue
// (not while held), and stopping it drops what it has not taken.
//
// Inputs deliver on the backend's own thread, in order, to every started port
// of that device; waitUntilInputIdle() blocks until all of it is delivered.
class VirtualMidiBackend : public MidiBackend
{
public:
    using Bytes = std::vector<juce::uint8>;

    struct Record
    {
        enum class Kind
        {
            queued,          // sent by the background thread
            immediate,       // sent now on the caller's thread (a message or a piece)
            pendingCleared,  // clearAllPendingMessages; count = messages dropped
            threadStopped,
            threadStarted,
            waitedUntilSent  // waitUntilSent began; count = messages queued then
        };

        Kind kind;
        Bytes bytes;
        int count = 0;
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
    std::vector<Record> getRecords (const juce::String& outputId) const;
    std::vector<Bytes> getSentBytes (const juce::String& outputId) const;   // queued and immediate, in order
    void clearRecords (const juce::String& outputId);
    void holdQueued (const juce::String& outputId, bool hold);
    int flushQueued (const juce::String& outputId);
    int getNumPending (const juce::String& outputId) const;
    bool isBackgroundThreadRunning (const juce::String& outputId) const;
    int getNumOpenPorts (const juce::String& identifier) const;
    void setReceiver (const juce::String& outputId, Receiver receiver);

    // Outputs of this device opened from now on send from a thread of their own.
    void sendFromOwnThread (const juce::String& outputId, bool own);
    // Until a record of the output matches, at most timeoutMs; false if none did.
    bool waitForRecord (const juce::String& outputId, std::function<bool (const Record&)> matches, int timeoutMs = 5000);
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
