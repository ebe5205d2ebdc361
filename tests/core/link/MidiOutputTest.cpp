#include <gtest/gtest.h>

#include "midi/JuceMidiBackend.h"
#include "support/MidiTestRig.h"
#include "support/RecordingOutput.h"

namespace
{
    Bytes cc (int channel, int number, int value)
    {
        return { (juce::uint8) (0xb0 + channel - 1), (juce::uint8) number, (juce::uint8) value };
    }

    std::vector<Bytes> hostMessages (MidiCntrState& state, int numSamples, std::vector<int>* positions = nullptr)
    {
        juce::MidiBuffer host;
        host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);   // the host's own, discarded
        state.renderHostMidi (host, numSamples);

        std::vector<Bytes> out;
        for (const auto meta : host)
        {
            out.push_back (Bytes (meta.data, meta.data + meta.numBytes));
            if (positions != nullptr)
                positions->push_back (meta.samplePosition);
        }
        return out;
    }
}

//==============================================================================
TEST (MidiOutput, RequestsGoOutAsExactSysEx)
{
    MidiRig rig;
    auto& s = *rig.state;

    struct Case { int code, a1, a2; Bytes expected; };
    const Case cases[] = {
        { requestProgram,           2, 77, { 0xf0, 0x01, 0x26, 0x05, 0x02, 0x4d, 0xf7 } },
        { requestProgramEditBuffer, 0, 0,  { 0xf0, 0x01, 0x26, 0x06, 0xf7 } },
        { requestGlobals,           0, 0,  { 0xf0, 0x01, 0x26, 0x0e, 0xf7 } },
        { requestCombo,             1, 5,  { 0xf0, 0x01, 0x26, 0x21, 0x05, 0xf7 } },
        { switchToProgramMode,      0, 0,  { 0xf0, 0x01, 0x26, 0x30, 0xf7 } },
        { switchToComboMode,        0, 0,  { 0xf0, 0x01, 0x26, 0x31, 0xf7 } },
        { requestComboEditBuffer,   0, 0,  { 0xf0, 0x01, 0x26, 0x38, 0xf7 } },
    };

    for (const auto& c : cases)
    {
        rig.backend->clearRecords (rig.toSynth);
        const int bankBefore = s.requestedBank, programBefore = s.requestedProgram;
        s.sendRequest (c.code, c.a1, c.a2);
        ASSERT_EQ (rig.sent(), std::vector<Bytes> { c.expected }) << "code " << c.code;

        // Only a program or combo dump request names the dump a receive waits for.
        const bool dumpRequest = c.code == requestProgram || c.code == requestCombo;
        EXPECT_EQ (s.requestedBank.load(), dumpRequest ? c.a1 : bankBefore) << "code " << c.code;
        EXPECT_EQ (s.requestedProgram.load(), dumpRequest ? c.a2 : programBefore) << "code " << c.code;
    }

    // The multi flag is the global NRPN 407 on the base channel.
    for (int multi : { 1, 0 })
    {
        rig.backend->clearRecords (rig.toSynth);
        s.multiMode = multi;
        s.sendRequest (sendMultiFlag, 0, 0);
        EXPECT_EQ (rig.sent(), nrpn (1, 407, multi));
    }

    // A code that names no request sends nothing.
    rig.backend->clearRecords (rig.toSynth);
    s.sendRequest (7, 0, 0);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (MidiOutput, RequestWithClosedOutputSendsAndStoresNothing)
{
    ScopedDataFolder data;
    auto backend = std::make_shared<VirtualMidiBackend>();
    MidiCntrState state (backend);

    state.requestedBank = 3;
    state.sendRequest (requestProgram, 1, 9);
    EXPECT_EQ (state.requestedBank.load(), 3);
    EXPECT_EQ (state.requestedProgram.load(), 0);

    // The global request still tells the GUI it asked.
    state.globalsReceived = 1;
    state.requestGlobalParameters();
    EXPECT_EQ (state.globalsReceived.load(), 0);
    const auto events = state.takeEvents();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (MidiStateEvent::code (events[0]), (int) evGlobalsRequested);
}

TEST (MidiOutput, GlobalRequestPostsEventAndSends)
{
    MidiRig rig;
    rig.state->takeEvents();
    rig.state->requestGlobalParameters();

    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xf0, 0x01, 0x26, 0x0e, 0xf7 } }));
    const auto events = rig.state->takeEvents();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (MidiStateEvent::code (events[0]), (int) evGlobalsRequested);
}

//==============================================================================
TEST (MidiOutput, NrpnSequencesAndRepeatedNumberCache)
{
    MidiRig rig;
    auto& s = *rig.state;
    s.baseChannel = 3;

    struct Step { const char* what; std::function<void()> call; std::vector<Bytes> expected; };
    const std::vector<Step> steps = {
        // Layer A position 5 is NRPN 114 on the base channel.
        { "layer A",             [&] { s.sendNrpnForAddress (0, 5, 127); },    nrpn (3, 114, 127) },
        { "same value again",    [&] { s.sendNrpnForAddress (0, 5, 127); },    {} },
        { "MSB changes",         [&] { s.sendNrpnForAddress (0, 5, 128); },    { cc (3, 6, 1), cc (3, 38, 0) } },
        { "LSB only",            [&] { s.sendNrpnForAddress (0, 5, 129); },    { cc (3, 38, 1) } },
        // Layer B position 5 is NRPN 314, still on the base channel.
        { "layer B",             [&] { s.sendNrpnForAddress (0, 205, 9); },    nrpn (3, 314, 9) },
        { "other layer channel", [&] { s.sendNrpn (1, 314, 9); },              nrpn (4, 314, 9) },
        // Multi off: a voice-page number goes out whole.
        { "voice page, multi off", [&] { s.sendNrpn (0, 1024 + 114, 3); },     nrpn (3, 1138, 3) },
        { "global resets cache", [&] { s.sendGlobalNrpn (413, 200); },         nrpn (3, 413, 200) },
        { "after global",        [&] { s.sendNrpn (0, 1138, 3); },             nrpn (3, 1138, 3) },
        // Multi on: the page start comes off and the layer picks the channel.
        { "voice page, multi on", [&] { s.multiMode = 1; s.sendNrpn (2, 1024 + 114, 3); }, nrpn (5, 114, 3) },
        { "voice 4",             [&] { s.sendNrpn (3, 1280 + 0, 60); },        nrpn (6, 0, 60) },
        { "page 1 same number",  [&] { s.sendNrpn (0, 512 + 0, 60); },         nrpn (3, 0, 60) },
    };

    for (const auto& step : steps)
    {
        rig.backend->clearRecords (rig.toSynth);
        step.call();
        EXPECT_EQ (rig.sent(), step.expected) << step.what;
    }
}

TEST (MidiOutput, OpeningAnotherOutputRestartsTheNrpnStream)
{
    MidiRig rig;
    const auto second = rig.backend->addOutputDevice ("Other");

    rig.state->sendNrpnForAddress (0, 5, 1);
    rig.state->selectOutputPort (2);
    rig.state->sendNrpnForAddress (0, 5, 2);

    // Without the reset the new port would get controller 38 alone.
    EXPECT_EQ (rig.backend->getSentBytes (second), nrpn (1, 114, 2));

    // Choosing "NONE" closes the output: nothing more reaches either device.
    rig.state->selectOutputPort (0);
    rig.backend->clearRecords (second);
    rig.state->sendNrpnForAddress (0, 5, 3);
    EXPECT_TRUE (rig.backend->getSentBytes (second).empty());
    EXPECT_EQ (rig.state->portNames[1], "NONE");
}

// The host keeps sending one parameter (controller 38 alone once its number is
// cached) while the user switches between two outputs: each newly opened port
// must first hear the whole sequence, whatever the interleaving.
TEST (MidiOutput, OutputsOpenedWhileTheHostSendsStartWithTheWholeSequence)
{
    MidiRig rig;
    auto& s = *rig.state;
    const juce::String outputs[] = { rig.toSynth, rig.backend->addOutputDevice ("Other") };
    s.sendNrpnForAddress (0, 5, 1);

    std::atomic<bool> stop { false };
    std::thread host ([&]
    {
        for (int v = 0; ! stop; v ^= 1)
            s.sendNrpnForAddress (0, 5, 1 + v);
    });

    int loneStarts = 0;
    for (int i = 0; i < 200; ++i)
    {
        // The port about to open is not the current one: nothing reaches it yet.
        const int next = (i + 1) % 2;
        rig.backend->clearRecords (outputs[next]);
        s.selectOutputPort (next + 1);

        std::vector<Bytes> heard;
        while ((heard = rig.backend->getSentBytes (outputs[next])).empty())
            std::this_thread::yield();

        if (heard.front() != cc (1, 99, 0))
            ++loneStarts;
    }

    stop = true;
    host.join();
    EXPECT_EQ (loneStarts, 0);
}

TEST (MidiOutput, NothingReachesAClosedOutput)
{
    ScopedDataFolder data;
    auto backend = std::make_shared<VirtualMidiBackend>();
    const auto out = backend->addOutputDevice ("Tetra In");
    MidiCntrState state (backend);

    state.sendNrpn (0, 5, 1);
    state.sendNoteOn (1, 60, 100);
    state.sendPitchBend (1, 8192);
    state.sendDump (blockOf (Bytes (600, 0x10)));
    EXPECT_TRUE (backend->getSentBytes (out).empty());

    // The host still gets its copy of the bend.
    EXPECT_EQ (hostMessages (state, 64).size(), 1u);
}

//==============================================================================
// A long System Exclusive message is one message in the output's queue: it
// waits its turn behind what was handed over before it (a device that takes
// nothing for a while drops none of it) and goes to the device whole.
TEST (MidiOutput, LongSysExGoesOutWholeInItsPlace)
{
    MidiRig rig;
    Bytes message (1177);
    message.front() = 0xf0;
    message.back() = 0xf7;
    for (size_t i = 1; i + 1 < message.size(); ++i)
        message[i] = (juce::uint8) (i & 0x7f);

    rig.backend->holdQueued (rig.toSynth, true);
    rig.state->sendNrpn (0, 1, 1);
    rig.state->sendDump (blockOf (message));
    EXPECT_EQ (rig.backend->getNumPending (rig.toSynth), 5);
    rig.backend->holdQueued (rig.toSynth, false);
    rig.state->sendNrpn (0, 1, 2);

    // Nothing was dropped, so the synthesizer still has the number.
    auto expected = nrpn (1, 1, 1);
    expected.push_back (message);
    expected.push_back (cc (1, 38, 2));
    EXPECT_EQ (rig.sent(), expected);
}

// Where the output refuses a message (its device hung and its queue full),
// the synthesizer may not have heard the NRPN number: the next value names
// it again, long message or short.
TEST (MidiOutput, AMessageTheOutputRefusedMakesTheNextNrpnNameItsNumber)
{
    struct RefusingOutput : RecordingOutput
    {
        bool refuses = false;
        bool sendBlockNow (const juce::MidiBuffer& buffer) override   { return ! refuses && RecordingOutput::sendBlockNow (buffer); }
        bool sendSysEx (const juce::MemoryBlock& message) override    { return ! refuses && RecordingOutput::sendSysEx (message); }
    };

    for (const bool longMessage : { false, true })
    {
        SCOPED_TRACE (longMessage ? "dump refused" : "NRPN refused");
        ScopedDataFolder data;
        MidiCntrState state (std::make_shared<VirtualMidiBackend>());
        RefusingOutput out;
        state.setSynthOutput (&out);

        state.sendNrpn (0, 1, 1);
        out.refuses = true;
        if (longMessage)
            state.sendDump (blockOf (Bytes (600, 0x10)));
        else
            state.sendNrpn (0, 1, 2);
        out.refuses = false;
        out.messages.clear();
        state.sendNrpn (0, 1, 3);

        EXPECT_EQ (out.controllers(), (std::vector<std::array<int, 3>> { { 1, 99, 0 }, { 1, 98, 1 }, { 1, 6, 0 }, { 1, 38, 3 } }));
        state.setSynthOutput (nullptr);
    }
}

//==============================================================================
TEST (MidiOutput, ChannelMessagesToSynthAndHost)
{
    MidiRig rig;
    auto& s = *rig.state;
    hostMessages (s, 512);

    s.sendNoteOn (2, 60, 0x90);         // velocity with bit 7 goes out as 127
    s.sendNoteOff (2, 60);
    s.sendNoteOn (17, 60, 100);         // channel above 16: dropped
    s.sendNoteOn (1, 128, 100);         // note above 127: dropped
    s.sendPitchBend (1, 0x2001);
    s.sendModWheel (16, 0x85);
    s.sendBankAndProgram (1, 2, 7, true);
    s.sendBankAndProgram (1, 3, 8, false);

    EXPECT_EQ (rig.sent(), (std::vector<Bytes> {
        { 0x91, 60, 127 }, { 0x81, 60, 0 },
        { 0xe0, 0x01, 0x40 },
        { 0xbf, 1, 0x05 },
        { 0xb0, 32, 2 }, { 0xc0, 7 } }));

    // Notes never reach the host.
    EXPECT_EQ (hostMessages (s, 512), (std::vector<Bytes> {
        { 0xe0, 0x01, 0x40 },
        { 0xbf, 1, 0x05 },
        { 0xb0, 32, 2 }, { 0xc0, 7 },
        { 0xb0, 32, 3 }, { 0xc0, 8 } }));
}

TEST (MidiOutput, HostMidiIsPlacedByTimeStampAndPurgedAfter500ms)
{
    ScopedDataFolder data;
    MidiCntrState state (std::make_shared<VirtualMidiBackend>());
    juce::uint32 now = 0xfffffff0u;   // the counter wraps between the stamps
    state.getHostMidiQueue().setClock ([&] { return now; });

    struct Case { std::vector<int> stamps; int numSamples; std::vector<int> positions; };
    const Case cases[] = {
        { { 0, 2, 10 },   512, { 0, 93, 465 } },
        { { 0 },          512, { 0 } },
        { { 0, 500 },     512, { 0, 511 } },      // 500 ms old is still kept
        { { 0, 501 },     512, { 0 } },           // 501 ms old is gone
        { { 0, 600, 601 }, 64, { 0, 32 } },
    };

    for (const auto& c : cases)
    {
        const auto base = now;
        for (size_t i = 0; i < c.stamps.size(); ++i)
        {
            now = base + (juce::uint32) c.stamps[i];
            state.queueHostController (1, 7, (int) i);
        }

        std::vector<int> positions;
        hostMessages (state, c.numSamples, &positions);
        EXPECT_EQ (positions, c.positions) << "stamps from " << c.stamps.front() << " to " << c.stamps.back();
        now += 1000;
    }

    // A block renders the queue once: the next one is empty.
    state.queueHostProgramChange (1, 5);
    EXPECT_EQ (hostMessages (state, 128).size(), 1u);
    EXPECT_TRUE (hostMessages (state, 128).empty());
}

// The queue has a fixed room, so adding never allocates under the lock the
// block callback takes: past it the oldest messages make way, the newest stay
// in order.
TEST (MidiOutput, HostMidiPastTheQueuesRoomKeepsTheNewestInOrder)
{
    ScopedDataFolder data;
    MidiCntrState state (std::make_shared<VirtualMidiBackend>());
    juce::uint32 now = 1000;
    state.getHostMidiQueue().setClock ([&] { return now; });

    const int extra = 5;
    for (int i = 0; i < HostMidiQueue::capacity + extra; ++i)
        state.queueHostController (1, 7 + (i >> 7) % 8, i & 0x7f);

    const auto heard = hostMessages (state, 512);
    ASSERT_EQ ((int) heard.size(), HostMidiQueue::capacity);
    for (int k = 0; k < HostMidiQueue::capacity; ++k)
    {
        const int i = k + extra;
        ASSERT_EQ (heard[(size_t) k], (Bytes { 0xb0, (juce::uint8) (7 + (i >> 7) % 8), (juce::uint8) (i & 0x7f) })) << k;
    }
}

// However long the plug-in has lived, bank select stays before its program
// change and 500 ms still purges: 24.8 days (the int limit of milliseconds),
// 49.7 days (the counter's wrap) and beyond.
TEST (MidiOutput, HostMidiKeepsItsOrderAndPurgeOverLongLives)
{
    ScopedDataFolder data;
    MidiCntrState state (std::make_shared<VirtualMidiBackend>());

    constexpr juce::uint32 day = 24u * 3600u * 1000u;
    struct Case { juce::uint32 start; std::vector<juce::uint32> lifeSteps; };
    const Case cases[] = {
        { 0, { 0x7ffffffeu } },                          // just before 2^31 ms
        { 0, { 0x7ffffc17u } },                          // bank select on its last millisecond
        { 1000, { 0x7fffffffu, 3 } },                    // across it
        { 0xfffffff0u, { 0x7fffffffu, 0x7fffffffu } },  // across the counter's wrap
        { 5, { 20 * day, 20 * day, 20 * day, 20 * day, 20 * day } },   // 100 days
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        juce::uint32 now = c.start;
        state.getHostMidiQueue().setClock ([&] { return now; });

        // The host sends no blocks meanwhile; the counter is read now and then.
        for (auto step : c.lifeSteps)
        {
            now += step;
            state.queueHostController (1, 7, 1);
        }

        now += 1000;
        state.sendBankAndProgram (1, 2, 9, false);     // one millisecond apart:
        now += 1;
        state.queueHostProgramChange (1, 10);
        now += 1;
        state.queueHostController (1, 1, 64);

        std::vector<int> positions;
        EXPECT_EQ (hostMessages (state, 300, &positions),
                   (std::vector<Bytes> { { 0xb0, 32, 2 }, { 0xc0, 9 }, { 0xc0, 10 }, { 0xb0, 1, 64 } }));
        EXPECT_EQ (positions, (std::vector<int> { 0, 0, 100, 200 }));

        // 501 ms later the earlier message is gone.
        state.queueHostController (1, 7, 2);
        now += 501;
        state.queueHostController (1, 7, 3);
        EXPECT_EQ (hostMessages (state, 64), (std::vector<Bytes> { { 0xb0, 7, 3 } }));
    }
}

//==============================================================================
TEST (MidiOutput, NoMidiSystemMeansNoPortsAndNoTrouble)
{
    ScopedDataFolder data;
    auto backend = std::make_shared<JuceMidiBackend>();

   #if JUCE_LINUX
    // Only Linux has a sequencer device whose absence we can see.
    const bool noMidiSystem = ! juce::File ("/dev/snd/seq").exists();
   #else
    const bool noMidiSystem = false;
   #endif
    EXPECT_TRUE (backend->getInputDevices().isEmpty() || ! noMidiSystem);

    if (noMidiSystem)
    {
        EXPECT_EQ (backend->openInput ("nothing", nullptr), nullptr);
        EXPECT_EQ (backend->openOutput ("nothing"), nullptr);
        EXPECT_EQ (backend->openOutputAt (0), nullptr);
    }

    MidiCntrState state (backend);
    state.selectOutputPort (1);
    state.selectInputPort (1);
    state.sendRequest (requestProgram, 0, 0);
    state.sendNrpn (0, 1, 1);
    EXPECT_FALSE (state.isOutputOpen());
}
