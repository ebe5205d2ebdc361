#pragma once

#include "link/MidiCntrState.h"
#include "SimulatedSynth.h"
#include "TempDataFolder.h"
#include "VirtualMidiBackend.h"

#include <mutex>
#include <thread>
#include <vector>

using Bytes = std::vector<juce::uint8>;

inline Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

inline Bytes bytesOf (const juce::MemoryBlock& b)
{
    auto* p = static_cast<const juce::uint8*> (b.getData());
    return Bytes (p, p + b.getSize());
}

// n bytes of a block from start on.
inline Bytes bytesAt (const juce::MemoryBlock& b, size_t start, size_t n)
{
    auto* p = static_cast<const juce::uint8*> (b.getData()) + start;
    return Bytes (p, p + n);
}

inline juce::MemoryBlock blockOf (const Bytes& b)
{
    return juce::MemoryBlock (b.data(), b.size());
}

// The four controller messages of one NRPN on a channel (1..16).
inline std::vector<Bytes> nrpn (int channel, int number, int value)
{
    const auto status = (juce::uint8) (0xb0 + channel - 1);
    return { { status, 99, (juce::uint8) (number >> 7) }, { status, 98, (juce::uint8) (number & 0x7f) },
             { status, 6, (juce::uint8) (value >> 7) }, { status, 38, (juce::uint8) (value & 0x7f) } };
}

// The rig's name for the scratch data folder every test holds.
using ScopedDataFolder = TempDataFolder;

// Keeps what an input port delivers, and on which thread.
class InputRecorder : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> sl (lock);
        messages.push_back (bytesOf (message));
        thread = std::this_thread::get_id();
    }

    std::vector<Bytes> taken()
    {
        const std::lock_guard<std::mutex> sl (lock);
        return messages;
    }

    std::thread::id deliveryThread()
    {
        const std::lock_guard<std::mutex> sl (lock);
        return thread;
    }

private:
    std::mutex lock;
    std::vector<Bytes> messages;
    std::thread::id thread;
};

// A synth link wired to a simulated synthesizer over virtual ports:
// the plug-in's output "Tetra In" and input "Tetra Out", both opened.
struct MidiRig
{
    MidiRig()
    {
        toSynth = backend->addOutputDevice ("Tetra In");
        fromSynth = backend->addInputDevice ("Tetra Out");
        state = std::make_unique<MidiCntrState> (backend);
        state->selectOutputPort (1);
        state->selectInputPort (1);
        synth.connect (backend, toSynth, fromSynth);

        // A second port on the synthesizer's side sees what reaches the plug-in.
        listener = backend->openInput (fromSynth, &heard);
        listener->start();
        backend->clearRecords (toSynth);
    }

    ~MidiRig()
    {
        synth.stopThread();
        synth.disconnect();
        listener.reset();
        state.reset();
    }

    std::vector<Bytes> sent() const     { return backend->getSentBytes (toSynth); }

    ScopedDataFolder data;
    std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
    juce::String toSynth, fromSynth;
    std::unique_ptr<MidiCntrState> state;
    SimulatedSynth synth;
    InputRecorder heard;
    std::unique_ptr<MidiInputPort> listener;
};
