/*
 * Checks the processor's host-facing behaviour. It covers parameter names, counts and text, and
 * how host values of 0..1 become stored edit bytes and the NRPN controllers sent for them. It also
 * covers bank and program chunk layout, the chunk sizes that are refused or cut short, program
 * selection and renaming, MIDI replacement in processBlock, stereo-only bus layouts, and the
 * change channels that carry gestures and values back to host listeners. Each test gets a new
 * processor whose MIDI state writes to a RecordingOutput. Chunks are built by hand from a magic
 * string, the version and fill bytes.
 */
#include <gtest/gtest.h>

#include "plugin/StateChunks.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"
#include "support/RecordingOutput.h"

namespace
{
    class ProcessorTest : public ::testing::Test
    {
    protected:
        // Clears the recorder before building the processor, then routes the state's synth output
        // to it and takes any events queued during construction, so later events() calls see only
        // what the test itself caused.
        void SetUp() override
        {
            out.messages.clear();
            p = std::make_unique<ZentorAudioProcessor>();
            state().setSynthOutput (&out);
            state().takeEvents();
        }

        // Detaches the recorder before the processor goes, so no state keeps a pointer to out
        // between the manual SetUp/TearDown pairs of a case loop.
        void TearDown() override
        {
            state().setSynthOutput (nullptr);
            p.reset();
        }

        MidiCntrState& state()  { return p->getMidiState(); }

        // Taking the events empties the queue, so a bare events() call discards whatever came
        // before it.
        std::vector<juce::uint64> events()  { return state().takeEvents(); }

        // A chunk: its magic, "Version100", then dataBytes bytes of fill.
        static juce::MemoryBlock chunk (const char* magic, size_t dataBytes, juce::uint8 fill)
        {
            // Example: programChunk (0x11) is a 20-byte magic, 10 version bytes and 1000 fill
            // bytes, 1030 in all.
            juce::MemoryBlock b;
            b.append (magic, std::strlen (magic));
            b.append (StateChunks::version, 10);
            // Growing with false leaves the new bytes uninitialised; the fill_n below covers
            // exactly those dataBytes bytes at the end.
            b.setSize (b.getSize() + dataBytes, false);
            std::fill_n (static_cast<juce::uint8*> (b.getData()) + b.getSize() - dataBytes, dataBytes, fill);
            return b;
        }

        static juce::MemoryBlock bankChunk (size_t dataBytes, juce::uint8 fill)
        {
            return chunk (StateChunks::bankMagic, dataBytes, fill);
        }

        // The default of 1000 matches the data part of a saved program chunk (1030 bytes minus its
        // 30-byte header).
        static juce::MemoryBlock programChunk (juce::uint8 fill, size_t dataBytes = 1000)
        {
            return chunk (StateChunks::programMagic, dataBytes, fill);
        }

        RecordingOutput out;
        std::unique_ptr<ZentorAudioProcessor> p;
    };
}

TEST_F (ProcessorTest, ReportsFixedProperties)
{
    EXPECT_EQ (p->getName(), "Zuziv ODU");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_TRUE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_EQ (p->getLatencySamples(), 0);
    // The 800 parameters are four voices of 200 each, as the names at 0 (V1) and 799 (V4) show.
    EXPECT_EQ (p->getNumParameters(), 800);
    EXPECT_EQ (p->getParameters().size(), 800);
    EXPECT_EQ (p->getNumPrograms(), 128);
    EXPECT_EQ (p->getInputChannelName (1), "2");
    // One past the last index gives an empty name and text and a value of 0 rather than failing.
    EXPECT_EQ (p->getParameterName (800), "");
    EXPECT_EQ (p->getParameterText (800), "");
    EXPECT_EQ (p->getParameter (800), 0.0f);
    EXPECT_EQ (p->getParameterName (0), "V1 OSC1 Freq");
    EXPECT_EQ (p->getParameterName (799), "V4 ");
}

TEST_F (ProcessorTest, EditorSizeFollowsUsableDisplayWidth)
{
    // A width of 1148 or more gets the full 1148 x 702; anything narrower, down to 800, gets the
    // fixed smaller 975 x 596.
    EXPECT_EQ (ZentorAudioProcessor::initialEditorSize (1148), juce::Point<int> (1148, 702));
    EXPECT_EQ (ZentorAudioProcessor::initialEditorSize (1147), juce::Point<int> (975, 596));
    EXPECT_EQ (ZentorAudioProcessor::initialEditorSize (800), juce::Point<int> (975, 596));
}

TEST_F (ProcessorTest, HostValueMapsToRawByModeAndSendsNrpn)
{
    struct Case
    {
        int mode, multi, index;
        float value;
        int raw;            // expected stored byte at index
        int address;        // expected event address; -1: stored only, no MIDI, no event
        // Each entry is {channel, controller, value}: 99 and 98 carry the NRPN's high and low 7
        // bits, 6 and 38 the value's, so NRPN 314 is 2 * 128 + 58 and NRPN 882 is 6 * 128 + 114.
        std::vector<std::array<int, 3>> ccs;
    };

    // A host value of 1.0 stores the position's maximum: index 450 stores 47, the others 127.
    // Addresses here: voice 2 position 5 (index 205) is 773 = 768 + 5 in combo or multi mode, and
    // voice 4 position 5 (index 605) is 1285, sent on channel 1 + 3.
    const Case cases[] = {
        // Program mode: layer A address = index, NRPN from the order map (5 -> 114).
        { 48, 0, 5, 1.0f, 127, 5, { { 1, 99, 0 }, { 1, 98, 114 }, { 1, 6, 0 }, { 1, 38, 127 } } },
        // Layer B: 205 -> NRPN 314.
        { 48, 0, 205, 1.0f, 127, 205, { { 1, 99, 2 }, { 1, 98, 58 }, { 1, 6, 0 }, { 1, 38, 127 } } },
        // Tempo maximum 250: 0.5 gives 125.
        { 48, 0, 101, 0.5f, 125, 101, { { 1, 99, 0 }, { 1, 98, 91 }, { 1, 6, 0 }, { 1, 38, 125 } } },
        // Voice 3 and voice 2's name bytes are stored only in program mode.
        { 48, 0, 450, 1.0f, 47, -1, {} },
        { 48, 0, 390, 1.0f, 127, -1, {} },
        // Combo mode: voice page 2 (768 + 5), NRPN 882 on the base channel without multi.
        { 49, 0, 205, 1.0f, 127, 773, { { 1, 99, 6 }, { 1, 98, 882 & 127 }, { 1, 6, 0 }, { 1, 38, 127 } } },
        // Multi: page base removed again, channel = base + layer.
        { 48, 1, 205, 1.0f, 127, 773, { { 2, 99, 0 }, { 2, 98, 114 }, { 2, 6, 0 }, { 2, 38, 127 } } },
        { 49, 1, 605, 1.0f, 127, 1285, { { 4, 99, 0 }, { 4, 98, 114 }, { 4, 6, 0 }, { 4, 38, 127 } } },
    };

    // Each case makes its own processor through SetUp and destroys it through TearDown; the SetUp
    // after the loop leaves a processor for the fixture's own TearDown to reset.
    for (const auto& c : cases)
    {
        SetUp();
        state().mode = c.mode;
        state().multiMode = c.multi;

        p->setParameter (c.index, c.value);

        SCOPED_TRACE (c.index);
        EXPECT_EQ (state().getEditByte (c.index), c.raw);
        const auto ev = events();

        if (c.address < 0)
        {
            EXPECT_TRUE (out.messages.empty());
            EXPECT_TRUE (ev.empty());
        }
        else
        {
            EXPECT_EQ (out.controllers(), c.ccs);
            ASSERT_EQ (ev.size(), 1u);
            // A stored change yields exactly one event: its c field is the address, its d field
            // the raw byte.
            EXPECT_EQ (MidiStateEvent::code (ev[0]), evParameterValue);
            EXPECT_EQ (MidiStateEvent::c (ev[0]), c.address);
            EXPECT_EQ (MidiStateEvent::d (ev[0]), c.raw);
        }
        TearDown();
    }
    SetUp();
}

TEST_F (ProcessorTest, ValueEqualToStoredByteDoesNothing)
{
    // Both values round to one raw byte, so the second call finds it already stored and sends
    // neither controllers nor events.
    p->setParameter (20, 100.0f / 164.0f);
    out.messages.clear();
    events();

    p->setParameter (20, 100.2f / 164.0f);   // rounds to the same raw value
    EXPECT_TRUE (out.messages.empty());
    EXPECT_TRUE (events().empty());
}

TEST_F (ProcessorTest, OutOfRangeIndicesAndValuesAreHarmless)
{
    // Indices 800, -1 and 100000 all lie outside 0..799 and leave the whole edit record byte for
    // byte as it was.
    const auto before = state().virBank.getEditRecord();
    p->setParameter (800, 1.0f);
    p->setParameter (-1, 1.0f);
    p->setParameter (100000, 0.5f);
    EXPECT_TRUE (before == state().virBank.getEditRecord());

    // Values beyond 0..1 are clamped rather than wrapping in their byte.
    p->setParameter (0, 7.0f);
    // Parameter 0 has maximum 120: 7.0 clamps to 1.0 and stores 120, while -3.0 and NaN both store
    // 0.
    EXPECT_EQ (state().getEditByte (0), 120);
    p->setParameter (0, -3.0f);
    EXPECT_EQ (state().getEditByte (0), 0);
    p->setParameter (0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (state().getEditByte (0), 0);
}

// Bytes past a parameter's maximum reach the host as the maximum, whichever
// road they take: a program chunk read back through the parameters (its bytes
// kept as loaded), and an NRPN from the synthesizer through the values channel.
TEST_F (ProcessorTest, HostSeesEveryValueWithinZeroToOne)
{
    // A fill of 0xff lies above every parameter's maximum, and the chunk loads those bytes
    // unchanged.
    const auto chunk = programChunk (0xff);
    p->setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

    for (int i = 0; i < 800; ++i)
    {
        // i % 200 is the position within its voice; maxima and display types are per position, so
        // all four voices share them.
        const int maximum = state().maximumOf (i % 200);
        ASSERT_EQ (state().getEditByte (i), 0xff) << i;
        // An over-range byte reads as 1.0, or as 0.0 where the maximum is 0, so no value leaves
        // the 0..1 range.
        ASSERT_FLOAT_EQ (p->getParameter (i), maximum > 0 ? 1.0f : 0.0f) << i;
        ASSERT_EQ (p->getParameterText (i), formatParameterValue (state().displayTypeOf (i % 200), maximum)) << i;
    }

    // Records every parameterChanged call, to count what reaches the host.
    struct Listener : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> values;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float v) override   { values.push_back ({ i, v }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;
    p->addListener (&host);

    // NRPN 0 (maximum 120) at 16383, on the synthesizer's channel.
    ASSERT_EQ (state().maximumOf (0), 120);
    // Data entry 127 and 127 form the 14-bit value 16383 (127 * 128 + 127), far above maximum 120;
    // the state stores 120 and the host hears 1.0.
    for (const auto& cc : std::vector<std::array<int, 2>> { { 99, 0 }, { 98, 0 }, { 6, 127 }, { 38, 127 } })
        state().handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, cc[0], cc[1]));
    // Values from the synthesizer reach listeners only when this callback runs; the test calls it
    // directly in place of the message thread.
    p->changeListenerCallback (&state().getValueChannel());

    ASSERT_EQ (host.values.size(), 1u);
    EXPECT_EQ (host.values[0].first, 0);
    EXPECT_FLOAT_EQ (host.values[0].second, 1.0f);
    EXPECT_EQ (state().getEditByte (0), 120);
    p->removeListener (&host);
}

TEST_F (ProcessorTest, BankChunkLayoutAndRestore)
{
    p->changeProgramName (7, "Chunky");
    juce::MemoryBlock chunk;
    p->getStateInformation (chunk);

    // 128026 bytes are a 26-byte header plus 128 programs of 1000 bytes each.
    ASSERT_EQ (chunk.getSize(), 128026u);
    EXPECT_EQ (std::memcmp (chunk.getData(), "Dedud4UvivodOvudVersion100", 26), 0);
    // Program 7's name starts at 26 + 7 * 1000 + 184 and is padded with spaces to 16 characters.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (chunk.getData()) + 26 + 7000 + 184, "Chunky          ", 16), 0);

    ZentorAudioProcessor other;
    other.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (other.getProgramName (7), "Chunky          ");
    juce::MemoryBlock again;
    other.getStateInformation (again);
    // Restoring into a second processor and saving again gives back the very same bytes.
    EXPECT_TRUE (chunk == again);
}

TEST_F (ProcessorTest, BankChunkEdgeSizes)
{
    juce::MemoryBlock original;
    p->getStateInformation (original);

    struct Case { juce::MemoryBlock chunk; bool changes; };
    // bankChunk (0, 0) is the 26-byte header alone; cutting it to 20 leaves even the header
    // incomplete.
    auto truncated = bankChunk (0, 0);
    truncated.setSize (20);

    std::vector<Case> unchanged;
    // None of these carries a whole bank program: empty, one byte, a cut header, a bare header,
    // and a program chunk's magic. The saved bank must stay identical after each.
    unchanged.push_back ({ {}, false });
    unchanged.push_back ({ juce::MemoryBlock ("D", 1), false });
    unchanged.push_back ({ truncated, false });            // header only partly there
    unchanged.push_back ({ bankChunk (0, 0), false });     // exactly 26 bytes
    unchanged.push_back ({ programChunk (0x55), false });  // the other chunk's header

    for (auto& c : unchanged)
    {
        p->setStateInformation (c.chunk.getData(), (int) c.chunk.getSize());
        juce::MemoryBlock now;
        p->getStateInformation (now);
        EXPECT_TRUE (now == original) << c.chunk.getSize();
    }

    // A short chunk replaces only the programs it carries.
    auto shortChunk = bankChunk (1100, 0x41);
    p->setStateInformation (shortChunk.getData(), (int) shortChunk.getSize());
    EXPECT_EQ (p->getProgramName (0), "AAAAAAAAAAAAAAAA");
    EXPECT_EQ (p->getProgramName (1), "----------      ");

    // An oversize chunk uses the first 128,000 data bytes.
    auto big = bankChunk (200000, 0x42);
    p->setStateInformation (big.getData(), (int) big.getSize());
    EXPECT_EQ (p->getProgramName (127), "BBBBBBBBBBBBBBBB");
}

TEST_F (ProcessorTest, ProgramChunkStoresEditBufferAndRestores)
{
    // Program 9 is selected before the byte is set, so saving stores the edited sound into host
    // program 9.
    p->setCurrentProgram (9);
    state().setEditByte (3, 99);

    juce::MemoryBlock chunk;
    p->getCurrentProgramStateInformation (chunk);
    ASSERT_EQ (chunk.getSize(), 1030u);
    EXPECT_EQ (std::memcmp (chunk.getData(), "Darav4OvadorUvavivovVersion100", 30), 0);
    // Edit data follows the 30-byte header, so edit byte 3 is at offset 33.
    EXPECT_EQ (static_cast<const juce::uint8*> (chunk.getData())[30 + 3], 99);
    // Saving also stored the edit buffer into the current host program.
    EXPECT_EQ (static_cast<const juce::uint8*> (state().virBank.getHostProgram (9).getData())[3], 99);

    events();
    // Loading fills both the edit buffer (byte 999) and current host program 9 (byte 500), and
    // emits one evEditBufferReplaced event.
    auto incoming = programChunk (0x11);
    p->setCurrentProgramStateInformation (incoming.getData(), (int) incoming.getSize());
    EXPECT_EQ (state().getEditByte (999), 0x11);
    EXPECT_EQ (static_cast<const juce::uint8*> (state().virBank.getHostProgram (9).getData())[500], 0x11);
    const auto ev = events();
    ASSERT_EQ (ev.size(), 1u);
    EXPECT_EQ (MidiStateEvent::code (ev[0]), evEditBufferReplaced);
}

TEST_F (ProcessorTest, ProgramChunkRefusals)
{
    const auto before = state().virBank.getEditRecord();
    // Refused: empty, a 6-byte partial magic, a program chunk one byte short of 1000, and a bank
    // chunk of the right length but the wrong magic. None may touch the edit record or emit an
    // event.
    const juce::MemoryBlock refused[] = { {}, juce::MemoryBlock ("Darav4", 6), programChunk (0x22, 999),
                                          bankChunk (1000, 0x22) };

    for (const auto& c : refused)
    {
        p->setCurrentProgramStateInformation (c.getData(), (int) c.getSize());
        EXPECT_TRUE (before == state().virBank.getEditRecord()) << c.getSize();
    }
    EXPECT_TRUE (events().empty());
}

TEST_F (ProcessorTest, ProgramSelectionAndNames)
{
    // Renaming a program also selects it and renames voice 0 of the edit buffer, padded to 16
    // characters.
    p->changeProgramName (4, "Pad");
    EXPECT_EQ (p->getCurrentProgram(), 4);
    EXPECT_EQ (p->getProgramName (4), "Pad             ");
    EXPECT_EQ (state().virBank.getVoiceName (0), "Pad             ");

    // While the host slot panel is open, renames are ignored and a selection only emits
    // evHostProgramSelected, without recalling the program's sound.
    state().hostSlotPanelOpen = 1;
    events();
    p->changeProgramName (5, "Ignored");
    EXPECT_EQ (p->getProgramName (5), "----------      ");
    p->setCurrentProgram (6);
    EXPECT_EQ (p->getCurrentProgram(), 6);
    auto ev = events();
    ASSERT_EQ (ev.size(), 1u);
    EXPECT_EQ (MidiStateEvent::code (ev[0]), evHostProgramSelected);
    EXPECT_EQ (state().virBank.getVoiceName (0), "Pad             ");   // not recalled

    // With the panel closed, the same selection recalls program 6 into the edit buffer and emits
    // evEditBufferReplaced.
    state().hostSlotPanelOpen = 0;
    p->setCurrentProgram (6);
    ev = events();
    ASSERT_EQ (ev.size(), 1u);
    EXPECT_EQ (MidiStateEvent::code (ev[0]), evEditBufferReplaced);
    EXPECT_EQ (state().virBank.getVoiceName (0), "----------      ");

    // Out-of-range selections are ignored, and the current program stays 6.
    p->setCurrentProgram (128);
    p->setCurrentProgram (-1);
    EXPECT_EQ (p->getCurrentProgram(), 6);
    EXPECT_EQ (p->getProgramName (128), "");
}

TEST_F (ProcessorTest, ProcessBlockReplacesMidiAndKeepsStereoAudio)
{
    // A host asking for mono in and stereo out is refused: the buses stay
    // stereo, so both channels carry input and pass untouched.
    p->setPlayConfigDetails (1, 2, 44100.0, 64);
    EXPECT_EQ (p->getTotalNumInputChannels(), 2);
    EXPECT_EQ (p->getTotalNumOutputChannels(), 2);
    p->prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, ch == 0 ? 0.5f : -0.25f);

    // Program 9 is queued on channel 1 before the block is processed.
    state().queueHostProgramChange (1, 9);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 3);

    p->processBlock (buffer, midi);

    // The host's note-on is dropped; only the queued program change leaves the block, at sample 0,
    // and both audio channels come out unchanged.
    ASSERT_EQ (midi.getNumEvents(), 1);
    const auto meta = *midi.begin();
    EXPECT_TRUE (meta.getMessage().isProgramChange());
    EXPECT_EQ (meta.samplePosition, 0);
    EXPECT_EQ (buffer.getSample (0, 10), 0.5f);
    EXPECT_EQ (buffer.getSample (1, 63), -0.25f);
}

TEST_F (ProcessorTest, AcceptsOnlyStereoInAndStereoOut)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    // Stereo in with stereo out is the only layout accepted.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::discreteChannels (64), Set::discreteChannels (64), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p->checkBusesLayoutSupported (layout), c.accepted) << c.in.getDescription() << " / " << c.out.getDescription();
    }

    // The largest layout a VST2 host is offered is the stereo pair.
    EXPECT_EQ (p->getBus (true, 0)->getMaxSupportedChannels (64), 2);
    EXPECT_EQ (p->getBus (false, 0)->getMaxSupportedChannels (64), 2);
}

TEST_F (ProcessorTest, ChangeChannelsReachHostThroughSetParameter)
{
    struct Listener : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> values;
        std::vector<int> begins, ends;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float v) override   { values.push_back ({ i, v }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override  { begins.push_back (i); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override    { ends.push_back (i); }
    } host;
    p->addListener (&host);

    // A second begin on an index that is already open adds nothing; the two ends collapse the same
    // way.
    state().queueGestureBegin (20);
    state().queueGestureBegin (20);     // already open: one gesture
    state().applyParameterChange (20, 82, false, true, false);
    state().queueGestureEnd (20);
    state().queueGestureEnd (20);

    // Calls the channels in the order begin, value, end, so the host sees one whole gesture around
    // the value.
    p->changeListenerCallback (&state().getGestureBeginChannel());
    p->changeListenerCallback (&state().getValueChannel());
    p->changeListenerCallback (&state().getGestureEndChannel());

    EXPECT_EQ (host.begins, std::vector<int> { 20 });
    EXPECT_EQ (host.ends, std::vector<int> { 20 });
    ASSERT_EQ (host.values.size(), 1u);
    EXPECT_EQ (host.values[0].first, 20);
    EXPECT_EQ (state().getEditByte (20), 82);
    // Four controllers make up the single NRPN sent for the change.
    EXPECT_EQ (out.controllers().size(), 4u);

    const auto ev = events();
    ASSERT_EQ (ev.size(), 1u);
    EXPECT_EQ (MidiStateEvent::c (ev[0]), 20);
    p->removeListener (&host);
}

// A combo selected while the editor loads through the host path: every voice's
// values come back through setParameter into that voice's own bytes.
TEST_F (ProcessorTest, ComboLoadedThroughTheHostPathFillsEveryVoice)
{
    // editLoadDirect = 0 makes a record load go through the host path, that is through
    // setParameter.
    state().mode = comboMode;
    state().editLoadDirect = 0;

    // Each value within its parameter's range.
    ComboRecord combo;
    // Each byte is taken modulo its maximum + 1 to stay in range; combo records use a stride of
    // 256 per voice, edit indices a stride of 200.
    for (int v = 0; v < 4; ++v)
        for (int pos = 0; pos < 200; ++pos)
            combo.bytes[(size_t) (256 * v + pos)] = (juce::uint8) ((pos * 3 + v * 5 + 1) % (state().maximumOf (pos) + 1));
    state().getComboBank().setRecord (3, combo);

    state().selectProgram (0, 3, false);
    p->changeListenerCallback (&state().getValueChannel());

    for (int v = 0; v < 4; ++v)
        for (int pos = 0; pos < 200; ++pos)
        {
            // Positions 102 to 119, except 117, are not sent by a record load, so their bytes are
            // not compared.
            if (pos >= 102 && pos <= 119 && pos != 117)
                continue;       // not sent by a record load
            ASSERT_EQ (state().getEditByte (200 * v + pos), (int) combo.bytes[(size_t) (256 * v + pos)]) << "voice " << v << " position " << pos;
        }

    // Nothing was sent on an address outside the four voice pages.
    for (const auto& e : events())
    {
        const int address = MidiStateEvent::c (e);
        // Allowed addresses: below 200, or the voice pages from 512 to 1535.
        EXPECT_TRUE (address < 200 || (address >= 512 && address < 1536)) << address;
    }
}

// The synthesizer's global parameters are neither taken as sound parameters
// nor sent back to it as other NRPNs.
TEST_F (ProcessorTest, GlobalNrpnFromTheSynthesizerIsNotEchoed)
{
    // Covers all four mode/multi pairs; NRPNs 407 and 399 are sent in every pair, plus 250 in
    // multi mode or 511 without it, each with value 1.
    for (int multi : { 0, 1 })
        for (int mode : { 48, 49 })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " multi " << multi);
            state().mode = mode;
            state().multiMode = multi;
            const auto before = state().virBank.getEditRecord();

            for (int number : { 407, 399, multi != 0 ? 250 : 511 })
                for (const auto& cc : std::vector<std::array<int, 2>> { { 99, number >> 7 }, { 98, number & 0x7f }, { 6, 0 }, { 38, 1 } })
                    state().handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, cc[0], cc[1]));

            p->changeListenerCallback (&state().getGestureBeginChannel());
            p->changeListenerCallback (&state().getValueChannel());
            // Synth gestures are flushed before the end channel runs, so any gesture the NRPNs had
            // opened would be delivered and closed.
            state().flushSynthGestures();
            p->changeListenerCallback (&state().getGestureEndChannel());

            EXPECT_TRUE (out.messages.empty());
            EXPECT_TRUE (events().empty());
            EXPECT_EQ (state().virBank.getEditRecord(), before);
        }
}

TEST_F (ProcessorTest, RandomChunksAndParameterCallsAreHarmless)
{
    // A fixed seed keeps every run the same.
    juce::Random rng (1234);

    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        juce::MemoryBlock chunk;
        // Kinds 0 and 3 leave the chunk empty, so it becomes only random bytes.
        const int kind = rng.nextInt (4);
        if (kind == 1)
            chunk = bankChunk ((size_t) rng.nextInt (130000), (juce::uint8) rng.nextInt (256));
        else if (kind == 2)
            chunk = programChunk ((juce::uint8) rng.nextInt (256), (size_t) rng.nextInt (1100));

        const int extra = rng.nextInt (64);
        for (int i = 0; i < extra; ++i)
        {
            const auto byte = (juce::uint8) rng.nextInt (256);
            chunk.append (&byte, 1);
        }

        // Cut the chunk anywhere, header included.
        const int size = chunk.getSize() == 0 ? 0 : rng.nextInt ((int) chunk.getSize() + 1);
        if (rng.nextBool())
            p->setStateInformation (chunk.getData(), size);
        else
            p->setCurrentProgramStateInformation (chunk.getData(), size);

        // Indices run from -450 to 1249 and values from -1 to 2, both reaching well past the valid
        // ranges.
        const int index = rng.nextInt (1700) - 450;
        const float value = rng.nextFloat() * 3.0f - 1.0f;
        p->setParameter (index, value);
        p->getParameterText (index);
        p->getParameterName (index);
        p->getParameter (index);
        p->setCurrentProgram (rng.nextInt (300) - 100);
        p->getProgramName (rng.nextInt (300) - 100);
        state().mode = rng.nextBool() ? 48 : 49;
        state().multiMode = rng.nextInt (2);
    }

    juce::MemoryBlock chunk;
    p->getStateInformation (chunk);
    // Whatever was loaded, the saved bank is always the full 26 + 128 * 1000 bytes.
    EXPECT_EQ (chunk.getSize(), 128026u);
}
