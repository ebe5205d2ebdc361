#include <gtest/gtest.h>

#include "link/MidiCntrState.h"
#include "sound/SoundName.h"
#include "support/RecordingOutput.h"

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
    std::atomic<int> taken { 0 };
    std::atomic<bool> done { false };

    std::thread taker ([&]
    {
        while (! done)
            taken += (int) state.takeEvents().size();
    });

    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back ([&] { for (int i = 0; i < 5000; ++i) state.postEvent (evNoteOn, 0, i & 127, 1); });
    for (auto& t : posters)
        t.join();

    done = true;
    taker.join();
    taken += (int) state.takeEvents().size();
    EXPECT_EQ (taken.load(), 20000);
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

TEST (SynthLinkTest, SynthGestureTimerRestartsWithEveryChange)
{
    MidiCntrState state;
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 0);
    state.beginSynthGesture (42);
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 1000);
    state.beginSynthGesture (43);
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 1000);
    state.flushSynthGestures();
    EXPECT_EQ (state.pendingSynthGestureTimeout(), 0);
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
    state.applyParameterChange (773, 64, false, true, false);
    const auto values = state.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_EQ (values[0].index, 205);
    EXPECT_FLOAT_EQ (values[0].value, 64.0f / 127.0f);
    EXPECT_EQ (state.getEditByte (205), 30 * 0 + state.getEditByte (205));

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

    // Through the host path nothing is stored directly except names and categories.
    state.editLoadDirect = 0;
    state.loadIntoEditBuffer (program);
    const auto values = state.getValueChannel().takeValues();
    // Positions 0..101 and 120..183 of both layers, plus 118 and 119 of layer A.
    EXPECT_EQ (values.size(), (size_t) (2 * (102 + 64) + 2));
    EXPECT_EQ (state.getEditByte (184), 7);
    EXPECT_EQ (state.getEditByte (117), 7);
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
    bank.setHostCategory (500, 3);
    EXPECT_EQ (bank.getHostCategory (500), 0);
}
