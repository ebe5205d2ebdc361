// Runs every registered window benchmark report.
//
//   quorvane_window_bench [name filter]

#include "WindowBench.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <vector>

namespace
{
    // The map is a function-local static, so it is built on first use, even when a Registration in
    // another file runs during static initialisation. The map keeps its keys sorted, so reports
    // run in name order, and a second registration under the same name replaces the first.
    std::map<juce::String, WindowBench::Report>& registeredReports()
    {
        static std::map<juce::String, WindowBench::Report> all;
        return all;
    }
}

WindowBench::Registration::Registration (const char* name, Report report)
{
    registeredReports()[name] = std::move (report);
}

double WindowBench::medianMicroseconds (int runs, const std::function<void()>& work)
{
    using clock = std::chrono::steady_clock;
    // A warm-up call whose time is thrown away.
    work();

    std::vector<double> times;
    // At least one timed run, even for runs <= 0, so times is never empty when indexed below.
    for (int i = 0; i < std::max (1, runs); ++i)
    {
        const auto start = clock::now();
        work();
        times.push_back (std::chrono::duration<double, std::micro> (clock::now() - start).count());
    }

    // nth_element puts the middle value at size / 2. For an even count this is the upper middle:
    // with 10 runs it is the 6th smallest, at index 5.
    std::nth_element (times.begin(), times.begin() + (long) times.size() / 2, times.end());
    return times[times.size() / 2];
}

void WindowBench::print (const juce::String& what, double microseconds, double baselineMicroseconds)
{
    std::cout << "  " << what << ": " << juce::String (microseconds, 1) << " us";
    if (baselineMicroseconds > 0.0)
        std::cout << "  (ratio " << juce::String (microseconds / baselineMicroseconds, 3) << ")";
    std::cout << "\n";
}

void WindowBench::printPixels (const juce::RectangleList<int>& painted, int allPixels)
{
    int pixels = 0;
    for (const auto& r : painted)
        pixels += r.getWidth() * r.getHeight();

    std::cout << "    pixels painted: " << pixels << " of " << allPixels << "\n";
}

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Substring filter, case-sensitive. With no argument the filter is empty and every report
    // runs.
    const juce::String filter = argc > 1 ? argv[1] : "";

    for (auto& [name, report] : registeredReports())
    {
        if (filter.isNotEmpty() && ! name.contains (filter))
            continue;

        std::cout << name << "\n";
        report();
    }
    return 0;
}
