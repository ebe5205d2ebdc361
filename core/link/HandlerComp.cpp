/*
 * Any thread pushes into vectors under the lock, and the message thread swaps them out whole.
 */
#include "link/HandlerComp.h"

void HandlerComp::pushValue (int index, float value)
{
    {
        const juce::ScopedLock sl (lock);
        valueIndices.push_back (index);
        values.push_back (value);
    }
    // Sent after the lock is released, so a listener taking the values never waits on the pusher.
    sendChangeMessage();
}

void HandlerComp::pushGestureBegin (int index)
{
    {
        const juce::ScopedLock sl (lock);
        gestureBegins.push_back (index);
    }
    sendChangeMessage();
}

void HandlerComp::pushGestureEnd (int index)
{
    {
        const juce::ScopedLock sl (lock);
        gestureEnds.push_back (index);
    }
    sendChangeMessage();
}

std::vector<HandlerComp::ValuePair> HandlerComp::takeValues()
{
    std::vector<int> indices;
    std::vector<float> vals;
    {
        const juce::ScopedLock sl (lock);
        // Swapping leaves the member vectors empty, so each pushed value is taken exactly once.
        indices.swap (valueIndices);
        vals.swap (values);
    }

    std::vector<ValuePair> result;
    result.reserve (indices.size());
    // Indices and values are pushed together under one lock, so both vectors always have the same
    // length.
    for (size_t i = 0; i < indices.size(); ++i)
        result.push_back ({ indices[i], vals[i] });
    return result;
}

std::vector<int> HandlerComp::takeGestureBegins()
{
    std::vector<int> result;
    const juce::ScopedLock sl (lock);
    result.swap (gestureBegins);
    return result;
}

std::vector<int> HandlerComp::takeGestureEnds()
{
    std::vector<int> result;
    const juce::ScopedLock sl (lock);
    result.swap (gestureEnds);
    return result;
}
