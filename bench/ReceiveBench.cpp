// Bank receive at wire speed against the simulated synthesizer, as a ratio to
// the time the bytes alone need on a MIDI cable; and the cost of unpacking.
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"

#include <condition_variable>
#include <random>

namespace
{
    // Ends each transfer on event 25, as the main window does.
    class FinishWaiter : public MidiCntrStateListener
    {
    public:
        // Takes every pending event on each change, so events other than evReceiveFinished are
        // drained and dropped here; on a finish it clears the transfer flags as the main window
        // does, so the benchmark can set them again for the next transfer.
        void midiStateChanged (MidiCntrState& s) override
        {
            for (auto e : s.takeEvents())
            {
                if (MidiStateEvent::code (e) != evReceiveFinished)
                    continue;

                s.transferActive = 0;
                s.receiveActive = 0;
                s.transferKind = noTransfer;
                {
                    // Setting finished under the same mutex the waiter holds means the wait's
                    // predicate cannot miss a finish that lands between its check and its sleep.
                    const std::lock_guard<std::mutex> sl (lock);
                    finished = true;
                }
                done.notify_all();
            }
        }

        // True if a finish arrived within the timeout; a finish that came before the call makes it
        // return at once. It clears finished either way, so each transfer needs its own event.
        bool waitAndReset (int timeoutMs)
        {
            std::unique_lock<std::mutex> sl (lock);
            const bool ok = done.wait_for (sl, std::chrono::milliseconds (timeoutMs), [this] { return finished; });
            finished = false;
            return ok;
        }

    private:
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
    };

    // Counts the bytes the plug-in sent toward the synthesizer (the requests), the outgoing half
    // of the wire-time bound.
    size_t bytesHeardBySynth (const SimulatedSynth& synth)
    {
        size_t n = 0;
        for (const auto& m : synth.getReceivedMessages())
            n += m.size();
        return n;
    }

    // Receives all four program banks and then the combo bank, each started as
    // the main window starts it. Reports the elapsed time over the wire-time
    // bound: every byte both ways at 3,125 bytes a second, scaled by the same
    // factor as the simulator's pacing.
    void BM_ReceiveAllBanksAtWireSpeed (benchmark::State& state)
    {
        // The pacing factor from the argument (10 as registered); with it the bound is bytes /
        // (wireBytesPerSecond × 10), so 100,000 bytes both ways at 3,125 bytes a second give 3.2
        // s.
        const double factor = (double) state.range (0);

        for (auto _ : state)
        {
            // A new rig per iteration, so answer and received-message counts start from zero.
            MidiRig rig;
            auto& s = *rig.state;
            FinishWaiter waiter;
            s.addListener (&waiter);

            // The synthesizer is filled and paced before its thread starts, so its first answer
            // already has the pattern and the wire speed.
            rig.synth.fillWithPattern (3);
            rig.synth.setWireSpeed (factor);
            rig.synth.startThread();

            const auto start = std::chrono::steady_clock::now();

            s.transferActive = 1;
            s.transferKind = receiveAllProgramBanks;
            s.receiveActive = 1;
            for (int i = 0; i < 3; ++i)
                s.sendRequest (requestProgram, 0, 0);
            // A ten-minute timeout. The answer count is read here so the combo phase's answers can
            // be told apart from the program phase's.
            const bool programsDone = waiter.waitAndReset (600000);
            const int programAnswers = rig.synth.getNumAnswers();

            s.transferActive = 1;
            s.transferKind = receiveComboBank;
            s.receiveActive = 1;
            s.sendRequest (requestCombo, 0, 0);
            const bool combosDone = waiter.waitAndReset (600000);

            // Elapsed is taken before waiting for the synthesizer to go idle, so trailing
            // simulator work is not timed.
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            rig.synth.waitUntilIdle();
            // The listener is removed before any early return, so the rig never calls a waiter
            // that has gone out of scope.
            s.removeListener (&waiter);

            if (! programsDone || ! combosDone)
            {
                state.SkipWithError ("the receive did not finish");
                return;
            }

            // Each answer is counted as one full dump of its kind when sizing the incoming bytes.
            const int comboAnswers = rig.synth.getNumAnswers() - programAnswers;
            const size_t bytesIn = (size_t) programAnswers * SynthDump::programDumpSize
                                 + (size_t) comboAnswers * SynthDump::comboDumpSize;
            const size_t bytesOut = bytesHeardBySynth (rig.synth);
            const double bound = (double) (bytesIn + bytesOut) / (SimulatedSynth::wireBytesPerSecond * factor);

            // With UseManualTime the reported time is this elapsed receive alone, not the rig's
            // set-up or tear-down.
            state.SetIterationTime (elapsed.count());
            state.counters["ratio_to_wire_time"] = elapsed.count() / bound;
            state.counters["wire_time_bound_s"] = bound;
            state.counters["answers"] = programAnswers + comboAnswers;
            state.counters["bytes_both_ways"] = (double) (bytesIn + bytesOut);
        }
    }

    // The fixed seed makes every call return the same bytes, so runs are comparable.
    template <typename Record>
    Record randomRecord()
    {
        std::mt19937 rng (1);
        Record r;
        for (auto& b : r.bytes)
            b = (juce::uint8) (rng() & 0xff);
        return r;
    }

    void BM_UnpackProgram (benchmark::State& state)
    {
        const auto dump = SynthDump::buildProgramEditDump (randomRecord<ProgramRecord>());
        // Skips the edit dump's header, so the unpack sees only the packed data.
        const auto* packed = static_cast<const juce::uint8*> (dump.getData()) + SynthDump::programEditDumpDataStart;

        for (auto _ : state)
            benchmark::DoNotOptimize (SynthDump::unpackProgram (packed, ProgramRecord::packedSize));

        // Throughput is reported over the packed input bytes, not the unpacked record.
        state.SetBytesProcessed ((int64_t) state.iterations() * ProgramRecord::packedSize);
    }

    void BM_UnpackCombo (benchmark::State& state)
    {
        const auto dump = SynthDump::buildComboEditDump (randomRecord<ComboRecord>());
        const auto* packed = static_cast<const juce::uint8*> (dump.getData()) + SynthDump::comboEditDumpDataStart;

        for (auto _ : state)
            benchmark::DoNotOptimize (SynthDump::unpackCombo (packed, ComboRecord::packedSize));

        state.SetBytesProcessed ((int64_t) state.iterations() * ComboRecord::packedSize);
    }

    // A whole program dump through the input path: collected, checked,
    // unpacked and stored in its slot.
    void BM_ProgramDumpThroughInput (benchmark::State& state)
    {
        ScopedDataFolder data;
        // A virtual backend, so no real MIDI port is opened.
        MidiCntrState link (std::make_shared<VirtualMidiBackend>());
        const auto dump = SynthDump::buildProgramDump (randomRecord<ProgramRecord>(), 2, 17);
        const juce::MidiMessage message (dump.getData(), (int) dump.getSize());

        for (auto _ : state)
        {
            link.handleIncomingMidiMessage (nullptr, message);
            // Nothing else takes the events, so they are drained once past 1000 to keep the queue
            // bounded; that drain falls inside the timed loop.
            if (link.getNumPendingEvents() > 1000)
                link.takeEvents();
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * SynthDump::programDumpSize);
    }
}

// One full receive, timed manually and reported in seconds.
BENCHMARK (BM_ReceiveAllBanksAtWireSpeed)->Arg (10)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_UnpackProgram);
BENCHMARK (BM_UnpackCombo);
BENCHMARK (BM_ProgramDumpThroughInput);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
