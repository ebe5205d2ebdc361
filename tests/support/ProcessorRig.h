#pragma once

#include "plugin/ZentorAudioProcessor.h"
#include "support/MidiTestRig.h"

#include <memory>
#include <vector>

// A processor whose synth link talks to the simulated synthesizer over
// virtual ports ("Tetra In" out, "Tetra Out" in), both opened, as the plug-in
// would with the real one. The synthesizer runs in pump mode unless a test
// starts its thread. What the processor sent while its ports opened is
// forgotten, so sent() starts with what the test does.
struct ProcessorRig
{
    ProcessorRig()
    {
        toSynth = backend->addOutputDevice ("Tetra In");
        fromSynth = backend->addInputDevice ("Tetra Out");

        MidiBackend::setDefault (backend);
        processor = std::make_unique<ZentorAudioProcessor>();
        MidiBackend::setDefault (nullptr);

        state().selectOutputPort (1);
        state().selectInputPort (1);
        synth.connect (backend, toSynth, fromSynth);
        forgetSent();
    }

    ~ProcessorRig()
    {
        synth.stopThread();
        synth.disconnect();
        processor.reset();
    }

    MidiCntrState& state()                  { return processor->getMidiState(); }

    // Everything that reached the synthesizer's port since the last clear.
    std::vector<Bytes> sent() const         { return backend->getSentBytes (toSynth); }
    void forgetSent()                       { backend->clearRecords (toSynth); }

    TempDataFolder data;
    std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
    juce::String toSynth, fromSynth;
    SimulatedSynth synth;
    std::unique_ptr<ZentorAudioProcessor> processor;

    JUCE_DECLARE_NON_COPYABLE (ProcessorRig)
};
