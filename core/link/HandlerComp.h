#pragma once

#include <juce_events/juce_events.h>
#include <vector>

// A change channel towards the host: any thread appends, the message thread
// takes the whole contents in one locked step. One coalescing change message
// per batch of appends.
class HandlerComp : public juce::ChangeBroadcaster
{
public:
    struct ValuePair
    {
        int index;
        float value;
    };

    void pushValue (int index, float value);
    void pushGestureBegin (int index);
    void pushGestureEnd (int index);

    std::vector<ValuePair> takeValues();
    std::vector<int> takeGestureBegins();
    std::vector<int> takeGestureEnds();

private:
    juce::CriticalSection lock;
    std::vector<int> gestureBegins, gestureEnds, valueIndices;
    std::vector<float> values;
};
