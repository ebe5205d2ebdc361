#pragma once

#include <juce_core/juce_core.h>

// The listener list every library-window component keeps: a listener is
// added under the lock unless it is already there (a null one never), and
// notices go from the last added to the first, on a copy taken under the
// lock and called without it, so a listener may add or remove listeners
// while it is being told.
template <typename Listener>
class LibListeners
{
public:
    void add (Listener* listener)
    {
        const juce::ScopedLock sl (lock);
        if (listener != nullptr)
            listeners.addIfNotAlreadyThere (listener);
    }

    void remove (Listener* listener)
    {
        const juce::ScopedLock sl (lock);
        listeners.removeFirstMatchingValue (listener);
    }

    template <typename Call>
    void call (Call&& call) const
    {
        callChecked (NeverBailOut(), call);
    }

    // The same, stopping as soon as the checker (e.g. a
    // juce::Component::BailOutChecker on a sender that a listener may delete)
    // says so.
    template <typename Checker, typename Call>
    void callChecked (const Checker& checker, Call&& call) const
    {
        juce::Array<Listener*> copy;
        {
            const juce::ScopedLock sl (lock);
            copy = listeners;
        }

        for (int i = copy.size(); --i >= 0;)
        {
            if (checker.shouldBailOut())
                return;
            call (*copy.getUnchecked (i));
        }
    }

private:
    struct NeverBailOut
    {
        bool shouldBailOut() const noexcept    { return false; }
    };

    juce::CriticalSection lock;
    juce::Array<Listener*> listeners;
};
