// Loads the built plug-ins through JUCE's own VST3 and VST2 hosting and checks
// what a DAW sees of them.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst2.x/aeffect.h>
#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <X11/keysym.h>
 #include <X11/extensions/XTest.h>
#endif
#if JUCE_WINDOWS
 #include <windows.h>

 #include "support/WindowsTitled.h"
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

   #if JUCE_LINUX

    // The screen as a user has it: the pointer (through the X server's test
    // extension, so the plug-in gets real button events) and the windows on it.
    class UserScreen
    {
    public:
        UserScreen() : display (XOpenDisplay (nullptr)) {}

        ~UserScreen()
        {
            if (display == nullptr)
                return;
            if (other != 0)
                XDestroyWindow (display, other);
            XCloseDisplay (display);
        }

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

        // The number of shown top-level windows (a window manager's frames included).
        int shownWindows()
        {
            ::Window root = DefaultRootWindow (display), parent = 0, * children = nullptr;
            unsigned int count = 0;
            int shown = 0;

            if (XQueryTree (display, root, &root, &parent, &children, &count) == 0)
                return 0;

            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes {};
                if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                    ++shown;
            }

            if (children != nullptr)
                XFree (children);

            return shown;
        }

        // Calls back with every second pixel (0xRRGGBB) of the screen area,
        // and its place on the screen.
        void scan (juce::Rectangle<int> area, const std::function<void (juce::Point<int>, juce::uint32)>& pixel,
                   int step = 2)
        {
            const auto screen = juce::Rectangle<int> (0, 0, DisplayWidth (display, DefaultScreen (display)),
                                                      DisplayHeight (display, DefaultScreen (display)));
            area = area.getIntersection (screen);
            if (area.isEmpty())
                return;

            auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                     (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
            if (image == nullptr)
                return;

            for (int y = 0; y < area.getHeight(); y += step)
                for (int x = 0; x < area.getWidth(); x += step)
                    pixel (area.getPosition() + juce::Point<int> (x, y), (juce::uint32) (XGetPixel (image, x, y) & 0xffffff));

            XDestroyImage (image);
        }

        // What the area shows, as one number: it changes when the picture does.
        juce::uint64 signature (juce::Rectangle<int> area)
        {
            juce::uint64 hash = 1469598103934665603ull;
            scan (area, [&hash] (juce::Point<int>, juce::uint32 p) { hash = (hash ^ p) * 1099511628211ull; });
            return hash;
        }

        // How many pixels of the area are near the colour (0xRRGGBB).
        int pixelsNear (juce::Rectangle<int> area, juce::uint32 colour)
        {
            int count = 0;
            scan (area, [&] (juce::Point<int>, juce::uint32 p)
            {
                int off = 0;
                for (int shift : { 0, 8, 16 })
                    off = juce::jmax (off, std::abs ((int) ((p >> shift) & 0xff) - (int) ((colour >> shift) & 0xff)));
                count += off <= 24 ? 1 : 0;
            }, 1);
            return count;
        }

        // Where the area shows a dialog box of the plug-in's: the bounds of the
        // pixels in the boxes' fill (JUCE's alert background), or nothing when
        // too few are.
        juce::Rectangle<int> dialogBoxIn (juce::Rectangle<int> area)
        {
            constexpr juce::uint32 boxFill = 0x263238;
            juce::Rectangle<int> box;
            int found = 0;

            scan (area, [&] (juce::Point<int> at, juce::uint32 p)
            {
                if (p != boxFill)
                    return;
                box = found++ == 0 ? juce::Rectangle<int> (at, at + juce::Point<int> (1, 1))
                                   : box.getUnion ({ at, at + juce::Point<int> (1, 1) });
            });

            return found >= 1000 ? box : juce::Rectangle<int>();
        }

        // A key pressed and let go as a hand does it, with Control held when asked.
        void key (KeySym symbol, bool control = false)
        {
            const auto ctrl = XKeysymToKeycode (display, XK_Control_L);
            if (control)
                XTestFakeKeyEvent (display, ctrl, True, CurrentTime);
            XTestFakeKeyEvent (display, XKeysymToKeycode (display, symbol), True, CurrentTime);
            XTestFakeKeyEvent (display, XKeysymToKeycode (display, symbol), False, CurrentTime);
            if (control)
                XTestFakeKeyEvent (display, ctrl, False, CurrentTime);
            XFlush (display);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        }

        void type (const char* lowerCaseLetters)
        {
            for (auto* c = lowerCaseLetters; *c != 0; ++c)
                key ((KeySym) *c);
        }

        // Whether a window manager has announced itself on the screen.
        bool hasWindowManager()
        {
            const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;

            const bool found = XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, AnyPropertyType,
                                                   &type, &format, &items, &after, &data) == Success
                               && data != nullptr && items > 0;
            if (data != nullptr)
                XFree (data);
            return found;
        }

        // The keyboard goes to another application's window, as when the
        // user switches to it.
        void focusAnotherApplication()
        {
            if (other == 0)
            {
                other = XCreateSimpleWindow (display, DefaultRootWindow (display), 1700, 950, 100, 100, 0, 0, 0);
                XMapWindow (display, other);
                XSync (display, False);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            }

            XSetInputFocus (display, other, RevertToParent, CurrentTime);
            XFlush (display);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        }

    private:
        Display* display;
        ::Window other = 0;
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
// opens them: boxes laid over the editor that opened them, which end with the
// instance (or the editor), and which take the editor's input while open.
namespace HostDialogs
{
    // The command bar's and the bank page's buttons at the editor's opening size.
    const juce::Point<int> fileButton { 409, 12 }, banksButton { 297, 12 }, bankMidiButton { 411, 216 };

    // Rows of the plug-in's pop-up menus, from the menu window's top: a 2-pixel
    // border, 22-pixel items, 10-pixel separators. FILE: Load, Save, -, About;
    // the transfer menu: Receive Program Bank >, Receive All Program Banks.
    constexpr int firstRow = 13, secondRow = 35, aboutRow = 67;

    // Places in the file dialog box's design (600 x 500), which lies centred
    // over the editor and scaled with it.
    const juce::Point<int> cancelButton { 451, 469 }, fileNameBox { 320, 433 }, fileList { 300, 200 };

    juce::Point<int> inDialog (juce::Rectangle<int> editor, juce::Point<int> design)
    {
        const auto scale = juce::jmin ((float) editor.getWidth() * 0.6f / 600.0f, (float) editor.getHeight() * 0.85f / 500.0f);
        return editor.getCentre() + ((design - juce::Point<int> (300, 250)).toFloat() * scale).roundToInt();
    }

    // Whether the file name box shows it has the keys: JUCE's look draws the
    // outline of a text box with the keys twice as thick.
    bool showsTheKeys (UserScreen& screen, juce::Rectangle<int> editor)
    {
        constexpr juce::uint32 outline = 0x8e989b;
        const juce::Rectangle<int> box (inDialog (editor, { 60, 418 }), inDialog (editor, { 598, 448 }));
        return screen.pixelsNear (box, outline) > 600;
    }

    // Room for two editors and the dialogs, apart from each other.
    bool screenHasRoom()
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            return false;

        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr && display->totalArea.getWidth() >= 1600 && display->totalArea.getHeight() >= 1000;
    }

    const char* const noRoom = "needs a screen of at least 1600 x 1000";

    // A run that starts a window manager (QV_EXPECT_WINDOW_MANAGER) waits
    // until it manages the screen.
    bool windowManagerAsExpected (UserScreen& screen)
    {
        return juce::SystemStats::getEnvironmentVariable ("QV_EXPECT_WINDOW_MANAGER", {}).isEmpty()
               || pumpUntil ([&] { return screen.hasWindowManager(); }, 10000);
    }

    std::unique_ptr<juce::AudioProcessorEditor> showEditor (juce::AudioPluginInstance& p, juce::Point<int> at)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (editor == nullptr)
            return editor;

        editor->setTopLeftPosition (at);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        return editor;
    }

    // A menu opened with the pointer at the button, and its row chosen.
    bool chooseFromMenu (UserScreen& screen, juce::Point<int> button, int row)
    {
        const auto menusBefore = screen.windowsNamed ("menu").size();
        screen.click (button);
        if (! pumpUntil ([&] { return screen.windowsNamed ("menu").size() > menusBefore; }))
            return false;

        screen.click (screen.windowsNamed ("menu").back().getPosition() + juce::Point<int> (30, row));
        return pumpUntil ([&] { return screen.windowsNamed ("menu").size() == menusBefore; });
    }

    bool dialogShown (UserScreen& screen, juce::Rectangle<int> area)
    {
        return pumpUntil ([&] { return ! screen.dialogBoxIn (area).isEmpty(); });
    }

    bool dialogsGone (UserScreen& screen, juce::Rectangle<int> area)
    {
        return pumpUntil ([&] { return screen.dialogBoxIn (area).isEmpty(); });
    }

    // Shows the instance's editor at the place given and opens its load or
    // save dialog with the pointer: FILE, then the menu's item.
    std::unique_ptr<juce::AudioProcessorEditor> openFileDialog (juce::AudioPluginInstance& p, UserScreen& screen,
                                                                juce::Point<int> at, int row = firstRow)
    {
        auto editor = showEditor (p, at);
        if (editor == nullptr)
            return editor;

        const auto area = editor->getScreenBounds();
        EXPECT_TRUE (screen.dialogBoxIn (area).isEmpty()) << "the editor alone shows no box";
        EXPECT_TRUE (chooseFromMenu (screen, area.getPosition() + fileButton, row)) << "FILE menu";
        EXPECT_TRUE (dialogShown (screen, area)) << "file dialog";
        return editor;
    }
}

TEST_P (PluginHostTest, AnOpenDialogEndsWithItsInstanceOrEditorAndTheHostGoesOn)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());
    ASSERT_TRUE (windowManagerAsExpected (screen));

    for (const bool editorFirst : { false, true })
    {
        SCOPED_TRACE (editorFirst ? "editor closed, then the instance removed" : "instance removed with its editor");

        auto p = load();
        ASSERT_NE (p, nullptr);
        auto editor = openFileDialog (*p, screen, { 0, 0 });
        ASSERT_NE (editor, nullptr);
        const auto area = editor->getScreenBounds();
        ASSERT_FALSE (screen.dialogBoxIn (area).isEmpty());

        editor.reset();
        if (editorFirst)
        {
            EXPECT_TRUE (dialogsGone (screen, area)) << "the editor closed";
        }
        p.reset();
        EXPECT_TRUE (dialogsGone (screen, area));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        // The host goes on: a new instance in the same process opens its own.
        auto next = load();
        ASSERT_NE (next, nullptr);
        auto nextEditor = openFileDialog (*next, screen, { 0, 0 });
        ASSERT_NE (nextEditor, nullptr);
        EXPECT_FALSE (screen.dialogBoxIn (nextEditor->getScreenBounds()).isEmpty());
        nextEditor.reset();
        next.reset();
        EXPECT_TRUE (dialogsGone (screen, area));
    }
}

// Two instances, one of each format (each format module runs its own GUI),
// each with its load dialog open over its own editor: removing one leaves
// the other's dialog, which still answers.
TEST (HostDialogsOfTwoInstances, RemovingOneLeavesTheOthersDialogAnswering)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());
    ASSERT_TRUE (windowManagerAsExpected (screen));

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

    // The second editor lies over the first's bottom right corner.
    auto removedEditor = openFileDialog (*instances[0], screen, { 0, 0 });
    auto keptEditor = openFileDialog (*instances[1], screen, { 772, 378 });
    ASSERT_NE (removedEditor, nullptr);
    ASSERT_NE (keptEditor, nullptr);
    const auto wholeScreen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    const auto keptArea = keptEditor->getScreenBounds();
    const auto kept = screen.dialogBoxIn (keptArea);
    ASSERT_FALSE (kept.isEmpty());
    ASSERT_NE (screen.dialogBoxIn (wholeScreen), kept) << "both dialogs show";

    removedEditor.reset();
    instances[0].reset();
    EXPECT_TRUE (pumpUntil ([&] { return screen.dialogBoxIn (wholeScreen) == kept; })) << "only the kept dialog shows";

    screen.click (inDialog (keptArea, cancelButton));
    EXPECT_TRUE (dialogsGone (screen, wholeScreen)) << "the dialog left answers Cancel";

    keptEditor.reset();
    instances[1].reset();
}

// Editors of two instances of one format, opened and closed in every order:
// every editor still open answers the pointer. A format module serves all its
// instances from one GUI, so one editor going must not take the other's
// input with it.
namespace HostEditors
{
    // The editor shown with its top left there answers: a click on FILE opens
    // its menu, a second click closes it; an editor whose input is gone takes
    // neither. On a screen without a window manager a click moves no focus:
    // after the editor that had it closed, the menu of the first click can
    // close at once (JUCE closes a menu while no window of the process has
    // the focus), in both formats, so a second click is allowed.
    bool answers (UserScreen& screen, juce::Point<int> editorAt)
    {
        const auto before = screen.windowsNamed ("menu").size();
        const auto menuShown = [&] { return screen.windowsNamed ("menu").size() > before; };

        bool shown = false;
        for (int attempt = 0; attempt < 2 && ! shown; ++attempt)
        {
            screen.click (editorAt + HostDialogs::fileButton);
            shown = pumpUntil (menuShown, 1000);
        }

        if (! shown)
            return false;

        screen.click (editorAt + HostDialogs::fileButton);
        return pumpUntil ([&] { return screen.windowsNamed ("menu").size() == before; });
    }
}

TEST_P (PluginHostTest, TwoEditorsOpenAndCloseInEveryOrderAndTheOpenOnesAnswer)
{
    using namespace HostEditors;
    if (! HostDialogs::screenHasRoom())
        GTEST_SKIP() << HostDialogs::noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());

    // Editor 1 at the top left, editor 2 at the bottom right: neither covers
    // the other's FILE.
    std::unique_ptr<juce::AudioPluginInstance> instances[2];
    std::unique_ptr<juce::AudioProcessorEditor> editors[2];
    juce::Point<int> places[2];

    const auto openEditor = [&] (int slot)
    {
        if (instances[slot] == nullptr)
            instances[slot] = load();
        if (instances[slot] != nullptr)
            editors[slot] = HostDialogs::showEditor (*instances[slot], places[slot]);
        return editors[slot] != nullptr;
    };

    ASSERT_TRUE (openEditor (0));
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    places[1] = area.getBottomRight() - juce::Point<int> (editors[0]->getWidth(), editors[0]->getHeight());
    if (editors[0]->getBounds().contains (places[1] + HostDialogs::fileButton))
        GTEST_SKIP() << "needs a screen where two editors leave each other's FILE free";
    ASSERT_TRUE (openEditor (1));
    EXPECT_TRUE (answers (screen, places[1])) << "editor 2";
    EXPECT_TRUE (answers (screen, places[0])) << "editor 1";

    enum class Action { closeEditor, removeInstance, open };
    struct Step { const char* what; int slot; Action action; int answering; };
    const Step steps[] = {
        { "editor 2, the newer, closed",                           1, Action::closeEditor,    0 },
        { "editor 2 reopened",                                     1, Action::open,           1 },
        { "editor 1, the older, closed",                           0, Action::closeEditor,    1 },
        { "editor 1 reopened",                                     0, Action::open,           0 },
        { "instance 2, the older, removed with its editor open",   1, Action::removeInstance, 0 },
        { "a new instance 2 with its editor",                      1, Action::open,           1 },
        { "instance 2, the newer, removed with its editor open",   1, Action::removeInstance, 0 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);

        if (step.action == Action::open)
        {
            ASSERT_TRUE (openEditor (step.slot));
        }
        else
        {
            editors[step.slot].reset();
            if (step.action == Action::removeInstance)
                instances[step.slot].reset();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        }

        EXPECT_TRUE (answers (screen, places[step.answering])) << "editor " << step.answering + 1;
    }

    for (int slot : { 0, 1 })
    {
        editors[slot].reset();
        instances[slot].reset();
    }
}

// While a dialog is open the editor takes no input of its own: a click on
// FILE opens nothing, and the dialog stays. Closing the editor with the
// dialog, the about box or the transfer progress open leaves nothing of the
// plug-in on the screen (none of them is modal, so the host takes the
// editor at once), and removing the instance afterwards is clean.
TEST_P (PluginHostTest, ClosingTheEditorOverADialogOrOverlayLeavesNothingAndTheHostGoesOn)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());
    ASSERT_TRUE (windowManagerAsExpected (screen));
    const auto windowsBefore = screen.shownWindows();

    struct Case
    {
        const char* name;
        std::function<void (juce::Rectangle<int>)> open;
    };

    const Case cases[] = {
        { "the load dialog, FILE clicked again", [&screen] (juce::Rectangle<int> editor)
          {
              ASSERT_TRUE (chooseFromMenu (screen, editor.getPosition() + fileButton, firstRow));
              ASSERT_TRUE (dialogShown (screen, editor));
              const auto dialog = screen.dialogBoxIn (editor);
              screen.click (editor.getPosition() + fileButton);
              EXPECT_FALSE (pumpUntil ([&] { return ! screen.windowsNamed ("menu").empty(); }, 600)) << "a menu opened";
              EXPECT_EQ (screen.dialogBoxIn (editor), dialog);
          } },
        { "the about box", [&screen] (juce::Rectangle<int> editor)
          {
              const auto before = screen.signature (editor);
              ASSERT_TRUE (chooseFromMenu (screen, editor.getPosition() + fileButton, aboutRow));
              EXPECT_TRUE (pumpUntil ([&] { return screen.signature (editor) != before; })) << "about box";
          } },
        { "the transfer progress", [&screen] (juce::Rectangle<int> editor)
          {
              screen.click (editor.getPosition() + banksButton);
              juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
              const auto before = screen.signature (editor);
              ASSERT_TRUE (chooseFromMenu (screen, editor.getPosition() + bankMidiButton, secondRow));
              EXPECT_TRUE (pumpUntil ([&] { return screen.signature (editor) != before; })) << "progress panel";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = load();
        ASSERT_NE (p, nullptr);
        auto editor = showEditor (*p, { 0, 0 });
        ASSERT_NE (editor, nullptr);
        const auto area = editor->getScreenBounds();
        c.open (area);

        editor.reset();
        EXPECT_TRUE (pumpUntil ([&] { return screen.shownWindows() == windowsBefore; })) << "a window is left";
        EXPECT_TRUE (screen.windowsNamed ("menu").empty());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
        p.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        EXPECT_EQ (screen.shownWindows(), windowsBefore);
    }

    // The host goes on.
    auto next = load();
    ASSERT_NE (next, nullptr);
    auto nextEditor = openFileDialog (*next, screen, { 0, 0 });
    ASSERT_NE (nextEditor, nullptr);
    nextEditor.reset();
    next.reset();
}

// What is typed into a dialog reaches it. As a user saves: FILE, Save (the
// menu closes, the dialog opens over the editor), one click into the file
// name box, the name typed, Return: the file has that name, every time in a
// row. Then after the editor lost the keyboard to another application (with
// the dialog's file list the last to have it), one click into the box gives
// it the keys again.
TEST_P (PluginHostTest, OneClickIntoTheDialogsFileNameBoxGivesItTheKeys)
{
    using namespace HostDialogs;
    if (! screenHasRoom())
        GTEST_SKIP() << noRoom;

    UserScreen screen;
    ASSERT_TRUE (screen.isOpen());
    ASSERT_TRUE (windowManagerAsExpected (screen));

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    ASSERT_TRUE (documents.createDirectory());
    const char* const names[] = { "second", "third", "fourth", "fifth" };
    for (auto* name : names)
        documents.getChildFile (juce::String (name) + ".t4p").deleteFile();

    auto p = load();
    ASSERT_NE (p, nullptr);
    auto editor = showEditor (*p, { 0, 0 });
    ASSERT_NE (editor, nullptr);
    const auto area = editor->getScreenBounds();

    // A hand types once it has clicked: the click has reached the editor.
    const auto clickNameBoxAndType = [&] (const char* name)
    {
        screen.click (inDialog (area, fileNameBox));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        screen.key (XK_a, true);
        screen.type (name);
        screen.key (XK_Return);
    };

    const auto saved = [&] (const char* name)
    {
        const auto file = documents.getChildFile (juce::String (name) + ".t4p");
        const bool found = pumpUntil ([&] { return file.existsAsFile(); });
        file.deleteFile();
        return found;
    };

    for (auto* name : { names[0], names[1], names[2] })
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (chooseFromMenu (screen, area.getPosition() + fileButton, secondRow)) << "FILE, Save";
        ASSERT_TRUE (dialogShown (screen, area)) << "file dialog";
        clickNameBoxAndType (name);
        ASSERT_TRUE (dialogsGone (screen, area)) << "Return answered the dialog";
        EXPECT_TRUE (saved (name)) << "what was typed names the file";
    }

    {
        SCOPED_TRACE ("the editor away and back");
        ASSERT_TRUE (chooseFromMenu (screen, area.getPosition() + fileButton, secondRow)) << "FILE, Save";
        ASSERT_TRUE (dialogShown (screen, area)) << "file dialog";
        screen.click (inDialog (area, fileList));
        ASSERT_TRUE (pumpUntil ([&] { return ! showsTheKeys (screen, area); })) << "the list took the keys";
        screen.focusAnotherApplication();

        clickNameBoxAndType (names[3]);
        ASSERT_TRUE (dialogsGone (screen, area)) << "Return answered the dialog";
        EXPECT_TRUE (saved (names[3])) << "what was typed names the file";
    }

    editor.reset();
    p.reset();
}

// The system's file dialog program on Linux (a stand-in for zenity on a
// PATH of the test's own, found by the plug-in at its first dialog): it
// gets the dialog's title, and removing the instance with it open leaves
// no process behind, dead or alive; the host goes on.
TEST_P (PluginHostTest, RemovingTheInstanceEndsItsZenityAndReapsIt)
{
    using namespace HostDialogs;
    const char* const loadDialogTitle = "Load Single Tetra Program";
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
        screen.click (fileButton);
        ASSERT_TRUE (pumpUntil ([&] { return screen.windowsNamed ("menu").size() > menusBefore; })) << "FILE menu";
        screen.click (screen.windowsNamed ("menu").back().getPosition() + juce::Point<int> (30, 10));
        ASSERT_TRUE (pumpUntil ([&] { return startedPrograms().size() == round + 1
                                             || ! screen.dialogBoxIn (editor->getScreenBounds()).isEmpty(); })) << "a dialog";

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

    // The system's dialog under Wine comes and goes at its own pace.
    constexpr int dialogWaitMs = 10000;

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
        return pumpUntil ([&] { return windowsTitled (loadDialogTitle).size() > before; }, dialogWaitMs);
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
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).size() == 1; }, dialogWaitMs));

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
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).empty(); }, dialogWaitMs)) << "the editor closed";
    first.reset();

    // The host goes on: the second instance opens its dialog and cancels it.
    ASSERT_TRUE (openLoadDialog (secondAt));
    PostMessageW (windowsTitled (loadDialogTitle).front(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (loadDialogTitle).empty(); }, dialogWaitMs));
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
