#pragma once

#include "midi/MidiBackend.h"

#include <functional>
#include <memory>

// An output's own sending over its device: what is handed over goes out on
// this thread, in time order, each message when due and whole, as fast as
// the device takes it. Nothing is dropped for being late.
//
// The queue has a bound (MidiWire::queueBoundMs of wire time), so a device
// that hangs cannot make it grow without limit: a send that finds it full
// waits for room at most MidiWire::roomWaitMs, and once one was refused, the
// next are refused at once until the device takes something again.
//
// Closing (the destructor) sends what is still queued first, due or not,
// and waits at most MidiWire::deviceWaitBoundMs in all. A thread that does
// not come back in that time (its device hangs) is never killed: it is left
// to end on its own, sends nothing more, and keeps what it uses (the queue
// and the device) alive until it has ended.
class MidiSendThread : public MidiOutputPort
{
public:
    // Sends one whole message to the device; may block as long as the
    // device takes.
    using Device = std::function<void (const juce::MidiMessage&)>;

    // Starts the thread. Where the system refuses one, every message goes out
    // at once on the thread that hands it over.
    explicit MidiSendThread (Device device);
    ~MidiSendThread() override;

    bool send (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override;
    double queuedMs() const override;

    // Waits at most timeoutMs until everything handed over so far has gone
    // out; true when it has.
    bool waitUntilSent (int timeoutMs);

private:
    struct Shared;
    static void run (std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared;
    bool ownThread = false;

    JUCE_DECLARE_NON_COPYABLE (MidiSendThread)
};
