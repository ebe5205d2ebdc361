#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ZentorAudioProcessor.h"
#include "support/MidiTestRig.h"
#include "widgets/WidgetTestSupport.h"

#include <memory>
#include <vector>

// A processor whose synth link talks to the simulated synthesizer over
// virtual ports ("Tetra In" out, "Tetra Out" in), as the plug-in would with
// the real one. What reaches the synthesizer's port and what waits for the
// host are read as raw bytes, and each read starts afresh.
struct ProcessorMidiRig
{
    ProcessorMidiRig()
    {
        toSynth = backend->addOutputDevice ("Tetra In");
        fromSynth = backend->addInputDevice ("Tetra Out");

        MidiBackend::setDefault (backend);
        processor = std::make_unique<ZentorAudioProcessor>();
        MidiBackend::setDefault (nullptr);

        state().selectOutputPort (1);
        state().selectInputPort (1);
        synth.connect (backend, toSynth, fromSynth);
        takeSynthBytes();
        takeHostBytes();
    }

    ~ProcessorMidiRig()
    {
        synth.disconnect();
        processor.reset();
    }

    MidiCntrState& state()      { return processor->getMidiState(); }

    std::vector<Bytes> takeSynthBytes()
    {
        auto bytes = backend->getSentBytes (toSynth);
        backend->clearRecords (toSynth);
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

    TempDataFolder data;
    std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
    juce::String toSynth, fromSynth;
    std::unique_ptr<ZentorAudioProcessor> processor;
    SimulatedSynth synth;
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
