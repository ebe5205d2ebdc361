/*
 * Drives MidiCntrState's MIDI input handling with hand-built messages and checks what it changes:
 * the events it posts, bank and program selections, the edit buffer, the values and gestures it
 * hands to the host, and the requests it sends. Each test builds a Link, which attaches a
 * RecordingOutput as the synth output and feeds bytes to the state as if they came from an input
 * callback. Link::events() and codes() drain the state's event queue, so each check sees only what
 * happened since the previous drain. Seeded pattern records give dumps whose contents can be told
 * apart. The receive tests set the transfer flags and the clock by hand to check which dumps a
 * bank receive accepts.
 */
#include <gtest/gtest.h>

#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"
#include "support/RecordingOutput.h"
#include "support/TempDataFolder.h"

#include <random>

namespace
{
    using Event = std::array<int, 4>;     // code, b, c, d

    // Fills every dump byte from a Mersenne Twister seeded with seed, so the same seed always
    // rebuilds the same record; tests compare against patternProgram (seed) again instead of
    // keeping a copy.
    ProgramRecord patternProgram (int seed)
    {
        std::mt19937 rng ((unsigned) seed);
        ProgramRecord r;
        for (int i = 0; i < ProgramRecord::dumpDataSize; ++i)
            r.bytes[(size_t) i] = (juce::uint8) (rng() & 0xff);
        return r;
    }

    // Same as patternProgram, but over the whole bytes container of a ComboRecord rather than a
    // dump size.
    ComboRecord patternCombo (int seed)
    {
        std::mt19937 rng ((unsigned) seed);
        ComboRecord r;
        for (auto& b : r.bytes)
            b = (juce::uint8) (rng() & 0xff);
        return r;
    }

    // Owns one state wired to a recording output, with a temporary data folder alive for the
    // state's whole life.
    struct Link
    {
        // Draining the queue here discards whatever construction and attaching the output posted,
        // so every test starts from an empty event list.
        Link()      { state.setSynthOutput (&out); state.takeEvents(); }
        // out is destroyed before state, so the state must drop its pointer first or it would hold
        // a dangling output while it is torn down.
        ~Link()     { state.setSynthOutput (nullptr); }

        void feed (const Bytes& b)
        {
            // The whole vector becomes one MidiMessage handed to the state's input callback with
            // no source device; callers split multi-message streams themselves, as feedNrpn does.
            state.handleIncomingMidiMessage (nullptr, juce::MidiMessage (b.data(), (int) b.size()));
        }

        void feed (const juce::MemoryBlock& b)      { feed (bytesOf (b)); }

        // Unpacks each queued event into code, b, c, d; calling it empties the queue, which is why
        // some tests call it only to clear.
        std::vector<Event> events()
        {
            std::vector<Event> result;
            for (auto e : state.takeEvents())
                result.push_back ({ MidiStateEvent::code (e), MidiStateEvent::b (e), MidiStateEvent::c (e), MidiStateEvent::d (e) });
            return result;
        }

        // Keeps only the code of each event; it drains the queue just as events() does.
        std::vector<int> codes()
        {
            std::vector<int> result;
            for (const auto& e : events())
                result.push_back (e[0]);
            return result;
        }

        juce::MemoryBlock editProgram() const       { return state.virBank.getEditProgram(); }

        // The requests that went out, as (bank, program) for program requests.
        std::vector<std::pair<int, int>> programRequests() const
        {
            std::vector<std::pair<int, int>> result;
            for (const auto& m : out.sysEx)
            {
                const auto b = bytesOf (m);
                // Only seven-byte messages with 0x05 at index 3 count; indices 4 and 5 are read
                // back as bank and program, and every other recorded sysex is skipped.
                if (b.size() == 7 && b[3] == 0x05)
                    result.push_back ({ b[4], b[5] });
            }
            return result;
        }

        // Declared first, so it is built before state and outlives it.
        TempDataFolder folder;
        MidiCntrState state;
        // Declared after state, so it is destroyed first; see the destructor.
        RecordingOutput out;
    };

    // The NRPN number the synthesizer sends for layer position 20 (filter frequency).
    constexpr int cutoffPosition = 20;
    // The tests expect this number to land on host index cutoffPosition, so the two constants must
    // change together.
    constexpr int cutoffNrpn = 15;

    // Builds controllers 99 and 98 with the number's high and low 7 bits, then 6 and 38 with the
    // value's, on a 1-based channel. For example, channel 1, number 15, value 100 gives b0 63 00,
    // b0 62 0f, b0 06 00, b0 26 64. Number and value must stay below 16384 for each byte to remain
    // a data byte.
    Bytes nrpnBytes (int channel, int number, int value)
    {
        // Channel 1 gives status 0xb0 and channel 16 gives 0xbf.
        const auto s = (juce::uint8) (0xb0 + channel - 1);
        return { s, 99, (juce::uint8) (number >> 7), s, 98, (juce::uint8) (number & 0x7f),
                 s, 6, (juce::uint8) (value >> 7), s, 38, (juce::uint8) (value & 0x7f) };
    }

    void feedNrpn (Link& link, int channel, int number, int value)
    {
        const auto b = nrpnBytes (channel, number, value);
        // Each controller goes in as its own three-byte message, so the state has to assemble the
        // NRPN across separate callbacks.
        for (size_t i = 0; i < b.size(); i += 3)
            link.feed (Bytes (b.begin() + (long) i, b.begin() + (long) i + 3));
    }
}

TEST (MidiInputTest, ChannelMessagesPostTheirEvents)
{
    // Each expected event is code, 1-based channel, then two data values; pitch bend keeps its raw
    // LSB and MSB, and a note off posts velocity 0.
    struct Case { Bytes message; std::vector<Event> expected; };
    const Case cases[] = {
        { { 0x91, 60, 100 }, { { 16, 2, 60, 100 } } },
        { { 0x91, 60, 0 },   { { 17, 2, 60, 0 } } },        // velocity 0 is a note off
        { { 0x83, 61, 64 },  { { 17, 4, 61, 0 } } },
        { { 0xe0, 0x00, 0x40 }, { { 19, 1, 0, 64 } } },     // bend 8192
        { { 0xef, 0x7f, 0x7f }, { { 19, 16, 0, 127 } } },   // b keeps channel 16 modulo 16
        { { 0xb5, 1, 77 },   { { 18, 6, 1, 77 } } },
        { { 0xb0, 7, 100 },  {} },                          // other controllers
        { { 0xa0, 60, 10 },  {} },
        { { 0xd0, 5 },       {} },
        { { 0x90, 60 },      {} },                          // too short to be a note
        { { 0xe0, 0x10 },    {} },
        { { 0xf8 },          {} },
        { { 0x40, 0x12 },    {} },                          // data bytes with nothing to continue
    };

    for (const auto& c : cases)
    {
        // A fresh Link per case keeps events from one message out of the next case's check.
        Link link;
        link.feed (c.message);
        auto expected = c.expected;
        // Masking turns the table's channel 16 into 0 while leaving 1 to 15 as written, so the
        // state is expected to report the channel modulo 16: 0xef is expected as b 0.
        for (auto& e : expected)
            e[1] &= 0xf;
        // Prints the status byte in hex on failure so the failing case can be identified.
        EXPECT_EQ (link.events(), expected) << std::hex << (int) c.message[0];
    }
}

TEST (MidiInputTest, BankSelectNeedsControllerZeroFirstAndAnExistingBank)
{
    Link link;
    // Layer 1 is current with program 5, so the bank change must load program 5 of the new bank
    // into the edit buffer.
    link.state.currentLayer = 1;
    link.state.layerSelection[1].setProgram (5);

    link.feed (Bytes { 0xb0, 0, 0 });
    link.feed (Bytes { 0xb0, 32, 2 });
    EXPECT_EQ (link.state.layerSelection[1].bank(), 2);
    EXPECT_EQ (link.editProgram(), link.state.getProgramBank (2)->getProgram (5));
    EXPECT_EQ (link.codes(), (std::vector<int> { evEditBufferReplaced }));
    // After a completed pair the state holds 32; a lone controller 32 that follows must still
    // select nothing.
    EXPECT_EQ (link.state.bankSelectState, 32);

    // Bank select and program change go on to the host, on the layer's channel.
    juce::MidiBuffer host;
    // The input came on channel 1, yet the host is expected to get status 0xb1 and 0xc1, which is
    // layer 1's channel, and only controller 32 and the program change, not controller 0.
    link.state.renderHostMidi (host, 64);
    std::vector<Bytes> hostMessages;
    for (const auto m : host)
        hostMessages.push_back (Bytes (m.data, m.data + m.numBytes));
    EXPECT_EQ (hostMessages, (std::vector<Bytes> { { 0xb1, 32, 2 }, { 0xc1, 5 } }));

    // Without a controller 0 before it, controller 32 changes nothing.
    link.feed (Bytes { 0xb0, 32, 3 });
    EXPECT_EQ (link.state.layerSelection[1].bank(), 2);
    EXPECT_TRUE (link.events().empty());

    // There is no fifth bank.
    link.feed (Bytes { 0xb0, 0, 0 });
    link.feed (Bytes { 0xb0, 32, 5 });
    EXPECT_EQ (link.state.layerSelection[1].bank(), 2);
    EXPECT_TRUE (link.events().empty());

    // In combo mode bank select selects nothing.
    link.state.mode = comboMode;
    link.feed (Bytes { 0xb0, 0, 0 });
    link.feed (Bytes { 0xb0, 32, 1 });
    EXPECT_EQ (link.state.layerSelection[1].bank(), 2);
}

TEST (MidiInputTest, BankSelectIsTakenOnlyOnTheSynthesizersChannels)
{
    // Base channel 3: bank C (2) selected or not, by the channels of the
    // controller 0 and the controller 32 that follows it.
    struct Case { int multi, cc0Channel, cc32Channel; bool selects; };
    const Case cases[] = {
        { 0, 3, 3, true },
        { 0, 2, 2, false },      // another instrument's bank change
        { 0, 2, 3, false },      // a foreign controller 0 arms nothing
        { 0, 3, 4, false },      // base + 1 is no channel of ours without multi
        { 1, 4, 4, true },       // with multi the four voice channels count
        { 1, 7, 7, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.multi << " " << c.cc0Channel << " " << c.cc32Channel);
        Link link;
        // Base channel 3 alone is ours with multi off; with multi on, channels 3 to 6 are ours, so
        // channel 7 in the last case is base + 4 and outside.
        link.state.baseChannel = 3;
        link.state.multiMode = c.multi;
        link.state.layerSelection[0].setProgram (5);
        // Taken before the feed so the rejected cases can show the edit record untouched, not just
        // that no event was posted.
        const auto editBefore = link.state.virBank.getEditRecord();

        // Status is 0xb0 plus the 1-based channel minus one, so channel 3 sends 0xb2.
        link.feed (Bytes { (juce::uint8) (0xb0 + c.cc0Channel - 1), 0, 0 });
        link.feed (Bytes { (juce::uint8) (0xb0 + c.cc32Channel - 1), 32, 2 });

        EXPECT_EQ (link.state.layerSelection[0].bank(), c.selects ? 2 : 0);
        EXPECT_EQ (link.codes(), c.selects ? std::vector<int> { evEditBufferReplaced } : std::vector<int> {});
        if (! c.selects)
        {
            EXPECT_EQ (link.state.virBank.getEditRecord(), editBefore);
        }
    }

    // A foreign controller 32 between ours leaves our pair intact.
    Link link;
    // Fresh Link, base channel 1: controller 32 on channel 6 arrives between our controller 0 and
    // our controller 32 and must neither disarm the pair nor select bank 1.
    link.feed (Bytes { 0xb0, 0, 0 });
    link.feed (Bytes { 0xb5, 32, 1 });
    link.feed (Bytes { 0xb0, 32, 3 });
    EXPECT_EQ (link.state.layerSelection[0].bank(), 3);
}

TEST (MidiInputTest, ProgramChangeIsTakenOnlyOnTheSynthesizersChannels)
{
    Link link;
    link.state.baseChannel = 3;

    // Channel 2 is below the base and channel 4 is base + 1, which counts only with multi on.
    link.feed (Bytes { 0xc1, 7 });                  // channel 2: someone else's
    link.feed (Bytes { 0xc3, 7 });                  // channel 4: not while multi is off
    EXPECT_TRUE (link.events().empty());
    EXPECT_EQ (link.state.layerSelection[0].program(), 0);

    link.feed (Bytes { 0xc2, 7 });                  // channel 3
    EXPECT_EQ (link.state.layerSelection[0].program(), 7);
    EXPECT_EQ (link.editProgram(), link.state.getProgramBank (0)->getProgram (7));
    EXPECT_EQ (link.codes(), (std::vector<int> { evEditBufferReplaced }));
    // The program change is taken from the synthesizer, so nothing is sent back to it.
    EXPECT_TRUE (link.out.messages.empty());        // nothing echoed to the synthesizer

    // With multi on its four channels count, and the current layer's voice is loaded.
    link.state.multiMode = 1;
    link.state.currentLayer = 2;
    // Channel 6 is base + 3, yet the change is checked on layer 2, the current layer; its 200-byte
    // voice in the edit record starts at 200 * 2 = 400.
    link.feed (Bytes { 0xc5, 9 });                  // channel 6 = base + 3
    EXPECT_EQ (link.state.layerSelection[2].program(), 9);
    const auto voice = link.state.virBank.getEditRecord();
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (voice.getData()) + 400, 200),
               juce::MemoryBlock (link.state.getProgramBank (0)->getProgram (9).getData(), 200));
    // Channel 7 is base + 4, outside the four voice channels, so layer 2 keeps program 9.
    link.feed (Bytes { 0xc6, 10 });                 // channel 7 = base + 4
    EXPECT_EQ (link.state.layerSelection[2].program(), 9);

    // Combo mode with multi on: nothing.
    link.events();
    link.state.mode = comboMode;
    link.feed (Bytes { 0xc2, 11 });
    EXPECT_TRUE (link.events().empty());

    // Combo mode: the combo is loaded; bank 0 and the program go to the host.
    link.state.multiMode = 0;
    // Called before the combo change so the two host messages counted at the end come from that
    // change alone.
    link.state.resetNotesAndQueue();
    link.feed (Bytes { 0xc2, 11 });
    EXPECT_EQ (link.state.currentComboSlot.load(), 11);
    EXPECT_EQ (link.codes(), (std::vector<int> { evEditBufferReplaced }));
    const auto combo = link.state.getComboBank().getCombo (11);
    // Voice v sits at 200 * v in the edit buffer and at 256 * v in the combo record, so byte 5 of
    // the fourth voice is edit byte 605 and combo byte 773.
    EXPECT_EQ (link.state.getEditByte (600 + 5), (int) combo[768 + 5]);
    juce::MidiBuffer host;
    link.state.renderHostMidi (host, 64);
    EXPECT_EQ (host.getNumEvents(), 2);
}

TEST (MidiInputTest, NrpnFromTheSynthesizerReachesTheHostPath)
{
    Link link;
    // Host values are normalized, value divided by this maximum; 100 at cutoff becomes 100 /
    // maximum.
    const int maximum = link.state.maximumOf (cutoffPosition);

    feedNrpn (link, 1, cutoffNrpn, 100);
    // A single NRPN from the synthesizer opens a gesture, posts one value and leaves a pending
    // gesture timeout of 1000; flushSynthGestures closes it and posts the end.
    EXPECT_EQ (link.state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { cutoffPosition }));
    auto values = link.state.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_EQ (values[0].index, cutoffPosition);
    EXPECT_FLOAT_EQ (values[0].value, 100.0f / (float) maximum);
    EXPECT_EQ (link.state.pendingSynthGestureTimeout(), 1000);
    link.state.flushSynthGestures();
    EXPECT_EQ (link.state.getGestureEndChannel().takeGestureEnds(), (std::vector<int> { cutoffPosition }));

    // NRPN 413, and another channel, change nothing.
    feedNrpn (link, 1, 413, 1);
    // With multi off, channel 2 is not ours, so even the cutoff number is ignored.
    feedNrpn (link, 2, cutoffNrpn, 90);
    EXPECT_TRUE (link.state.getGestureBeginChannel().takeGestureBegins().empty());
    EXPECT_TRUE (link.state.getValueChannel().takeValues().empty());

    // A lone controller 38 completes an NRPN with the last number and MSB.
    link.feed (Bytes { 0xb0, 38, 101 });
    values = link.state.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_FLOAT_EQ (values[0].value, 101.0f / (float) maximum);
    EXPECT_EQ (link.state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { cutoffPosition }));
    link.state.flushSynthGestures();

    // With multi on, the channel picks the voice; base + 4 is no voice.
    link.state.multiMode = 1;
    feedNrpn (link, 2, cutoffNrpn, 50);
    // With multi on, channel 2 is the second voice, so the host index moves up by 200.
    EXPECT_EQ (link.state.getGestureBeginChannel().takeGestureBegins(), (std::vector<int> { 200 + cutoffPosition }));
    values = link.state.getValueChannel().takeValues();
    ASSERT_EQ (values.size(), 1u);
    EXPECT_EQ (values[0].index, 200 + cutoffPosition);

    // Channel 5 is base + 4, so no value is posted; the flush and drain then close the open
    // gesture, leaving no timeout pending.
    feedNrpn (link, 5, cutoffNrpn, 50);
    EXPECT_TRUE (link.state.getValueChannel().takeValues().empty());
    link.state.flushSynthGestures();
    link.state.getGestureEndChannel().takeGestureEnds();

    EXPECT_EQ (link.state.pendingSynthGestureTimeout(), 0);
}

TEST (MidiInputTest, OnlyNumbersOfTheLayersOwnParametersAreTaken)
{
    // Base channel 1. Host index the value goes to, or -1 for ignored.
    struct Case { int multi, channel, number, hostIndex; };
    // With multi off, numbers up to 383 are taken and layer B mirrors layer A's layout 200 higher,
    // so 15 goes to 20 and 215 to 220. With multi on, only numbers below 200 are taken, landing at
    // 200 * (channel - base) plus the position; for example, channel 4, number 199 gives 799.
    const Case cases[] = {
        { 0, 1, 0, 0 }, { 0, 1, cutoffNrpn, cutoffPosition }, { 0, 1, 118, 99 },
        { 0, 1, 199, 199 }, { 0, 1, 200, 200 }, { 0, 1, 215, 220 }, { 0, 1, 383, 383 },
        // The synthesizer's global parameters, the multi flag among them.
        { 0, 1, 384, -1 }, { 0, 1, 399, -1 }, { 0, 1, 407, -1 }, { 0, 1, 413, -1 }, { 0, 1, 511, -1 },
        { 0, 1, 512, -1 }, { 0, 1, 600, -1 }, { 0, 1, 1600, -1 }, { 0, 1, 16383, -1 },

        { 1, 1, cutoffNrpn, cutoffPosition }, { 1, 2, cutoffNrpn, 200 + cutoffPosition },
        { 1, 4, 199, 799 }, { 1, 3, 0, 400 },
        // Past a voice's 200 parameters: the next voice's host indices, or none.
        { 1, 2, 200, -1 }, { 1, 2, 255, -1 }, { 1, 2, 256, -1 }, { 1, 1, 407, -1 }, { 1, 4, 300, -1 },
        { 1, 2, 413, -1 },
    };

    Link link;
    // One Link serves every case, so the edit record taken once shows that no NRPN from the
    // synthesizer ever writes it.
    const auto editBefore = link.state.virBank.getEditRecord();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "multi " << c.multi << " channel " << c.channel << " number " << c.number);
        link.state.multiMode = c.multi;

        // Value 1 is small enough that only controller 38 carries it, and the MSB is 0.
        feedNrpn (link, c.channel, c.number, 1);

        const auto values = link.state.getValueChannel().takeValues();
        const auto begins = link.state.getGestureBeginChannel().takeGestureBegins();
        if (c.hostIndex < 0)
        {
            EXPECT_TRUE (values.empty());
            EXPECT_TRUE (begins.empty());
            EXPECT_EQ (link.state.pendingSynthGestureTimeout(), 0);
        }
        else
        {
            ASSERT_EQ (values.size(), 1u);
            EXPECT_EQ (values[0].index, c.hostIndex);
            EXPECT_EQ (begins, std::vector<int> { c.hostIndex });
        }

        EXPECT_EQ (link.state.virBank.getEditRecord(), editBefore);
        EXPECT_TRUE (link.out.messages.empty());
        // Flushing and draining the gesture ends leaves nothing pending for the next case's
        // timeout check.
        link.state.flushSynthGestures();
        link.state.getGestureEndChannel().takeGestureEnds();
    }
}

TEST (MidiInputTest, DumpsAndReportsFromTheSynthesizer)
{
    Link link;
    const auto program = patternProgram (1);
    const auto combo = patternCombo (2);

    // Edit-buffer dump: the edit buffer only.
    link.feed (SynthDump::buildProgramEditDump (program));
    EXPECT_EQ (link.editProgram(), program.toBlock());
    EXPECT_EQ (link.codes(), (std::vector<int> { evEditBufferReplaced }));

    // A single program dump: bank slot, current layer's selection, edit buffer; 39 before 33.
    link.state.currentLayer = 3;
    const auto other = patternProgram (3);
    link.feed (SynthDump::buildProgramDump (other, 2, 9));
    EXPECT_EQ (link.state.getProgramBank (2)->getRecord (9), other);
    EXPECT_EQ (link.editProgram(), other.toBlock());
    EXPECT_EQ (link.state.layerSelection[3].bank(), 2);
    EXPECT_EQ (link.state.layerSelection[3].program(), 9);
    EXPECT_EQ (link.codes(), (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));

    // Combo dumps likewise.
    link.feed (SynthDump::buildComboEditDump (combo));
    // Checks the first, a middle and the last of each voice's 200 bytes against the combo's
    // 256-byte voice slots.
    for (int v = 0; v < 4; ++v)
        for (int p : { 0, 117, 199 })
            EXPECT_EQ (link.state.getEditByte (200 * v + p), (int) combo.bytes[(size_t) (256 * v + p)]);
    EXPECT_EQ (link.codes(), (std::vector<int> { evEditBufferReplaced }));

    // The combo dump for slot 17 stores the record, makes 17 the current combo slot and also
    // replaces the edit buffer.
    link.feed (SynthDump::buildComboDump (combo, 17));
    EXPECT_EQ (link.state.getComboBank().getRecord (17), combo);
    EXPECT_EQ (link.state.currentComboSlot.load(), 17);
    EXPECT_EQ (link.codes(), (std::vector<int> { evComboBankChanged, evEditBufferReplaced }));

    // Global parameters: low nibble first.
    link.feed (Bytes { 0xf0, 0x01, 0x26, 0x0f, 1, 2, 3, 4, 0xf7 });
    EXPECT_EQ (bytesOf (link.state.getGlobalParameters()), (Bytes { 33, 67 }));
    EXPECT_EQ (link.state.globalsReceived.load(), 1);
    EXPECT_EQ (link.codes(), (std::vector<int> { evGlobalsReceived }));

    // Mode reports.
    link.feed (Bytes { 0xf0, 0x01, 0x26, 0x30, 0xf7 });
    link.feed (Bytes { 0xf0, 0x01, 0x26, 0x31, 0x00, 0xf7 });
    // Both report forms, with and without a trailing data byte, post code 48 with the command byte
    // 0x30 or 0x31 as d, which is 48 or 49.
    EXPECT_EQ (link.events(), (std::vector<Event> { { 48, 0, 0, 48 }, { 48, 0, 0, 49 } }));
}

TEST (MidiInputTest, MessagesThatAreNotWellFormedDumpsChangeNothing)
{
    const auto program = patternProgram (4);
    // All the bad dumps are variants of a bank 1, slot 3 dump, so bank 1 is the bank checked
    // below.
    auto dump = bytesOf (SynthDump::buildProgramDump (program, 1, 3));

    std::vector<Bytes> bad;
    bad.push_back (Bytes (dump.begin(), dump.begin() + 444));                     // 445 bytes with command 02:
    bad.back().push_back (0xf7);
    { auto b = dump; b[1] = 0x02; bad.push_back (b); }                           // another manufacturer
    { auto b = dump; b[2] = 0x27; bad.push_back (b); }                           // another device
    { auto b = dump; b[4] = 4; bad.push_back (b); }                              // no bank E
    { auto b = dump; b[100] = 0x85; bad.push_back (b); }                         // a status byte inside
    // A well-formed message of another kind must be ignored like the malformed ones.
    bad.push_back ({ 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x01, 0x26, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf7 });   // identity reply
    bad.push_back ({ 0xf0, 0x01, 0x26, 0x45, 0xf7 });                            // unknown command
    bad.push_back ({ 0xf0, 0x01, 0x26, 0xf7 });
    bad.push_back ({ 0xf0, 0xf7 });

    for (const auto& b : bad)
    {
        // A fresh Link per message means a partly consumed message cannot affect the next one.
        Link link;
        const auto bankBefore = link.state.getProgramBank (1)->getBlock();
        const auto editBefore = link.state.virBank.getEditRecord();
        link.feed (b);
        EXPECT_TRUE (link.events().empty()) << b.size();
        EXPECT_EQ (link.state.getProgramBank (1)->getBlock(), bankBefore);
        EXPECT_EQ (link.state.virBank.getEditRecord(), editBefore);
    }
}

TEST (MidiInputTest, SystemExclusiveIsCollectedAcrossPieces)
{
    Link link;
    const auto program = patternProgram (5);
    const auto dump = bytesOf (SynthDump::buildProgramDump (program, 3, 127));

    // Feeds 100-byte pieces with the last one shorter; std::min keeps the final slice inside the
    // dump.
    for (size_t i = 0; i < dump.size(); i += 100)
        link.feed (Bytes (dump.begin() + (long) i, dump.begin() + (long) std::min (dump.size(), i + 100)));
    EXPECT_EQ (link.state.getProgramBank (3)->getRecord (127), program);
    EXPECT_EQ (link.codes(), (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));

    // A new message starts over: the half-received dump is dropped, and its
    // remaining pieces find nothing to continue.
    const auto second = bytesOf (SynthDump::buildProgramDump (patternProgram (6), 3, 126));
    // The first 200 bytes leave a dump half assembled; the complete mode report that follows
    // starts a new message, and the rest of the dump then lacks a start byte, so only the mode
    // report is posted.
    link.feed (Bytes (second.begin(), second.begin() + 200));
    link.feed (Bytes { 0xf0, 0x01, 0x26, 0x30, 0xf7 });
    link.feed (Bytes (second.begin() + 200, second.end()));
    EXPECT_EQ (link.codes(), (std::vector<int> { evModeReport }));
    EXPECT_NE (link.state.getProgramBank (3)->getRecord (126), patternProgram (6));

    // A partial-message callback gives up what is being assembled.
    link.feed (Bytes (second.begin(), second.begin() + 200));
    const juce::uint8 piece[] = { 0xf0, 0x01 };
    // JUCE's partial-sysex callback arriving mid-message discards what was being assembled, so the
    // dump's tail that follows posts nothing.
    link.state.handlePartialSysexMessage (nullptr, piece, 2, 0.0);
    link.feed (Bytes (second.begin() + 200, second.end()));
    EXPECT_TRUE (link.events().empty());
}

//==============================================================================
// The receive rules, driven by hand: only the dump asked for last is stored and
// moves the receive on; repeats and strays change nothing, also after the end.
TEST (MidiInputTest, OnlyTheAskedForDumpAdvancesAReceive)
{
    Link link;
    auto& s = link.state;
    // The clock never moves, so every late copy falls inside any window measured from the
    // receive's end.
    s.setClock ([] { return 1000u; });      // the late copies come at once
    // The flags are set by hand as a bank receive would set them; three identical requests leave
    // one awaited dump, bank 1, slot 0.
    s.transferActive = 1;
    s.receiveActive = 1;
    s.transferKind = receiveProgramBank;
    for (int i = 0; i < 3; ++i)
        s.sendRequest (requestProgram, 1, 0);
    // Clears the requests sent above so only those sent as the receive advances are counted.
    link.out.sysEx.clear();

    const auto editBefore = s.virBank.getEditRecord();
    const auto otherBankBefore = s.getProgramBank (2)->getBlock();

    for (int p = 0; p < 128; ++p)
    {
        // Per slot, the asked-for dump comes first, then a repeat with other data, a stray from
        // bank 2, and from slot 1 on a copy of the previous answer; only the first may be stored.
        link.feed (SynthDump::buildProgramDump (patternProgram (100 + p), 1, p));
        link.feed (SynthDump::buildProgramDump (patternProgram (900 + p), 1, p));      // a repeat with other data
        link.feed (SynthDump::buildProgramDump (patternProgram (500 + p), 2, p));      // a stray from another bank
        if (p > 0)
            link.feed (SynthDump::buildProgramDump (patternProgram (100 + p - 1), 1, p - 1));
    }

    // The receive asks for the next slot once after each stored dump and not after slot 127, so
    // 127 requests go out, for slots 1 to 127.
    std::vector<std::pair<int, int>> expectedRequests;
    for (int p = 1; p < 128; ++p)
        expectedRequests.push_back ({ 1, p });
    EXPECT_EQ (link.programRequests(), expectedRequests);

    for (int p = 0; p < 128; ++p)
        ASSERT_EQ (s.getProgramBank (1)->getRecord (p), patternProgram (100 + p)) << p;
    EXPECT_EQ (s.getProgramBank (2)->getBlock(), otherBankBefore);
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);

    auto events = link.events();
    // 128 progress events (code 37, c = bank, d = slot), then one bank change and one
    // receive-finished event: 130.
    ASSERT_EQ (events.size(), 130u);
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ (events[(size_t) p], (Event { 37, 0, 1, p }));
    EXPECT_EQ (events[128][0], evProgramBankChanged);
    EXPECT_EQ (events[129][0], evReceiveFinished);

    // Late copies of the last answer, before and after the main window ends
    // the transfer, change nothing.
    link.feed (SynthDump::buildProgramDump (patternProgram (100 + 127), 1, 127));
    s.transferActive = 0;
    s.receiveActive = 0;
    s.transferKind = noTransfer;
    link.feed (SynthDump::buildProgramDump (patternProgram (100 + 127), 1, 127));
    EXPECT_TRUE (link.events().empty());
    EXPECT_EQ (s.virBank.getEditRecord(), editBefore);
    EXPECT_EQ (link.out.sysEx.size(), 127u);
}

// What the guard against late copies must not swallow: any dump that is not a
// copy of the receive's last answer, arriving right after its end with no
// request since, is a single program.
TEST (MidiInputTest, AfterAReceiveOtherDumpsAreSinglePrograms)
{
    struct Case
    {
        const char* what;
        int bank, program, seed;
        // Milliseconds the clock is advanced past the receive's end before the dump arrives.
        juce::uint32 msAfterEnd;
        bool requestFirst;
        bool loads;
    };

    const Case cases[] = {
        { "copy of the last answer", 1, 127, 100 + 127, 0, false, false },
        { "copy of the last answer, 1999 ms on", 1, 127, 100 + 127, 1999, false, false },
        { "the synthesizer sending it again later", 1, 127, 100 + 127, 2000, false, true },
        { "asked for again by a single request", 1, 127, 100 + 127, 0, true, true },
        { "an earlier slot, unchanged", 1, 5, 100 + 5, 0, false, true },
        { "the same slot of another bank", 2, 127, 100 + 127, 0, false, true },
        { "new data for the last slot", 1, 127, 7, 0, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Link link;
        auto& s = link.state;
        juce::uint32 now = 5000;
        // The lambda reads now by reference, so advancing now moves the state's clock.
        s.setClock ([&] { return now; });

        // A receive of bank B that has just ended.
        s.transferActive = 1;
        s.receiveActive = 1;
        s.transferKind = receiveProgramBank;
        s.sendRequest (requestProgram, 1, 0);
        for (int p = 0; p < 128; ++p)
            link.feed (SynthDump::buildProgramDump (patternProgram (100 + p), 1, p));
        // Bank 2, slot 127 gets the same data as the last answer, so that case shows a matching
        // dump from another bank still loads.
        s.getProgramBank (2)->setRecord (127, patternProgram (100 + 127));
        s.transferActive = 0;
        s.receiveActive = 0;
        link.events();

        // The 1999 and 2000 cases put the edge of the guard's window between those two
        // milliseconds after the end.
        now += c.msAfterEnd;
        if (c.requestFirst)
            s.sendRequest (requestProgram, c.bank, c.program);

        const auto dump = patternProgram (c.seed);
        link.feed (SynthDump::buildProgramDump (dump, c.bank, c.program));

        if (c.loads)
        {
            EXPECT_EQ (link.codes(), (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));
            EXPECT_EQ (link.editProgram(), dump.toBlock());
            EXPECT_EQ (s.layerSelection[0].bank(), c.bank);
            EXPECT_EQ (s.layerSelection[0].program(), c.program);
        }
        else
        {
            EXPECT_TRUE (link.events().empty());
            EXPECT_NE (link.editProgram(), dump.toBlock());
        }
    }
}

TEST (MidiInputTest, CancelledReceiveTurnsLaterDumpsIntoSinglePrograms)
{
    Link link;
    auto& s = link.state;
    s.transferActive = 1;
    s.receiveActive = 1;
    // A receive of all program banks, awaiting bank 0, slot 0; its first dump posts only progress.
    s.transferKind = receiveAllProgramBanks;
    s.sendRequest (requestProgram, 0, 0);

    link.feed (SynthDump::buildProgramDump (patternProgram (1), 0, 0));
    EXPECT_EQ (link.codes(), (std::vector<int> { evReceiveProgress }));

    // Clearing both flags stands in for a cancel; the dump for slot 1 that follows loads as a
    // single program.
    s.transferActive = 0;       // CANCEL
    s.receiveActive = 0;
    link.feed (SynthDump::buildProgramDump (patternProgram (2), 0, 1));
    EXPECT_EQ (link.codes(), (std::vector<int> { evProgramBankChanged, evEditBufferReplaced }));
    EXPECT_EQ (link.editProgram(), patternProgram (2).toBlock());
    // Only the first request and the one sent after the first dump are expected; the dump after
    // the cancel triggers no request.
    EXPECT_EQ (link.programRequests(), (std::vector<std::pair<int, int>> { { 0, 0 }, { 0, 1 } }));
}
