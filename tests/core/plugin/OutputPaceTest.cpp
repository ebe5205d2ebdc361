#include <gtest/gtest.h>

#include "midi/MidiWire.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"
#include "support/NrpnReader.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Sends to the synthesizer at the device's pace, through an output as the
// plug-in builds it (its own send thread) over a device that takes the DIN
// wire's time, 320 us a byte: what the host automates never gets far ahead
// of the device, and a device that hangs never takes the host with it.
namespace OutputPaceTest
{
    constexpr int topValue = 254;     // parameters 25 and 63 take 0..254
    constexpr int knob = 30;          // a parameter the host does not automate

    float normalised (int raw, int maximum = topValue)    { return (float) raw / (float) maximum; }

    // Bytes that reached the device so far.
    size_t bytesIn (const std::vector<Bytes>& stream)
    {
        size_t n = 0;
        for (const auto& m : stream)
            n += m.size();
        return n;
    }

    // An NRPN as the synthesizer reads it, and how many bytes had reached the
    // device when its last byte did.
    struct HeardNrpn
    {
        int channel, number, value;
        size_t endsAtByte;
    };

    std::vector<HeardNrpn> nrpnsIn (const std::vector<Bytes>& stream, int& unpaired)
    {
        const auto reader = readNrpns (stream);
        unpaired = reader.unpaired;

        std::vector<HeardNrpn> heard;
        for (size_t i = 0; i < reader.pairs.size(); ++i)
            heard.push_back ({ reader.channels[i], reader.pairs[i].first, reader.pairs[i].second, reader.endsAtByte[i] });
        return heard;
    }

    // Where the first message equal to this one ends in the stream, in bytes.
    size_t endOf (const std::vector<Bytes>& stream, const Bytes& message)
    {
        size_t at = 0;
        for (const auto& m : stream)
        {
            at += m.size();
            if (m == message)
                return at;
        }
        return 0;
    }

    // The most bytes the wire carries in 250 ms.
    constexpr size_t quarterSecondOfWire = (size_t) (250.0 / MidiWire::msPerByte);

    // A processor whose link sends to "Tetra In" at DIN speed.
    struct PacedRig
    {
        PacedRig()
        {
            backend->setWireSpeed (out, MidiWire::msPerByte);
            MidiBackend::setDefault (backend);
            processor = std::make_unique<ZentorAudioProcessor>();
            MidiBackend::setDefault (nullptr);
            state().selectOutputPort (1);
        }

        MidiCntrState& state()     { return processor->getMidiState(); }

        ScopedDataFolder data;
        std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
        const juce::String out = backend->addOutputDevice ("Tetra In");
        std::unique_ptr<ZentorAudioProcessor> processor;
    };

    // The host automates two parameters in turn, far faster than the wire
    // takes them; meanwhile the window turns a knob, another thread plays a
    // note and the window sends a program dump. Each reaches the device
    // within a quarter second of wire after it was sent (the dump: after its
    // own wire time); the last value made of each automated parameter
    // arrives, and never an older value after a newer one; the dump arrives
    // whole.
    void windowSendsUnderDenseAutomation()
    {
        PacedRig rig;
        auto& p = *rig.processor;
        auto& state = rig.state();
        ASSERT_EQ (p.getParameterMaximum (25), topValue);
        ASSERT_EQ (p.getParameterMaximum (63), topValue);

        // 3000 changes each (3 s of 1000 a second), values rising to 254 only
        // with the last; at the wire's pace that would take 46 s unmerged.
        constexpr int changes = 3000;
        auto valueAt = [] (int i) { return 1 + i * (topValue - 1) / (changes - 1); };
        std::atomic<int> made { 0 };
        std::thread host ([&]
        {
            for (int i = 0; i < changes; ++i)
            {
                p.setParameter (25, normalised (valueAt (i)));
                p.setParameter (63, normalised (valueAt (i)));
                made = i + 1;
            }
        });
        while (made < changes / 2)
            std::this_thread::yield();

        const int knobValue = state.getEditByte (knob) == 7 ? 8 : 7;
        const auto knobTurnedAt = bytesIn (rig.backend->getSentBytes (rig.out));
        p.setParameter (knob, normalised (knobValue, p.getParameterMaximum (knob)));

        size_t notePlayedAt = 0;
        std::thread ([&]
        {
            notePlayedAt = bytesIn (rig.backend->getSentBytes (rig.out));
            state.sendNoteOn (1, 60, 100);
        }).join();

        const auto dump = SynthDump::buildProgramDump (ProgramRecord::makeDefault(), 1, 9);
        const auto dumpSentAt = bytesIn (rig.backend->getSentBytes (rig.out));
        state.sendDump (dump);

        host.join();
        state.flushAutomation();
        ASSERT_TRUE (rig.backend->waitUntilOutputIdle (rig.out, 20000));

        const auto sent = rig.backend->getSentBytes (rig.out);
        int unpaired = 0;
        const auto heard = nrpnsIn (sent, unpaired);
        EXPECT_EQ (unpaired, 0);

        const int n25 = state.nrpnNumberForAddress (25), n63 = state.nrpnNumberForAddress (63), nKnob = state.nrpnNumberForAddress (knob);
        int last25 = -1, last63 = -1, older = 0;
        size_t knobAt = 0;
        for (const auto& h : heard)
        {
            if (h.number == nKnob && h.value == knobValue)
                knobAt = h.endsAtByte;

            for (auto [number, last] : { std::make_pair (n25, &last25), std::make_pair (n63, &last63) })
                if (h.number == number)
                {
                    older += h.value < *last ? 1 : 0;
                    *last = h.value;
                }
        }

        EXPECT_EQ (last25, topValue);
        EXPECT_EQ (last63, topValue);
        EXPECT_EQ (older, 0) << "an older value came after a newer one";

        ASSERT_GT (knobAt, knobTurnedAt);
        EXPECT_LE (knobAt - knobTurnedAt, quarterSecondOfWire) << "bytes ahead of the knob";

        const auto noteAt = endOf (sent, { 0x90, 60, 100 });
        ASSERT_GT (noteAt, notePlayedAt);
        EXPECT_LE (noteAt - notePlayedAt, quarterSecondOfWire) << "bytes ahead of the note";

        const auto dumpAt = endOf (sent, bytesOf (dump));
        ASSERT_GT (dumpAt, dumpSentAt) << "the dump did not arrive whole";
        EXPECT_LE (dumpAt - dumpSentAt, dump.getSize() + quarterSecondOfWire) << "bytes ahead of the dump's end";

        // Far less than all of it went out: what the wire could not take merged.
        EXPECT_LT (heard.size(), (size_t) changes);
    }
}

TEST (OutputPace, UnderDenseAutomationWhatTheWindowSendsReachesTheDeviceAtOnce)
{
    OutputPaceTest::windowSendsUnderDenseAutomation();
}

//==============================================================================
// A device that hangs in its send, while the output is closed: "NONE" or
// another port chosen, or the instance removed. The close returns within
// the bound (5 s in all), nothing waits for the device meanwhile (another
// thread's note, a long message), the output's thread is never killed but
// left to end when its device lets it go, and what it uses lives until then
// (a use after free here is a sanitizer's report). Each case runs in a
// process of its own, with a watchdog, so a hang cannot hang the tests.
namespace OutputPaceTest
{
    enum class Close { none, anotherPort, instanceRemoved };

    [[noreturn]] void failWith (const char* why)
    {
        std::fprintf (stderr, "%s\n", why);
        std::fflush (stderr);
        std::_Exit (1);
    }

    [[noreturn]] void closeAHungOutput (Close close, VirtualMidiBackend::Hang hang)
    {
        using Clock = std::chrono::steady_clock;
        std::thread ([] { std::this_thread::sleep_for (std::chrono::seconds (60)); failWith ("hung"); }).detach();

        auto rig = std::make_unique<PacedRig>();
        const auto other = rig->backend->addOutputDevice ("Other");
        auto& state = rig->state();
        auto processor = rig->processor.get();
        auto backend = rig->backend;
        const auto out = rig->out;

        state.sendNrpn (0, 1, 1);
        if (! backend->waitUntilOutputIdle (out))
            failWith ("the device never took the first NRPN");

        // The device hangs in the next send; the host and the window go on.
        backend->holdQueued (out, true, hang);
        state.sendNrpn (0, 1, 2);
        std::thread ([&] { for (int v = 1; v < 100; ++v) processor->setParameter (63, normalised (v)); }).join();

        const auto begun = Clock::now();
        state.sendDump (SynthDump::buildProgramDump (ProgramRecord::makeDefault(), 0, 1));
        std::thread ([&] { state.sendNoteOn (1, 60, 100); }).join();
        if (Clock::now() - begun > std::chrono::milliseconds (MidiWire::roomWaitMs + 2000))
            failWith ("a send waited for the hung device");

        // The close, on the message thread; meanwhile another thread plays a note.
        std::atomic<bool> closed { false };
        const auto closeBegun = Clock::now();
        std::thread closer ([&]
        {
            if (close == Close::none)
                state.selectOutputPort (0);
            else if (close == Close::anotherPort)
                state.selectOutputPort (2);
            else
                rig.reset();
            closed = true;
        });

        if (close != Close::instanceRemoved)
        {
            while (backend->getNumOpenPorts (out) > 0)
                std::this_thread::yield();
            std::thread ([&] { state.sendNoteOn (1, 61, 100); }).join();
            if (closed)
                failWith ("a note from another thread waited for the close");
        }

        closer.join();
        const auto took = Clock::now() - closeBegun;
        if (took > std::chrono::milliseconds (MidiWire::deviceWaitBoundMs + 2000))
            failWith ("the close took longer than its bound");

        if (close == Close::anotherPort)
        {
            state.sendNrpn (0, 1, 3);
            if (! backend->waitForSent (other, [] (const Bytes& m) { return m == Bytes { 0xb0, 38, 3 }; }))
                failWith ("the other port never got the next NRPN");
        }

        // The device lets its thread go: the thread ends on its own and lets
        // the device go.
        backend->holdQueued (out, false);
        const auto until = Clock::now() + std::chrono::seconds (20);
        while (backend->getNumDevicesInUse (out) > 0 && Clock::now() < until)
            std::this_thread::yield();
        if (backend->getNumDevicesInUse (out) > 0)
            failWith ("the output's thread never ended");

        rig.reset();
        std::_Exit (0);
    }
}

TEST (OutputPaceDeathTest, AHungDeviceNeverHoldsAnyCloseBeyondItsBound)
{
   #if GTEST_HAS_DEATH_TEST
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    using Close = OutputPaceTest::Close;
    using Hang = VirtualMidiBackend::Hang;
    const std::pair<Close, Hang> cases[] = {
        { Close::none, Hang::onLock },
        { Close::anotherPort, Hang::inSystemCall },
        { Close::instanceRemoved, Hang::onLock },
    };

    for (const auto& [close, hang] : cases)
    {
        SCOPED_TRACE ((int) close);
        EXPECT_EXIT (OutputPaceTest::closeAHungOutput (close, hang), ::testing::ExitedWithCode (0), "");
    }
   #else
    GTEST_SKIP() << "no death tests here";
   #endif
}
