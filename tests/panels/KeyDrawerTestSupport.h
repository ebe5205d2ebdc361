#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ProcessorRig.h"
#include "widgets/WidgetTestSupport.h"

#include <vector>

// The processor on the simulated synthesizer, read as raw bytes: what reaches
// the synthesizer's port and what waits for the host, each read starting
// afresh.
struct ProcessorMidiRig : ProcessorRig
{
    ProcessorMidiRig()
    {
        takeHostBytes();
    }

    std::vector<Bytes> takeSynthBytes()
    {
        auto bytes = sent();
        forgetSent();
        return bytes;
    }

    std::vector<Bytes> takeHostBytes()
    {
        juce::MidiBuffer block;
        state().renderHostMidi (block, 512);

        std::vector<Bytes> bytes;
        for (const auto meta : block)
            bytes.push_back (bytesOf (meta.getMessage()));
        return bytes;
    }
};

// Keeps every area a component asks to repaint, its children's included (in
// its own coordinates), instead of passing them on to a window.
class RepaintLog : public juce::CachedComponentImage
{
public:
    // The component owns the log from here on.
    static RepaintLog& attachTo (juce::Component& c)
    {
        auto* log = new RepaintLog (c);
        c.setCachedComponentImage (log);
        log->areas.clear();      // the repaint that attaching asks for
        return *log;
    }

    std::vector<juce::Rectangle<int>> take()
    {
        auto result = areas;
        areas.clear();
        return result;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override                                   { areas.push_back (owner.getLocalBounds()); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override    { areas.push_back (area); return false; }
    void releaseResources() override {}

private:
    explicit RepaintLog (juce::Component& c) : owner (c) {}

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> areas;
};
