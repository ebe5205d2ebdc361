#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Benchmarks of the windows: each file registers a report that measures its
// work beside a baseline from the same run and prints figures and ratios.
// Figures, not tests: nothing here fails a build. The files are compiled
// together, so each keeps its helpers in a namespace named after itself.
namespace WindowBench
{
    using Report = std::function<void()>;

    struct Registration
    {
        Registration (const char* name, Report report);
    };

    // Median wall time of one call of work, in microseconds, over the given
    // number of runs (after one warm-up run).
    double medianMicroseconds (int runs, const std::function<void()>& work);

    // Prints "<what>: <figure> us" and, with a baseline, the ratio to it.
    void print (const juce::String& what, double microseconds, double baselineMicroseconds = 0.0);

    // Prints "pixels painted: <pixels in the area> of <allPixels>".
    void printPixels (const juce::RectangleList<int>& painted, int allPixels);
}
