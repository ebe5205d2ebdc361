/*
 * Tests whole-bank transfers run through BankTransfer against the simulated synthesizer: the menu,
 * program and combo bank receives, CANCEL during a receive, a silent or faulty synthesizer, paced
 * transmits, a closed output, one transfer at a time, and closing the window. TransferRig bundles
 * the state, the drawing surface, the transfer object and the simulated synth. A receive is driven
 * by letting the synth answer with settle and then delivering the queued events with handleEvents.
 * A transmit is driven by moving the rig's clock `t.now` forward and calling pump. Afterwards each
 * test checks the bytes sent and heard, the banks, the progress and event log, and that
 * expectNoTransfer holds.
 */
#include "TransferRig.h"

#include "files/MenuRunner.h"
#include "sound/SynthDump.h"
#include "support/ScriptedRunners.h"
#include "support/SynthExchange.h"

// Whole-bank transfers against the simulated synthesizer, the way the main
// component runs them: the menu, the start, the events, CANCEL.
namespace
{
    // Builds the progress labels a receive is expected to show: 128 per bank, in the given order,
    // with unpadded program numbers. For example { 2 } gives "C:1" .. "C:128". Transmit labels are
    // zero-padded ("A:001") and are checked separately.
    std::vector<std::string> receiveLabels (const std::vector<int>& banks)
    {
        std::vector<std::string> labels;
        for (int b : banks)
            for (int p = 1; p <= 128; ++p)
                labels.push_back (std::string (1, (char) ('A' + b)) + ":" + std::to_string (p));
        return labels;
    }

    // The idle state that every finished, cancelled or destroyed transfer must leave: no panel, an
    // empty surface, kind noTransfer, all three activity flags at zero and the pump stopped.
    void expectNoTransfer (TransferRig& t)
    {
        EXPECT_EQ (t.transfer.getPanel(), nullptr);
        EXPECT_EQ (t.surface.getNumChildComponents(), 0);
        EXPECT_EQ (t.state().transferKind.load(), (int) noTransfer);
        EXPECT_EQ (t.state().transferActive.load(), 0);
        EXPECT_EQ (t.state().receiveActive.load(), 0);
        EXPECT_EQ (t.state().transferTimerActive.load(), 0);
        EXPECT_FALSE (t.transfer.isPumpRunning());
    }
}

//==============================================================================
TEST (BankTransfer, MenuItemsStartTheirTransfers)
{
    const auto menu = BankTransfer::buildMenu();
    std::vector<std::pair<std::string, int>> items;
    // With its second argument true, the iterator also walks into submenus, so each submenu title
    // comes just before its own items.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators are recorded as -1, so they show up in the flat list next to the real IDs.
        items.push_back ({ item.text.toStdString(), item.isSeparator ? -1 : item.itemID });
    }

    // Receiving banks A–D uses IDs 1–4 and transmitting them uses 100–103. The all-banks items are
    // 200 and 300, and the combo items are 10 and 400. The submenu titles carry ID 0 and a
    // trailing space.
    const std::vector<std::pair<std::string, int>> expected {
        { "Receive Program Bank ", 0 }, { "Bank A", 1 }, { "Bank B", 2 }, { "Bank C", 3 }, { "Bank D", 4 },
        { "Receive All Program Banks", 200 }, { "Receive Combo Bank", 10 }, { "", -1 },
        { "Transmit Program Bank ", 0 }, { "Bank A", 100 }, { "Bank B", 101 }, { "Bank C", 102 }, { "Bank D", 103 },
        { "Transmit All Program Banks", 300 }, { "Transmit Combo Bank", 400 }
    };
    EXPECT_EQ (items, expected);

    struct Case { int id, kind, bank; };
    // Each ID is paired with the kind and start bank it must set. 0 is what a dismissed menu
    // returns, and 5 and 104 lie just past the bank ranges, so those three must start nothing.
    const Case cases[] = {
        { 1, receiveProgramBank, 0 }, { 4, receiveProgramBank, 3 }, { 200, receiveAllProgramBanks, 0 },
        { 10, receiveComboBank, 0 }, { 100, transmitProgramBank, 0 }, { 102, transmitProgramBank, 2 },
        { 300, transmitAllProgramBanks, 0 }, { 400, transmitComboBank, 0 },
        { 0, noTransfer, 0 }, { 5, noTransfer, 0 }, { 104, noTransfer, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        TransferRig t;
        // The scripted menu answers showMenu with the queued ID and records which component the
        // menu was shown for.
        ScopedMenuScript menus;
        menus->answers.push_back (c.id);

        juce::Component midiButton;
        t.transfer.showMenu (&midiButton);

        ASSERT_EQ (menus->targets.size(), 1u);
        EXPECT_EQ (menus->targets[0], &midiButton);
        EXPECT_EQ (t.state().transferKind.load(), c.kind);
        // A panel must exist exactly when a transfer kind was set.
        EXPECT_EQ (t.transfer.getPanel() != nullptr, c.kind != noTransfer);
        if (c.kind != noTransfer)
        {
            EXPECT_EQ (t.state().nextTransferBank.load(), c.bank);
        }
        // cancel is called even when nothing started, so every case leaves its rig idle.
        t.transfer.cancel();
    }
}

TEST (BankTransfer, ReceiveProgramBankC)
{
    TransferRig t;
    auto& s = t.state();
    t.rig.synth.fillWithPattern (31);
    const auto before = programBanks (s);
    const auto editBefore = s.virBank.getEditRecord();

    t.transfer.start (receiveProgramBank, 2);

    // Three identical requests for C-001 before any answer.
    const Bytes request { 0xf0, 0x01, 0x26, 0x05, 0x02, 0x00, 0xf7 };
    // Before settle, t.sent() holds only what start itself put on the output.
    EXPECT_EQ (t.sent(), (std::vector<Bytes> { request, request, request }));

    auto* panel = t.transfer.getPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getParentComponent(), &t.surface);
    // The panel fills the whole surface as a plain child, not a modal window, and stays on top.
    // Until the first program is stored, its text is empty and its label is "-".
    EXPECT_EQ (panel->getBounds(), t.surface.getLocalBounds());
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_TRUE (panel->isAlwaysOnTop());
    EXPECT_EQ (panel->progressText, "");
    EXPECT_EQ (panel->label->getText(), "-");

    // settle lets the synth answer every request it has heard; only then does handleEvents hand
    // the resulting events to the transfer.
    t.settle();
    t.handleEvents();

    EXPECT_EQ (requestsHeard (t.rig.synth), expectedProgramRequests (2, 2));
    for (int p = 0; p < 128; ++p)
        ASSERT_EQ (s.getProgramBank (2)->getRecord (p), synthProgram (t.rig.synth, 2, p)) << p;
    // Banks other than C must keep their blocks byte for byte.
    for (int k : { 0, 1, 3 })
        EXPECT_EQ (s.getProgramBank (k)->getBlock(), before[(size_t) k]);

    // Progress C:1 .. C:128, then the grid is refreshed, then the end.
    EXPECT_EQ (t.progressLog(), receiveLabels ({ 2 }));
    ASSERT_GE (t.log.size(), 2u);
    EXPECT_EQ (std::vector<std::string> (t.log.end() - 3, t.log.end()),
               (std::vector<std::string> { "progress C:128", "program grid", "end" }));

    expectNoTransfer (t);
    // A bank receive stores into the bank only; the sound being edited is left as it was.
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);

    // A late end event finds no panel and only clears the flags again.
    s.postEvent (evReceiveProgress, 0, 2, 5);
    s.postEvent (evReceiveFinished);
    t.handleEvents();
    expectNoTransfer (t);
}

TEST (BankTransfer, ReceiveAllProgramBanks)
{
    TransferRig t;
    auto& s = t.state();
    t.rig.synth.fillWithPattern (32);
    const auto editBefore = s.virBank.getEditRecord();

    t.transfer.start (receiveAllProgramBanks, 0);
    t.settle();
    t.handleEvents();

    // Bank B is asked for only once A-128 is stored, and so on.
    EXPECT_EQ (requestsHeard (t.rig.synth), expectedProgramRequests (0, 3));
    // Every slot of all four banks must match the synth.
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < 128; ++p)
            ASSERT_EQ (s.getProgramBank (k)->getRecord (p), synthProgram (t.rig.synth, k, p)) << k << " " << p;

    EXPECT_EQ (t.progressLog(), receiveLabels ({ 0, 1, 2, 3 }));
    // Four banks are received, but only one end event is logged.
    EXPECT_EQ (std::count (t.log.begin(), t.log.end(), "end"), 1);
    expectNoTransfer (t);
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
}

TEST (BankTransfer, ReceiveComboBank)
{
    TransferRig t;
    auto& s = t.state();
    t.rig.synth.fillWithPattern (33);
    const auto before = programBanks (s);

    t.transfer.start (receiveComboBank, 0);
    // A combo receive starts with this single request, unlike the three copies sent for a program
    // bank.
    EXPECT_EQ (t.sent(), (std::vector<Bytes> { { 0xf0, 0x01, 0x26, 0x21, 0x00, 0xf7 } }));

    t.settle();
    t.handleEvents();

    // The synth must hear one request for each of the 128 combos, in order.
    std::vector<Request> expected;
    for (int c = 0; c < 128; ++c)
        expected.push_back ({ 0, c });
    EXPECT_EQ (requestsHeard (t.rig.synth), expected);

    for (int c = 0; c < 128; ++c)
        ASSERT_EQ (s.getComboBank().getRecord (c), synthCombo (t.rig.synth, c)) << c;
    // A combo receive leaves every program bank unchanged.
    EXPECT_EQ (programBanks (s), before);

    EXPECT_EQ (t.progressLog(), receiveLabels ({ 0 }));
    // The combo grid is refreshed, not the program grid, and then the transfer ends.
    EXPECT_EQ (std::vector<std::string> (t.log.end() - 2, t.log.end()), (std::vector<std::string> { "combo grid", "end" }));
    expectNoTransfer (t);
}

//==============================================================================
TEST (BankTransfer, CancelledReceiveLeavesTheSoundBeingEdited)
{
    // CANCEL before any answer (the three copies of the first dump are still
    // on their way) and CANCEL with a later dump in flight.
    for (const int roundsBeforeCancel : { 0, 40 })
    {
        SCOPED_TRACE (roundsBeforeCancel);
        TransferRig t;
        auto& s = t.state();
        t.rig.synth.fillWithPattern (34);
        const auto before = programBanks (s);
        const auto editBefore = s.virBank.getEditRecord();

        t.transfer.start (receiveProgramBank, 1);
        for (int r = 0; r < roundsBeforeCancel; ++r)
            t.round();
        t.handleEvents();

        t.pressCancel();
        expectNoTransfer (t);
        // The output count at CANCEL; later answers from the synth must not add to it.
        const auto sentAtCancel = t.sent().size();

        // What the synthesizer still answers changes nothing and asks for nothing.
        t.settle();
        t.handleEvents();
        EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
        EXPECT_EQ (t.sent().size(), sentAtCancel);
        EXPECT_EQ (std::count (t.log.begin(), t.log.end(), "edit buffer"), 0);

        const int stored = (int) t.progressLog().size();
        EXPECT_EQ (stored, roundsBeforeCancel);
        // Programs below the stored count come from the synth; the rest keep their old 400-byte
        // slice of the bank. With 40 rounds, slots 0–39 match the synth and slot 40 is still bytes
        // 16000–16399 of the old block.
        for (int p = 0; p < 128; ++p)
        {
            const auto expected = p < stored ? synthProgram (t.rig.synth, 1, p)
                                             : ProgramRecord::fromBytes ((const char*) before[1].getData() + p * 400, 400);
            ASSERT_EQ (s.getProgramBank (1)->getRecord (p), expected) << p;
        }

        // The next single request of the plug-in is answered and loaded again.
        s.sendRequest (requestProgram, 1, 100);
        t.settle();
        t.handleEvents();
        EXPECT_EQ (s.virBank.getEditProgram(), synthProgram (t.rig.synth, 1, 100).toBlock());
        EXPECT_EQ (s.getProgramBank (1)->getRecord (100), synthProgram (t.rig.synth, 1, 100));
    }
}

TEST (BankTransfer, CancelGuardLastsOnlyAShortWhile)
{
    juce::uint32 ms = 5000;
    TransferRig t;
    auto& s = t.state();
    // An injected millisecond clock places the answers on either side of the late-repeat window,
    // measured from the CANCEL at 5000.
    s.setClock ([&ms] { return ms; });
    t.rig.synth.fillWithPattern (38);
    const auto editBefore = s.virBank.getEditRecord();

    t.transfer.start (receiveProgramBank, 1);
    t.pressCancel();

    // The three answers to the first requests, still within the window: dropped.
    ms += MidiCntrState::lateRepeatWindowMs - 1;
    t.settle();
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);

    // Once it has passed, a dump the synthesizer sends on its own is a single program again.
    ms += 1;
    const auto own = synthProgram (t.rig.synth, 1, 5);
    // The dump is pushed straight into the input without any request, and waitUntilInputIdle makes
    // sure it has been parsed before the check.
    t.rig.backend->sendToInput (t.rig.fromSynth, bytesOf (SynthDump::buildProgramDump (own, 1, 5)));
    t.rig.backend->waitUntilInputIdle();
    EXPECT_EQ (s.virBank.getEditProgram(), own.toBlock());
}

TEST (BankTransfer, CancelledComboReceiveDropsItsLateDump)
{
    TransferRig t;
    auto& s = t.state();
    t.rig.synth.fillWithPattern (35);
    const auto editBefore = s.virBank.getEditRecord();
    const auto combosBefore = s.getComboBank().getBlock();

    t.transfer.start (receiveComboBank, 0);
    t.pressCancel();
    t.settle();
    t.handleEvents();

    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
    EXPECT_EQ (s.getComboBank().getBlock(), combosBefore);
    // No grid refresh and no end entry are logged for the cancelled combo receive.
    EXPECT_TRUE (t.log.empty());

    // A program dump is no part of the cancelled combo receive.
    s.sendRequest (requestProgram, 3, 3);
    t.settle();
    EXPECT_EQ (s.virBank.getEditProgram(), synthProgram (t.rig.synth, 3, 3).toBlock());
}

TEST (BankTransfer, SilentOrFaultySynthesizerLeavesTheTransferToCancel)
{
    struct Case { const char* name; SimulatedSynth::Faults faults; };
    // Builds a Faults value with exactly one field changed by the given setter.
    auto faults = [] (auto set) { SimulatedSynth::Faults f; set (f); return f; };
    const Case cases[] = {
        { "silent", faults ([] (auto& f) { f.silent = true; }) },
        { "dumps one byte short", faults ([] (auto& f) { f.dumpLengthDelta = -1; }) },
        { "dumps one byte long", faults ([] (auto& f) { f.dumpLengthDelta = 1; }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TransferRig t;
        auto& s = t.state();
        t.rig.synth.fillWithPattern (36);
        t.rig.synth.setFaults (c.faults);
        const auto before = programBanks (s);
        const auto editBefore = s.virBank.getEditRecord();

        t.transfer.start (receiveProgramBank, 0);
        t.settle();
        t.handleEvents();

        // Nothing arrived that could move the transfer on: it waits, panel at its start.
        ASSERT_NE (t.transfer.getPanel(), nullptr);
        EXPECT_EQ (t.transfer.getPanel()->progressStep, 0);
        EXPECT_EQ (t.state().transferActive.load(), 1);
        EXPECT_TRUE (t.log.empty());

        t.pressCancel();
        expectNoTransfer (t);
        // A faulty dump must not have reached any bank or the edit buffer.
        EXPECT_EQ (programBanks (s), before);
        EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
    }
}

//==============================================================================
TEST (BankTransfer, TransmitComboBank)
{
    TransferRig t;
    auto& s = t.state();
    t.rig.synth.fillWithPattern (37);

    t.transfer.start (transmitComboBank, 0);
    // Starting a transmit only starts the pump and sets the timer flag; the first dump waits for a
    // tick.
    EXPECT_TRUE (t.transfer.isPumpRunning());
    EXPECT_EQ (s.transferTimerActive.load(), 1);
    EXPECT_TRUE (t.sent().empty());

    std::vector<std::string> labels;
    // Each tick advances the clock by one pump interval. The 200 limit stops the loop if the pump
    // never ends.
    while (t.transfer.isPumpRunning() && labels.size() < 200)
    {
        t.now += t.transfer.getPumpInterval();
        t.transfer.pump();
        // A label is only collected while a panel exists. The tick that sends the 128th dump also
        // ends the transfer, so that tick adds no label.
        if (auto* panel = t.transfer.getPanel())
            labels.push_back (panel->progressText.toStdString());
    }

    const auto sent = t.sent();
    ASSERT_EQ (sent.size(), 128u);
    for (int c = 0; c < 128; ++c)
    {
        // Each sent dump must equal buildComboDump (true, c): 1177 bytes, with the combo number at
        // byte 4.
        ASSERT_EQ (sent[(size_t) c], bytesOf (s.getComboBank().buildComboDump (true, c))) << c;
        ASSERT_EQ (sent[(size_t) c].size(), 1177u);
        ASSERT_EQ (sent[(size_t) c][4], c);
    }

    ASSERT_EQ (labels.size(), 127u);   // the last dump ends the transfer
    EXPECT_EQ (labels.front(), "A:001");
    EXPECT_EQ (labels.back(), "A:127");
    expectNoTransfer (t);

    // The synthesizer stored what it was sent.
    t.settle();
    for (int c = 0; c < 128; ++c)
        ASSERT_EQ (synthCombo (t.rig.synth, c), s.getComboBank().getRecord (c)) << c;
}

TEST (BankTransfer, TransmitProgramBanks)
{
    struct Case { int kind, bank; std::vector<int> banks; };
    const Case cases[] = {
        { transmitProgramBank, 1, { 1 } },
        { transmitProgramBank, 3, { 3 } },
        { transmitAllProgramBanks, 2, { 0, 1, 2, 3 } },   // all banks start at A
    };

    for (const auto& c : cases)
    {
        // The trace value packs kind and bank together, for example transmitProgramBank with bank
        // 3 becomes kind·10 + 3.
        SCOPED_TRACE (c.kind * 10 + c.bank);
        TransferRig t;
        auto& s = t.state();

        t.transfer.start (c.kind, c.bank);
        std::string firstLabel;
        t.now += t.transfer.getPumpInterval();
        t.transfer.pump();
        // The first tick after start sends the first dump and sets the first label, so the label
        // shows which bank the transmit began with.
        firstLabel = t.transfer.getPanel()->progressText.toStdString();
        // runPump is given a tick budget of 1000, far above the 512 dumps of all four banks.
        t.runPump (1000);

        std::vector<Bytes> expected;
        for (int b : c.banks)
            for (int p = 0; p < 128; ++p)
                expected.push_back (bytesOf (s.getProgramBank (b)->buildSlotDump (b, p)));

        const auto sent = t.sent();
        ASSERT_EQ (sent.size(), expected.size());
        EXPECT_TRUE (sent == expected);
        EXPECT_EQ (sent.front().size(), 446u);
        // The last dump's bytes 4 and 5 carry the last bank and slot 127 (0x7f).
        EXPECT_EQ (Bytes (sent.back().begin(), sent.back().begin() + 6),
                   (Bytes { 0xf0, 0x01, 0x26, 0x02, (juce::uint8) c.banks.back(), 0x7f }));
        EXPECT_EQ (firstLabel, std::string (1, (char) ('A' + c.banks.front())) + ":001");
        expectNoTransfer (t);
    }
}

TEST (BankTransfer, PumpKeepsToTheWireSpeed)
{
    for (const int kind : { (int) transmitProgramBank, (int) transmitComboBank })
    {
        SCOPED_TRACE (kind);
        TransferRig t;
        // These sizes are the program-slot and combo dump lengths checked in the tests above.
        // wireTimeMs turns a dump length into its time on the cable.
        const int size = kind == transmitComboBank ? 1177 : 446;
        const double wire = BankTransfer::wireTimeMs (size);
        const double start = t.now;

        t.transfer.start (kind, 0);

        // A tick that comes before the cable is free sends nothing.
        std::vector<double> sendTimes;
        size_t seen = 0;
        auto tick = [&] (double at)
        {
            t.now = at;
            t.transfer.pump();
            const auto n = t.sent().size();
            if (n != seen)
            {
                ASSERT_EQ (n, seen + 1) << "one dump per tick";
                sendTimes.push_back (at);
                seen = n;
            }
        };

        // The cable counts as busy from the start, so the first dump goes out only once a full
        // wire time has passed. A tick 1 ms early sends nothing.
        tick (start + wire - 1.0);
        EXPECT_TRUE (sendTimes.empty());
        tick (start + wire);
        ASSERT_EQ (sendTimes.size(), 1u);
        // A repeated tick at the same time, and a tick half a millisecond before the second slot,
        // both send nothing.
        tick (start + wire);
        tick (start + 2 * wire - 0.5);
        EXPECT_EQ (sendTimes.size(), 1u);

        // From here the timer's own intervals: each dump one wire time or a
        // little more after the one before, the whole bank near its wire time.
        while (t.transfer.isPumpRunning())
            tick (t.now + t.transfer.getPumpInterval());

        ASSERT_EQ (sendTimes.size(), 128u);
        // Every gap between dumps must be at least one wire time.
        for (size_t i = 1; i < sendTimes.size(); ++i)
            ASSERT_GE (sendTimes[i] - sendTimes[i - 1], wire) << i;

        const double bound = 128 * wire;
        const double elapsed = sendTimes.back() - start;
        // The whole bank must take between 128 wire times and 5% more. For example, a 10 ms wire
        // time allows an elapsed time of 1280 to 1344 ms.
        EXPECT_GE (elapsed, bound);
        EXPECT_LE (elapsed, 1.05 * bound);
        expectNoTransfer (t);
    }
}

TEST (BankTransfer, TransmitWithTheOutputClosedWaitsForCancel)
{
    for (const int kind : { (int) transmitAllProgramBanks, (int) transmitProgramBank, (int) transmitComboBank })
    {
        SCOPED_TRACE (kind);
        TransferRig t;
        auto& s = t.state();
        // Selecting port 0 leaves the output closed, and clearRecords drops whatever the rig sent
        // earlier.
        s.selectOutputPort (0);
        ASSERT_FALSE (s.isOutputOpen());
        t.rig.backend->clearRecords (t.rig.toSynth);

        t.transfer.start (kind, 2);
        // 700 ticks is more than the 512 dumps that all four banks would need. The bank and
        // program counters must still stay in range while nothing can be sent.
        for (int i = 0; i < 700; ++i)
        {
            t.now += t.transfer.getPumpInterval();
            t.transfer.pump();
            ASSERT_LE (s.nextTransferBank.load(), 3);
            ASSERT_LE (s.nextTransferProgram.load(), 127);
        }

        // Nothing sent, the panel at its start, still running.
        EXPECT_TRUE (t.sent().empty());
        ASSERT_NE (t.transfer.getPanel(), nullptr);
        EXPECT_EQ (t.transfer.getPanel()->progressText, "");
        EXPECT_TRUE (t.transfer.isPumpRunning());
        EXPECT_EQ (s.transferKind.load(), kind);

        t.pressCancel();
        expectNoTransfer (t);
        EXPECT_TRUE (t.sent().empty());
    }
}

TEST (BankTransfer, CancelStopsATransmit)
{
    TransferRig t;
    t.transfer.start (transmitProgramBank, 0);
    t.runPump (10);
    ASSERT_EQ (t.sent().size(), 10u);
    // After ten dumps the label reads "A:010", while progressStep counts from zero and reads 9.
    EXPECT_EQ (t.transfer.getPanel()->progressText, "A:010");
    EXPECT_EQ (t.transfer.getPanel()->progressStep, 9);

    t.pressCancel();
    expectNoTransfer (t);

    // A tick already due changes nothing.
    t.now += 10000.0;
    t.transfer.pump();
    EXPECT_EQ (t.sent().size(), 10u);
}

TEST (BankTransfer, OnlyOneTransferAtATime)
{
    TransferRig t;
    t.transfer.start (transmitComboBank, 0);
    auto* first = t.transfer.getPanel();
    // Clearing the records lets the check below prove that the refused second start sent nothing.
    t.rig.backend->clearRecords (t.rig.toSynth);

    // The second start is ignored: the same panel stays and the kind is unchanged.
    t.transfer.start (receiveProgramBank, 1);
    EXPECT_EQ (t.transfer.getPanel(), first);
    EXPECT_EQ (t.state().transferKind.load(), (int) transmitComboBank);
    EXPECT_TRUE (t.sent().empty());

    // A second end on an idle transfer changes nothing.
    t.transfer.end();
    t.transfer.end();
    expectNoTransfer (t);
}

TEST (BankTransfer, ClosingTheWindowEndsTheTransfer)
{
    // Built without TransferRig, so that the BankTransfer can be destroyed at the end of its own
    // scope.
    MidiRig rig;
    auto& s = *rig.state;
    rig.synth.fillWithPattern (39);
    const auto editBefore = s.virBank.getEditRecord();
    juce::Component surface;
    surface.setSize (1148, 676);

    {
        BankTransfer transfer (s, surface);
        transfer.start (receiveProgramBank, 0);
        EXPECT_EQ (surface.getNumChildComponents(), 1);
    }

    // Destroying the transfer removes its panel and clears the kind and the receive flag. Answers
    // the synth sends afterwards do not reach the edit buffer.
    EXPECT_EQ (surface.getNumChildComponents(), 0);
    EXPECT_EQ (s.transferKind.load(), (int) noTransfer);
    EXPECT_EQ (s.receiveActive.load(), 0);
    rig.synth.settle();
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);

    // The next window starts a transfer as usual.
    BankTransfer next (s, surface);
    next.start (transmitComboBank, 0);
    EXPECT_NE (next.getPanel(), nullptr);
    EXPECT_TRUE (next.isPumpRunning());
}
