#pragma once

#include <gtest/gtest.h>

#include "EditorSurface.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/HostLog.h"
#include "support/ScriptedRunners.h"
#include "widgets/WidgetTestSupport.h"

#include <cmath>
#include <vector>

inline juce::Rectangle<int> rect (int x, int y, int w, int h)     { return { x, y, w, h }; }

// What an edit put on the synth link's three change channels, each in order.
struct QueuedChanges
{
    struct Value
    {
        int index, raw;
        bool operator== (const Value& o) const     { return index == o.index && raw == o.raw; }
    };

    std::vector<int> begins;
    std::vector<Value> values;
    std::vector<int> ends;

    bool empty() const     { return begins.empty() && values.empty() && ends.empty(); }
};

inline std::ostream& operator<< (std::ostream& os, const QueuedChanges::Value& v)
{
    return os << "{" << v.index << ", " << v.raw << "}";
}

// A processor with its synth link, a scripted menu runner, and helpers that
// drive a page's children with synthetic events and deliver their change
// messages as the message loop would.
class EditorTestRig
{
public:
    EditorTestRig()
    {
        takeQueued();
        state().takeEvents();
    }

    MidiCntrState& state()      { return processor->getMidiState(); }

    // Takes what the three channels hold; the processor never sees it.
    QueuedChanges takeQueued()
    {
        QueuedChanges q;
        q.begins = state().getGestureBeginChannel().takeGestureBegins();
        q.ends = state().getGestureEndChannel().takeGestureEnds();

        for (const auto& pair : state().getValueChannel().takeValues())
        {
            const int maximum = state().maximumOf (((pair.index % 200) + 200) % 200);
            q.values.push_back ({ pair.index, (int) std::lround (pair.value * (float) maximum) });
        }
        return q;
    }

    // Delivers the pending change messages of every child that broadcasts,
    // as often as new ones come up (a graph's drag makes its controls send).
    static void deliver (EditorSurface& page)
    {
        for (int round = 0; round < 3; ++round)
        {
            for (auto* graph : page.graphs)
                graph->deliverReports();

            page.splitKey->dispatchPendingMessages();

            for (auto* control : page.controls)
                control->deliverReports();
        }
    }

    // The message loop's next turns: the children's reports reach the page,
    // then the change channels' messages reach the processor, which tells
    // the host.
    void pump (EditorSurface& page)
    {
        deliver (page);
        state().getGestureBeginChannel().dispatchPendingMessages();
        state().getValueChannel().dispatchPendingMessages();
        state().getGestureEndChannel().dispatchPendingMessages();
    }

    static void wheel (EditorSurface& page, int index, float delta = 1.0f)
    {
        auto& c = *page.controls[index];
        c.mouseWheelMove (mouseEventAt (c, 5, 5), wheelDelta (delta));
        deliver (page);
    }

    static void press (juce::Component& c, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        c.mouseDown (mouseEventAt (c, x, y, mods));
    }

    static void rightClick (juce::Component& c, int x = 5, int y = 5)
    {
        press (c, x, y, juce::ModifierKeys::rightButtonModifier);
    }

    // Shows a value as if it came from the synthesizer: no broadcast.
    static void show (EditorSurface& page, int index, int v)
    {
        page.controls[index]->value = -1;
        page.showControlValue (page.controls[index], v);
    }

    ScopedMenuScript menus;
    std::unique_ptr<ZentorAudioProcessor> processor = std::make_unique<ZentorAudioProcessor>();
    HostLog host { *processor };
};
