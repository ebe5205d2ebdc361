#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ZentorAudioProcessor.h"
#include "support/MidiTestRig.h"
#include "support/ScriptedRunners.h"

#include <vector>

// A processor on the virtual MIDI backend with the simulated synthesizer on
// its ports, for the library window's pages and panels.
struct LibraryRig
{
    LibraryRig()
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

    ~LibraryRig()
    {
        synth.stopThread();
        synth.disconnect();
        processor.reset();
    }

    MidiCntrState& state()                  { return processor->getMidiState(); }
    VirBank& bank()                         { return state().virBank; }

    std::vector<Bytes> sent() const         { return backend->getSentBytes (toSynth); }
    void forgetSent()                       { backend->clearRecords (toSynth); }

    TempDataFolder data;
    std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
    juce::String toSynth, fromSynth;
    SimulatedSynth synth;
    std::unique_ptr<ZentorAudioProcessor> processor;
};

// Synthetic mouse events for a component that is not on screen.
inline juce::MouseEvent libMouseAt (juce::Component& target, int x, int y,
                                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const juce::Point<float> position ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false);
}

// Bytes of a block.
inline std::vector<juce::uint8> bytesFrom (const juce::MemoryBlock& b, size_t start = 0, size_t count = (size_t) -1)
{
    auto* p = static_cast<const juce::uint8*> (b.getData());
    const auto end = count == (size_t) -1 ? b.getSize() : juce::jmin (b.getSize(), start + count);
    return std::vector<juce::uint8> (p + juce::jmin (start, b.getSize()), p + end);
}
