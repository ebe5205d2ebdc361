#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// Whether the calling thread is the message thread, answered without a lock
// or a system call: JUCE's own answer locks a mutex on every call, which the
// host's audio thread must not. It keeps the thread JUCE named when last
// asked on it (refresh, from the owner's message-thread callbacks). A host
// that moves the message thread is followed at the next refresh; until then
// a call from the new one is only taken for another thread's.
class MessageThreadCheck
{
public:
    MessageThreadCheck()                              { refresh(); }

    // Any thread; only the message thread changes what is kept.
    void refresh()
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            messageThread.store (juce::Thread::getCurrentThreadId());
    }

    bool isMessageThread() const noexcept
    {
        const auto id = messageThread.load();
        return id != nullptr && id == juce::Thread::getCurrentThreadId();
    }

private:
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE (MessageThreadCheck)
};
