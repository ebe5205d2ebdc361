#include <gtest/gtest.h>

#include "link/AutomationQueue.h"
#include "link/AutomationSender.h"
#include "link/SendTurns.h"
#include "midi/MidiWire.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/SynthDump.h"
#include "support/CallCounts.h"
#include "support/MidiTestRig.h"
#include "support/NrpnReader.h"
#include "support/OpenWindows.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

// Host automation comes on the host's audio thread (VST3 inside process(),
// VST2 from its playback thread). There the plug-in stores the value and
// queues it; the link's own sender passes it on, so the audio thread never
// sends MIDI or waits on a port, a copy or another thread.
namespace
{
    // Three parameters of range 0..254 (layer A positions 25 and 63, layer B
    // position 25): 254 rising values each give every change its place.
    constexpr int automated[] = { 25, 63, 225 };
    constexpr int topValue = 254;

    // Keeps what reaches the port (System Exclusive too) and which threads
    // sent it; a send can be held, as a slow device would hold it.
    class PortStandIn : public SynthMidiOutput
    {
    public:
        bool isOutputOpen() const override          { return true; }
        double queuedMs() const override            { return 0.0; }

        bool sendSysEx (const juce::MemoryBlock& message) override
        {
            std::unique_lock<std::mutex> sl (lock);
            waitWhileHeld (sl);
            messages.push_back (bytesOf (message));
            return true;
        }

        bool sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            std::unique_lock<std::mutex> sl (lock);
            senders.insert (std::this_thread::get_id());
            waitWhileHeld (sl);
            for (const auto meta : buffer)
                messages.push_back (bytesOf (meta.getMessage()));
            return true;
        }

        void hold (bool h)
        {
            { const std::lock_guard<std::mutex> sl (lock); holding = h; }
            changed.notify_all();
        }

        // While held, lets this many more sends through.
        void letThrough (int sends)
        {
            { const std::lock_guard<std::mutex> sl (lock); allowed += sends; }
            changed.notify_all();
        }

        // Returns once a send is waiting on the hold (and none is let through).
        bool waitForHeldSend()
        {
            std::unique_lock<std::mutex> sl (lock);
            return changed.wait_for (sl, std::chrono::seconds (10), [this] { return waiting > 0 && allowed == 0; });
        }

        std::vector<Bytes> sent()                   { const std::lock_guard<std::mutex> sl (lock); return messages; }
        std::set<std::thread::id> sendingThreads()  { const std::lock_guard<std::mutex> sl (lock); return senders; }

    private:
        void waitWhileHeld (std::unique_lock<std::mutex>& sl)
        {
            ++waiting;
            changed.notify_all();
            changed.wait (sl, [this] { return ! holding || allowed > 0; });
            if (holding)
                --allowed;
            --waiting;
            changed.notify_all();
        }

        std::mutex lock;
        std::condition_variable changed;
        bool holding = false;
        int waiting = 0, allowed = 0;
        std::vector<Bytes> messages;
        std::set<std::thread::id> senders;
    };

    // Where the first message with this status byte (any channel) is, or -1.
    int firstWithStatus (const std::vector<Bytes>& messages, juce::uint8 status)
    {
        for (size_t i = 0; i < messages.size(); ++i)
            if (! messages[i].empty() && (messages[i][0] & 0xf0) == status)
                return (int) i;
        return -1;
    }

    float normalised (int raw)    { return (float) raw / (float) topValue; }

    // A processor whose synth link sends to a PortStandIn.
    struct AutomationRig
    {
        AutomationRig()     { state.setSynthOutput (&port); }
        ~AutomationRig()    { state.setSynthOutput (nullptr); }

        NrpnReader heard()    { return readNrpns (port.sent()); }

        ScopedDataFolder data;
        ZentorAudioProcessor p;
        MidiCntrState& state = p.getMidiState();
        PortStandIn port;
    };

    // Every parameter's values must rise in each stream: the host set them rising.
    int outOfOrder (const std::vector<std::pair<int, int>>& pairs)
    {
        std::map<int, int> last;
        int wrong = 0;
        for (const auto& [number, value] : pairs)
        {
            if (last.count (number) != 0 && value <= last[number])
                ++wrong;
            last[number] = value;
        }
        return wrong;
    }

    // A change for the queue whose address is its NRPN number.
    AutomationQueue::Change change (int channel, int number, int value)
    {
        AutomationQueue::Change c;
        c.address = number;
        c.channel = channel;
        c.number = number;
        c.value = value;
        return c;
    }
}

TEST (AutomationPath, AudioThreadChangesReachTheSynthInOrderFromTheLinksOwnSender)
{
    AutomationRig rig;
    auto& p = rig.p;
    auto& state = rig.state;
    state.takeEvents();

    for (int index : automated)
        ASSERT_EQ (p.getParameterMaximum (index), topValue);

    std::thread::id audioThread;
    std::thread audio ([&]
    {
        audioThread = std::this_thread::get_id();
        for (int v = 1; v <= topValue; ++v)
            for (int index : automated)
            {
                p.setParameter (index, normalised (v));
                // The host reads back what it wrote at once.
                EXPECT_EQ (state.getEditByte (index), v);
            }
    });
    audio.join();
    state.flushAutomation();

    EXPECT_EQ (rig.port.sendingThreads().count (audioThread), 0u) << "the audio thread sent MIDI itself";

    const auto reader = rig.heard();
    EXPECT_EQ (reader.unpaired, 0);
    EXPECT_EQ (outOfOrder (reader.pairs), 0);
    EXPECT_EQ ((int) reader.pairs.size(), topValue * 3);

    // Event 23 for each change, in the order made.
    std::vector<std::pair<int, int>> posted;
    for (auto e : state.takeEvents())
        if (MidiStateEvent::code (e) == evParameterValue)
            posted.push_back ({ MidiStateEvent::c (e), MidiStateEvent::d (e) });
    EXPECT_EQ ((int) posted.size(), topValue * 3);
    EXPECT_EQ (outOfOrder (posted), 0);
}

// A port that stalls (a device opening, a driver hanging) fills the queue:
// changes beyond its room are not lost, each parameter's last value follows.
TEST (AutomationPath, AStalledPortLosesNoParametersLastValue)
{
    AutomationRig rig;
    auto& p = rig.p;
    auto& state = rig.state;

    rig.port.hold (true);
    std::thread audio ([&]
    {
        const int rounds = AutomationQueue::capacity / 3 * 2;
        for (int i = 0; i < rounds; ++i)
            for (int index : automated)
                p.setParameter (index, normalised (1 + (i + index) % topValue));
        for (int index : automated)
            p.setParameter (index, normalised (index % 200 + 7));
    });
    audio.join();
    rig.port.hold (false);
    state.flushAutomation();

    const auto reader = rig.heard();
    EXPECT_EQ (reader.unpaired, 0);

    std::map<int, int> lastValue;
    for (const auto& [number, value] : reader.pairs)
        lastValue[number] = value;

    for (int index : automated)
        EXPECT_EQ (lastValue[state.nrpnNumberForAddress (index)], index % 200 + 7) << index;
}

// The user switches outputs on the set-up page while the host automates:
// every stream a port hears pairs each value with its number (a newly opened
// port first hears the whole sequence) and keeps the host's order.
TEST (AutomationPath, NrpnsStayWholeAndInOrderWhileTheOutputIsReopened)
{
    ScopedDataFolder data;
    auto backend = std::make_shared<VirtualMidiBackend>();
    const juce::String outputs[] = { backend->addOutputDevice ("Tetra In"), backend->addOutputDevice ("Other") };
    MidiBackend::setDefault (backend);
    ZentorAudioProcessor p;
    MidiBackend::setDefault (nullptr);
    auto& state = p.getMidiState();

    int reopened = 0, unpaired = 0, wrongOrder = 0, pairsHeard = 0;

    for (int run = 0; run < 12; ++run)
    {
        // Each run starts from 0 on the message thread, then rises.
        state.selectOutputPort (1);
        for (int index : automated)
            p.setParameter (index, 0.0f);
        for (const auto& out : outputs)
            backend->clearRecords (out);

        std::atomic<bool> started { false }, done { false };
        std::thread audio ([&]
        {
            while (! started)
                std::this_thread::yield();

            // A few values a block, as a host's automation comes.
            for (int v = 1; v <= topValue; ++v)
            {
                for (int index : automated)
                    p.setParameter (index, normalised (v));
                std::this_thread::yield();
            }
            done = true;
        });

        // Every re-opening starts a new stream on that port.
        std::vector<std::vector<Bytes>> streams;
        auto collect = [&] (int side)
        {
            streams.push_back (backend->getSentBytes (outputs[side]));
            backend->clearRecords (outputs[side]);
        };

        int side = 0;
        for (int thisRun = 0; ! done || thisRun < 4; ++thisRun)
        {
            started = true;
            const int next = 1 - side;
            collect (next);
            state.selectOutputPort (next + 1);
            collect (side);
            side = next;
            ++reopened;
        }
        audio.join();
        state.flushAutomation();
        collect (side);

        for (const auto& stream : streams)
        {
            NrpnReader reader;
            for (const auto& m : stream)
                reader.read (m);
            unpaired += reader.unpaired;
            wrongOrder += outOfOrder (reader.pairs);
            pairsHeard += (int) reader.pairs.size();
        }
    }

    EXPECT_GE (reopened, 12 * 4);
    EXPECT_GT (pairsHeard, 0);
    EXPECT_EQ (unpaired, 0);
    EXPECT_EQ (wrongOrder, 0);
}

// The port is busy, so the host's change waits in the queue, or finds it full
// and is kept; meanwhile the user presses MULTI or picks another channel.
// The change still goes out to the channel and number it had when the host
// made it (voice 2's, here), and before the multi flag the press sends.
TEST (AutomationPath, AQueuedChangeGoesOutWhereTheHostMadeIt)
{
    struct Case
    {
        const char* what;
        std::function<void (MidiCntrState&)> change;    // what the window does
        std::function<bool (MidiCntrState&)> made;      // it has done it
        bool sendsFlag;                                 // NRPN 407, value 0
    };
    const Case cases[] = {
        { "MULTI pressed", [] (MidiCntrState& s) { s.multiMode = 0; s.sendRequest (sendMultiFlag); },
                           [] (MidiCntrState& s) { return s.multiMode == 0; }, true },
        { "channel chosen", [] (MidiCntrState& s) { s.baseChannel = 5; },
                            [] (MidiCntrState& s) { return s.baseChannel == 5; }, false },
    };

    for (const auto& c : cases)
    for (const bool full : { false, true })
    {
        SCOPED_TRACE (juce::String (c.what) + (full ? ", queue full" : ""));
        AutomationRig rig;
        auto& p = rig.p;
        auto& state = rig.state;
        state.mode = programMode;
        state.multiMode = 1;
        state.baseChannel = 1;

        // The sender takes a first change and is held at the port with it.
        rig.port.hold (true);
        std::thread ([&] { p.setParameter (63, normalised (5)); }).join();
        ASSERT_TRUE (rig.port.waitForHeldSend());

        // Host index 225 is voice 2's position 25 with MULTI on: channel 2.
        // Its value is one the filling changes never take.
        std::thread ([&]
        {
            if (full)
                for (int i = 0; i < AutomationQueue::capacity; ++i)
                    p.setParameter (63, normalised (6 + i % 60));
            p.setParameter (225, normalised (77));
        }).join();

        std::thread window ([&] { c.change (state); });
        while (! c.made (state))
            std::this_thread::yield();
        rig.port.hold (false);
        window.join();
        state.flushAutomation();

        const auto reader = rig.heard();
        int heard = 0, heardAt = -1, flagAt = -1;
        for (size_t i = 0; i < reader.pairs.size(); ++i)
        {
            if (reader.pairs[i] == std::make_pair (407, 0))
                flagAt = (int) i;
            if (reader.pairs[i].second != 77)
                continue;
            ++heard;
            heardAt = (int) i;
            EXPECT_EQ (reader.channels[i], 2);
            EXPECT_EQ (reader.pairs[i].first, state.nrpnNumberForAddress (25));
        }
        EXPECT_EQ (heard, 1);
        if (c.sendsFlag)
        {
            ASSERT_GE (flagAt, 0);
            EXPECT_LT (heardAt, flagAt);
        }
    }
}

// The port is held (a long send under way) while the host adds more than
// the queue's room, so its changes are kept by where they go. Whatever the
// window does meanwhile, each value reaches the channel and number it was
// made for, never after a newer one there, and the last one made for each
// arrives; a value only stored is never sent.
TEST (AutomationPath, AValueKeptForAFullQueueGoesWhereItWasMadeForAndNeverAfterANewerOne)
{
    // One step of a case: the host sets the case's index (to the channel and
    // number it goes to now; channel 0: only stored), the window acts, or
    // the port lets a few sends through so the ring has room again.
    struct Step
    {
        int value = 0, channel = 0, number = 0;
        std::function<void (MidiCntrState&)> window;
        std::function<bool (MidiCntrState&)> done;
        int room = 0;
    };
    auto host = [] (int value, int channel, int number) { Step s; s.value = value; s.channel = channel; s.number = number; return s; };
    auto window = [] (std::function<void (MidiCntrState&)> act, std::function<bool (MidiCntrState&)> done)
    {
        Step s;
        s.window = std::move (act);
        s.done = std::move (done);
        return s;
    };
    auto room = [] (int sends) { Step s; s.room = sends; return s; };

    const auto multiOff = window ([] (MidiCntrState& s) { s.multiMode = 0; s.sendRequest (sendMultiFlag); },
                                  [] (MidiCntrState& s) { return s.multiMode == 0; });

    struct Case
    {
        const char* what;
        int mode, multi, channel, index;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "MULTI pressed", programMode, 1, 1, 225, { host (77, 2, 20), multiOff, host (78, 1, 220) } },
        { "channel chosen", programMode, 1, 1, 225,
          { host (77, 2, 20), window ([] (MidiCntrState& s) { s.baseChannel = 5; }, [] (MidiCntrState& s) { return s.baseChannel == 5; }),
            host (78, 6, 20) } },
        { "program mode reported in combo", comboMode, 0, 3, 225,
          { host (77, 3, 788), window ([] (MidiCntrState& s) { s.mode = programMode; }, [] (MidiCntrState& s) { return s.mode == programMode; }),
            host (78, 3, 220) } },
        { "only stored after MULTI", programMode, 1, 1, 425, { host (77, 3, 20), multiOff, host (78, 0, 0) } },
        { "newer values behind a kept one", programMode, 0, 1, 25, { host (10, 1, 20), room (8), host (20, 1, 20), host (30, 1, 20) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AutomationRig rig;
        auto& p = rig.p;
        auto& state = rig.state;
        state.mode = c.mode;
        state.multiMode = c.multi;
        state.baseChannel = c.channel;

        // The sender is held at the port; the host fills the queue past its
        // room (values no step uses).
        rig.port.hold (true);
        std::thread ([&] { p.setParameter (63, normalised (5)); }).join();
        ASSERT_TRUE (rig.port.waitForHeldSend());
        std::thread ([&]
        {
            for (int i = 0; i < AutomationQueue::capacity + 10; ++i)
                p.setParameter (63, normalised (100 + i % 60));
        }).join();

        std::map<std::pair<int, int>, std::vector<int>> made;
        std::vector<int> onlyStored;
        std::vector<std::thread> windows;
        for (const auto& step : c.steps)
        {
            if (step.window)
            {
                windows.emplace_back ([&] { step.window (state); });
                while (! step.done (state))
                    std::this_thread::yield();
            }
            else if (step.room > 0)
            {
                rig.port.letThrough (step.room);
                ASSERT_TRUE (rig.port.waitForHeldSend());
            }
            else
            {
                std::thread ([&] { p.setParameter (c.index, normalised (step.value)); }).join();
                if (step.channel == 0)
                    onlyStored.push_back (step.value);
                else
                    made[{ step.channel, step.number }].push_back (step.value);
            }
        }

        rig.port.hold (false);
        for (auto& w : windows)
            w.join();
        state.flushAutomation();

        const auto reader = rig.heard();
        EXPECT_EQ (reader.unpaired, 0);
        std::map<std::pair<int, int>, std::vector<int>> heard;
        int flagAt = -1, firstAt = -1;
        for (size_t i = 0; i < reader.pairs.size(); ++i)
        {
            const auto [number, value] = reader.pairs[i];
            heard[{ reader.channels[i], number }].push_back (value);
            if (number == 407 && flagAt < 0)
                flagAt = (int) i;
            if (value == c.steps.front().value && firstAt < 0)
                firstAt = (int) i;
            for (int stored : onlyStored)
                EXPECT_NE (value, stored) << "a value only stored went out";
        }

        for (const auto& [where, values] : made)
        {
            SCOPED_TRACE ("channel " + juce::String (where.first) + ", NRPN " + juce::String (where.second));
            const auto& got = heard[where];
            EXPECT_FALSE (got.empty()) << "nothing arrived";
            if (got.empty())
                continue;
            EXPECT_EQ (got.back(), values.back()) << "the last value made did not arrive last";

            // What arrived is what was made there, in the order made.
            size_t next = 0;
            for (int v : got)
            {
                while (next < values.size() && values[next] != v)
                    ++next;
                EXPECT_LT (next, values.size()) << v << " was not made here, or came after a newer value";
            }
        }

        // A value made before the window sent the multi flag goes before it.
        if (flagAt >= 0)
        {
            EXPECT_LT (firstAt, flagAt);
        }
    }
}

// The port stalls past the queue's room, so a parameter's value is kept; the
// host goes on automating others while a program change is sent. Everything
// the host made before the program change is on the wire before it.
TEST (AutomationPath, NothingMadeBeforeASendGoesOutAfterItEvenPastTheQueuesRoom)
{
    constexpr int runs = 20;
    constexpr int overflowed = 25, rounds = 127;
    int late = 0;

    for (int run = 0; run < runs; ++run)
    {
        AutomationRig rig;
        auto& p = rig.p;
        auto& state = rig.state;

        // The others: every sent parameter of layers A and B that takes 1..127.
        std::vector<int> moving;
        std::map<int, int> movingByNumber;
        for (int index = 0; index < 384; ++index)
            if (index != overflowed && p.getParameterMaximum (index) >= rounds && state.sendAddressForHostIndex (index) == index)
            {
                movingByNumber[state.nrpnNumberForAddress (index)] = (int) moving.size();
                moving.push_back (index);
            }
        ASSERT_GT (moving.size(), 20u);
        const int numMoving = (int) moving.size();

        rig.port.hold (true);
        std::thread ([&] { p.setParameter (overflowed, normalised (1)); }).join();
        ASSERT_TRUE (rig.port.waitForHeldSend());

        std::thread ([&]
        {
            for (int i = 0; i < AutomationQueue::capacity + 100; ++i)
                p.setParameter (overflowed, normalised (1 + (i + 1) % topValue));
        }).join();
        const int finalValue = state.getEditByte (overflowed);

        // Round r sets every one of them to r + 1, one after another.
        std::atomic<int> made { 0 };
        std::thread host ([&]
        {
            for (int n = 0; n < rounds * numMoving; ++n)
            {
                const int index = moving[(size_t) (n % numMoving)];
                p.setParameter (index, (float) (n / numMoving + 1) / (float) p.getParameterMaximum (index));
                made = n + 1;
            }
        });
        while (made < 20)
            std::this_thread::yield();

        rig.port.hold (false);
        const int madeBefore = made;
        state.sendBankAndProgram (1, 0, 5, true);
        host.join();
        state.flushAutomation();

        const auto sent = rig.port.sent();
        const int programChange = firstWithStatus (sent, 0xc0);
        ASSERT_GE (programChange, 0);
        const auto before = readNrpns ({ sent.begin(), sent.begin() + programChange });

        int lastOverflowed = -1;
        std::vector<int> highest ((size_t) numMoving, 0);
        for (const auto& [number, value] : before.pairs)
        {
            if (number == state.nrpnNumberForAddress (overflowed))
                lastOverflowed = value;
            else if (auto k = movingByNumber.find (number); k != movingByNumber.end())
                highest[(size_t) k->second] = std::max (highest[(size_t) k->second], value);
        }

        bool allThere = lastOverflowed == finalValue;
        for (int k = 0; k < numMoving && k < madeBefore; ++k)
            allThere = allThere && highest[(size_t) k] >= (madeBefore - 1 - k) / numMoving + 1;

        if (! allThere)
            ++late;
    }

    EXPECT_EQ (late, 0) << "of " << runs << " runs";
}

// Every kind of message to the synthesizer goes out after what the host
// automated before it: no send path can skip the queue.
TEST (AutomationPath, EverySendGoesAfterTheAutomationMadeBeforeIt)
{
    struct Case
    {
        const char* what;
        std::function<void (MidiCntrState&)> send;
        juce::uint8 status;          // the send's first byte (channel masked)
    };
    const Case cases[] = {
        { "note",            [] (MidiCntrState& s) { s.sendNoteOn (1, 60, 100); }, 0x90 },
        { "pitch bend",      [] (MidiCntrState& s) { s.sendPitchBend (1, 8192); }, 0xe0 },
        { "bank and program", [] (MidiCntrState& s) { s.sendBankAndProgram (1, 0, 3, true); }, 0xb0 },
        { "request",         [] (MidiCntrState& s) { s.sendRequest (requestProgramEditBuffer); }, 0xf0 },
        { "dump",            [] (MidiCntrState& s) { s.sendDump (blockOf ({ 0xf0, 0x01, 0x26, 0x03, 0xf7 })); }, 0xf0 },
        { "synth's NRPN",    [] (MidiCntrState& s) { s.sendGlobalNrpn (407, 1); }, 0xb0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AutomationRig rig;
        std::thread ([&] { rig.p.setParameter (63, normalised (11)); }).join();
        c.send (rig.state);
        rig.state.flushAutomation();

        const auto sent = rig.port.sent();
        const auto reader = readNrpns (sent);
        ASSERT_FALSE (reader.pairs.empty());
        EXPECT_EQ (reader.pairs.front(), std::make_pair (rig.state.nrpnNumberForAddress (63), 11));

        // The automated NRPN's four messages come first, then the send.
        ASSERT_GE (sent.size(), 5u);
        EXPECT_EQ (sent[3][1], 38);
        EXPECT_EQ (sent[4][0] & 0xf0, c.status);
    }
}

// A host near its thread limit refuses the sender's thread: the synth link
// must not throw out of its constructor, and the host's automation still
// reaches the synthesizer in order, from the message thread's timer or the
// next message sent.
TEST (AutomationPath, AThreadTheSystemRefusesLeavesAWorkingInstance)
{
    ScopedDataFolder data;
    auto refuse = [] (std::function<void()>) -> std::thread
    {
        throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
    };
    std::unique_ptr<MidiCntrState> made;
    EXPECT_NO_THROW (made = std::make_unique<MidiCntrState> (std::make_shared<VirtualMidiBackend>(), refuse));
    ASSERT_NE (made, nullptr);

    auto& state = *made;
    PortStandIn port;
    state.setSynthOutput (&port);

    // What the processor does with the host's change off the message thread.
    std::thread ([&]
    {
        for (int v = 1; v <= topValue; ++v)
            for (int index : automated)
                state.automateHostIndex (index, v);
    }).join();

    // The message thread's timer sends it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (readNrpns (port.sent()).pairs.size() < (size_t) topValue * 3 && std::chrono::steady_clock::now() < until)
    {
        pumpMessages();
        std::this_thread::yield();
    }

    auto reader = readNrpns (port.sent());
    EXPECT_EQ (reader.unpaired, 0);
    EXPECT_EQ (outOfOrder (reader.pairs), 0);
    EXPECT_EQ ((int) reader.pairs.size(), topValue * 3);

    // Between ticks, a message the window sends goes after it.
    std::thread ([&] { state.automateHostIndex (63, 7); }).join();
    state.sendNoteOn (1, 60, 100);
    const auto sent = port.sent();
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (readNrpns ({ sent.begin(), sent.end() - 1 }).pairs.back(), std::make_pair (state.nrpnNumberForAddress (63), 7));
    EXPECT_EQ (sent.back()[0] & 0xf0, 0x90);

    state.setSynthOutput (nullptr);
}

// A program dump is long; it goes into the output's queue as one message,
// behind what was handed over before it (an automated or edited NRPN, a note
// off), and the parameter's next values follow it, whether the device takes
// all of it at once or hangs a while: nothing is dropped. The dump's call
// does not wait for a hung device. Through an output as the plug-in builds
// it, at DIN speed.
TEST (AutomationPath, ALongMessageDropsNothingHandedToTheOutputBeforeIt)
{
    struct Case
    {
        const char* what;
        bool fromHost;      // the host's audio thread, else the window
        bool stalls;        // the device hangs until the dump's call has returned
    };
    const Case cases[] = {
        { "host's change",               true,  false },
        { "window's change",             false, false },
        { "host's change, stalled port", true,  true },
        { "window's change, stalled port", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedDataFolder data;
        auto backend = std::make_shared<VirtualMidiBackend>();
        const auto out = backend->addOutputDevice ("Tetra In");
        backend->setWireSpeed (out, MidiWire::msPerByte);
        MidiBackend::setDefault (backend);
        ZentorAudioProcessor p;
        MidiBackend::setDefault (nullptr);
        auto& state = p.getMidiState();
        state.selectOutputPort (1);

        auto set63 = [&] (int value)
        {
            if (c.fromHost)
            {
                std::thread ([&] { p.setParameter (63, normalised (value)); }).join();
                return;
            }
            p.setParameter (63, normalised (value));
        };

        // Parameter 25 was edited last: the synthesizer has its number selected.
        const int value25 = state.getEditByte (25) == 9 ? 10 : 9;
        p.setParameter (63, normalised (1));
        p.setParameter (25, normalised (value25));
        ASSERT_TRUE (backend->waitUntilOutputIdle (out));

        backend->holdQueued (out, c.stalls);
        set63 (40);
        state.sendNoteOff (1, 60);

        ProgramRecord program;
        std::thread ([&] { state.sendDump (SynthDump::buildProgramDump (program, 0, 5)); }).join();
        backend->holdQueued (out, false);

        for (int value : { 41, 42, 43 })
            set63 (value);
        state.flushAutomation();
        ASSERT_TRUE (backend->waitUntilOutputIdle (out));

        // What the synthesizer applies, reading the whole stream.
        const auto sent = backend->getSentBytes (out);
        const int dumpAt = firstWithStatus (sent, 0xf0);
        ASSERT_GE (dumpAt, 0);
        EXPECT_EQ (sent[(size_t) dumpAt], bytesOf (SynthDump::buildProgramDump (program, 0, 5)));
        const int n63 = state.nrpnNumberForAddress (63), n25 = state.nrpnNumberForAddress (25);

        // The host's values after the dump may have merged while the device
        // took the dump (the output had no room for more); the window's are
        // messages and go out each.
        using Pairs = std::vector<std::pair<int, int>>;
        const auto pairs = readNrpns (sent).pairs;
        ASSERT_GE (pairs.size(), 4u);
        EXPECT_EQ (Pairs (pairs.begin(), pairs.begin() + 3), (Pairs { { n63, 1 }, { n25, value25 }, { n63, 40 } }));
        EXPECT_EQ (pairs.back(), std::make_pair (n63, 43));
        EXPECT_EQ (outOfOrder (pairs), 0);
        if (! c.fromHost)
        {
            EXPECT_EQ (pairs.size(), 6u);
        }

        const auto beforeDump = readNrpns ({ sent.begin(), sent.begin() + dumpAt });
        ASSERT_FALSE (beforeDump.pairs.empty());
        EXPECT_EQ (beforeDump.pairs.back(), std::make_pair (n63, 40));
        const int noteOffAt = firstWithStatus (sent, 0x80);
        EXPECT_TRUE (noteOffAt >= 0 && noteOffAt < dumpAt) << "the note off is not before the dump";
    }
}

// The host's audio thread: getValue, setValue and setParameter take no
// mutex and allocate nothing, also the first change, which wakes the sender
// that went to sleep when it found nothing to do.
TEST (AutomationPath, AudioThreadCallsTakeNoLockAndAllocateNothing)
{
    if (! CallCounts::countsMutexLocks())
        GTEST_SKIP() << "locks are not counted in this build";

    // Also with the port held, so the queue fills and values are kept.
    for (const bool held : { false, true })
    {
        SCOPED_TRACE (held ? "port held" : "port free");
        AutomationRig rig;
        auto& p = rig.p;
        const auto& params = p.getParameters();
        int locks = -1, allocations = -1;
        float read = 0.0f;

        if (held)
        {
            rig.port.hold (true);
            const int other = rig.state.getEditByte (63) == 5 ? 6 : 5;
            std::thread ([&] { p.setParameter (63, normalised (other)); }).join();
            ASSERT_TRUE (rig.port.waitForHeldSend());
        }

        std::thread audio ([&]
        {
            const CallCounts::Scope counted;
            for (int i = 0; i < 20000; ++i)
            {
                const int index = automated[i % 3];
                params.getUnchecked (index)->setValue (normalised (1 + i % topValue));
                read += params.getUnchecked (index)->getValue();
                p.setParameter (index, normalised (1 + (i + 7) % topValue));
            }
            locks = counted.mutexLocks();
            allocations = counted.allocations();
        });
        audio.join();
        rig.port.hold (false);
        rig.state.flushAutomation();

        EXPECT_GT (read, 0.0f);
        EXPECT_EQ (locks, 0);
        if (CallCounts::countsAllocations())
        {
            EXPECT_EQ (allocations, 0);
        }
    }
}

TEST (AutomationQueue, KeepsWhatAFullQueueCannotTakeByWhereItGoesWithTheValueMade)
{
    using Change = AutomationQueue::Change;
    using Sent = std::array<int, 3>;    // channel, number, value
    AutomationQueue q;
    EXPECT_FALSE (q.hasWork());


    // The ring holds channel 1's changes, value i at position i from first.
    std::vector<Sent> expected;
    auto fill = [&] (int first)
    {
        for (int i = first; q.numAdded() - q.numTaken() < (size_t) AutomationQueue::capacity; ++i)
        {
            ASSERT_TRUE (q.push (change (1, i % 100, i)));
            expected.push_back ({ 1, i % 100, i });
        }
    };
    auto pass = [&] (int sendMark, size_t before = ~(size_t) 0)
    {
        std::vector<Sent> sent;
        AutomationQueue::Pass taking (q, std::min (before, q.numAdded()), sendMark);
        Change c;
        while (taking.next (c))
            sent.push_back ({ c.channel, c.number, c.value });
        return sent;
    };

    // Full: each destination keeps the newest value made for it, and comes
    // once the ring is taken up to where it was kept, before what the ring
    // took after that.
    fill (0);
    EXPECT_FALSE (q.push (change (2, 70, 1)));
    EXPECT_FALSE (q.push (change (4, 1000, 2)));
    EXPECT_FALSE (q.push (change (2, 70, 3)));
    EXPECT_FALSE (q.push (change (3, 70, 4)));
    Change popped;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE (q.pop (popped));
    expected.erase (expected.begin(), expected.begin() + 10);
    EXPECT_TRUE (q.push (change (1, 5, 9000)));
    expected.insert (expected.end(), { { 2, 70, 3 }, { 3, 70, 4 }, { 4, 1000, 2 }, { 1, 5, 9000 } });
    EXPECT_EQ (pass (AutomationQueue::noSend), expected);
    EXPECT_FALSE (q.hasWork());

    // Room again: a kept destination's later values join it, not the ring
    // behind it; other destinations take the room.
    expected.clear();
    fill (0);
    EXPECT_FALSE (q.push (change (5, 9, 10)));
    ASSERT_TRUE (q.pop (popped));
    expected.erase (expected.begin());
    EXPECT_FALSE (q.push (change (5, 9, 20)));
    EXPECT_TRUE (q.push (change (1, 1, 9001)));
    expected.insert (expected.end(), { { 5, 9, 20 }, { 1, 1, 9001 } });
    EXPECT_EQ (pass (AutomationQueue::noSend), expected);

    // Before a message: a destination kept only after the message began
    // waits for after it; one kept before and again after goes now, for the
    // value before, and again after the message.
    expected.clear();
    fill (0);
    EXPECT_FALSE (q.push (change (6, 1, 1)));
    const auto messageBegan = q.numAdded();
    const int mark = q.beginSend();
    EXPECT_FALSE (q.push (change (6, 1, 2)));
    EXPECT_FALSE (q.push (change (7, 1, 3)));
    expected.push_back ({ 6, 1, 2 });
    EXPECT_EQ (pass (mark, messageBegan), expected);
    EXPECT_EQ (pass (AutomationQueue::noSend), (std::vector<Sent> { { 6, 1, 2 }, { 7, 1, 3 } }));
    EXPECT_FALSE (q.hasWork());
}

// A message began while the ring was full and a destination's value kept;
// the host went on. Whichever taker comes first (the link's sender
// included), nothing made after the message began goes out only before it:
// a kept value made again since goes out after the message too, a value
// kept only since, and the ring's changes since, after it alone.
TEST (SendTurns, NothingMadeAfterAMessageBeganGoesOutOnlyBeforeIt)
{
    using Change = AutomationQueue::Change;
    using Sent = std::array<int, 3>;    // channel, number, value
    AutomationQueue q;
    SendTurns turns (q);

    auto pass = [&] (SendTurns::Point point)
    {
        std::vector<Sent> sent;
        AutomationQueue::Pass taking (q, point.before, point.mark);
        Change c;
        while (taking.next (c))
            if (c.channel != 1 || c.value >= 5000)
                sent.push_back ({ c.channel, c.number, c.value });
        return sent;
    };

    for (int i = 0; i < AutomationQueue::capacity; ++i)
        ASSERT_TRUE (q.push (change (1, i % 100, i)));
    EXPECT_FALSE (q.push (change (6, 1, 1)));

    SendTurns::Point message;
    const auto turn = turns.begin (message);
    EXPECT_FALSE (q.push (change (6, 1, 2)));
    EXPECT_FALSE (q.push (change (7, 1, 3)));
    Change taken;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (q.pop (taken));
    EXPECT_TRUE (q.push (change (1, 99, 5000)));

    // The sender comes first: it takes no further than the message's point.
    const auto first = turns.senderPoint();
    EXPECT_EQ (first.before, message.before);
    EXPECT_EQ (first.mark, message.mark);
    EXPECT_EQ (pass (first), (std::vector<Sent> { { 6, 1, 2 } }));

    // The message's own access finds nothing more made before it.
    EXPECT_EQ (pass (message), std::vector<Sent>());
    turns.end (turn);

    EXPECT_EQ (pass (turns.senderPoint()), (std::vector<Sent> { { 6, 1, 2 }, { 7, 1, 3 }, { 1, 99, 5000 } }));
    EXPECT_FALSE (q.hasWork());
}

// A value kept for a full queue goes out at its place in the order made:
// before the changes queued after it, also where those go to another channel
// or number since (the base channel chosen, MULTI switched), and before a
// message sent after them. The passes are the test's own: the system gave
// the link no sender thread, and the message thread's timer never runs here.
TEST (AutomationPath, AKeptValueGoesOutBeforeWhatWasQueuedAfterIt)
{
    struct Case
    {
        const char* what;
        int index, multi;
        std::function<void (MidiCntrState&)> window;   // what the window changes
        bool sendsFlag;                               // then the window sends the multi flag (NRPN 407)
    };
    const Case cases[] = {
        { "channel chosen", 16, 0, [] (MidiCntrState& s) { s.baseChannel = 5; }, false },
        { "MULTI switched", 225, 1, [] (MidiCntrState& s) { s.multiMode = 0; }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedDataFolder data;
        MidiCntrState state (std::make_shared<VirtualMidiBackend>(), [] (std::function<void()>) -> std::thread
        {
            throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
        });
        PortStandIn port;
        state.setSynthOutput (&port);
        state.mode = programMode;
        state.multiMode = c.multi;
        state.baseChannel = 1;
        ASSERT_GE (state.sendAddressForHostIndex (c.index), 0);
        auto host = [&] (std::function<void()> changes) { std::thread (std::move (changes)).join(); };

        // A note's access takes five changes made before it and is held at
        // the port with the first; meanwhile the host fills the queue past
        // its room, the case's index last: that value is kept.
        host ([&] { for (int v = 1; v <= 5; ++v) state.automateHostIndex (63, v); });
        port.hold (true);
        std::thread note ([&] { state.sendNoteOn (1, 60, 100); });
        ASSERT_TRUE (port.waitForHeldSend());
        host ([&]
        {
            for (int i = 0; i < AutomationQueue::capacity + 10; ++i)
                state.automateHostIndex (63, 100 + i % 60);
            state.automateHostIndex (c.index, 10);
        });

        // The note goes: the queue has room again. The window changes where
        // the index goes, and the host's next value takes the room.
        port.letThrough (6);
        note.join();
        port.hold (false);
        c.window (state);
        host ([&] { state.automateHostIndex (c.index, 11); });

        if (c.sendsFlag)
            state.sendRequest (sendMultiFlag);
        state.flushAutomation();

        const auto reader = readNrpns (port.sent());
        int keptAt = -1, afterAt = -1, flagAt = -1;
        for (size_t i = 0; i < reader.pairs.size(); ++i)
        {
            if (reader.pairs[i].first == 407)
                flagAt = (int) i;
            else if (reader.pairs[i].second == 10)
                keptAt = (int) i;
            else if (reader.pairs[i].second == 11)
                afterAt = (int) i;
        }

        ASSERT_GE (keptAt, 0);
        ASSERT_GE (afterAt, 0);
        EXPECT_LT (keptAt, afterAt) << "a change queued after the kept value went before it";
        if (c.sendsFlag)
        {
            EXPECT_LT (afterAt, flagAt);
        }
        state.setSynthOutput (nullptr);
    }
}
