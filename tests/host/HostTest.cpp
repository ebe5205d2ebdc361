// Loads the built plug-ins through JUCE's own VST3 and VST2 hosting and checks
// what a DAW sees of them.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst2.x/aeffect.h>
#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <X11/extensions/XTest.h>
#endif
#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace
{
    const char* const bankMagic = "Dedud4UvivodOvud";
    const char* const programMagic = "Darav4OvadorUvavivov";

    struct Format
    {
        const char* name;
        const char* path;
    };

    juce::File pluginFile (const Format& f)
    {
        return juce::File (juce::File::getCurrentWorkingDirectory().getChildFile (f.path).getFullPathName());
    }

    std::unique_ptr<juce::AudioPluginFormat> makeFormat (const Format& f)
    {
        if (juce::String (f.name) == "VST3")
            return std::make_unique<juce::VST3PluginFormat>();
        return std::make_unique<juce::VSTPluginFormat>();
    }

    // Finds a host chunk inside whatever the format wraps around it, and
    // returns it with exactly its own length.
    juce::MemoryBlock extractChunk (const juce::MemoryBlock& state, const char* magic, size_t chunkSize)
    {
        juce::MemoryBlock raw = state;

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        {
            // VST3: the component state is base64 text inside JUCE's host XML.
            if (auto* comp = xml->getChildByName ("IComponent"))
            {
                raw.reset();
                raw.fromBase64Encoding (comp->getAllSubText());
            }
        }

        const auto* bytes = static_cast<const char*> (raw.getData());
        const auto magicLen = std::strlen (magic);

        for (size_t i = 0; i + chunkSize <= raw.getSize(); ++i)
            if (std::memcmp (bytes + i, magic, magicLen) == 0)
                return { bytes + i, chunkSize };

        return {};
    }

    // Input or output speaker arrangement of a VST2 request, with room for
    // its eight speakers.
    VstSpeakerArrangement arrangement (int type, int channels)
    {
        VstSpeakerArrangement a {};
        a.type = type;
        a.numChannels = channels;
        return a;
    }

    t_fstPtrInt VSTCALLBACK vst2HostCallback (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
    {
        return opcode == audioMasterVersion ? 2400 : 0;
    }

    // Feeds a stereo block through a plug-in and checks that both channels
    // come out as they went in.
    void expectStereoPassesUntouched (juce::AudioPluginInstance& p)
    {
        p.prepareToPlay (44100.0, 256);
        ASSERT_EQ (p.getTotalNumInputChannels(), 2);
        ASSERT_EQ (p.getTotalNumOutputChannels(), 2);

        juce::AudioBuffer<float> buffer (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, (ch == 0 ? 0.5f : -0.25f) * (float) (i % 7));

        const juce::AudioBuffer<float> before (buffer);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        p.releaseResources();

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), before.getSample (ch, i)) << "channel " << ch << ", sample " << i;
    }

   #if JUCE_LINUX
    int ignoreXErrors (Display*, XErrorEvent*)  { return 0; }
   #endif

   #if JUCE_LINUX
    // Runs the host's message loop until the condition holds, at most the time given.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return true;
    }

    // The screen as a user has it: the pointer (through the X server's test
    // extension, so the plug-in gets real button events) and the windows on it.
    class UserScreen
    {
    public:
        UserScreen() : display (XOpenDisplay (nullptr)) {}
        ~UserScreen()                   { if (display != nullptr) XCloseDisplay (display); }

        bool isOpen() const         { return display != nullptr; }

        // A click as a hand makes it: the pointer arrives, rests, presses and
        // lets go (JUCE's menus follow the pointer on a timer, and take a
        // release only over an item they have lit).
        void click (juce::Point<int> at)
        {
            XTestFakeMotionEvent (display, -1, at.x, at.y, CurrentTime);
            XFlush (display);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XFlush (display);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XFlush (display);
        }

        // The shown top-level windows with that name, as screen areas.
        std::vector<juce::Rectangle<int>> windowsNamed (const juce::String& name)
        {
            std::vector<juce::Rectangle<int>> found;
            ::Window root = DefaultRootWindow (display), parent = 0, * children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, root, &root, &parent, &children, &count) == 0)
                return found;

            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes {};
                XTextProperty title {};

                if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                    continue;

                // JUCE names its windows in UTF-8, which XFetchName does not return.
                if (XGetWMName (display, children[i], &title) != 0 && title.value != nullptr)
                {
                    if (name == juce::String::fromUTF8 ((const char*) title.value, (int) title.nitems))
                        found.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
                    XFree (title.value);
                }
            }

            if (children != nullptr)
                XFree (children);

            return found;
        }

    private:
        Display* display;
    };
   #endif
}

class PluginHostTest : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        format = makeFormat (GetParam());
        const auto file = pluginFile (GetParam());
        ASSERT_TRUE (file.exists()) << file.getFullPathName();

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, file.getFullPathName());
        ASSERT_EQ (found.size(), 1);
        description = *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (description, 44100.0, 512, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
};

TEST_P (PluginHostTest, DescribesItself)
{
    EXPECT_EQ (description.name, "Quorvane");
    EXPECT_EQ (description.manufacturerName, "Kestrovale");
    EXPECT_TRUE (description.version.startsWith ("3.1.0")) << description.version;
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    if (juce::String (GetParam().name) == "VST3")
    {
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    }
}

TEST_P (PluginHostTest, ExposesParametersAndPrograms)
{
    auto p = load();
    ASSERT_NE (p, nullptr);

    const auto& params = p->getParameters();
    // Our 800, plus at most the wrapper's own bypass and program parameters.
    ASSERT_GE (params.size(), 800);
    EXPECT_LE (params.size(), 802);

    struct NameCase { int index; const char* name; };
    const NameCase names[] = { { 0, "V1 OSC1 Freq" }, { 201, "V2 OSC1 Fine Tune" }, { 445, "V3 LFO 1 Mod Dst" },
                               { 799, "V4 " }, { 783, "V4 Seq 4 Stp 16" } };
    for (const auto& c : names)
        EXPECT_EQ (params[c.index]->getName (64).trimEnd(), juce::String (c.name).trimEnd()) << c.index;

    // Defaults: tempo 30 of 250, shown as "30 bpm".
    EXPECT_NEAR (params[101]->getValue(), 30.0f / 250.0f, 1.0e-4f);
    EXPECT_EQ (params[101]->getCurrentValueAsText(), "30 bpm");
    params[2]->setValue (3.0f / 103.0f);
    EXPECT_EQ (params[2]->getCurrentValueAsText(), "SAW/TRI");

    EXPECT_EQ (p->getNumPrograms(), 128);
    EXPECT_EQ (p->getProgramName (0).trimEnd(), "----------");
    EXPECT_EQ (p->getProgramName (127).trimEnd(), "----------");

    p->setCurrentProgram (5);
    EXPECT_EQ (p->getCurrentProgram(), 5);
}

TEST_P (PluginHostTest, BankChunkRoundTripsByteIdentical)
{
    auto a = load();
    ASSERT_NE (a, nullptr);

    // Only VST2 hosts can rename a program; VST3 checks the bytes alone.
    a->setCurrentProgram (3);
    a->changeProgramName (3, "Round Trip");
    const bool renamed = a->getProgramName (3).trimEnd() == "Round Trip";
    EXPECT_EQ (renamed, juce::String (GetParam().name) == "VST2");

    juce::MemoryBlock first;
    a->getStateInformation (first);
    const auto chunk = extractChunk (first, bankMagic, 128026);
    ASSERT_EQ (chunk.getSize(), 128026u);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (chunk.getData()) + 16, "Version100", 10), 0);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->setStateInformation (first.getData(), (int) first.getSize());
    if (renamed)
    {
        EXPECT_EQ (b->getProgramName (3).trimEnd(), "Round Trip");
    }

    juce::MemoryBlock second;
    b->getStateInformation (second);
    const auto chunk2 = extractChunk (second, bankMagic, 128026);
    EXPECT_TRUE (chunk == chunk2);
}

TEST_P (PluginHostTest, ProgramChunkRoundTripsByteIdentical)
{
    if (juce::String (GetParam().name) == "VST3")
        GTEST_SKIP() << "VST3 carries whole-plug-in state only";

    auto a = load();
    ASSERT_NE (a, nullptr);
    a->getParameters()[101]->setValue (200.0f / 250.0f);

    juce::MemoryBlock first;
    a->getCurrentProgramStateInformation (first);
    const auto chunk = extractChunk (first, programMagic, 1030);
    ASSERT_EQ (chunk.getSize(), 1030u);
    EXPECT_EQ (static_cast<const juce::uint8*> (chunk.getData())[30 + 101], 200);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->setCurrentProgramStateInformation (first.getData(), (int) first.getSize());
    EXPECT_NEAR (b->getParameters()[101]->getValue(), 200.0f / 250.0f, 1.0e-4f);

    juce::MemoryBlock second;
    b->getCurrentProgramStateInformation (second);
    EXPECT_TRUE (chunk == extractChunk (second, programMagic, 1030));
}

TEST_P (PluginHostTest, ProcessBlockDropsHostMidiAndKeepsInputs)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    p->prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (juce::jmax (p->getTotalNumInputChannels(), p->getTotalNumOutputChannels()), 512);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, 0.25f * (float) (ch + 1));

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 20);

    p->processBlock (buffer, midi);

    EXPECT_TRUE (midi.isEmpty());
    for (int ch = 0; ch < p->getTotalNumInputChannels(); ++ch)
        EXPECT_FLOAT_EQ (buffer.getSample (ch, 300), 0.25f * (float) (ch + 1));

    p->releaseResources();
}

TEST_P (PluginHostTest, EditorOpensAndCloses)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    auto p = load();
    ASSERT_NE (p, nullptr);
    ASSERT_TRUE (p->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 400);
    EXPECT_GT (editor->getHeight(), 100);

    editor->addToDesktop (0);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    editor.reset();
}

// The window a host opens: the editor's size follows the main display's
// usable width (a run may name the size it expects for the screen it made).
TEST_P (PluginHostTest, EditorOpensAtItsSizeAndClosesCleanlyManyTimes)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    juce::Point<int> expected (1148, 702);
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    if (display->userArea.getWidth() < 1148)
        expected = { 975, 596 };

    const auto named = juce::SystemStats::getEnvironmentVariable ("QV_EXPECT_EDITOR_SIZE", {});
    if (named.isNotEmpty())
    {
        ASSERT_EQ (juce::Point<int> (named.upToFirstOccurrenceOf ("x", false, false).getIntValue(),
                                     named.fromFirstOccurrenceOf ("x", false, false).getIntValue()), expected)
            << "screen " << display->userArea.toString();
    }

    auto p = load();
    ASSERT_NE (p, nullptr);

    for (int i = 0; i < 8; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), expected.x) << "opening " << i;
        EXPECT_EQ (editor->getHeight(), expected.y) << "opening " << i;

        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (i == 0 ? 300 : 30);
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
}

// The host resizes the window within its limits, and the next window opens
// at the last size. JUCE's VST2 host has no way to resize a plug-in's window.
TEST_P (PluginHostTest, EditorResizesWithinItsLimitsAndReopensAtTheLastSize)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    if (juce::String (GetParam().name) != "VST3")
        GTEST_SKIP() << "the VST2 host does not resize plug-in windows";

    auto p = load();
    ASSERT_NE (p, nullptr);

    struct Case { juce::Point<int> asked, got; };
    const Case cases[] = { { { 300, 100 }, { 452, 150 } }, { { 2000, 1500 }, { 1377, 1017 } }, { { 800, 500 }, { 800, 500 } } };

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        for (const auto& c : cases)
        {
            editor->setSize (c.asked.x, c.asked.y);
            EXPECT_EQ (editor->getWidth(), c.got.x) << c.asked.toString();
            EXPECT_EQ (editor->getHeight(), c.got.y) << c.asked.toString();
        }
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    std::unique_ptr<juce::AudioProcessorEditor> reopened (p->createEditorIfNeeded());
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->getWidth(), 800);
    EXPECT_EQ (reopened->getHeight(), 500);
}

#if JUCE_LINUX
// The plug-in's dialogs on a real screen, opened with the pointer as a user
// opens them: they end with the instance (or the editor) that opened them.
namespace HostDialogs
{
    const char* const loadDialogTitle = "Load Single Tetra Program";
    const juce::Point<int> fileButtonCentre { 409, 12 };    // FILE on the command bar

    // Room for two editors and the dialogs, apart from each other.
    bool screenHasRoom()
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            return false;

        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr && display->totalArea.getWidth() >= 1600 && display->totalArea.getHeight() >= 1000;
    }

    const char* const noRoom = "needs a screen of at least 1600 x 1000";

    // Shows the instance's editor at the place given and opens its load
    // dialog with the pointer: FILE, then the menu's first item.
    std::unique_ptr<juce::AudioProcessorEditor> openLoadDialog (juce::AudioPluginInstance& p, UserScreen& screen,
                                                                juce::Point<int> at)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (editor == nullptr)
            return editor;

        editor->setTopLeftPosition (at);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        const auto dialogsBefore = screen.windowsNamed (loadDialogTitle).size();
        const auto menusBefore = screen.windowsNamed ("menu").size();
        screen.click (at + fileButtonCentre);
        EXPECT_TRUE (pumpUntil ([&] { return screen.windowsNamed ("menu").size() > menusBefore; })) << "FILE menu";

        const auto menus = screen.windowsNamed ("menu");
        if (menus.empty())
            return editor;

        screen.click (menus.back().getPosition() + juce::Point<int> (30, 10));
        EXPECT_TRUE (pumpUntil ([&] { return screen.windowsNamed (loadDialogTitle).size() > dialogsBefore; }))
            << "load dialog";
        return editor;
    }

    bool dialogsGone (UserScreen& screen)
    {
        return pumpUntil ([&] { return screen.windowsNamed (loadDialogTitle).empty(); });
    }
}

TEST_P (PluginHostTest, AnOpenDialogEndsWithItsInstanceOrEditorAndTheHostGoesOn)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());

    for (const bool editorFirst : { false, true })
    {
        SCOPED_TRACE (editorFirst ? "editor closed, then the instance removed" : "instance removed with its editor");

        auto p = load();
        ASSERT_NE (p, nullptr);
        auto editor = openLoadDialog (*p, screen, { 0, 0 });
        ASSERT_EQ (screen.windowsNamed (loadDialogTitle).size(), 1u);

        editor.reset();
        if (editorFirst)
        {
            EXPECT_TRUE (dialogsGone (screen)) << "the editor closed";
        }
        p.reset();
        EXPECT_TRUE (dialogsGone (screen));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        // The host goes on: a new instance in the same process opens its own.
        auto next = load();
        ASSERT_NE (next, nullptr);
        auto nextEditor = openLoadDialog (*next, screen, { 0, 0 });
        EXPECT_EQ (screen.windowsNamed (loadDialogTitle).size(), 1u);
        nextEditor.reset();
        next.reset();
        EXPECT_TRUE (dialogsGone (screen));
    }
}

// Two instances, one of each format (each format module runs its own GUI),
// each with its load dialog open: removing one leaves the other's dialog,
// which still answers.
TEST (HostDialogsOfTwoInstances, RemovingOneLeavesTheOthersDialogAnswering)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());

    std::vector<std::unique_ptr<juce::AudioPluginFormat>> formats;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    for (const auto& f : { Format { "VST3", QV_VST3_PATH }, Format { "VST2", QV_VST2_PATH } })
    {
        formats.push_back (makeFormat (f));
        juce::OwnedArray<juce::PluginDescription> found;
        formats.back()->findAllTypesForFile (found, pluginFile (f).getFullPathName());
        ASSERT_EQ (found.size(), 1);
        juce::String error;
        instances.push_back (formats.back()->createInstanceFromDescription (*found[0], 44100.0, 512, error));
        ASSERT_NE (instances.back(), nullptr) << error;
    }

    auto removedEditor = openLoadDialog (*instances[0], screen, { 0, 0 });
    auto keptEditor = openLoadDialog (*instances[1], screen, { 0, 60 });
    ASSERT_EQ (screen.windowsNamed (loadDialogTitle).size(), 2u);
    const auto kept = screen.windowsNamed (loadDialogTitle).back();

    removedEditor.reset();
    instances[0].reset();
    EXPECT_TRUE (pumpUntil ([&] { return screen.windowsNamed (loadDialogTitle).size() == 1; }));
    ASSERT_EQ (screen.windowsNamed (loadDialogTitle).size(), 1u);
    EXPECT_EQ (screen.windowsNamed (loadDialogTitle).front(), kept);

    // Cancel sits left of the open button at the bottom right of the dialog.
    screen.click (kept.getBottomRight() - juce::Point<int> (120, 23));
    EXPECT_TRUE (dialogsGone (screen)) << "the dialog left answers Cancel";

    keptEditor.reset();
    instances[1].reset();
}

// The system's file dialog program on Linux (a stand-in for zenity on a
// PATH of the test's own, found by the plug-in at its first dialog): it
// gets the dialog's title, and removing the instance with it open leaves
// no process behind, dead or alive; the host goes on.
TEST_P (PluginHostTest, RemovingTheInstanceEndsItsZenityAndReapsIt)
{
    using namespace HostDialogs;
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty()
        || juce::SystemStats::getEnvironmentVariable ("QV_SCREEN_OF_ITS_OWN", {}).isEmpty())
        GTEST_SKIP() << "clicks on a screen of its own (quorvane_host_dialog_program_on_a_screen_of_its_own)";

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("qv-host-zenity-" + juce::Uuid().toString());
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto zenity = folder.getChildFile ("zenity");
    ASSERT_TRUE (zenity.replaceWithText ("#!/bin/sh\n"
                                         "here=\"$(dirname \"$0\")\"\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/args.$$\"\n"
                                         "echo $$ >> \"$here/pids\"\n"
                                         "while :; do sleep 1; done\n", false, false, "\n"));
    zenity.setExecutePermission (true);
    const auto pathBefore = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ::setenv ("PATH", (folder.getFullPathName() + ":" + pathBefore).toRawUTF8(), 1);

    const auto startedPrograms = [&] { return juce::StringArray::fromLines (folder.getChildFile ("pids").loadFileAsString().trim()); };
    const auto childrenOfTheHost = []
    {
        juce::StringArray found;
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
        {
            const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", {});
            if (fields.size() > 1 && fields[1].getIntValue() == (int) ::getpid())
                found.add (entry.getFile().getFileName() + " " + fields[0]);
        }
        return found;
    };

    for (int round = 0; round < 2; ++round)
    {
        auto p = load();
        ASSERT_NE (p, nullptr);
        std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        const auto menusBefore = screen.windowsNamed ("menu").size();
        screen.click (fileButtonCentre);
        ASSERT_TRUE (pumpUntil ([&] { return screen.windowsNamed ("menu").size() > menusBefore; })) << "FILE menu";
        screen.click (screen.windowsNamed ("menu").back().getPosition() + juce::Point<int> (30, 10));
        ASSERT_TRUE (pumpUntil ([&] { return startedPrograms().size() == round + 1
                                             || ! screen.windowsNamed (loadDialogTitle).empty(); })) << "a dialog";

        // The plug-in looks for the program once: where a test before this
        // one in the same process had it look, it found none.
        if (startedPrograms().size() != round + 1)
        {
            editor.reset();
            p.reset();
            ::setenv ("PATH", pathBefore.toRawUTF8(), 1);
            folder.deleteRecursively();
            GTEST_SKIP() << "the plug-in looked for its dialog program earlier in this process (ctest runs this test alone)";
        }

        const auto pid = startedPrograms()[round];
        const auto args = juce::StringArray::fromLines (folder.getChildFile ("args." + pid).loadFileAsString().trim());
        EXPECT_TRUE (args.contains ("--title=" + juce::String (loadDialogTitle))) << args.joinIntoString (" ");
        const auto children = childrenOfTheHost();
        EXPECT_TRUE (children.size() == 1 && children[0].startsWith (pid + " ") && ! children[0].endsWith (" Z"))
            << children.joinIntoString (", ");

        editor.reset();
        p.reset();
        EXPECT_TRUE (pumpUntil ([&] { return childrenOfTheHost().isEmpty(); }))
            << childrenOfTheHost().joinIntoString (", ");
    }

    ::setenv ("PATH", pathBefore.toRawUTF8(), 1);
    folder.deleteRecursively();
}
#endif

#if JUCE_WINDOWS
// The system's own file dialog, as the plug-in opens it on Windows, on the
// screen of the test's own, with a hand on the pointer.
namespace HostSystemDialogs
{
    const char* const loadDialogTitle = "Load Single Tetra Program";
    const juce::Point<int> fileButtonCentre { 409, 12 };    // FILE on the command bar

    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return true;
    }

    // This process's shown top-level windows with that title.
    std::vector<HWND> windowsTitled (const juce::String& title)
    {
        struct Search
        {
            juce::String title;
            std::vector<HWND> found;
        } search { title, {} };

        EnumWindows ([] (HWND window, LPARAM context) -> BOOL
        {
            auto& s = *reinterpret_cast<Search*> (context);
            DWORD process = 0;
            GetWindowThreadProcessId (window, &process);
            wchar_t text[256] = {};
            GetWindowTextW (window, text, 256);

            if (process == GetCurrentProcessId() && IsWindowVisible (window) && s.title == juce::String (text))
                s.found.push_back (window);
            return TRUE;
        }, reinterpret_cast<LPARAM> (&search));

        return search.found;
    }

    juce::Rectangle<int> screenArea (HWND window)
    {
        RECT r {};
        GetWindowRect (window, &r);
        return { (int) r.left, (int) r.top, (int) (r.right - r.left), (int) (r.bottom - r.top) };
    }

    // A click as a hand makes it: the pointer arrives, rests, presses and
    // lets go (JUCE's menus follow the pointer on a timer).
    void click (juce::Point<int> at)
    {
        SetCursorPos (at.x, at.y);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        for (const DWORD flags : { (DWORD) MOUSEEVENTF_LEFTDOWN, (DWORD) MOUSEEVENTF_LEFTUP })
        {
            INPUT input {};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flags;
            SendInput (1, &input, sizeof (input));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (flags == MOUSEEVENTF_LEFTDOWN ? 300 : 100);
        }
    }

    std::unique_ptr<juce::AudioProcessorEditor> showEditor (juce::AudioPluginInstance& p, juce::Point<int> at)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (editor != nullptr)
        {
            editor->setTopLeftPosition (at);
            editor->addToDesktop (0);
            editor->setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        }
        return editor;
    }

    // FILE on the editor at the place given: its menu comes up.
    bool openFileMenu (juce::Point<int> editorAt)
    {
        const auto before = windowsTitled ("menu").size();
        click (editorAt + fileButtonCentre);
        return pumpUntil ([&] { return windowsTitled ("menu").size() > before; }, 5000);
    }

    // FILE, then the menu's first item: the load dialog comes up.
    bool openLoadDialog (juce::Point<int> editorAt)
    {
        const auto before = windowsTitled (loadDialogTitle).size();
        if (! openFileMenu (editorAt))
            return false;
        click (screenArea (windowsTitled ("menu").back()).getPosition() + juce::Point<int> (30, 10));
        return pumpUntil ([&] { return windowsTitled (loadDialogTitle).size() > before; });
    }
}

// Two instances of one format, the first with its system dialog open: the
// second's editor still answers and opens a dialog of its own; closing and
// showing the second's editor leaves the first's dialog open; closing the
// first's editor closes its dialog without waiting for it, and the host goes
// on.
TEST_P (PluginHostTest, SystemDialogsOfTwoInstancesAreEachTheirOwn)
{
    using namespace HostSystemDialogs;

    auto first = load();
    auto second = load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    const juce::Point<int> firstAt { 0, 0 }, secondAt { 0, 320 };
    auto firstEditor = showEditor (*first, firstAt);
    ASSERT_TRUE (openLoadDialog (firstAt)) << "the first instance's dialog";
    ASSERT_EQ (windowsTitled (loadDialogTitle).size(), 1u);
    const auto firstDialog = windowsTitled (loadDialogTitle).front();
    const auto isOpen = [firstDialog] { return IsWindow (firstDialog) && IsWindowVisible (firstDialog); };

    // Out of the way of the second editor's menu.
    SetWindowPos (firstDialog, nullptr, 1000, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    auto secondEditor = showEditor (*second, secondAt);
    ASSERT_TRUE (openLoadDialog (secondAt)) << "the second editor answers while the first's dialog is open";
    ASSERT_EQ (windowsTitled (loadDialogTitle).size(), 2u);
    for (auto* dialog : windowsTitled (loadDialogTitle))
        if (dialog != firstDialog)
            PostMessageW (dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).size() == 1; }));

    // Closing an editor without a dialog: how long the host's window takes
    // to go here.
    auto start = juce::Time::getMillisecondCounterHiRes();
    secondEditor.reset();
    const auto plainClose = juce::Time::getMillisecondCounterHiRes() - start;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_TRUE (isOpen()) << "the other editor closed";

    secondEditor = showEditor (*second, secondAt);
    EXPECT_TRUE (isOpen()) << "the other editor shown";
    EXPECT_EQ (windowsTitled (loadDialogTitle), std::vector<HWND> { firstDialog });

    // The host's call does not wait on the dialog (JUCE's own chooser held
    // it about 4 s more).
    start = juce::Time::getMillisecondCounterHiRes();
    firstEditor.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, plainClose + 1000.0) << "closing the editor";
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).empty(); })) << "the editor closed";
    first.reset();

    // The host goes on: the second instance opens its dialog and cancels it.
    ASSERT_TRUE (openLoadDialog (secondAt));
    PostMessageW (windowsTitled (loadDialogTitle).front(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).empty(); }));
    secondEditor.reset();
    second.reset();
}
#endif

TEST_P (PluginHostTest, OffersOnlyOneStereoInputAndOutput)
{
    auto p = load();
    ASSERT_NE (p, nullptr);

    ASSERT_EQ (p->getBusCount (true), 1);
    ASSERT_EQ (p->getBusCount (false), 1);
    EXPECT_EQ (p->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());

    // VST3 asks the plug-in itself; JUCE's VST2 host decides from the numbers
    // the plug-in announced (checked raw in the VST2 tests below).
    const juce::AudioChannelSet others[] = { juce::AudioChannelSet::discreteChannels (64),
                                             juce::AudioChannelSet::mono(),
                                             juce::AudioChannelSet::create5point1() };
    for (const auto& set : others)
    {
        const bool vst2Mono = juce::String (GetParam().name) == "VST2" && set.size() < 2;
        if (vst2Mono)
            continue;

        juce::AudioProcessor::BusesLayout both, inOnly, outOnly;
        both.inputBuses.add (set);
        both.outputBuses.add (set);
        inOnly.inputBuses.add (set);
        inOnly.outputBuses.add (juce::AudioChannelSet::stereo());
        outOnly.inputBuses.add (juce::AudioChannelSet::stereo());
        outOnly.outputBuses.add (set);

        for (const auto* layout : { &both, &inOnly, &outOnly })
            EXPECT_FALSE (p->setBusesLayout (*layout)) << set.getDescription();
    }

    EXPECT_EQ (p->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    expectStereoPassesUntouched (*p);
}

// What the VST2 module itself announces, read from the AEffect its entry
// point returns, before any host has negotiated anything.
TEST (Vst2Module, AnnouncesTwoInputsAndTwoOutputsAndRefusesOtherArrangements)
{
    juce::DynamicLibrary module;
    ASSERT_TRUE (module.open (juce::File::getCurrentWorkingDirectory().getChildFile (QV_VST2_PATH).getFullPathName()));

    using Entry = AEffect* (VSTCALLBACK*) (audioMasterCallback);
    auto entry = reinterpret_cast<Entry> (module.getFunction ("VSTPluginMain"));
    ASSERT_NE (entry, nullptr);

    AEffect* effect = entry (reinterpret_cast<audioMasterCallback> (vst2HostCallback));
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);

    struct Case { int inType, inChannels, outType, outChannels; t_fstPtrInt accepted; };
    const Case cases[] = {
        { kSpeakerArrStereo, 2, kSpeakerArrStereo, 2, 1 },
        { kSpeakerArrMono, 1, kSpeakerArrMono, 1, 0 },
        { kSpeakerArrMono, 1, kSpeakerArrStereo, 2, 0 },
        { kSpeakerArrStereo, 2, kSpeakerArrMono, 1, 0 },
        { kSpeakerArrUserDefined, 8, kSpeakerArrUserDefined, 8, 0 },
    };
    for (const auto& c : cases)
    {
        auto in = arrangement (c.inType, c.inChannels);
        auto out = arrangement (c.outType, c.outChannels);
        EXPECT_EQ (effect->dispatcher (effect, effSetSpeakerArrangement, 0, (t_fstPtrInt) &in, &out, 0.0f), c.accepted)
            << c.inChannels << " in, " << c.outChannels << " out";
        EXPECT_EQ (effect->numInputs, 2);
        EXPECT_EQ (effect->numOutputs, 2);
    }

    // Pin flags by their VST 2.4 values: active 1, stereo 2 (the first pin of
    // a pair), use-speaker 4.
    struct Pin { int opcode, index, flags; const char* label; };
    const Pin pins[] = {
        { effGetInputProperties, 0, 1 | 2 | 4, "Input L" },
        { effGetInputProperties, 1, 1 | 4, "Input R" },
        { effGetOutputProperties, 0, 1 | 2 | 4, "Output L" },
        { effGetOutputProperties, 1, 1 | 4, "Output R" },
    };
    for (const auto& pin : pins)
    {
        VstPinProperties props {};
        EXPECT_EQ (effect->dispatcher (effect, pin.opcode, pin.index, 0, &props, 0.0f), 1) << pin.label;
        EXPECT_EQ (props.flags, pin.flags) << pin.label;
        EXPECT_STREQ (props.label, pin.label);
        EXPECT_STREQ (props.shortLabel, pin.label);
    }

    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHostTest,
                          ::testing::Values (Format { "VST3", QV_VST3_PATH }, Format { "VST2", QV_VST2_PATH }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
       #if JUCE_LINUX
        // JUCE installs its lenient X error handler only inside a JUCEApplication.
        XSetErrorHandler (ignoreXErrors);
       #endif
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override   { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
