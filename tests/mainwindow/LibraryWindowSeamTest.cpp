/*
 * Tests how the main component builds and shows its library window through a factory installed on
 * MainComp for the whole class. FakeLibrary's factory builds a plain resizable window whose
 * content is a bare component recorded as the tool strip. It counts its calls and keeps the
 * listener it was handed. ScopedFactory installs that factory for one test and clears it on the
 * way out. The tests open the window through the library button's change callback and
 * openLibraryWindow, and hide it through windowToolClicked.
 */
#include "WindowRig.h"
#include "support/MainCompTestSeam.h"

namespace
{
    // Stands in for the library window's factory: counts its calls and keeps
    // the listener it was given.
    struct FakeLibrary
    {
        // Factory calls so far; opening a second time must leave this at 1, because the window is
        // built once and then only shown.
        int built = 0;
        winToolListener* listener = nullptr;
        juce::Component* strip = nullptr;

        LibraryWindowFactory factory()
        {
            // The lambda captures this, so the FakeLibrary must outlive the installed factory: in
            // the test it is declared before the ScopedFactory, which therefore clears the factory
            // first.
            return [this] (ZentorAudioProcessor&, winToolListener& l)
            {
                ++built;
                listener = &l;
                LibraryWindow w;
                w.window = std::make_unique<juce::ResizableWindow> ("", juce::Colours::black, false);
                auto toolStrip = std::make_unique<juce::Component>();
                // The raw pointer is taken before release hands ownership to the window, so the
                // test can later send a tool click as if from this strip.
                strip = toolStrip.get();
                w.toolStrip = strip;
                w.window->setContentOwned (toolStrip.release(), false);
                return w;
            };
        }
    };

    struct ScopedFactory
    {
        explicit ScopedFactory (LibraryWindowFactory f)   { MainComp::setLibraryWindowFactory (std::move (f)); }
        // Clearing on destruction leaves no factory for later tests, and none that still points at
        // a FakeLibrary already gone.
        ~ScopedFactory()                                   { MainComp::setLibraryWindowFactory (nullptr); }
    };
}

TEST (LibraryWindowSeam, WithoutAFactoryTheOpenerDoesNothing)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    // No factory is installed here, so the library button's callback has nothing to build with and
    // the window stays null.
    m.changeListenerCallback (MainCompTestSeam::appBar (m)->libraryButton.get());
    EXPECT_EQ (MainCompTestSeam::libraryWindow (m).window, nullptr);
}

TEST (LibraryWindowSeam, TheWindowIsBuiltOnceShownOnEveryCallAndItsToolsAct)
{
    FakeLibrary library;
    ScopedFactory installed (library.factory());

    WindowRig rig;
    auto& m = rig.openMainComp();

    m.changeListenerCallback (MainCompTestSeam::appBar (m)->libraryButton.get());
    ASSERT_NE (MainCompTestSeam::libraryWindow (m).window, nullptr);
    EXPECT_EQ (library.built, 1);
    EXPECT_EQ (library.listener, &m);
    auto& window = *MainCompTestSeam::libraryWindow (m).window;
    EXPECT_TRUE (window.isVisible());

    // A tool click from anything but its own strip is ignored.
    juce::Component stranger;
    // Neither a component other than the strip nor a null sender may hide the window; only the
    // strip's own click at the next step does.
    m.windowToolClicked (&stranger, windowToolHide);
    m.windowToolClicked (nullptr, windowToolHide);
    EXPECT_TRUE (window.isVisible());

    m.windowToolClicked (library.strip, windowToolHide);
    EXPECT_FALSE (window.isVisible());

    m.openLibraryWindow();
    EXPECT_EQ (library.built, 1);
    EXPECT_TRUE (window.isVisible());

    // The window goes with the main component.
    rig.mainComp.reset();
}
