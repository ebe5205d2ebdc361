// Host automation under load: the host's audio thread reads and writes a
// parameter (getValue, setValue) while a host thread saves and loads bank
// chunks, a MIDI thread takes edit dumps and the message thread re-opens the
// output port. Prints p50, p99 and the maximum of each call beside a
// lock-free control call made on the same thread in the same run, and the
// ratio of the p99s (the goal: within 20 times the control's).
// Then the same automation at the device's pace: an output as the plug-in
// builds it over a device that takes the DIN wire's time, the host
// automating two parameters at 1000 changes a second each; prints how long a
// knob turned afterwards and a program dump take to reach the device, and
// how long the dump's call takes, beside the wire time of one NRPN.
#include <juce_events/juce_events.h>

#include "files/DataFolder.h"
#include "plugin/ZentorAudioProcessor.h"
#include "midi/MidiWire.h"
#include "sound/SynthDump.h"
#include "VirtualMidiBackend.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace
{
    std::atomic<int> controlCounter { 0 };

    // The control: one lock-free read-modify-write, through a call the
    // compiler cannot see into.
    __attribute__ ((noinline)) void controlCall (float value)
    {
        controlCounter.fetch_add (value > 0.5f ? 1 : 2, std::memory_order_relaxed);
        asm volatile ("" ::: "memory");
    }

    struct Timings
    {
        std::vector<double> us;

        void reserve (size_t n)                     { us.reserve (n); }
        void add (std::chrono::steady_clock::duration d)  { us.push_back (std::chrono::duration<double, std::micro> (d).count()); }

        double percentile (double p)
        {
            if (us.empty())
                return 0.0;
            std::sort (us.begin(), us.end());
            const auto i = (size_t) std::min ((double) us.size() - 1.0, p * (double) us.size());
            return us[i];
        }
    };

    // Waits until the device has had a message that matches, at most 20 s;
    // the time it took in ms, or -1.
    double msUntilSent (VirtualMidiBackend& backend, const juce::String& out, double since,
                        const std::function<bool (const std::vector<juce::uint8>&)>& matches)
    {
        if (! backend.waitForSent (out, matches, 20000))
            return -1.0;
        return juce::Time::getMillisecondCounterHiRes() - since;
    }

    void reportPace (double seconds)
    {
        auto backend = std::make_shared<VirtualMidiBackend>();
        const auto out = backend->addOutputDevice ("Tetra In");
        backend->setWireSpeed (out, MidiWire::msPerByte);
        MidiBackend::setDefault (backend);
        auto processor = std::make_unique<ZentorAudioProcessor>();
        MidiBackend::setDefault (nullptr);
        auto& p = *processor;
        auto& state = p.getMidiState();
        state.selectOutputPort (1);

        const int n25 = state.nrpnNumberForAddress (25), n63 = state.nrpnNumberForAddress (63);
        std::thread host ([&]
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::duration<double> (seconds); ++i)
            {
                p.setParameter (25, (float) (i % 254) / 254.0f);
                p.setParameter (63, (float) ((i + 100) % 254) / 254.0f);
                std::this_thread::sleep_until (start + std::chrono::milliseconds (i + 1));
            }
        });
        host.join();

        // The knob: the first of its NRPN's messages that names its number on channel 1.
        const int knob = 5, knobValue = state.getEditByte (knob) == 7 ? 8 : 7;
        const int nKnob = state.nrpnNumberForAddress (knob);
        const auto turned = juce::Time::getMillisecondCounterHiRes();
        p.setParameter (knob, (float) knobValue / (float) p.getParameterMaximum (knob));
        const auto knobMs = msUntilSent (*backend, out, turned, [&] (const std::vector<juce::uint8>& m)
        {
            return m.size() == 3 && m[0] == 0xb0 && m[1] == 98 && m[2] == (nKnob & 0x7f);
        });

        const auto dump = SynthDump::buildProgramDump (ProgramRecord::makeDefault(), 1, 9);
        const auto sent = juce::Time::getMillisecondCounterHiRes();
        state.sendDump (dump);
        const auto callMs = juce::Time::getMillisecondCounterHiRes() - sent;
        const auto dumpMs = msUntilSent (*backend, out, sent, [&] (const std::vector<juce::uint8>& m) { return m.size() == dump.getSize(); });

        std::printf ("at the device's pace (DIN, %.1f s of NRPN %d and %d at 1000 changes a second each): "
                     "one NRPN's wire time %.2f ms\n", seconds, n25, n63, MidiWire::wireMs (12));
        std::printf ("knob turned afterwards reaches the device after %8.1f ms   (goal: 250 ms)\n", knobMs);
        std::printf ("program dump (%zu bytes, wire time %.1f ms): call %.3f ms, reaches the device after %.1f ms   (goal: wire time + 250 ms)\n",
                     dump.getSize(), MidiWire::wireMs (dump.getSize()), callMs, dumpMs);

        processor.reset();
    }

    void report (const char* name, Timings& t, double controlP99)
    {
        const auto p50 = t.percentile (0.50), p99 = t.percentile (0.99), max = t.percentile (1.0);
        std::printf ("%-22s p50 %9.3f us   p99 %9.3f us   max %10.3f us   p99/control p99 %8.1f\n",
                     name, p50, p99, max, controlP99 > 0.0 ? p99 / controlP99 : 0.0);
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    const juce::TemporaryFile scratch;
    scratch.getFile().createDirectory();
    DataFolder::setOverride (scratch.getFile());

    const double seconds = argc > 1 ? juce::jmax (0.5, juce::String (argv[1]).getDoubleValue()) : 3.0;

    // Two outputs to switch between, as the user does on the set-up page.
    auto backend = std::make_shared<VirtualMidiBackend>();
    backend->addOutputDevice ("Tetra In");
    backend->addOutputDevice ("Other");
    MidiBackend::setDefault (backend);
    auto processor = std::make_unique<ZentorAudioProcessor>();
    MidiBackend::setDefault (nullptr);

    auto& p = *processor;
    auto& state = p.getMidiState();
    state.selectOutputPort (1);

    juce::MemoryBlock bankChunk;
    p.getStateInformation (bankChunk);

    const auto dump = SynthDump::buildProgramEditDump (ProgramRecord::makeDefault());
    const juce::MidiMessage editDump (dump.getData(), (int) dump.getSize());

    std::atomic<bool> stop { false };

    std::thread host ([&]
    {
        while (! stop)
        {
            juce::MemoryBlock chunk;
            p.getStateInformation (chunk);
            p.setStateInformation (bankChunk.getData(), (int) bankChunk.getSize());
        }
    });

    std::thread midi ([&]
    {
        while (! stop)
            state.handleIncomingMidiMessage (nullptr, editDump);
    });

    Timings getValue, setValue, control;
    std::thread audio ([&]
    {
        auto* param = p.getParameters()[5];
        const auto maxSamples = (size_t) (seconds * 2.0e6);
        getValue.reserve (maxSamples);
        setValue.reserve (maxSamples);
        control.reserve (maxSamples);

        const auto until = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
        for (int i = 0; juce::Time::getMillisecondCounterHiRes() < until && getValue.us.size() < maxSamples; ++i)
        {
            const float x = (float) (i % 100) / 99.0f;

            using Clock = std::chrono::steady_clock;
            const auto t0 = Clock::now();
            const float v = param->getValue();
            const auto t1 = Clock::now();
            param->setValue (x);
            const auto t2 = Clock::now();
            controlCall (v);
            const auto t3 = Clock::now();

            getValue.add (t1 - t0);
            setValue.add (t2 - t1);
            control.add (t3 - t2);

            // A block's worth of changes, then the rest of the block: dense
            // automation of a busy session.
            if ((i & 31) == 31)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        stop = true;
    });

    // The message thread: re-open the output port, again and again, and
    // take the events as an editor would.
    int reopened = 0;
    while (! stop)
    {
        state.selectOutputPort (1 + (reopened++ & 1));
        state.takeEvents();
        std::this_thread::yield();
    }

    audio.join();
    midi.join();
    host.join();

    std::printf ("automation under load, %.1f s, %d output re-openings, %zu samples\n",
                 seconds, reopened, control.us.size());
    const double controlP99 = control.percentile (0.99);
    report ("control (lock-free)", control, controlP99);
    report ("getValue", getValue, controlP99);
    report ("setValue", setValue, controlP99);

    processor.reset();
    reportPace (seconds);

    DataFolder::setOverride ({});
    return 0;
}
