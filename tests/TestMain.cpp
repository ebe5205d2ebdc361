#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "files/DataFolder.h"

#if defined (__linux__)
 #include <X11/Xlib.h>
#endif

// JUCE's message manager and desktop live for the whole test run.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
       #if defined (__linux__)
        // A bare X server (no window manager) lacks the window manager's
        // atoms; JUCE only looks them up, and a window put on the screen then
        // fails on them. Made here, on a connection held for the run so the
        // server keeps them.
        if (auto* name = std::getenv ("DISPLAY"); name != nullptr && *name != 0)
            if ((xDisplay = XOpenDisplay (name)) != nullptr)
                for (auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    XInternAtom (xDisplay, atom, False);
       #endif

        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

        // Data files go to a scratch folder, never the user's own.
        dataFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("quorvane-tests-" + juce::Uuid().toString());
        DataFolder::setOverride (dataFolder);
    }

    void TearDown() override
    {
        DataFolder::setOverride ({});
        dataFolder.deleteRecursively();
        juce.reset();

       #if defined (__linux__)
        if (xDisplay != nullptr)
            XCloseDisplay (xDisplay);
       #endif
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    juce::File dataFolder;
   #if defined (__linux__)
    Display* xDisplay = nullptr;
   #endif
};

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
