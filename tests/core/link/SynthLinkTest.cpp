#include <gtest/gtest.h>

#include "link/MidiCntrState.h"
#include "link/MidiEventQueue.h"
#include "sound/SoundName.h"
#include "support/RecordingOutput.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace
{
    struct CountingListener : MidiCntrStateListener
    {
        int calls = 0;
        std::vector<int> order;
        int id = 0;
        std::vector<int>* sharedOrder = nullptr;

        void midiStateChanged (MidiCntrState&) override
        {
            ++calls;
            if (sharedOrder != nullptr)
                sharedOrder->push_back (id);
        }
    };
}

TEST (MidiStateEventTest, FieldsPackAndUnpackWithoutSpilling)
{
    struct Case { int code, b, c, d; int ec, eb, ecc, ed; };
    const Case cases[] = {
        { 23, 0, 1535, 16383, 23, 0, 1535, 16383 },
        { 16, 9, 60, 127, 16, 9, 60, 127 },
        { 37, 17, 4095, 65535, 37, 1, 4095, 65535 },     // b taken modulo 16
        { 49, 0, 4096 + 3, 65536 + 5, 49, 0, 3, 5 },     // wider values masked, never spilled
    };

    for (const auto& c : cases)
    {
        const auto e = MidiStateEvent::make (c.code, c.b, c.c, c.d);
        EXPECT_EQ (MidiStateEvent::code (e), c.ec);
        EXPECT_EQ (MidiStateEvent::b (e), c.eb);
        EXPECT_EQ (MidiStateEvent::c (e), c.ecc);
        EXPECT_EQ (MidiStateEvent::d (e), c.ed);
    }
}

TEST (SynthLinkTest, EventsAccumulateWithoutListenersAndListenersRunLastFirst)
{
    MidiCntrState state;
    state.postEvent (evReceiveFinished);
    state.postEvent (evParameterValue, 0, 5, 7);
    EXPECT_EQ (state.getNumPendingEvents(), 2);

    std::vector<int> order;
    CountingListener a, b;
    a.id = 1; a.sharedOrder = &order;
    b.id = 2; b.sharedOrder = &order;
    state.addListener (&a);
    state.addListener (&b);
    state.addListener (&a);     // registered once

    state.postEvent (evEditBufferReplaced);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    const auto events = state.takeEvents();
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (MidiStateEvent::code (events[0]), evReceiveFinished);
    EXPECT_EQ (MidiStateEvent::c (events[1]), 5);
    EXPECT_EQ (MidiStateEvent::code (events[2]), evEditBufferReplaced);
    EXPECT_TRUE (state.takeEvents().empty());

    state.removeListener (&b);
    state.postEvent (evEditBufferReplaced);
    EXPECT_EQ (a.calls, 2);
    EXPECT_EQ (b.calls, 1);
    state.removeListener (&a);
}

TEST (SynthLinkTest, EventsPostedFromManyThreadsAreNeitherLostNorDoubled)
{
    MidiCntrState state;
    std::vector<juce::uint64> taken;
    std::atomic<bool> done { false };

    std::thread taker ([&]
    {
        while (! done)
            for (auto e : state.takeEvents())
                taken.push_back (e);
    });

    // Fewer than the queue holds, so nothing may be dropped however slow the taker.
    constexpr int numPosters = 4, perPoster = MidiEventQueue::capacity / numPosters - 1;
    std::vector<std::thread> posters;
    for (int t = 0; t < numPosters; ++t)
        posters.emplace_back ([&state, t] { for (int i = 0; i < perPoster; ++i) state.postEvent (evNoteOn, t, i, i); });
    for (auto& t : posters)
        t.join();

    done = true;
    taker.join();
    for (auto e : state.takeEvents())
        taken.push_back (e);

    // Each poster's events, every one once, in the order it posted them.
    std::vector<int> next (numPosters, 0);
    for (auto e : taken)
    {
        auto& expected = next[(size_t) MidiStateEvent::b (e)];
        ASSERT_EQ (MidiStateEvent::d (e), expected);
        ++expected;
    }
    EXPECT_EQ (next, std::vector<int> (numPosters, perPoster));
}

// Hours of automation with no editor to take the events: the queue stays
// within its room, and what the first editor needs is still there in order,
// the latest value of every parameter and the latest status and mode.
TEST (SynthLinkTest, EventQueueStaysBoundedAndKeepsTheLatestOfEachKind)
{
    MidiCntrState state;
    state.takeEvents();

    constexpr int numAddresses = 800;
    std::vector<juce::uint64> posted;

    auto post = [&] (int code, int c, int d)
    {
        state.postEvent (code, 0, c, d);
        posted.push_back (MidiStateEvent::make (code, 0, c, d));
    };

    post (evModeReport, 0, comboMode);
    for (int i = 0; i < 200000; ++i)
    {
        post (evParameterValue, (i * 7) % numAddresses, i & 0xffff);
        if (i == 70000)
            post (evEditBufferReplaced, 0, 0);
        if (i == 150000)
            post (evModeReport, 0, programMode);

        ASSERT_LE (state.getNumPendingEvents(), MidiEventQueue::capacity);
    }

    const auto events = state.takeEvents();

    // Nothing invented or reordered: the events are a subsequence of those posted.
    size_t matched = 0;
    for (auto e : posted)
        if (matched < events.size() && events[matched] == e)
            ++matched;
    EXPECT_EQ (matched, events.size());

    // The last event of every code and c is there, and is the last of its kind there.
    std::map<std::pair<int, int>, juce::uint64> lastPosted, lastTaken;
    for (auto e : posted)
        lastPosted[{ MidiStateEvent::code (e), MidiStateEvent::c (e) }] = e;
    for (auto e : events)
        lastTaken[{ MidiStateEvent::code (e), MidiStateEvent::c (e) }] = e;
    EXPECT_EQ (lastTaken, lastPosted);
    EXPECT_EQ (lastPosted.size(), (size_t) numAddresses + 2);

    const auto modeReports = std::count_if (events.begin(), events.end(), [] (auto e) { return MidiStateEvent::code (e) == evModeReport; });
    EXPECT_EQ (modeReports, 1);
    EXPECT_EQ ((lastTaken[{ evModeReport, 0 }]), MidiStateEvent::make (evModeReport, 0, 0, programMode));

    // Below its room the queue keeps every event again.
    for (int i = 0; i < 10; ++i)
        state.postEvent (evParameterValue, 0, 5, i);
    EXPECT_EQ (state.takeEvents().size(), 10u);
}

TEST (SynthLinkTest, EventQueueFullOfDistinctEventsDropsTheOldest)
{
    MidiEventQueue queue;
    for (int i = 0; i < MidiEventQueue::capacity + 3; ++i)
        queue.post (MidiStateEvent::make (evParameterValue + (i >> 12), 0, i & 0xfff, 1));

    const auto events = queue.take();
    ASSERT_EQ (events.size(), (size_t) MidiEventQueue::capacity);
    EXPECT_EQ (events.front(), MidiStateEvent::make (evParameterValue, 0, 3, 1));
    EXPECT_EQ (events.back(), MidiStateEvent::make (evParameterValue + 2, 0, 2, 1));
    EXPECT_EQ (queue.size(), 0);
}

TEST (SynthLinkTest, SynthGesturesOpenOnceAndEndTogether)
{
    MidiCntrState state;

    state.beginSynthGesture (20);
    state.beginSynthGesture (20);
    state.beginSynthGesture (300);
    EXPECT_EQ (state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { 20, 300 }));
    EXPECT_TRUE (state.getGestureEndChannel().takeGestureEnds().empty());

    state.flushSynthGestures();
    EXPECT_EQ (state.getGestureEndChannel().takeGestureEnds(), (std::vector<int> { 20, 300 }));

    // Once ended, the same parameter opens a new gesture.
    state.beginSynthGesture (20);
    EXPECT_EQ (state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { 20 }));
    state.flushSynthGestures();

    // Indices past the flags are passed on without touching them.
    state.beginSynthGesture (5000);
    state.flushSynthGestures();
    EXPECT_EQ (state.getGestureEndChannel().takeGestureEnds(), (std::vector<int> { 20, 5000 }));
}

// Driven through time on the link's clock: every change restarts the
// countdown, and the gestures end together 1000 ms after the last one.
TEST (SynthLinkTest, SynthGestureTimerRestartsWithEveryChange)
{
    MidiCntrState state;
    juce::uint32 now = 0xfffffe00u;     // the counter wraps on the way
    state.setClock ([&] { return now; });

    auto endsAfter = [&] (juce::uint32 ms)
    {
        now += ms;
        state.runSynthGestureTimer();
        return state.getGestureEndChannel().takeGestureEnds();
    };

    EXPECT_EQ (state.pendingSynthGestureTimeout(), 0);
    state.beginSynthGesture (42);
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 1000);

    EXPECT_TRUE (endsAfter (600).empty());
    state.beginSynthGesture (43);
    EXPECT_TRUE (endsAfter (600).empty());          // 1200 after the first, 600 after the second
    state.beginSynthGesture (42);                   // already open: restarts the countdown only
    EXPECT_TRUE (endsAfter (999).empty());
    EXPECT_GT (state.pendingSynthGestureTimeout(), 0);
    EXPECT_EQ (endsAfter (1), (std::vector<int> { 42, 43 }));
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 0);
    EXPECT_EQ (state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { 42, 43 }));
}

TEST (SynthLinkTest, DefaultChannelIsCorrectedToOne)
{
    MidiCntrState state;
    EXPECT_EQ (state.baseChannel.load(), 1);
    EXPECT_EQ (state.settingsBlob.getByte (6), 1);
    EXPECT_EQ (state.settingsBlob.getInt32 (28), 1000);
    EXPECT_EQ (state.settingsBlob.getInt32 (0), (int) 0xffffff64);
}

TEST (SynthLinkTest, ApplyParameterChangeCombinations)
{
    MidiCntrState state;
    RecordingOutput out;
    state.setSynthOutput (&out);

    // Host path: value queued for the processor, edit buffer untouched.
    const auto editBefore = state.virBank.getEditRecord();
    state.applyParameterChange (773, 64, false, true, false);
    const auto values = state.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_EQ (values[0].index, 205);
    EXPECT_FLOAT_EQ (values[0].value, 64.0f / 127.0f);
    EXPECT_EQ (state.virBank.getEditRecord(), editBefore);
    EXPECT_TRUE (out.messages.empty());
    EXPECT_TRUE (state.takeEvents().empty());

    // Direct path: stored, sent on the layer's channel with multi on, posted.
    state.multiMode = 1;
    state.applyParameterChange (773, 64, true, false, true);
    EXPECT_EQ (state.getEditByte (205), 64);
    EXPECT_EQ (out.controllers(), (std::vector<std::array<int, 3>> { { 2, 99, 0 }, { 2, 98, 114 }, { 2, 6, 0 }, { 2, 38, 64 } }));
    const auto events = state.takeEvents();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (MidiStateEvent::c (events[0]), 773);
    state.setSynthOutput (nullptr);
}

TEST (SynthLinkTest, LoadIntoEditBufferBySize)
{
    MidiCntrState state;
    juce::MemoryBlock program (400);
    program.fillWith (7);
    juce::MemoryBlock combo (1024);
    combo.fillWith (9);
    juce::MemoryBlock odd (399);

    state.editLoadDirect = 1;
    state.virBank.setEditByte (999, 55);
    state.loadIntoEditBuffer (program);
    EXPECT_EQ (state.getEditByte (399), 7);
    EXPECT_EQ (state.getEditByte (400), 0);
    EXPECT_EQ (state.takeEvents().size(), 1u);

    state.loadIntoEditBuffer (combo);
    EXPECT_EQ (state.getEditByte (799), 9);
    EXPECT_EQ (state.getEditByte (999), 55);

    state.loadIntoEditBuffer (odd);
    EXPECT_EQ (state.takeEvents().size(), 1u);   // only the combo's
}

// Through the host path each layer's values are queued at the layer's own host
// indices, in the sender's order; only categories and names are stored,
// sent and posted at once.
TEST (SynthLinkTest, HostPathQueuesEveryLayerAtItsOwnHostIndicesInOrder)
{
    struct Case { const char* what; int mode; size_t recordSize; int numLayers, layerStride; };
    const Case cases[] = {
        { "program", programMode, 400, 2, 200 },
        { "combo", comboMode, 1024, 4, 256 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiCntrState state;
        RecordingOutput out;
        state.setSynthOutput (&out);
        state.takeEvents();
        state.mode = c.mode;
        state.editLoadDirect = 0;

        juce::MemoryBlock record (c.recordSize);
        auto* bytes = static_cast<juce::uint8*> (record.getData());
        for (size_t i = 0; i < c.recordSize; ++i)
            bytes[i] = (juce::uint8) ((i * 7 + i / 200) & 0x7f);
        auto byteOf = [&] (int layer, int p) { return (int) bytes[layer * c.layerStride + p]; };

        state.loadIntoEditBuffer (record);

        std::vector<std::pair<int, float>> expected;
        std::vector<std::array<int, 2>> expectedEvents;     // address, value
        for (int layer = 0; layer < c.numLayers; ++layer)
        {
            auto queue = [&] (int p)
            {
                // The host hears a byte past the maximum as the maximum.
                const int maximum = state.maximumOf (p);
                expected.push_back ({ 200 * layer + p, (float) juce::jmin (byteOf (layer, p), maximum) / (float) maximum });
            };

            for (int p = 0; p <= 101; ++p)
                queue (p);
            for (int p = 120; p <= 183; ++p)
                queue (p);
            if (c.mode == programMode && layer == 0)
                for (int p : { 118, 119 })
                    queue (p);

            for (int p = 117; p <= 199; p = (p == 117 ? 184 : p + 1))
            {
                EXPECT_EQ (state.getEditByte (200 * layer + p), byteOf (layer, p)) << layer << " " << p;

                // Layer A by position; the others by their host index's address
                // (voice 2's name bytes, in program mode, have none).
                const int address = layer == 0 ? p : (c.mode == comboMode ? 512 + 256 * layer + p : 200 + p);
                if (address < 384 || address >= 512)
                    expectedEvents.push_back ({ address, byteOf (layer, p) });
            }
        }

        const auto values = state.getValueChannel().takeValues();
        ASSERT_EQ (values.size(), expected.size());
        for (size_t i = 0; i < values.size(); ++i)
        {
            ASSERT_EQ (values[i].index, expected[i].first) << "value " << i;
            ASSERT_FLOAT_EQ (values[i].value, expected[i].second) << "value " << i;
        }

        std::vector<std::array<int, 2>> events;
        for (auto e : state.takeEvents())
        {
            EXPECT_EQ (MidiStateEvent::code (e), evParameterValue);
            events.push_back ({ MidiStateEvent::c (e), MidiStateEvent::d (e) });
        }
        EXPECT_EQ (events, expectedEvents);
        state.setSynthOutput (nullptr);
    }
}

TEST (VirBankTest, StartsWithNamedTemplatePrograms)
{
    VirBank bank;
    for (int n : { 0, 64, 127 })
    {
        EXPECT_EQ (bank.getHostProgramName (n), "----------      ");
        const auto record = bank.getHostProgram (n);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ (static_cast<const juce::uint8*> (record.getData())[200 * v + 101], 30);
    }
    EXPECT_FALSE (bank.spareStored);
    EXPECT_EQ (bank.getSpareName(), "");
    EXPECT_TRUE (bank.getHostProgram (128).isEmpty());
}

TEST (VirBankTest, ComboAndProgramLoadsKeepTheRest)
{
    VirBank bank;
    bank.setEditByte (850, 77);
    bank.setEditByte (450, 66);

    juce::MemoryBlock combo (1024);
    combo.fillWith (0);
    SoundName::encode ("Pad", static_cast<juce::uint8*> (combo.getData()) + 512 + 184);
    static_cast<juce::uint8*> (combo.getData())[512 + 220] = 99;   // outside the layer: not taken
    bank.setFromCombo (combo);
    EXPECT_EQ (bank.getVoiceName (2), "Pad             ");
    EXPECT_EQ (bank.getEditByte (850), 77);
    EXPECT_EQ (bank.getEditByte (420), 0);

    bank.setEditByte (450, 66);
    juce::MemoryBlock program (400);
    program.fillWith (5);
    bank.setFromProgram (program);
    EXPECT_EQ (bank.getEditByte (399), 5);
    EXPECT_EQ (bank.getEditByte (450), 66);

    // A short combo fills the missing voices with zero.
    bank.setFromCombo (juce::MemoryBlock (300));
    EXPECT_EQ (bank.getEditByte (250), 0);
}

TEST (VirBankTest, HostProgramsAndSpareRecord)
{
    VirBank bank;
    bank.setEditName ("Edited Name That Is Long");
    bank.setEditByte (5, 12);
    const auto stored = bank.storeHostProgram (127);
    EXPECT_TRUE (stored == bank.getEditRecord());
    EXPECT_TRUE (bank.getHostProgram (127) == bank.getEditRecord());
    EXPECT_EQ (bank.getHostProgramName (127), "Edited Name That");

    bank.setHostProgramName (3, juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ (bank.getHostProgramName (3), "Caf             ");   // above code 159: blank

    bank.setSpareRecord (juce::MemoryBlock (150));
    EXPECT_FALSE (bank.spareStored);
    EXPECT_EQ (bank.getSpareName(), "");

    bank.setSpareRecord (bank.getEditProgram());
    EXPECT_TRUE (bank.spareStored);
    EXPECT_EQ (bank.getSpareName(), "Edited Name That");

    // Out-of-range slots are refused, not written past the bank.
    bank.putHostProgram (128, bank.getEditRecord());
    bank.setHostProgramName (-1, "x");
    bank.renameHostProgram (500, {}, 3, false);
    EXPECT_EQ (bank.getHostCategory (500), 0);
}

// The MIDI input thread and the window select programs while the window reads
// the layer's selection: every read is a bank and program someone chose
// together, never the bank of one selection with the program of another.
TEST (LayerSelectionTest, EveryReadIsOneWholeSelection)
{
    LayerSelection selection;
    const LayerSelection::Slot chosen[] = { { 0, 0 }, { 3, 127 }, { 1, 64 }, { 2, 5 } };

    std::atomic<bool> stop { false };
    std::thread selecting ([&]
    {
        for (int i = 0; ! stop; ++i)
            selection.set (chosen[i % 4].bank, chosen[i % 4].program);
    });

    int mixed = 0;
    for (int i = 0; i < 3000000; ++i)
    {
        const auto s = selection.get();
        if (std::none_of (std::begin (chosen), std::end (chosen),
                          [&] (const auto& c) { return c.bank == s.bank && c.program == s.program; }))
            ++mixed;
    }

    stop = true;
    selecting.join();
    EXPECT_EQ (mixed, 0);

    // A bank select keeps the program, a program change keeps the bank.
    selection.set (2, 9);
    selection.setBank (3);
    selection.setProgram (11);
    EXPECT_EQ (selection.bank(), 3);
    EXPECT_EQ (selection.program(), 11);
}
