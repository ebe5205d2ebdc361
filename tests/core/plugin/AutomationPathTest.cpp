#include <gtest/gtest.h>

#include "link/AutomationQueue.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/MidiTestRig.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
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

    // Keeps what reaches the port and which threads sent it; a send can be
    // held, as a slow device would hold it.
    class PortStandIn : public SynthMidiOutput
    {
    public:
        bool isOutputOpen() const override          { return true; }
        void sendSysEx (const juce::MemoryBlock&) override {}

        void sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            std::unique_lock<std::mutex> sl (lock);
            senders.insert (std::this_thread::get_id());
            held.wait (sl, [this] { return ! holding; });
            for (const auto meta : buffer)
                messages.push_back (bytesOf (meta.getMessage()));
        }

        void hold (bool h)
        {
            { const std::lock_guard<std::mutex> sl (lock); holding = h; }
            held.notify_all();
        }

        std::vector<Bytes> sent()                   { const std::lock_guard<std::mutex> sl (lock); return messages; }
        std::set<std::thread::id> sendingThreads()  { const std::lock_guard<std::mutex> sl (lock); return senders; }

    private:
        std::mutex lock;
        std::condition_variable held;
        bool holding = false;
        std::vector<Bytes> messages;
        std::set<std::thread::id> senders;
    };

    // NRPN (number, value) pairs in the order a receiver reads them. A value
    // whose number (or value MSB) this stream never named is unpaired.
    struct NrpnReader
    {
        int numberMsb = -1, numberLsb = -1, valueMsb = -1, unpaired = 0;
        std::vector<std::pair<int, int>> pairs;

        void read (const Bytes& m)
        {
            if (m.size() != 3 || (m[0] & 0xf0) != 0xb0)
                return;
            switch (m[1])
            {
                case 99: numberMsb = m[2]; break;
                case 98: numberLsb = m[2]; break;
                case 6:  valueMsb = m[2]; break;
                case 38:
                    if (numberMsb < 0 || numberLsb < 0 || valueMsb < 0)
                        ++unpaired;
                    else
                        pairs.push_back ({ numberMsb * 128 + numberLsb, valueMsb * 128 + m[2] });
                    break;
                default: break;
            }
        }
    };

    float normalised (int raw)    { return (float) raw / (float) topValue; }

    // A processor whose synth link sends to a PortStandIn.
    struct AutomationRig
    {
        AutomationRig()     { state.setSynthOutput (&port); }
        ~AutomationRig()    { state.setSynthOutput (nullptr); }

        NrpnReader heard()
        {
            NrpnReader reader;
            for (const auto& m : port.sent())
                reader.read (m);
            return reader;
        }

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

TEST (AutomationQueue, KeepsOrderAndMarksWhatFindsItFull)
{
    AutomationQueue q;
    EXPECT_TRUE (q.isEmpty());

    for (int i = 0; i < AutomationQueue::capacity; ++i)
        ASSERT_TRUE (q.push ({ i % 800, i % 1536, i }));

    // Full: these parameters are marked instead, each once.
    EXPECT_FALSE (q.push ({ 7, 7, 1 }));
    EXPECT_FALSE (q.push ({ 799, 799, 2 }));
    EXPECT_FALSE (q.push ({ 7, 7, 3 }));

    AutomationQueue::Change c;
    for (int i = 0; i < AutomationQueue::capacity; ++i)
    {
        ASSERT_TRUE (q.pop (c));
        ASSERT_EQ (c.value, i);
    }
    EXPECT_FALSE (q.pop (c));
    EXPECT_FALSE (q.isEmpty());

    std::vector<int> marked;
    q.takeMarked ([&] (int index) { marked.push_back (index); });
    EXPECT_EQ (marked, (std::vector<int> { 7, 799 }));
    EXPECT_TRUE (q.isEmpty());

    // Room again after taking.
    EXPECT_TRUE (q.push ({ 1, 1, 1 }));
}
