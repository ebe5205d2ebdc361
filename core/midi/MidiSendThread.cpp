#include "midi/MidiSendThread.h"
#include "midi/MidiWire.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace
{
    // The longest the thread sleeps before it looks at its queue again.
    constexpr double longestSleepMs = 500.0;

    constexpr size_t queueBoundBytes = (size_t) (MidiWire::queueBoundMs / MidiWire::msPerByte + 0.5);

    std::chrono::duration<double, std::milli> msFor (double ms)
    {
        return std::chrono::duration<double, std::milli> (ms);
    }
}

// What the thread and its owner share: the thread keeps it alive until it
// has ended, however long after its owner went.
struct MidiSendThread::Shared
{
    explicit Shared (Device d) : device (std::move (d)) {}

    struct Pending
    {
        double due;
        juce::MidiMessage message;
    };

    Device device;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Pending> queue;       // by due time; equal times in the order handed over
    size_t queuedBytes = 0;          // the queue's and the message in hand's
    bool sending = false;            // a message is taken and not yet out
    bool refusedSinceSent = false;   // a send was refused and nothing went out since
    bool closing = false;            // the owner went: send the rest, due or not, and end
    bool leftBehind = false;         // the close stopped waiting: send nothing more
    bool ended = false;

    // Without a thread: one caller at a time sends.
    std::mutex callerSendLock;
};

MidiSendThread::MidiSendThread (Device device)
    : shared (std::make_shared<Shared> (std::move (device)))
{
    ownThread = juce::Thread::launch (juce::Thread::Priority::high, [s = shared] { run (s); });
}

MidiSendThread::~MidiSendThread()
{
    if (! ownThread)
        return;

    std::unique_lock<std::mutex> sl (shared->lock);
    shared->closing = true;
    shared->changed.notify_all();

    if (! shared->changed.wait_for (sl, std::chrono::milliseconds (MidiWire::deviceWaitBoundMs),
                                    [this] { return shared->ended; }))
    {
        // The device hangs. Its thread ends when the device lets it go.
        shared->leftBehind = true;
        shared->queue.clear();
    }
}

bool MidiSendThread::send (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond)
{
    if (! ownThread)
    {
        const std::lock_guard<std::mutex> one (shared->callerSendLock);
        for (const auto meta : buffer)
            shared->device (meta.getMessage());
        return true;
    }

    const double msPerPosition = positionsPerSecond > 0.0 ? 1000.0 / positionsPerSecond : 0.0;
    std::unique_lock<std::mutex> sl (shared->lock);

    if (shared->queuedBytes >= queueBoundBytes)
    {
        if (shared->refusedSinceSent
            || ! shared->changed.wait_for (sl, std::chrono::milliseconds (MidiWire::roomWaitMs),
                                           [this] { return shared->queuedBytes < queueBoundBytes; }))
        {
            shared->refusedSinceSent = true;
            return false;
        }
    }

    auto& queue = shared->queue;
    for (const auto meta : buffer)
    {
        Shared::Pending p { startMs + msPerPosition * meta.samplePosition, meta.getMessage() };
        auto at = queue.end();
        while (at != queue.begin() && std::prev (at)->due > p.due)
            --at;
        shared->queuedBytes += (size_t) meta.numBytes;
        queue.insert (at, std::move (p));
    }

    shared->changed.notify_all();
    return true;
}

double MidiSendThread::queuedMs() const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    return MidiWire::wireMs (shared->queuedBytes);
}

bool MidiSendThread::waitUntilSent (int timeoutMs)
{
    std::unique_lock<std::mutex> sl (shared->lock);
    return shared->changed.wait_for (sl, std::chrono::milliseconds (juce::jmax (0, timeoutMs)), [this]
    {
        return (shared->queue.empty() && ! shared->sending) || shared->ended;
    });
}

void MidiSendThread::run (std::shared_ptr<Shared> s)
{
    juce::Thread::setCurrentThreadName ("midi out");
    std::unique_lock<std::mutex> sl (s->lock);

    while (! s->leftBehind)
    {
        if (s->queue.empty())
        {
            if (s->closing)
                break;

            s->changed.wait_for (sl, msFor (longestSleepMs));
            continue;
        }

        // Closing, what is queued goes now, due or not.
        if (! s->closing)
        {
            const auto wait = s->queue.front().due - MidiWire::nowMs();
            if (wait >= 1.0)
            {
                s->changed.wait_for (sl, msFor (juce::jmin (wait, longestSleepMs)));
                continue;
            }
        }

        const auto message = std::move (s->queue.front().message);
        s->queue.pop_front();
        s->sending = true;

        sl.unlock();
        s->device (message);
        sl.lock();

        s->sending = false;
        s->queuedBytes -= juce::jmin (s->queuedBytes, (size_t) message.getRawDataSize());
        s->refusedSinceSent = false;
        s->changed.notify_all();
    }

    s->queue.clear();
    s->queuedBytes = 0;
    s->ended = true;
    s->changed.notify_all();
}
