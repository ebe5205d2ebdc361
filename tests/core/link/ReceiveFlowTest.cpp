/*
 * Runs bank receives and single-dump receives end to end against a simulated synthesizer that
 * MidiRig wires to the state object. It checks what the synth was asked for and which events the
 * state posted. MainWindowStandIn collects those events under a mutex and can close a transfer
 * when its finish event arrives. The start helpers set the transfer flags before the first request
 * goes out, so answering dumps count as part of a bank receive. Each test builds a fresh rig,
 * fills the synth's memory with a pattern and lets it settle. It then compares the state's banks,
 * edit buffer and event list with the synth's own data; later tests cover panel messages, dump
 * round trips and a table of synth faults.
 */
#include <gtest/gtest.h>

#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"
#include "support/SynthExchange.h"

#include <mutex>
#include <random>

// Bank receives and single dumps against the simulated synthesizer.
namespace
{
    using Event = std::array<int, 4>;     // code, b, c, d

    // Takes events as the main window does, and like it ends the transfer on
    // event 25 (here at once, on the posting thread: the soonest it can happen).
    class MainWindowStandIn : public MidiCntrStateListener
    {
    public:
        explicit MainWindowStandIn (MidiCntrState& s, bool endTransfers = true)
            : state (s), endOnFinish (endTransfers)   { state.addListener (this); }
        ~MainWindowStandIn() override                  { state.removeListener (this); }

        void midiStateChanged (MidiCntrState&) override
        {
            // The lock is taken before draining because the state may call this on the posting
            // thread while the test reads events(). Each call empties the state's queue and
            // appends every event in arrival order.
            const std::lock_guard<std::mutex> sl (lock);
            for (auto e : state.takeEvents())
            {
                seen.push_back ({ MidiStateEvent::code (e), MidiStateEvent::b (e), MidiStateEvent::c (e), MidiStateEvent::d (e) });
                // Clearing the flags inside the loop ends the transfer the moment
                // evReceiveFinished arrives. Anything processed afterwards is handled outside the
                // receive, as the tests that request a single slot after a receive rely on.
                if (endOnFinish && seen.back()[0] == evReceiveFinished)
                {
                    state.transferActive = 0;
                    state.receiveActive = 0;
                    state.transferKind = noTransfer;
                }
            }
        }

        std::vector<Event> events()
        {
            const std::lock_guard<std::mutex> sl (lock);
            // Returns a copy taken under the lock, so callers can compare or index it while new
            // events keep arriving.
            return seen;
        }

    private:
        MidiCntrState& state;
        const bool endOnFinish;
        std::mutex lock;
        std::vector<Event> seen;
    };

    // As the main window starts them: flags, kind, then the first request
    // (three times for program banks).
    void startProgramReceive (MidiCntrState& s, int kind, int bank)
    {
        // Flags are set before the requests go out so the first answering dump already sees an
        // active receive of the given kind. The bank argument is the starting bank, and 0 is used
        // for the all-banks receive.
        s.transferActive = 1;
        s.transferKind = kind;
        s.receiveActive = 1;
        for (int i = 0; i < 3; ++i)
            s.sendRequest (requestProgram, bank, 0);
    }

    void startComboReceive (MidiCntrState& s)
    {
        s.transferActive = 1;
        s.transferKind = receiveComboBank;
        s.receiveActive = 1;
        s.sendRequest (requestCombo, 0, 0);
    }

    // Builds the exact event sequence of a finished bank receive. Each program gets one progress
    // event with the bank in c and the program in d, followed by the kind-specific change code and
    // evReceiveFinished. For banks 2 to 2 that is 128 progress events plus two, 130 in all.
    std::vector<Event> expectedProgressEvents (int firstBank, int lastBank, int finishCode)
    {
        std::vector<Event> e;
        for (int b = firstBank; b <= lastBank; ++b)
            for (int p = 0; p < 128; ++p)
                e.push_back ({ evReceiveProgress, 0, b, p });
        e.push_back ({ finishCode, 0, 0, 0 });
        e.push_back ({ evReceiveFinished, 0, 0, 0 });
        return e;
    }

    void expectBankEqualsSynth (MidiCntrState& s, const SimulatedSynth& synth, int bank)
    {
        // ASSERT_EQ returns from this helper at the first differing program, so one bad slot does
        // not produce 128 failures.
        for (int p = 0; p < 128; ++p)
            ASSERT_EQ (s.getProgramBank (bank)->getRecord (p), synthProgram (synth, bank, p)) << "bank " << bank << " program " << p;
    }

}

TEST (ReceiveFlowTest, OneProgramBank)
{
    MidiRig rig;
    auto& s = *rig.state;
    rig.synth.fillWithPattern (21);
    MainWindowStandIn window (s, false);
    // The program banks and the edit record are captured before the receive, to show that it
    // writes only bank 2.
    const auto before = programBanks (s);
    const auto editBefore = s.virBank.getEditRecord();

    startProgramReceive (s, receiveProgramBank, 2);
    rig.synth.settle (20000);

    EXPECT_EQ (requestsHeard (rig.synth), expectedProgramRequests (2, 2));
    EXPECT_EQ (window.events(), expectedProgressEvents (2, 2, evProgramBankChanged));
    expectBankEqualsSynth (s, rig.synth, 2);

    // Banks 0, 1 and 3 must be byte-identical to their snapshots.
    for (int k : { 0, 1, 3 })
        EXPECT_EQ (s.getProgramBank (k)->getBlock(), before[(size_t) k]);
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
}

TEST (ReceiveFlowTest, AllFourProgramBanksOneAfterAnother)
{
    MidiRig rig;
    auto& s = *rig.state;
    rig.synth.fillWithPattern (22);
    MainWindowStandIn window (s);

    startProgramReceive (s, receiveAllProgramBanks, 0);
    rig.synth.settle (60000);

    // Bank n + 1 is asked for only once program 127 of bank n is stored.
    EXPECT_EQ (requestsHeard (rig.synth), expectedProgramRequests (0, 3));
    EXPECT_EQ (window.events(), expectedProgressEvents (0, 3, evProgramBankChanged));
    for (int k = 0; k < 4; ++k)
        expectBankEqualsSynth (s, rig.synth, k);

    EXPECT_EQ (s.nextTransferBank.load(), 3);
    EXPECT_EQ (s.nextTransferProgram.load(), 0);
    EXPECT_EQ (s.transferActive.load(), 0);
}

TEST (ReceiveFlowTest, ComboBank)
{
    MidiRig rig;
    auto& s = *rig.state;
    rig.synth.fillWithPattern (23);
    MainWindowStandIn window (s);
    const auto before = programBanks (s);

    startComboReceive (s);
    rig.synth.settle (20000);

    // A combo receive asks for each of the 128 combos in turn as request (0, c) and reports
    // progress with the combo number in d.
    std::vector<Request> expectedRequests;
    std::vector<Event> expectedEvents;
    for (int c = 0; c < 128; ++c)
    {
        expectedRequests.push_back ({ 0, c });
        expectedEvents.push_back ({ evReceiveProgress, 0, 0, c });
    }
    expectedEvents.push_back ({ evComboBankChanged, 0, 0, 0 });
    expectedEvents.push_back ({ evReceiveFinished, 0, 0, 0 });

    EXPECT_EQ (requestsHeard (rig.synth), expectedRequests);
    EXPECT_EQ (window.events(), expectedEvents);

    for (int c = 0; c < 128; ++c)
    {
        const auto data = rig.synth.getCombo (c);
        ASSERT_EQ (s.getComboBank().getRecord (c), ComboRecord::fromBytes (data.data(), data.size())) << c;
    }
    // A combo receive must leave every program bank as it was.
    EXPECT_EQ (programBanks (s), before);
}

// Right after a receive, the user asks for its last slot on its own: that
// answer is a single dump like any other, loaded into the edit buffer.
TEST (ReceiveFlowTest, SingleRequestForTheLastSlotRightAfterAReceive)
{
    for (bool combo : { false, true })
    {
        SCOPED_TRACE (combo ? "combo bank" : "all program banks");
        MidiRig rig;
        auto& s = *rig.state;
        rig.synth.fillWithPattern (25);
        MainWindowStandIn window (s);

        if (combo)
            startComboReceive (s);
        else
            startProgramReceive (s, receiveAllProgramBanks, 0);
        rig.synth.settle (60000);

        // Events before this index belong to the receive; only those that follow are checked.
        const auto received = window.events().size();
        ASSERT_EQ (window.events().back()[0], evReceiveFinished);

        if (combo)
            s.sendRequest (requestCombo, 0, 127);
        else
            s.sendRequest (requestProgram, 3, 127);
        rig.synth.settle();

        const auto events = window.events();
        std::vector<int> after;
        for (size_t i = received; i < events.size(); ++i)
            after.push_back (events[i][0]);

        if (combo)
        {
            EXPECT_EQ (after, (std::vector<int> { evComboBankChanged, evEditBufferReplaced }));
            const auto data = rig.synth.getCombo (127);
            const auto record = ComboRecord::fromBytes (data.data(), data.size());
            // The state's edit bytes place the four voices 200 apart, while the combo record
            // places them 256 apart. For voice 1, edit byte 350 is therefore compared with record
            // byte 406; one position per voice is sampled.
            for (int v = 0; v < 4; ++v)
                EXPECT_EQ (s.getEditByte (200 * v + 150), (int) record.bytes[(size_t) (256 * v + 150)]);
            // The single combo answer also moves the current combo slot to 127.
            EXPECT_EQ (s.currentComboSlot.load(), 127);
        }
        else
        {
            EXPECT_EQ (after, (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));
            EXPECT_EQ (s.virBank.getEditProgram(), synthProgram (rig.synth, 3, 127).toBlock());
            // The single program answer selects bank 3, program 127 on layer 0.
            EXPECT_EQ (s.layerSelection[0].bank(), 3);
            EXPECT_EQ (s.layerSelection[0].program(), 127);
        }
    }
}

TEST (ReceiveFlowTest, SingleDumpsAnsweringRequests)
{
    MidiRig rig;
    auto& s = *rig.state;
    rig.synth.fillWithPattern (24);
    MainWindowStandIn window (s, false);
    // Returns only the event codes posted since its previous call and advances the captured index,
    // so each step of the test sees only its own events.
    auto codes = [&window, done = (size_t) 0]() mutable
    {
        const auto all = window.events();
        std::vector<int> c;
        for (size_t i = done; i < all.size(); ++i)
            c.push_back (all[i][0]);
        done = all.size();
        return c;
    };

    // With layer 1 current, the answered program is expected on layer 1's selection.
    s.currentLayer = 1;
    s.sendRequest (requestProgram, 1, 9);
    rig.synth.settle();
    EXPECT_EQ (codes(), (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));
    EXPECT_EQ (s.getProgramBank (1)->getRecord (9), synthProgram (rig.synth, 1, 9));
    EXPECT_EQ (s.virBank.getEditProgram(), synthProgram (rig.synth, 1, 9).toBlock());
    EXPECT_EQ (s.layerSelection[1].bank(), 1);
    EXPECT_EQ (s.layerSelection[1].program(), 9);

    const auto banks = programBanks (s);
    // An edit-buffer request replaces only the edit program; the program banks must match the
    // snapshot taken just before it.
    s.sendRequest (requestProgramEditBuffer);
    rig.synth.settle();
    EXPECT_EQ (codes(), (std::vector<int> { evEditBufferReplaced }));
    const auto edit = rig.synth.getProgramEditBuffer();
    EXPECT_EQ (s.virBank.getEditProgram(), ProgramRecord::fromBytes (edit.data(), edit.size()).toBlock());
    EXPECT_EQ (programBanks (s), banks);

    s.sendRequest (requestCombo, 0, 5);
    rig.synth.settle();
    EXPECT_EQ (codes(), (std::vector<int> { evComboBankChanged, evEditBufferReplaced }));
    EXPECT_EQ (s.currentComboSlot.load(), 5);
    const auto combo = rig.synth.getCombo (5);
    EXPECT_EQ (s.getComboBank().getRecord (5), ComboRecord::fromBytes (combo.data(), combo.size()));

    s.sendRequest (requestComboEditBuffer);
    rig.synth.settle();
    EXPECT_EQ (codes(), (std::vector<int> { evEditBufferReplaced }));
    const auto comboEdit = rig.synth.getComboEditBuffer();
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ (s.getEditByte (200 * v + 150), (int) comboEdit[(size_t) (256 * v + 150)]);

    // The value set at global 384 must come back as the first received global, and the received
    // size must equal the synth's numGlobals.
    rig.synth.setGlobal (384, 0x5a);
    s.requestGlobalParameters();
    rig.synth.settle();
    EXPECT_EQ (codes(), (std::vector<int> { evGlobalsRequested, evGlobalsReceived }));
    EXPECT_EQ ((int) s.getGlobalParameters()[0], 0x5a);
    EXPECT_EQ (s.getGlobalParameters().getSize(), (size_t) SimulatedSynth::numGlobals);
    EXPECT_EQ (s.globalsReceived.load(), 1);
}

TEST (ReceiveFlowTest, PanelActionsReachTheSynthLink)
{
    MidiRig rig;
    auto& s = *rig.state;
    MainWindowStandIn window (s, false);

    // These are messages the synth sends by itself, with no request outstanding, and each must
    // reach the state as an event. Pitch bend 8192 arrives as c = 0 and d = 64, since 64 * 128 + 0
    // = 8192.
    rig.synth.playNote (60, 90);
    rig.synth.bendPitch (8192);
    rig.synth.moveModWheel (33);
    rig.synth.sendIdentityReply();
    rig.synth.pressModeButton (SimulatedSynth::comboMode);
    rig.synth.selectProgramOnPanel (2, 5);       // bank select 0 / 32, then program change
    rig.backend->waitUntilInputIdle();

    EXPECT_EQ (window.events(), (std::vector<Event> { { evNoteOn, 1, 60, 90 }, { evPitchBend, 1, 0, 64 },
                                                      { evModWheel, 1, 1, 33 }, { evModeReport, 0, 0, 49 },
                                                      { evEditBufferReplaced, 0, 0, 0 }, { evEditBufferReplaced, 0, 0, 0 } }));
    EXPECT_EQ (s.layerSelection[0].bank(), 2);
    EXPECT_EQ (s.layerSelection[0].program(), 5);
    // The edit program must equal the state's own copy of bank 2, program 5.
    EXPECT_EQ (s.virBank.getEditProgram(), s.getProgramBank (2)->getProgram (5));

    rig.synth.turnKnob (1, 15, 100);             // NRPN 15: the filter frequency, position 20
    rig.backend->waitUntilInputIdle();
    // Exactly one value change is expected, and the knob also reports a gesture begin at the same
    // index 20.
    const auto values = s.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_EQ (values[0].index, 20);
    EXPECT_EQ (s.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { 20 }));
    s.flushSynthGestures();
}

// Packed by us, unpacked and packed again by the synthesizer's own code:
// the dump that comes back is byte for byte the one sent.
TEST (ReceiveFlowTest, DumpsRoundTripThroughTheSynthesizer)
{
    MidiRig rig;
    auto& s = *rig.state;
    // A fixed seed makes the random records the same on every run.
    std::mt19937 rng (31);

    for (int round = 0; round < 8; ++round)
    {
        ProgramRecord program;
        for (int i = 0; i < ProgramRecord::dumpDataSize; ++i)
            program.bytes[(size_t) i] = (juce::uint8) (rng() & 0xff);
        ComboRecord combo;
        for (auto& b : combo.bytes)
            b = (juce::uint8) (rng() & 0xff);

        // The bank cycles through 0 to 3 and the slot steps by 37 modulo 128; round 5, for
        // example, gives bank 1, slot 57. The eight rounds hit eight different slots.
        const int bank = round % 4, slot = (round * 37) % 128;
        const auto programDump = SynthDump::buildProgramDump (program, bank, slot);
        const auto comboDump = SynthDump::buildComboDump (combo, slot);
        s.sendDump (programDump);
        s.sendDump (comboDump);
        rig.synth.settle();

        // The synth must have unpacked the program dump to exactly the random record.
        EXPECT_EQ (synthProgram (rig.synth, bank, slot), program);

        s.sendRequest (requestProgram, bank, slot);
        s.sendRequest (requestCombo, 0, slot);
        rig.synth.settle();
        // Settling the synth and then waiting for the input side makes sure both answers have been
        // parsed before the heard messages are taken.
        rig.backend->waitUntilInputIdle();

        // The last two messages heard must be the two dumps sent, in request order and byte for
        // byte.
        const auto heard = rig.heard.taken();
        ASSERT_GE (heard.size(), 2u);
        EXPECT_EQ (heard[heard.size() - 2], bytesOf (programDump));
        EXPECT_EQ (heard[heard.size() - 1], bytesOf (comboDump));
        EXPECT_EQ (s.getProgramBank (bank)->getRecord (slot), program);
        EXPECT_EQ (s.getComboBank().getRecord (slot), combo);
    }
}

//==============================================================================
// One bank received while the synthesizer misbehaves.
TEST (ReceiveFlowTest, FaultyAnswersChangeNothingTheyMustNot)
{
    // Each case names a fault set, the size of the pieces that answers are split into, and whether
    // the bank receive should still reach its end.
    struct Case
    {
        const char* name;
        SimulatedSynth::Faults faults;
        int pieceSize;
        bool completes;
    };

    auto faults = [] (auto set) { SimulatedSynth::Faults f; set (f); return f; };

    const Case cases[] = {
        { "repeated answers", faults ([] (auto& f) { f.repeatAnswers = 2; }), 0, true },
        { "unsolicited dumps", faults ([] (auto& f) { f.unsolicitedDump = true; }), 0, true },
        { "garbage between", faults ([] (auto& f) { f.garbageBetweenMessages = true; f.seed = 5; }), 0, true },
        { "answers in pieces", {}, 61, true },
        { "everything at once", faults ([] (auto& f) { f.repeatAnswers = 1; f.unsolicitedDump = true; f.garbageBetweenMessages = true; }), 100, true },
        { "foreign manufacturer", faults ([] (auto& f) { f.foreignManufacturer = true; }), 0, false },
        { "dumps one byte short", faults ([] (auto& f) { f.dumpLengthDelta = -1; }), 0, false },
        { "dumps one byte long", faults ([] (auto& f) { f.dumpLengthDelta = 1; }), 0, false },
        { "a request lost", faults ([] (auto& f) { f.dropEveryNthRequest = 40; }), 0, false },
        { "silent", faults ([] (auto& f) { f.silent = true; }), 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MidiRig rig;
        auto& s = *rig.state;
        s.setClock ([] { return 1000u; });  // repeats come right after their answers, however slow the run
        rig.synth.fillWithPattern (40);
        rig.synth.setFaults (c.faults);
        rig.synth.setAnswerPieceSize (c.pieceSize);
        MainWindowStandIn window (s);

        // All banks, the edit record and the combos are captured, to show that a faulty answer
        // only fills bank 1 from slot 0 upward.
        const auto before = programBanks (s);
        const auto editBefore = s.virBank.getEditRecord();
        const auto combosBefore = s.getComboBank().getBlock();

        startProgramReceive (s, receiveProgramBank, 1);
        rig.synth.settle (20000);

        const auto events = window.events();
        const auto finished = std::find_if (events.begin(), events.end(), [] (const Event& e) { return e[0] == evReceiveFinished; });

        // Slots 0..stored-1 hold the synthesizer's programs, the rest are as before.
        int stored = 0;
        // Progress events must count up 0, 1, 2 and so on for bank 1 with no gaps or repeats;
        // their number is how many slots were stored.
        for (const auto& e : events)
        {
            if (e[0] == evReceiveProgress)
            {
                EXPECT_EQ (e, (Event { evReceiveProgress, 0, 1, stored }));
                ++stored;
            }
        }

        for (int p = 0; p < 128; ++p)
        {
            const auto expected = p < stored ? synthProgram (rig.synth, 1, p)
                                             : ProgramRecord::fromBytes ((const char*) before[1].getData() + p * 400, 400);
            ASSERT_EQ (s.getProgramBank (1)->getRecord (p), expected) << p;
        }

        EXPECT_EQ (s.getComboBank().getBlock(), combosBefore);
        for (int k : { 0, 2 })
            EXPECT_EQ (s.getProgramBank (k)->getBlock(), before[(size_t) k]);

        if (c.completes)
        {
            EXPECT_EQ (stored, 128);
            // Even with repeats, garbage or split answers, the synth must hear exactly the
            // requests of a clean bank-1 receive.
            EXPECT_EQ (requestsHeard (rig.synth), expectedProgramRequests (1, 1));
            ASSERT_NE (finished, events.end());
            EXPECT_EQ (std::vector<Event> (events.begin(), finished + 1), expectedProgressEvents (1, 1, evProgramBankChanged));

            // After the end only a dump nobody asked for may land, as a single program.
            const std::vector<Event> after (finished + 1, events.end());
            if (c.faults.unsolicitedDump)
            {
                // The unsolicited dump is for bank 3, program 77. It must add exactly two events
                // after evReceiveFinished and also load that program into the edit buffer.
                EXPECT_EQ (after.size(), 2u);
                EXPECT_EQ (s.getProgramBank (3)->getRecord (77), synthProgram (rig.synth, 3, 77));
                EXPECT_EQ (s.virBank.getEditProgram(), synthProgram (rig.synth, 3, 77).toBlock());
            }
            else
            {
                EXPECT_TRUE (after.empty());
                EXPECT_EQ (s.getProgramBank (3)->getBlock(), before[3]);
                EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
            }
        }
        else
        {
            // A failing case never finishes: every event seen is a progress event, bank 3 and the
            // edit record stay untouched, and the transfer stays open.
            EXPECT_LT (stored, 128);
            EXPECT_EQ (finished, events.end());
            EXPECT_EQ ((int) events.size(), stored);
            EXPECT_EQ (s.getProgramBank (3)->getBlock(), before[3]);
            EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
            EXPECT_EQ (s.transferActive.load(), 1);     // open until the user cancels
        }
    }
}
