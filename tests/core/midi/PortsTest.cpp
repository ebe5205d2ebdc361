/*
 * Tests that port names persist in the settings file and that ports open, close and move
 * correctly. The file holds three names, each followed by its own separator byte (0x0F, 0x10,
 * 0x11). Each test gets a fresh data folder and a virtual backend with named devices. Constructing
 * `MidiCntrState` reads or repairs the file and opens the saved ports. `loadSavePortSettings(1)`
 * writes the names back. `MIDI_PORTS_Control` is also driven directly to check how ports behave
 * when devices change and when output is timed.
 */
#include <gtest/gtest.h>

#include "files/PortSettingsFile.h"
#include "support/MidiTestRig.h"

namespace
{
    // Reads the whole file as it is on disk, so a case can compare exact bytes, separators
    // included.
    Bytes fileBytes (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return bytesOf (b);
    }

    // Copies the characters byte for byte, so an embedded "\x0f" stays a single raw byte.
    Bytes text (const std::string& s)
    {
        return Bytes (s.begin(), s.end());
    }

    // The file start-up writes when it rejects what it finds: three "NONE" names, each with its
    // separator.
    const Bytes defaultFile = text ("NONE\x0fNONE\x10NONE\x11");

    // Two inputs and two outputs, in list order. Setup-page positions count from 1, with 0 meaning
    // none, while `listPorts()` indices count from 0.
    struct Devices
    {
        std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
        juce::String inA = backend->addInputDevice ("Synth In A");
        juce::String inB = backend->addInputDevice ("Synth In B");
        juce::String outA = backend->addOutputDevice ("Synth Out A");
        juce::String outB = backend->addOutputDevice ("Synth Out B");
    };
}

//==============================================================================
TEST (PortsFile, WritesNamesWithSeparatorsOneBytePerCharacter)
{
    // "Café" is built from UTF-8, where é takes two bytes. `encode` must write it as the single
    // byte 0xE9, one byte per character.
    const juce::StringArray names { juce::String::fromUTF8 ("Caf\xc3\xa9 In"), "Out", "NONE" };
    EXPECT_EQ (bytesOf (PortSettingsFile::encode (names)), text ("Caf\xe9 In\x0fOut\x10NONE\x11"));

    // And reads them back, the byte 0xE9 as the character U+00E9.
    juce::StringArray read { "NONE", "NONE", "NONE" };
    // `decode` fills the array passed to it in place rather than returning names.
    PortSettingsFile::decode (PortSettingsFile::encode (names), read);
    EXPECT_EQ (read[0], names[0]);
    EXPECT_EQ (read[1], "Out");
}

TEST (PortsFile, StartUpReadsOrRepairsTheFile)
{
    // Per case: the bytes to write, the two names start-up should hold, the file expected
    // afterwards, and which sides should end up open.
    struct Case
    {
        const char* what;
        Bytes contents;          // empty: no file
        juce::String name1, name2;
        Bytes fileAfter;         // empty: unchanged
        bool inOpen, outOpen;
    };

    // One byte over `maxFileSize`, with both separators present, so only the size causes the file
    // to be replaced by the default.
    Bytes huge ((size_t) PortSettingsFile::maxFileSize + 1, 'x');
    huge[10] = 0x0f;
    huge[20] = 0x10;

    // Adjacent literals such as "\x0f" "b" keep the hex escape from absorbing the following
    // letter. Names are cut at the last 0x0F and the last 0x10, so earlier separators become part
    // of the first name. A file that is missing, too short, empty or too large is rewritten; any
    // other content is left as it was. The "ab" devices exist, yet the two-character case opens
    // neither side.
    const std::vector<Case> cases = {
        { "missing",            {},                                   "NONE", "NONE", defaultFile, false, false },
        { "two bytes",          text ("ab"),                          "NONE", "NONE", defaultFile, false, false },
        { "empty",              text (""),                            "NONE", "NONE", defaultFile, false, false },
        { "both names",         text ("Synth In B\x0fSynth Out A\x10NONE\x11"), "Synth In B", "Synth Out A", {}, true, true },
        { "no separators",      text ("just some garbage bytes"),     "NONE", "NONE", {}, false, false },
        { "separator at 0",     text ("\x0fSynth Out A\x10"),          "NONE", "NONE", {}, false, false },
        { "empty output name",  text ("Synth In A\x0f\x10"),          "Synth In A", "", {}, true, false },
        { "10 before 0F",       text ("Synth In A\x10xyz\x0f"),       "Synth In A\x10xyz", "NONE", {}, false, false },
        { "last separators",    text ("a\x0f" "b\x10Synth In A\x0fSynth Out B\x10"), "a\x0f" "b\x10Synth In A", "Synth Out B", {}, false, true },
        { "name gone",          text ("Old Device\x0fSynth Out B\x10NONE\x11"), "Old Device", "Synth Out B", {}, false, true },
        { "two-character name", text ("ab\x0f" "ab\x10"),              "ab", "ab", {}, false, false },
        { "odd bytes",          Bytes { 0x00, 0xff, 0x80, 0x7f, 0x0f, 0x01, 0x10, 0x11, 0x11 }, juce::String::charToString (0xff) + juce::String::charToString (0x80) + juce::String::charToString (0x7f), juce::String::charToString (1), {}, false, false },
        { "huge",               huge,                                 "NONE", "NONE", defaultFile, false, false },
    };

    // Each case gets its own folder and backend, so no file or open port carries over between
    // cases.
    for (const auto& c : cases)
    {
        ScopedDataFolder data;
        Devices d;
        d.backend->addInputDevice ("ab");
        d.backend->addOutputDevice ("ab");
        const auto file = data.file ("t4plports.dat");

        // "empty" is the one case that needs a zero-length file on disk; other cases with no
        // contents mean no file at all.
        if (! c.contents.empty() || std::string (c.what) == "empty")
        {
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithData (c.contents.data(), c.contents.size()));
        }

        MidiCntrState state (d.backend);

        EXPECT_EQ (state.portNames[0], c.name1) << c.what;
        EXPECT_EQ (state.portNames[1], c.name2) << c.what;
        EXPECT_EQ (state.portNames[2], "NONE") << c.what;
        EXPECT_EQ (state.isInputOpen(), c.inOpen) << c.what;
        EXPECT_EQ (state.isOutputOpen(), c.outOpen) << c.what;
        // An empty `fileAfter` means the file must still hold exactly the bytes the case wrote.
        EXPECT_EQ (fileBytes (file), c.fileAfter.empty() ? c.contents : c.fileAfter) << c.what;
    }
}

TEST (PortsFile, SavingWritesTheNamesBackAtomically)
{
    ScopedDataFolder data;
    Devices d;
    const auto file = data.file ("t4plports.dat");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // Neither saved name matches any device, so nothing opens at start-up.
    ASSERT_TRUE (file.replaceWithText ("Gone In\x0fGone Out\x10Spare\x11"));

    MidiCntrState state (d.backend);
    EXPECT_FALSE (state.isInputOpen());

    // A saved name that no device carries stays in the file unchanged; the
    // spare name is never read, so it comes back as "NONE".
    state.loadSavePortSettings (1);
    EXPECT_EQ (fileBytes (file), text ("Gone In\x0fGone Out\x10NONE\x11"));

    // Position 2 is "Synth Out B". Saving replaces only the output name and keeps the unmatched
    // input name.
    state.selectOutputPort (2);
    state.loadSavePortSettings (1);
    EXPECT_EQ (fileBytes (file), text ("Gone In\x0fSynth Out B\x10NONE\x11"));

    // Only the synth link's own files are left: no temporary beside them.
    for (const auto& f : data.folder.findChildFiles (juce::File::findFiles, false))
        EXPECT_TRUE (f == file || f.getFileName() == "T4_plugsts.dat") << f.getFileName();
}

TEST (PortsFile, LongNamesRoundTrip)
{
    ScopedDataFolder data;
    Devices d;
    // Sixty copies of a twenty-character phrase give a 1200-character name.
    const auto longName = juce::String::repeatedString ("Very Long Port Name ", 60);
    // Added third, so it sits at setup position 3 and list index 2.
    d.backend->addOutputDevice (longName);

    {
        MidiCntrState state (d.backend);
        state.selectOutputPort (3);
        state.loadSavePortSettings (1);
    }

    // A second instance, created after the first has been destroyed, must find the saved name and
    // reopen that device.
    MidiCntrState reopened (d.backend);
    EXPECT_EQ (reopened.portNames[1], longName);
    EXPECT_EQ (reopened.listPorts().outputIndex, 2);
    EXPECT_TRUE (reopened.isOutputOpen());
}

//==============================================================================
TEST (Ports, DuplicateNamesOpenTheFirstInBothOpenRules)
{
    // Both open rules must pick the first of two identically named devices.
    for (auto rule : { MIDI_PORTS_Control::OpenRule::byIdentifier, MIDI_PORTS_Control::OpenRule::byListPosition })
    {
        ScopedDataFolder data;
        auto backend = std::make_shared<VirtualMidiBackend>();
        const auto other = backend->addOutputDevice ("Other");
        const auto first = backend->addOutputDevice ("Tetra");
        const auto second = backend->addOutputDevice ("Tetra");
        const auto file = data.file ("t4plports.dat");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("NONE\x0fTetra\x10NONE\x11"));

        // The rule is set before construction, where the saved port opens. It is then restored so
        // later tests see `byIdentifier`.
        MIDI_PORTS_Control::setDefaultOpenRule (rule);
        MidiCntrState state (backend);
        MIDI_PORTS_Control::setDefaultOpenRule (MIDI_PORTS_Control::OpenRule::byIdentifier);

        // Index 0 is "Other", so 1 is the first "Tetra".
        EXPECT_EQ (state.listPorts().outputIndex, 1);
        EXPECT_EQ (backend->getNumOpenPorts (first), 1);
        EXPECT_EQ (backend->getNumOpenPorts (second), 0);
        EXPECT_EQ (backend->getNumOpenPorts (other), 0);
    }
}

TEST (Ports, ChoosingPortsOnTheSetupPage)
{
    ScopedDataFolder data;
    Devices d;
    MidiCntrState state (d.backend);

    state.selectInputPort (2);
    state.selectOutputPort (1);
    EXPECT_EQ (state.portNames[0], "Synth In B");
    EXPECT_EQ (state.portNames[1], "Synth Out A");
    EXPECT_EQ (d.backend->getNumOpenPorts (d.inB), 1);
    EXPECT_EQ (d.backend->getNumOpenPorts (d.outA), 1);

    // Another input replaces the first one.
    state.selectInputPort (1);
    EXPECT_EQ (d.backend->getNumOpenPorts (d.inB), 0);
    EXPECT_EQ (d.backend->getNumOpenPorts (d.inA), 1);
    EXPECT_EQ (state.listPorts().inputIndex, 0);

    // Position 0 closes the input and stores "NONE".
    state.selectInputPort (0);
    EXPECT_EQ (state.portNames[0], "NONE");
    EXPECT_FALSE (state.isInputOpen());
    EXPECT_EQ (d.backend->getNumOpenPorts (d.inA), 0);

    // A position beyond the list changes nothing but leaves the side closed.
    state.selectInputPort (9);
    EXPECT_EQ (state.portNames[0], "NONE");
    EXPECT_FALSE (state.isInputOpen());

    // A device that will not open leaves the flag clear.
    d.backend->setOpenFails (d.outB, true);
    state.selectOutputPort (2);
    EXPECT_EQ (state.portNames[1], "Synth Out B");
    EXPECT_FALSE (state.isOutputOpen());

    const auto listing = state.listPorts();
    EXPECT_EQ (listing.inputNames, (juce::StringArray { "Synth In A", "Synth In B" }));
    EXPECT_EQ (listing.outputNames, (juce::StringArray { "Synth Out A", "Synth Out B" }));
    // No output is open, so there is no open name, even though `portNames[1]` holds one.
    EXPECT_EQ (listing.openOutputName, "");
}

TEST (Ports, DeviceListChangesWhilePortsAreOpen)
{
    // A holder of the test's own, so the lists can be refreshed at will;
    // the link sends to it as to its own.
    ScopedDataFolder data;
    Devices d;
    InputRecorder recorder;
    MIDI_PORTS_Control ports (d.backend);
    MidiCntrState state (d.backend);
    // Side 0 lists outputs and side 1 inputs. Each side must be listed before a port on it can be
    // opened by index.
    ports.refreshDeviceList (0);
    ports.refreshDeviceList (1);
    ASSERT_TRUE (ports.openPort (0, 1, nullptr));
    ASSERT_TRUE (ports.openPort (1, 1, &recorder));
    // From here on, the state's sends go through this `ports` object.
    state.setSynthOutput (&ports);

    // Re-listing an unchanged system keeps the open ports as they are.
    ports.refreshDeviceList (0);
    ports.refreshDeviceList (1);
    EXPECT_EQ (d.backend->getNumOpenPorts (d.outB), 1);
    EXPECT_EQ (ports.getOutputIndex(), 1);

    // A device removed before the open one: the port moves with its entry.
    d.backend->removeDevice (d.outA);
    ports.refreshDeviceList (0);
    EXPECT_EQ (ports.getOutputIndex(), 0);
    EXPECT_TRUE (ports.isOutputOpen());
    state.sendNrpn (0, 1, 1);
    // One NRPN arrives as four separate messages.
    EXPECT_EQ (d.backend->getSentBytes (d.outB).size(), 4u);

    // The open device goes away: sending is harmless, and after the next
    // listing the side counts as closed.
    d.backend->removeDevice (d.outB);
    state.sendNrpn (0, 2, 2);
    ports.refreshDeviceList (0);
    EXPECT_FALSE (ports.isOutputOpen());
    EXPECT_EQ (ports.getOutputIndex(), -1);
    // Both outputs are now removed, so the output list is empty.
    EXPECT_EQ (ports.getNumEntries (0), 0);
    EXPECT_EQ (d.backend->getNumOpenPorts (d.outB), 0);

    // A device added after the open input leaves it where it was.
    d.backend->addInputDevice ("Late Arrival");
    ports.refreshDeviceList (1);
    // The new device is appended after the open input, so that input's index stays 1.
    EXPECT_EQ (ports.getInputIndex(), 1);
    EXPECT_TRUE (ports.isInputOpen());
}

// A block handed over for the output's own timing and one to go now are
// stamped on one clock: handed over in that order, they go out in it.
TEST (Ports, BlocksTimedAndSentNowShareOneClock)
{
    Devices d;
    // A slow wire speed keeps blocks queued on the device long enough for their order to be
    // tested.
    d.backend->setWireSpeed (d.outA, 0.001);
    MIDI_PORTS_Control ports (d.backend);
    ports.refreshDeviceList (0);
    ASSERT_TRUE (ports.openPort (0, 0, nullptr));

    constexpr int tries = 300;
    for (int i = 0; i < tries; ++i)
    {
        juce::MidiBuffer timed, now;
        timed.addEvent (juce::MidiMessage::controllerEvent (1, 7, i % 128), 0);
        now.addEvent (juce::MidiMessage::controllerEvent (1, 8, i % 128), 0);
        // Each iteration hands over the timed block first, then the immediate one.
        ASSERT_TRUE (ports.sendBlockAt (timed, 1000.0));
        ASSERT_TRUE (ports.sendBlockNow (now));
    }
    ASSERT_TRUE (d.backend->waitUntilOutputIdle (d.outA));

    const auto sent = d.backend->getSentBytes (d.outA);
    ASSERT_EQ (sent.size(), (size_t) tries * 2);
    int reversed = 0;
    // Byte 1 is the controller number. Every pair must start with the timed block's controller 7;
    // any other value counts as a reversal.
    for (size_t i = 0; i < sent.size(); i += 2)
        reversed += sent[i][1] != 7 ? 1 : 0;
    EXPECT_EQ (reversed, 0) << "of " << tries;
}

TEST (Ports, InputArrivesOnTheBackendThread)
{
    ScopedDataFolder data;
    Devices d;
    MIDI_PORTS_Control ports (d.backend);
    InputRecorder recorder;

    ports.refreshDeviceList (1);
    ASSERT_TRUE (ports.openPort (1, 1, &recorder));

    // Input on the device that is not open must never reach the recorder.
    d.backend->sendToInput (d.inA, { 0x90, 60, 1 });    // not the open device
    d.backend->sendToInput (d.inB, { 0x90, 60, 100 });
    // Sent in pieces of at most two bytes, the System Exclusive arrives as those same pieces,
    // unjoined.
    d.backend->sendToInput (d.inB, { 0xf0, 0x01, 0x26, 0x30, 0xf7 }, 2);
    ASSERT_TRUE (d.backend->waitUntilInputIdle());

    EXPECT_EQ (recorder.taken(), (std::vector<Bytes> { { 0x90, 60, 100 }, { 0xf0, 0x01 }, { 0x26, 0x30 }, { 0xf7 } }));
    // Delivery happens on the backend's own thread, not on the thread that created the port.
    EXPECT_NE (recorder.deliveryThread(), std::this_thread::get_id());

    // Closed: nothing more arrives.
    ports.closeInput();
    d.backend->sendToInput (d.inB, { 0x80, 60, 0 });
    ASSERT_TRUE (d.backend->waitUntilInputIdle());
    // The count stays at the four messages received before `closeInput`.
    EXPECT_EQ (recorder.taken().size(), 4u);
}
