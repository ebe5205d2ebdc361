#include "VirtualMidiBackend.h"

#include <algorithm>
#include <chrono>

// A named namespace, not an anonymous one: Device keeps pointers to the ports,
// and its own linkage is external.
namespace VirtualMidiPorts
{
    class VirtualInputPort;
    class VirtualOutputPort;
}

struct VirtualMidiBackend::Device
{
    juce::MidiDeviceInfo info;
    bool isInput = false;
    bool present = true;
    bool openFails = false;
    int openPorts = 0;

    // outputs
    std::vector<Record> records;
    bool hold = false;
    bool ownThread = false;
    Receiver receiver;
    std::vector<VirtualMidiPorts::VirtualOutputPort*> outputs;

    // inputs
    std::vector<VirtualMidiPorts::VirtualInputPort*> inputs;
    int delivered = 0;
};

struct VirtualMidiBackend::Core
{
    // Devices, records, and the outputs' queues and thread flags.
    std::recursive_mutex lock;
    std::condition_variable_any outputChanged;   // a record, or an output's queue
    std::vector<std::shared_ptr<Device>> devices;
    int nextId = 1;

    // Input delivery.
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::pair<std::shared_ptr<Device>, Bytes>> queue;
    bool delivering = false;
    bool quit = false;
    std::recursive_mutex deliveryLock;   // held while a callback runs
    std::thread thread;

    void run();
};

namespace VirtualMidiPorts
{
    using Core = VirtualMidiBackend::Core;
    using Device = VirtualMidiBackend::Device;
    using Record = VirtualMidiBackend::Record;
    using Bytes = VirtualMidiBackend::Bytes;

    class VirtualInputPort : public MidiInputPort
    {
    public:
        VirtualInputPort (std::shared_ptr<Core> c, std::shared_ptr<Device> d, juce::MidiInputCallback* cb)
            : core (std::move (c)), device (std::move (d)), callback (cb)
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            device->inputs.push_back (this);
            ++device->openPorts;
        }

        ~VirtualInputPort() override
        {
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
            const std::lock_guard<std::recursive_mutex> dl (core->deliveryLock);
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            started = false;
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<Device> device;
        juce::MidiInputCallback* callback;
        bool started = false;
    };

    class VirtualOutputPort : public MidiOutputPort
    {
    public:
        VirtualOutputPort (std::shared_ptr<Core> c, std::shared_ptr<Device> d)
            : core (std::move (c)), device (std::move (d))
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            device->outputs.push_back (this);
            ++device->openPorts;
            ownThread = device->ownThread;
        }

        ~VirtualOutputPort() override
        {
            endThread();
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            auto& v = device->outputs;
            v.erase (std::remove (v.begin(), v.end(), this), v.end());
            --device->openPorts;
        }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            const double scale = positionsPerSecond > 0.0 ? 1000.0 / positionsPerSecond : 0.0;

            for (const auto meta : buffer)
            {
                Pending p { startMs + scale * meta.samplePosition, Bytes (meta.data, meta.data + meta.numBytes) };
                auto pos = std::upper_bound (pending.begin(), pending.end(), p.due,
                                             [] (double due, const Pending& q) { return due < q.due; });
                pending.insert (pos, std::move (p));
            }

            if (ownThread)
                core->outputChanged.notify_all();
            else if (running && ! device->hold)
                flush();
        }

        void sendNow (const juce::uint8* data, int numBytes) override
        {
            if (data == nullptr || numBytes <= 0)
                return;

            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            deliver (Record::Kind::immediate, Bytes (data, data + numBytes));
        }

        void startBackgroundThread() override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            running = true;
            note (Record::Kind::threadStarted, 0);

            if (ownThread)
            {
                if (! thread.joinable())
                    thread = std::thread ([this] { takeQueue(); });
            }
            else if (! device->hold)
            {
                flush();
            }
        }

        void stopBackgroundThread() override
        {
            if (ownThread)
            {
                endThread();

                // As JUCE's thread does on its way out.
                const std::lock_guard<std::recursive_mutex> sl (core->lock);
                note (Record::Kind::threadStopped, 0);
                if (! pending.empty())
                    clearAllPendingMessages();
                return;
            }

            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            running = false;
            note (Record::Kind::threadStopped, 0);
        }

        void clearAllPendingMessages() override
        {
            const std::lock_guard<std::recursive_mutex> sl (core->lock);
            note (Record::Kind::pendingCleared, (int) pending.size());
            pending.clear();
        }

        bool waitUntilSent (int timeoutMs) override
        {
            std::unique_lock<std::recursive_mutex> sl (core->lock);
            note (Record::Kind::waitedUntilSent, (int) pending.size());

            if (ownThread && running)
                return core->outputChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                                                     [this] { return isIdle(); });

            // The simulated thread has sent everything, unless it is held or stopped.
            return pending.empty();
        }

        // Sends what is queued, as the background thread would. Caller holds core->lock.
        int flush()
        {
            const int n = (int) pending.size();
            auto due = std::move (pending);
            pending.clear();

            for (auto& p : due)
                deliver (Record::Kind::queued, std::move (p.bytes));

            return n;
        }

        int numPending() const      { return (int) pending.size(); }
        bool isRunning() const      { return running; }
        bool hasOwnThread() const   { return ownThread; }
        bool isIdle() const         { return pending.empty() && ! delivering; }

    private:
        struct Pending
        {
            double due;
            Bytes bytes;
        };

        // The port's own thread: the queue's messages one at a time, in order.
        void takeQueue()
        {
            std::unique_lock<std::recursive_mutex> sl (core->lock);

            while (running)
            {
                if (pending.empty() || device->hold)
                {
                    core->outputChanged.wait (sl);
                    continue;
                }

                auto bytes = std::move (pending.front().bytes);
                pending.erase (pending.begin());
                delivering = true;
                deliver (Record::Kind::queued, std::move (bytes));
                delivering = false;
                core->outputChanged.notify_all();
            }
        }

        void endThread()
        {
            {
                const std::lock_guard<std::recursive_mutex> sl (core->lock);
                running = false;
            }
            core->outputChanged.notify_all();

            if (thread.joinable())
                thread.join();
        }

        void note (Record::Kind kind, int count)
        {
            if (device->present)
                device->records.push_back ({ kind, {}, count });
            core->outputChanged.notify_all();
        }

        // A device that went away swallows what is sent to it.
        void deliver (Record::Kind kind, Bytes bytes)
        {
            if (! device->present)
                return;

            if (device->receiver)
                device->receiver (bytes.data(), bytes.size());

            device->records.push_back ({ kind, std::move (bytes), 0 });
            core->outputChanged.notify_all();
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<Device> device;
        std::vector<Pending> pending;
        bool running = false;
        bool ownThread = false;
        bool delivering = false;
        std::thread thread;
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
                const std::lock_guard<std::recursive_mutex> sl (lock);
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
                const juce::MidiMessage message (item.second.data(), (int) item.second.size());
                for (auto* cb : callbacks)
                    cb->handleIncomingMidiMessage (nullptr, message);
            }
        }

        {
            const std::lock_guard<std::mutex> ql (queueLock);
            delivering = false;
        }
        queueChanged.notify_all();
    }
}

VirtualMidiBackend::VirtualMidiBackend()
    : core (std::make_shared<Core>())
{
    core->thread = std::thread ([c = core.get()] { c->run(); });
}

VirtualMidiBackend::~VirtualMidiBackend()
{
    {
        const std::lock_guard<std::mutex> ql (core->queueLock);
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
std::vector<VirtualMidiBackend::Record> VirtualMidiBackend::getRecords (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    return d != nullptr ? d->records : std::vector<Record>();
}

std::vector<VirtualMidiBackend::Bytes> VirtualMidiBackend::getSentBytes (const juce::String& outputId) const
{
    std::vector<Bytes> sent;
    for (auto& r : getRecords (outputId))
        if (r.kind == Record::Kind::queued || r.kind == Record::Kind::immediate)
            sent.push_back (r.bytes);
    return sent;
}

void VirtualMidiBackend::clearRecords (const juce::String& outputId)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        d->records.clear();
}

void VirtualMidiBackend::holdQueued (const juce::String& outputId, bool hold)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
    {
        d->hold = hold;
        if (! hold)
            for (auto* port : d->outputs)
                if (port->isRunning() && ! port->hasOwnThread())
                    port->flush();
    }
    core->outputChanged.notify_all();
}

int VirtualMidiBackend::flushQueued (const juce::String& outputId)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    int n = 0;
    if (auto d = find (outputId))
        for (auto* port : d->outputs)
            if (port->isRunning())
                n += port->flush();
    return n;
}

int VirtualMidiBackend::getNumPending (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    int n = 0;
    if (auto d = find (outputId))
        for (auto* port : d->outputs)
            n += port->numPending();
    return n;
}

bool VirtualMidiBackend::isBackgroundThreadRunning (const juce::String& outputId) const
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        for (auto* port : d->outputs)
            if (port->isRunning())
                return true;
    return false;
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

void VirtualMidiBackend::sendFromOwnThread (const juce::String& outputId, bool own)
{
    const std::lock_guard<std::recursive_mutex> sl (core->lock);
    if (auto d = find (outputId))
        d->ownThread = own;
}

bool VirtualMidiBackend::waitForRecord (const juce::String& outputId, std::function<bool (const Record&)> matches, int timeoutMs)
{
    std::unique_lock<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    if (d == nullptr)
        return false;

    return core->outputChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&]
    {
        return std::any_of (d->records.begin(), d->records.end(), matches);
    });
}

bool VirtualMidiBackend::waitUntilOutputIdle (const juce::String& outputId, int timeoutMs)
{
    std::unique_lock<std::recursive_mutex> sl (core->lock);
    auto d = find (outputId);
    if (d == nullptr)
        return false;

    return core->outputChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&]
    {
        return std::all_of (d->outputs.begin(), d->outputs.end(), [] (auto* port) { return port->isIdle(); });
    });
}

//==============================================================================
void VirtualMidiBackend::sendToInput (const juce::String& inputId, const Bytes& bytes, int pieceSize)
{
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
            for (size_t start = 0; start < bytes.size(); start += (size_t) pieceSize)
            {
                const auto end = std::min (bytes.size(), start + (size_t) pieceSize);
                core->queue.emplace_back (d, Bytes (bytes.begin() + (std::ptrdiff_t) start, bytes.begin() + (std::ptrdiff_t) end));
            }
        }
    }

    core->queueChanged.notify_all();
}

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
    if (d == nullptr || ! d->isInput || d->openFails || callback == nullptr)
        return {};
    return std::make_unique<VirtualMidiPorts::VirtualInputPort> (core, d, callback);
}

std::unique_ptr<MidiOutputPort> VirtualMidiBackend::openOutput (const juce::String& identifier)
{
    auto d = find (identifier);
    if (d == nullptr || d->isInput || d->openFails)
        return {};
    return std::make_unique<VirtualMidiPorts::VirtualOutputPort> (core, d);
}

std::unique_ptr<MidiInputPort> VirtualMidiBackend::openInputAt (int position, juce::MidiInputCallback* callback)
{
    const auto devices = getInputDevices();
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
