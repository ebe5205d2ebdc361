/*
 * Tests the simulated synthesizer that the receive tests rely on. It covers how the synth packs
 * 8-bit data into 7-bit bytes, the exact answer it gives each request, and where parameter
 * messages land in its memory. It also covers its faults on demand and the messages its panel
 * emits. Requests go out through the rig's state object, and what the synth sends back is read
 * through rig.heard.taken(). The helpers build expected dumps from a header, the data packed by
 * the synth's own pack and a closing 0xf7.
 */
#include <gtest/gtest.h>

#include "support/MidiTestRig.h"

#include <random>

namespace
{
    // The same seed gives the same bytes, so expected data can be rebuilt independently of the
    // synth.
    Bytes randomBytesFromSeed (size_t n, unsigned int seed)
    {
        std::mt19937 r (seed);
        Bytes b (n);
        for (auto& x : b)
            x = (juce::uint8) (r() & 0xff);
        return b;
    }

    // Builds a complete dump as the synth should send it: the given header, the packed data, then
    // 0xf7.
    Bytes dump (std::initializer_list<juce::uint8> head, const Bytes& data)
    {
        Bytes out (head);
        const auto packed = SimulatedSynth::pack (data);
        out.insert (out.end(), packed.begin(), packed.end());
        out.push_back (0xf7);
        return out;
    }

    // Concatenates pieces so that an answer split across several messages can be compared with one
    // whole dump.
    Bytes joined (const std::vector<Bytes>& pieces)
    {
        Bytes all;
        for (auto& p : pieces)
            all.insert (all.end(), p.begin(), p.end());
        return all;
    }
}

//==============================================================================
TEST (SimulatedSynth, PackedFormatCarriesBit7InAHeaderByte)
{
    // Each group of up to seven data bytes is preceded by a header byte whose bit i holds bit 7 of
    // data byte i. Of the first seven bytes, those at positions 0, 2 and 5 have bit 7 set, giving
    // 0x25. The eighth byte, 0x83, starts a new group with header 0x01 and data 0x03.
    const Bytes data { 0x80, 0x01, 0xff, 0x7f, 0x00, 0x81, 0x02, 0x83 };
    EXPECT_EQ (SimulatedSynth::pack (data),
               (Bytes { 0x25, 0x00, 0x01, 0x7f, 0x7f, 0x00, 0x01, 0x02,   0x01, 0x03 }));

    // The packed size is n plus one header byte per started group of seven: 384 + 55 = 439 and
    // 1024 + 147 = 1171.
    EXPECT_EQ (SimulatedSynth::packedSize (384), 439u);
    EXPECT_EQ (SimulatedSynth::packedSize (1024), 1171u);

    for (size_t n : { (size_t) 384, (size_t) 1024 })
    {
        const auto original = randomBytesFromSeed (n, (unsigned int) n);
        const auto packed = SimulatedSynth::pack (original);
        ASSERT_EQ (packed.size(), SimulatedSynth::packedSize (n));
        // Every packed byte must be below 0x80, and unpacking with the original length must
        // restore the input exactly.
        for (auto b : packed)
            ASSERT_LT (b, 0x80);
        EXPECT_EQ (SimulatedSynth::unpack (packed.data(), packed.size(), n), original);
    }
}

TEST (SimulatedSynth, AnswersEachRequestWithItsDump)
{
    MidiRig rig;
    rig.synth.fillWithPattern (7);
    // Globals are filled with i * 7 so that the expected reply can be built alongside. Each value
    // is sent as its low four bits followed by the remaining high bits.
    for (int i = 0; i < SimulatedSynth::numGlobals; ++i)
        rig.synth.setGlobal (SimulatedSynth::firstGlobalNrpn + i, i * 7);

    Bytes globals { 0xf0, 0x01, 0x26, 0x0f };
    for (int i = 0; i < SimulatedSynth::numGlobals; ++i)
    {
        globals.push_back ((juce::uint8) ((i * 7) & 0x0f));
        globals.push_back ((juce::uint8) ((i * 7) >> 4));
    }
    globals.push_back (0xf7);

    struct Case { int code, a1, a2; Bytes answer; size_t size; };
    // Expected sizes follow from the packed sizes. A program dump is 6 header bytes + 439 + 1 =
    // 446 and the edit buffer is 4 + 439 + 1 = 444. A combo is 5 + 1171 + 1 = 1177 and the combo
    // edit buffer 4 + 1171 + 1 = 1176. The 69-byte globals reply is 4 header bytes, two bytes per
    // global and 0xf7.
    const Case cases[] = {
        { 5,  1, 5,  dump ({ 0xf0, 0x01, 0x26, 0x02, 0x01, 0x05 }, rig.synth.getProgram (1, 5)), 446 },
        { 5,  3, 127, dump ({ 0xf0, 0x01, 0x26, 0x02, 0x03, 0x7f }, rig.synth.getProgram (3, 127)), 446 },
        { 6,  0, 0,  dump ({ 0xf0, 0x01, 0x26, 0x03 }, rig.synth.getProgramEditBuffer()), 444 },
        { 33, 0, 9,  dump ({ 0xf0, 0x01, 0x26, 0x22, 0x09 }, rig.synth.getCombo (9)), 1177 },
        { 56, 0, 0,  dump ({ 0xf0, 0x01, 0x26, 0x37 }, rig.synth.getComboEditBuffer()), 1176 },
        { 14, 0, 0,  globals, 69 },
    };

    for (const auto& c : cases)
    {
        // Each request must add exactly one message to what was heard, and it must equal the
        // expected answer.
        const auto before = rig.heard.taken().size();
        rig.state->sendRequest (c.code, c.a1, c.a2);
        rig.synth.settle();

        const auto heard = rig.heard.taken();
        ASSERT_EQ (heard.size(), before + 1) << "code " << c.code;
        EXPECT_EQ (heard.back().size(), c.size) << "code " << c.code;
        EXPECT_EQ (heard.back(), c.answer) << "code " << c.code;
    }

    // The identity inquiry gets the identity reply.
    rig.synth.setVersion (0x13);
    // The version set just before must appear in the identity reply.
    rig.state->sendDump (blockOf ({ 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 }));
    rig.synth.settle();
    EXPECT_EQ (rig.heard.taken().back(),
               (Bytes { 0xf0, 0x7e, 0x7f, 0x06, 0x02, 0x01, 0x26, 0x01, 0x00, 0x00, 0x13, 0x00, 0x00, 0xf7 }));

    // Mode commands switch it without an answer.
    const auto before = rig.heard.taken().size();
    rig.state->sendRequest (49);
    rig.synth.settle();
    EXPECT_EQ (rig.synth.getMode(), 49);
    rig.state->sendRequest (48);
    rig.synth.settle();
    EXPECT_EQ (rig.synth.getMode(), 48);
    EXPECT_EQ (rig.heard.taken().size(), before);
    EXPECT_EQ (rig.synth.getNumRequests(), 7);
}

TEST (SimulatedSynth, EveryLayerParameterLandsAtItsDumpPosition)
{
    MidiRig rig;
    auto& s = *rig.state;
    // Values are spread over 0 to 255 so that neighbouring positions differ; position 10, for
    // example, gives (370 + 11) & 0xff = 125.
    auto valueFor = [] (int p) { return (p * 37 + 11) & 0xff; };

    // Positions 118 and 119 have no NRPN of their own.
    for (int p = 0; p < 384; ++p)
        if (p != 118 && p != 119 && p != 318 && p != 319)
            s.sendNrpnForAddress (0, p, valueFor (p));
    // Positions 318 and 319 are skipped and left unchecked as well. One settle after all the sends
    // lets the synth apply them before the edit buffer is read.
    rig.synth.settle();

    const auto edit = rig.synth.getProgramEditBuffer();
    for (int p = 0; p < 384; ++p)
    {
        if (p != 118 && p != 119 && p != 318 && p != 319)
        {
            EXPECT_EQ (edit[(size_t) p], valueFor (p)) << "position " << p;
        }
    }

    // Multi on: each voice page reaches its own voice on its own channel.
    s.multiMode = 1;
    // Multi mode is switched on in the state first and then on the synth, and the assertion
    // confirms the synth's side before the per-voice sends.
    s.sendRequest (100);
    rig.synth.settle();
    ASSERT_TRUE (rig.synth.isMultiOn());

    // Voice v's page is addressed at 512 + 256 v + p and is expected at byte 256 v + p of the
    // combo edit buffer; voice 2, position 99, for example, lands at byte 611.
    for (int voice = 0; voice < 4; ++voice)
        for (int p : { 0, 5, 99, 150, 199 })
            s.sendNrpnForAddress (voice, 512 + 256 * voice + p, valueFor (p + voice));
    rig.synth.settle();

    const auto voices = rig.synth.getComboEditBuffer();
    for (int voice = 0; voice < 4; ++voice)
        for (int p : { 0, 5, 99, 150, 199 })
            EXPECT_EQ (voices[(size_t) (256 * voice + p)], valueFor (p + voice)) << "voice " << voice << " position " << p;

    // Combo mode: voice k's parameters are NRPN 512 + 256 k + n on the base
    // channel, as the plug-in sends them; the voices' channels are multi
    // mode's and change nothing here.
    s.sendRequest (49);
    s.mode = comboMode;
    s.multiMode = 0;
    rig.synth.settle();
    ASSERT_EQ (rig.synth.getMode(), 49);

    // Every voice's address now goes out on voice 0. The values are shifted by one from the multi
    // run so that each overwrite is visible.
    for (int voice = 0; voice < 4; ++voice)
        for (int p : { 0, 5, 99, 150, 199 })
            s.sendNrpnForAddress (0, 512 + 256 * voice + p, valueFor (p + voice + 1));
    for (int voice = 1; voice < 4; ++voice)
        s.sendNrpnForAddress (voice, 7, 99);
    rig.synth.settle();

    const auto combo = rig.synth.getComboEditBuffer();
    for (int voice = 0; voice < 4; ++voice)
    {
        for (int p : { 0, 5, 99, 150, 199 })
            EXPECT_EQ (combo[(size_t) (256 * voice + p)], valueFor (p + voice + 1)) << "combo voice " << voice << " position " << p;
        EXPECT_EQ (combo[(size_t) (256 * voice + 7)], voices[(size_t) (256 * voice + 7)]) << "voice channel " << voice;
    }

    // A global parameter message must read back through getGlobal under the same number.
    s.sendGlobalNrpn (413, 3);
    rig.synth.settle();
    EXPECT_EQ (rig.synth.getGlobal (413), 3);
}

TEST (SimulatedSynth, LongDumpsSentInPiecesArriveWhole)
{
    MidiRig rig;
    const auto program = randomBytesFromSeed (384, 11);
    const auto combo = randomBytesFromSeed (1024, 12);

    // Each dump goes out as one block, and the synth must reassemble it whole before storing it:
    // the program at bank 2, slot 0x10 = 16, and the combo at slot 127.
    rig.state->sendDump (blockOf (dump ({ 0xf0, 0x01, 0x26, 0x02, 0x02, 0x10 }, program)));
    rig.state->sendDump (blockOf (dump ({ 0xf0, 0x01, 0x26, 0x22, 0x7f }, combo)));
    rig.state->sendDump (blockOf (dump ({ 0xf0, 0x01, 0x26, 0x03 }, combo)));   // wrong size: ignored
    rig.synth.settle();

    EXPECT_EQ (rig.synth.getProgram (2, 16), program);
    EXPECT_EQ (rig.synth.getCombo (127), combo);
    // The mis-sized edit-buffer dump must leave the edit buffer at 384 zero bytes.
    EXPECT_EQ (rig.synth.getProgramEditBuffer(), Bytes (384, 0));
}

TEST (SimulatedSynth, FaultsOnDemand)
{
    struct Case
    {
        const char* what;
        SimulatedSynth::Faults faults;
        int requests;
        std::function<void (const std::vector<Bytes>&, const Bytes& normal)> check;
    };

    // Builds a Faults value from a default-constructed one with the given fields changed.
    auto fault = [] (auto set) { SimulatedSynth::Faults f; set (f); return f; };

    // Each case sends its number of requests for bank 0, program 1 and checks what came back.
    // Dropping every 2nd of 4 requests leaves 2 answers, one byte short gives 445 bytes still
    // ending in 0xf7, and two bytes long gives 448.
    const std::vector<Case> cases = {
        { "silent", fault ([] (auto& f) { f.silent = true; }), 2,
          [] (auto& heard, auto&) { EXPECT_TRUE (heard.empty()); } },
        { "drop every 2nd", fault ([] (auto& f) { f.dropEveryNthRequest = 2; }), 4,
          [] (auto& heard, auto&) { EXPECT_EQ (heard.size(), 2u); } },
        { "one byte short", fault ([] (auto& f) { f.dumpLengthDelta = -1; }), 1,
          [] (auto& heard, auto&) { ASSERT_EQ (heard.size(), 1u); EXPECT_EQ (heard[0].size(), 445u); EXPECT_EQ (heard[0].back(), 0xf7); } },
        { "two bytes long", fault ([] (auto& f) { f.dumpLengthDelta = 2; }), 1,
          [] (auto& heard, auto&) { ASSERT_EQ (heard.size(), 1u); EXPECT_EQ (heard[0].size(), 448u); } },
        { "foreign maker", fault ([] (auto& f) { f.foreignManufacturer = true; }), 1,
          [] (auto& heard, auto& normal) { ASSERT_EQ (heard.size(), 1u); EXPECT_EQ (heard[0][1], 0x02); EXPECT_EQ (heard[0].size(), normal.size()); } },
        { "repeated", fault ([] (auto& f) { f.repeatAnswers = 1; }), 1,
          [] (auto& heard, auto& normal) { EXPECT_EQ (heard, (std::vector<Bytes> { normal, normal })); } },
        { "garbage", fault ([] (auto& f) { f.garbageBetweenMessages = true; }), 1,
          [] (auto& heard, auto& normal) {
              ASSERT_EQ (heard.size(), 2u);
              for (auto b : heard[0]) EXPECT_LT (b, 0x80);
              EXPECT_EQ (heard[1], normal); } },
        { "unasked dump", fault ([] (auto& f) { f.unsolicitedDump = true; }), 1,
          [] (auto& heard, auto& normal) {
              ASSERT_EQ (heard.size(), 2u);
              EXPECT_EQ (heard[0], normal);
              // The unasked dump's header names bank 3, program 0x4d = 77, the slot the receive
              // tests check.
              EXPECT_EQ (Bytes (heard[1].begin(), heard[1].begin() + 6), (Bytes { 0xf0, 0x01, 0x26, 0x02, 0x03, 0x4d })); } },
    };

    for (const auto& c : cases)
    {
        MidiRig rig;
        rig.synth.fillWithPattern (3);
        // The clean answer is built from the synth's stored program, independent of the faults set
        // next.
        const auto normal = dump ({ 0xf0, 0x01, 0x26, 0x02, 0x00, 0x01 }, rig.synth.getProgram (0, 1));
        rig.synth.setFaults (c.faults);

        for (int i = 0; i < c.requests; ++i)
            rig.state->sendRequest (5, 0, 1);
        rig.synth.settle();

        SCOPED_TRACE (c.what);
        c.check (rig.heard.taken(), normal);
    }
}

TEST (SimulatedSynth, PanelActionsAndProgramSelection)
{
    MidiRig rig;
    rig.synth.fillWithPattern (5);

    // The knob goes out as four controller messages with status 0xb0: parameter 0 then 114, and
    // the value split as 200 = 1 * 128 + 72. Pitch bend 8192 is 0x40 * 128 + 0.
    rig.synth.turnKnob (1, 114, 200);
    rig.synth.selectProgramOnPanel (1, 3);
    rig.synth.pressModeButton (49);
    rig.synth.bendPitch (8192);
    ASSERT_TRUE (rig.backend->waitUntilInputIdle());

    // Program selection goes out as bank select 0 and 32 followed by program change 3, and the
    // mode button as a short exclusive message carrying 0x31 = 49.
    EXPECT_EQ (rig.heard.taken(), (std::vector<Bytes> {
        { 0xb0, 99, 0 }, { 0xb0, 98, 114 }, { 0xb0, 6, 1 }, { 0xb0, 38, 72 },
        { 0xb0, 0, 0 }, { 0xb0, 32, 1 }, { 0xc0, 3 },
        { 0xf0, 0x01, 0x26, 0x31, 0xf7 },
        { 0xe0, 0x00, 0x40 } }));
    EXPECT_EQ (rig.synth.getMode(), 49);

    // Bank select and program change from the plug-in load the edit buffer.
    rig.synth.pressModeButton (48);
    // After returning to mode 48, a bank and program sent from the state must load that program
    // into the edit buffer.
    rig.state->sendBankAndProgram (1, 2, 7, true);
    rig.synth.settle();
    EXPECT_EQ (rig.synth.getProgramEditBuffer(), rig.synth.getProgram (2, 7));
}

TEST (SimulatedSynth, OwnThreadAtWireSpeedInPieces)
{
    MidiRig rig;
    rig.synth.fillWithPattern (9);
    rig.synth.setWireSpeed (100.0);
    rig.synth.setAnswerPieceSize (64);
    rig.synth.startThread();

    rig.state->sendRequest (33, 0, 4);
    // With the synth on its own thread at a set wire speed, both waits must report idle before the
    // heard messages are read.
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    ASSERT_TRUE (rig.backend->waitUntilInputIdle());

    // The answer arrives as 18 full pieces and a last piece of 25 bytes; joined together, they
    // must equal the whole combo dump.
    const auto heard = rig.heard.taken();
    EXPECT_EQ (heard.size(), 19u);   // 1177 bytes in pieces of 64
    EXPECT_EQ (joined (heard), dump ({ 0xf0, 0x01, 0x26, 0x22, 0x04 }, rig.synth.getCombo (4)));
}
