#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// An output's background sending, as juce::MidiOutput's own thread does it:
// messages handed over go out in time order on this thread, each when due.
// Unlike JUCE's, its queue can be waited on until it is empty, so a message
// sent past the queue need not drop what was handed over before it, and a
// message is never dropped for being late.
class MidiSendThread : private juce::Thread
{
public:
    using Send = std::function<void (const juce::MidiMessage&)>;

    explicit MidiSendThread (Send sendNow);
    // Sends what is still queued first, waiting at most 5 s.
    ~MidiSendThread() override;

    // Position p of the buffer is due at startMs + p * 1000 / positionsPerSecond
    // on the millisecond counter.
    void add (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond);

    // Starts sending. Where the system refuses a thread, what is added from
    // then on goes out at once on the adder's thread.
    void start();

    // Ends the thread after the message in hand, waiting at most 5 s; what is
    // still queued waits for the next start.
    void stop();

    // Drops what is queued and not yet sent.
    void clear();

    // Waits at most timeoutMs until everything added so far has gone out;
    // true when it has.
    bool waitUntilSent (int timeoutMs);

private:
    static constexpr int stopTimeoutMs = 5000;

    struct Pending
    {
        double due;
        juce::MidiMessage message;
    };

    void run() override;
    void sendDueOnCaller();

    Send send;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Pending> queue;     // by due time; equal times in the order added
    bool sending = false;          // a message is taken and not yet out
    bool wanted = false;           // started and not stopped
    std::atomic<bool> inline_ { false };   // started, but the system refused the thread

    JUCE_DECLARE_NON_COPYABLE (MidiSendThread)
};
