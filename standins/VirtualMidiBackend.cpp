/*
 * Provides in-process MIDI devices for tests: a shared Core holds every Device under one recursive
 * lock, plus a queue and a thread that hands input bytes to the callbacks of started input ports.
 * Opening an output builds a simulated port that delivers at once or keeps messages pending while
 * its device is held, or, when a wire speed is set, a port that runs MidiSendThread over
 * standInSend, which sleeps for each message's wire time. Each delivered output message goes to
 * the device's receiver and its record, and wakes outputChanged so waiting queries check again.
 * Ports add themselves to their Device when built and remove themselves when destroyed, and a
 * removed device only stops being found and swallows traffic, so ports still open on it stay
 * valid.
 */
#include "VirtualMidiBackend.h"
#include "midi/MidiSendThread.h"
#include "midi/MidiWire.h"

#include <algorithm>
#include <chrono>

// A named namespace, not an anonymous one: Device keeps pointers to the ports,
// and its own linkage is external.
namespace VirtualMidiPorts
{
    class VirtualInputPort;
    class OutputBase;
}

struct VirtualMidiBackend::Device
{
    juce::MidiDeviceInfo info;
    bool isInput = false;
    // Cleared by removeDevice; output delivery and input delivery both skip a device that is not
    // present.
    bool present = true;
    bool openFails = false;
    // Counts input and output ports alike; each port adds one when built and takes it off when
    // destroyed.
    int openPorts = 0;

    // outputs
    std::vector<Bytes> sent;
    bool hold = false;
    Hang hang = Hang::onLock;
    double msPerByte = 0.0;      // 0: simulated
    // In MidiWire::nowMs() time; each standInSend pushes it forward by the message's wire time, so
    // messages from several threads queue behind one another.
    double wireFreeAt = 0.0;     // when the stand-in's wire is free again
    // Changed only by StandInUse, under core->lock.
    int inUse = 0;               // stand-ins an output thread holds
    Receiver receiver;
    std::vector<VirtualMidiPorts::OutputBase*> outputs;

    // inputs
    std::vector<VirtualMidiPorts::VirtualInputPort*> inputs;
    // One per queue item handed over while the device is present, so a message sent in pieces
    // counts once per piece, and it counts even when no port is started.
    int delivered = 0;
};

// Shared by the backend and every port it opens, so a port that outlives the backend still has
// valid locks and devices.
struct VirtualMidiBackend::Core
{
    // Devices, records, and the outputs' queues and thread flags.
    std::recursive_mutex lock;
    // condition_variable_any because it waits on the recursive lock; standInSend, waitForSent and
    // waitUntilOutputIdle wait on it.
    std::condition_variable_any outputChanged;   // a record, or an output's queue
    std::vector<std::shared_ptr<Device>> devices;
    int nextId = 1;

    // Input delivery.
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::pair<std::shared_ptr<Device>, Bytes>> queue;
    // True from the moment an item is popped until its callbacks return, so waitUntilInputIdle
    // does not return while the last item is still being handed over.
    bool delivering = false;
    bool quit = false;
    // Taken before lock wherever both are needed, so the lock order is the same in run, stop and
    // the input port's destructor.
    std::recursive_mutex deliveryLock;   // held while a callback runs
    std::thread thread;

    void run();
};

namespace VirtualMidiPorts
{
    using Core = VirtualMidiBackend::Core;
    using Device = VirtualMidiBackend::Device;
    using Bytes = VirtualMidiBackend::Bytes;

    class VirtualInputPort : public MidiInputPort
    {
    public:
        // A new port is not started, so it receives nothing until start() is called.
        VirtualInputPort (std::shared_ptr<Core> c, std::shared_ptr<Device> d, juce::MidiInputCallback* cb)
            : core (std::move (c)), device (std::move (d)), callback (cb)
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            device->inputs.push_back (this);
            ++device->openPorts;
        }

        ~VirtualInputPort() override
        {
            // Waiting for deliveryLock means the port is never destroyed while run is calling its
            // callback; it is recursive, so a callback that destroys its own port on the delivery
            // thread does not deadlock.
            const std::lock_guard<std::recursive_mutex> dl (core->deliveryLock);
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            auto& v = device->inputs;
            v.erase (std::remove (v.begin(), v.end(), this), v.end());
            --device->openPorts;
        }

        void start() override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            started = true;
        }

        void stop() override
        {
            // Once stop returns, no callback for this port is running and run's next item sees
            // started false.
            const std::lock_guard<std::recursive_mutex> dl (core->deliveryLock);
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            started = false;
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<Device> device;
        // Not owned; openInput refuses a null one.
        juce::MidiInputCallback* callback;
        bool started = false;
    };

    // What the backend asks of every opened output.
    class OutputBase : public MidiOutputPort
    {
    public:
        OutputBase (std::shared_ptr<Core> c, std::shared_ptr<Device> d)
            : core (std::move (c)), device (std::move (d))
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            device->outputs.push_back (this);
            ++device->openPorts;
        }

        // Caller holds core->lock.
        virtual bool isIdle() const = 0;
        virtual int numPending() const = 0;
        // Called by holdQueued, with core->lock held, when the device's hold is cleared; the
        // default does nothing.
        virtual void released() {}

    protected:
        // Called first by a derived destructor.
        void unregister()
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            auto& v = device->outputs;
            v.erase (std::remove (v.begin(), v.end(), this), v.end());
            --device->openPorts;
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<Device> device;
    };

    // A device that went away swallows what is sent to it. Caller holds core->lock.
    void deliver (Core& core, Device& device, Bytes bytes)
    {
        // Neither the receiver nor the record sees the bytes of a removed device.
        if (! device.present)
            return;

        // The receiver runs on the sending thread with core->lock held, before the message is
        // recorded.
        if (device.receiver)
            device.receiver (bytes.data(), bytes.size());

        device.sent.push_back (std::move (bytes));
        core.outputChanged.notify_all();
    }

    Bytes bytesOf (const juce::MidiMessage& m)
    {
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    // The simulated output: what is handed over leaves at once on the sending
    // thread, or waits while the device is held.
    class SimulatedOutputPort : public OutputBase
    {
    public:
        using OutputBase::OutputBase;
        ~SimulatedOutputPort() override     { unregister(); }

        // The timing arguments are ignored and it always returns true; hold is read per message,
        // so a hold set by another thread takes effect between messages of one buffer.
        bool send (const juce::MidiBuffer& buffer, double, double) override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);

            for (const auto meta : buffer)
            {
                if (device->hold)
                    pending.push_back (bytesOf (meta.getMessage()));
                else
                    deliver (*core, *device, bytesOf (meta.getMessage()));
            }

            return true;
        }

        // Only held messages count, since pending stays empty while the device is not held.
        double queuedMs() const override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            size_t bytes = 0;
            for (const auto& p : pending)
                bytes += p.size();
            return MidiWire::wireMs (bytes);
        }

        bool isIdle() const override        { return pending.empty(); }
        int numPending() const override     { return (int) pending.size(); }

        // Takes the list first so the loop runs over a local copy, in the order sent, whatever
        // happens to pending during delivery; clear leaves the moved-from vector empty.
        void released() override
        {
            auto due = std::move (pending);
            pending.clear();
            for (auto& p : due)
                deliver (*core, *device, std::move (p));
        }

    private:
        std::vector<Bytes> pending;
    };

    // Holds the device's stand-in for as long as some output thread may call it.
    struct StandInUse
    {
        // Adds one to the device's inUse for as long as the object lives; the destructor takes it
        // off and wakes waiters.
        StandInUse (std::shared_ptr<Core> c, std::shared_ptr<Device> d) : core (std::move (c)), device (std::move (d))
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            ++device->inUse;
        }

        ~StandInUse()
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            --device->inUse;
            core->outputChanged.notify_all();
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<Device> device;
    };

    // The device a real output sends to: it takes the wire time of every
    // message, and hangs while held.
    void standInSend (StandInUse& use, const juce::MidiMessage& message)
    {
        auto& core = *use.core;
        auto& device = *use.device;
        std::unique_lock<std::recursive_mutex> sl (core.lock);

        // onLock sleeps on outputChanged, which holdQueued notifies; inSystemCall polls every
        // millisecond with the lock released.
        while (device.hold)
        {
            if (device.hang == VirtualMidiBackend::Hang::onLock)
            {
                core.outputChanged.wait (sl);
                continue;
            }

            sl.unlock();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            sl.lock();
        }

        // For example, with msPerByte 0.32, a 3-byte message and the wire free 1 ms from now:
        // start is now + 1, wireFreeAt becomes now + 1.96, and the call sleeps 1.96 ms.
        const auto now = MidiWire::nowMs();
        const auto start = std::max (now, device.wireFreeAt);
        device.wireFreeAt = start + (double) message.getRawDataSize() * device.msPerByte;
        const auto wireTime = device.wireFreeAt - now;

        // Sleeps without the lock so other threads can use the backend meanwhile.
        sl.unlock();
        std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (wireTime));
        sl.lock();

        deliver (core, device, bytesOf (message));
    }

    // An output as the plug-in builds one: MidiSendThread over the stand-in.
    class WireSpeedOutputPort : public OutputBase
    {
    public:
        // The lambda owns a shared StandInUse, so the device counts as in use until the sender
        // destroys its function, even after this port is gone.
        WireSpeedOutputPort (std::shared_ptr<Core> c, std::shared_ptr<Device> d)
            : OutputBase (c, d),
              sender ([use = std::make_shared<StandInUse> (c, d)] (const juce::MidiMessage& m) { standInSend (*use, m); })
        {
        }

        // Closing waits for the send thread (up to its bound) without the
        // backend's lock, which the stand-in needs.
        ~WireSpeedOutputPort() override     { unregister(); }

        bool send (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            return sender.send (buffer, startMs, positionsPerSecond);
        }

        double queuedMs() const override    { return sender.queuedMs(); }
        bool isIdle() const override        { return sender.queuedMs() <= 0.0; }
        // Turns queued time back into bytes, rounded: a queue of 3 × MidiWire::msPerByte reads as
        // 3.
        int numPending() const override     { return (int) (sender.queuedMs() / MidiWire::msPerByte + 0.5); }

    private:
        MidiSendThread sender;
    };
}

//==============================================================================
void VirtualMidiBackend::Core::run()
{
    for (;;)
    {
        std::pair<std::shared_ptr<Device>, Bytes> item;
        {
            std::unique_lock<std::mutex> ql (queueLock);
            // quit is checked first, so items still queued at shutdown are dropped undelivered.
            queueChanged.wait (ql, [this] { return quit || ! queue.empty(); });

            if (quit)
                return;

            item = std::move (queue.front());
            queue.pop_front();
            delivering = true;
        }

        {
            const std::lock_guard<std::recursive_mutex> dl (deliveryLock);
            std::vector<juce::MidiInputCallback*> callbacks;
            {
                // core->lock is held only while the callbacks are collected, so they run without
                // it but still under deliveryLock.
                const std::lock_guard<std::recursive_mutex> sl (lock);
                // An item for a removed device is consumed without delivery or count.
                if (item.first->present)
                {
                    for (auto* port : item.first->inputs)
                        if (port->started && port->callback != nullptr)
                            callbacks.push_back (port->callback);
                    ++item.first->delivered;
                }
            }

            if (! item.second.empty())
            {
                // Each piece reaches the callbacks as its own message, with a null source.
                const juce::MidiMessage message (item.second.data(), (int) item.second.size());
                for (auto* cb : callbacks)
                    cb->handleIncomingMidiMessage (nullptr, message);
            }
        }

        {
            const std::lock_guard<std::mutex> ql (queueLock);
            delivering = false;
        }
        // Wakes waitUntilInputIdle so it checks the queue and delivering again.
        queueChanged.notify_all();
    }
}

VirtualMidiBackend::VirtualMidiBackend()
    : core (std::make_shared<Core>())
{
    // The thread keeps a raw pointer; it stays valid because the destructor joins the thread while
    // the backend still holds core.
    core->thread = std::thread ([c = core.get()] { c->run(); });
}

VirtualMidiBackend::~VirtualMidiBackend()
{
    {
        const std::lock_guard<std::mutex> ql (core->queueLock);
        // Set under queueLock so the waiting predicate in run cannot miss it.
        core->quit = true;
    }
    core->queueChanged.notify_all();
    core->thread.join();
}

//==============================================================================
juce::String VirtualMidiBackend::addInputDevice (const juce::String& name)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = std::make_shared<Device>();
    // One counter serves inputs and outputs, so names may repeat but identifiers never do: a first
    // input is vin-1, then an output vout-2.
    d->info = { name, "vin-" + juce::String (core->nextId++) };
    d->isInput = true;
    core->devices.push_back (d);
    return d->info.identifier;
}

juce::String VirtualMidiBackend::addOutputDevice (const juce::String& name)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = std::make_shared<Device>();
    d->info = { name, "vout-" + juce::String (core->nextId++) };
    core->devices.push_back (d);
    return d->info.identifier;
}

// Open ports keep their shared Device; afterwards find fails, so queries on the identifier return
// empty or zero.
void VirtualMidiBackend::removeDevice (const juce::String& identifier)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto& v = core->devices;

    for (auto it = v.begin(); it != v.end(); ++it)
        if ((*it)->info.identifier == identifier)
        {
            (*it)->present = false;
            v.erase (it);
            return;
        }
}

// Affects only later openings; find and this block both take the recursive lock on the same
// thread.
void VirtualMidiBackend::setOpenFails (const juce::String& identifier, bool fails)
{
    if (auto d = find (identifier))
    {
        const std::lock_guard<std::recursive_mutex> sl (core->lock);
        d->openFails = fails;
    }
}

std::shared_ptr<VirtualMidiBackend::Device> VirtualMidiBackend::find (const juce::String& identifier) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    for (auto& d : core->devices)
        if (d->info.identifier == identifier)
            return d;
    return {};
}

// In the order devices were added, which openInputAt and openOutputAt index into.
juce::Array<juce::MidiDeviceInfo> VirtualMidiBackend::list (bool inputs) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    juce::Array<juce::MidiDeviceInfo> result;
    for (auto& d : core->devices)
        if (d->isInput == inputs)
            result.add (d->info);
    return result;
}

//==============================================================================
std::vector<VirtualMidiBackend::Bytes> VirtualMidiBackend::getSentBytes (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    return d != nullptr ? d->sent : std::vector<Bytes>();
}

void VirtualMidiBackend::clearRecords (const juce::String& outputId)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        d->sent.clear();
}

// Releasing flushes held simulated ports at once; the notify wakes any standInSend waiting on the
// lock, and a changed hang applies at its next check.
void VirtualMidiBackend::holdQueued (const juce::String& outputId, bool hold, Hang hang)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
    {
        d->hold = hold;
        d->hang = hang;
        if (! hold)
            for (auto* port : d->outputs)
                port->released();
    }
    core->outputChanged.notify_all();
}

// Sums over every open output, in messages for simulated ports and bytes for wire-speed ones.
int VirtualMidiBackend::getNumPending (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    int n = 0;
    if (auto d = find (outputId))
        for (auto* port : d->outputs)
            n += port->numPending();
    return n;
}

int VirtualMidiBackend::getNumOpenPorts (const juce::String& identifier) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = find (identifier);
    return d != nullptr ? d->openPorts : 0;
}

void VirtualMidiBackend::setReceiver (const juce::String& outputId, Receiver receiver)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        d->receiver = std::move (receiver);
}

// Negative values clamp to 0; openOutput reads the value, so ports already open keep their kind.
void VirtualMidiBackend::setWireSpeed (const juce::String& outputId, double msPerByte)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        d->msPerByte = std::max (0.0, msPerByte);
}

int VirtualMidiBackend::getNumDevicesInUse (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    return d != nullptr ? d->inUse : 0;
}

bool VirtualMidiBackend::waitForSent (const juce::String& outputId, std::function<bool (const Bytes&)> matches, int timeoutMs)
{
    std::unique_lock<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    if (d == nullptr)
        return false;

    // Returns true at once if a recorded message already matches; otherwise the predicate is
    // checked again on every record, or false after timeoutMs.
    return core->outputChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&]
    {
        return std::any_of (d->sent.begin(), d->sent.end(), matches);
    });
}

bool VirtualMidiBackend::waitUntilOutputIdle (const juce::String& outputId, int timeoutMs)
{
    std::unique_lock<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    if (d == nullptr)
        return false;

    // A send thread counts a message as queued until its device call has
    // returned, a moment after the message was recorded: looked at again in
    // short slices.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    auto idle = [&] { return std::all_of (d->outputs.begin(), d->outputs.end(), [] (auto* port) { return port->isIdle(); }); };

    while (! idle())
    {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        // Short slices because a wire-speed port's queue can empty without a notify from this
        // backend.
        core->outputChanged.wait_for (sl, std::chrono::milliseconds (2));
    }

    return true;
}

//==============================================================================
void VirtualMidiBackend::sendToInput (const juce::String& inputId, const Bytes& bytes, int pieceSize)
{
    // Nothing is queued for an unknown identifier or empty bytes.
    auto d = find (inputId);
    if (d == nullptr || bytes.empty())
        return;

    {
        const std::lock_guard<std::mutex> ql (core->queueLock);

        if (pieceSize <= 0)
        {
            core->queue.emplace_back (d, bytes);
        }
        else
        {
            // For example, 10 bytes in pieces of 4 queue bytes 0–3, 4–7 and 8–9, in order, under
            // one lock so no other send interleaves.
            for (size_t start = 0; start < bytes.size(); start += (size_t) pieceSize)
            {
                const auto end = std::min (bytes.size(), start + (size_t) pieceSize);
                core->queue.emplace_back (d, Bytes (bytes.begin() + (std::ptrdiff_t) start, bytes.begin() + (std::ptrdiff_t) end));
            }
        }
    }

    core->queueChanged.notify_all();
}

// Covers every device's input at once, not one device.
bool VirtualMidiBackend::waitUntilInputIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> ql (core->queueLock);
    return core->queueChanged.wait_for (ql, std::chrono::milliseconds (timeoutMs),
                                        [this] { return core->queue.empty() && ! core->delivering; });
}

int VirtualMidiBackend::getNumDelivered (const juce::String& inputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = find (inputId);
    return d != nullptr ? d->delivered : 0;
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> VirtualMidiBackend::getInputDevices()     { return list (true); }
juce::Array<juce::MidiDeviceInfo> VirtualMidiBackend::getOutputDevices()    { return list (false); }

std::unique_ptr<MidiInputPort> VirtualMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    auto d = find (identifier);
    // Refuses a missing device, an output device, a device set to fail, and a null callback.
    if (d == nullptr || ! d->isInput || d->openFails || callback == nullptr)
        return {};
    return std::make_unique<VirtualMidiPorts::VirtualInputPort> (core, d, callback);
}

std::unique_ptr<MidiOutputPort> VirtualMidiBackend::openOutput (const juce::String& identifier)
{
    auto d = find (identifier);
    if (d == nullptr || d->isInput || d->openFails)
        return {};

    double msPerByte = 0.0;
    {
        const std::lock_guard<std::recursive_mutex> sl (core->lock);
        msPerByte = d->msPerByte;
    }

    // The wire speed is read at opening time: above zero builds the MidiSendThread port, otherwise
    // the simulated one.
    if (msPerByte > 0.0)
        return std::make_unique<VirtualMidiPorts::WireSpeedOutputPort> (core, d);
    return std::make_unique<VirtualMidiPorts::SimulatedOutputPort> (core, d);
}

std::unique_ptr<MidiInputPort> VirtualMidiBackend::openInputAt (int position, juce::MidiInputCallback* callback)
{
    const auto devices = getInputDevices();
    // Positions outside the current list give no port; if the device goes away between listing and
    // opening, openInput returns none.
    if (position < 0 || position >= devices.size())
        return {};
    return openInput (devices.getReference (position).identifier, callback);
}

std::unique_ptr<MidiOutputPort> VirtualMidiBackend::openOutputAt (int position)
{
    const auto devices = getOutputDevices();
    if (position < 0 || position >= devices.size())
        return {};
    return openOutput (devices.getReference (position).identifier);
}
