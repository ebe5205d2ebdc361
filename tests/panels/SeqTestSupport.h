/*
 * Shared helpers for the sequencer tests: printing a queued edit in test messages, draining a
 * grid's edit queue, and sending synthetic mouse and wheel events straight to a component.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "RepaintRecorder.h"
#include "SeqClass.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

#include <array>
#include <ostream>
#include <vector>

// A queued edit of a track grid: code, step + 120, value.
using Triple = std::array<int, 3>;
using Triples = std::vector<Triple>;

// Lets gtest print a Triple in failure messages.
inline std::ostream& operator<< (std::ostream& os, const Triple& t)
{
    return os << "(" << t[0] << ", " << t[1] << ", " << t[2] << ")";
}

// Takes and empties a grid's edit queue, as the page does.
inline Triples takeEdits (SeqClass& grid)
{
    Triples out;
    // The queue holds codes, steps and values in separate arrays; entry k is rebuilt from all
    // three at the same k.
    for (int k = 0; k < grid.editQueue.size(); ++k)
        out.push_back ({ grid.editQueue.codes[k], grid.editQueue.steps[k], grid.editQueue.values[k] });
    grid.editQueue.clear();
    return out;
}

inline void pressAt (juce::Component& c, int x, int y)       { c.mouseDown (mouseEventAt (c, x, y)); }
inline void dragTo (juce::Component& c, int x, int y)        { c.mouseDrag (mouseEventAt (c, x, y)); }
inline void releaseAt (juce::Component& c, int x, int y)     { c.mouseUp (mouseEventAt (c, x, y)); }
// Wheel events always land at y 60.
inline void wheelAt (juce::Component& c, int x, float deltaY) { c.mouseWheelMove (mouseEventAt (c, x, 60), wheelDelta (deltaY)); }
