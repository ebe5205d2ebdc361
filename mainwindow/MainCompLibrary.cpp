/*
 * Opens the library window through one factory shared by the whole program. The window is created
 * on first use and only brought to the front after that. Its tool strip reports minimise,
 * full-screen and hide clicks back to windowToolClicked.
 */
#include "MainComp.h"

namespace
{
    LibraryWindowFactory& libraryWindowFactory()
    {
        // A function-local static: every MainComp shares it, and it stays empty until
        // setLibraryWindowFactory installs one.
        static LibraryWindowFactory factory;
        return factory;
    }
}

void MainComp::setLibraryWindowFactory (LibraryWindowFactory factory)
{
    libraryWindowFactory() = std::move (factory);
}

void MainComp::openLibraryWindow()
{
    if (libraryWindow.window == nullptr)
    {
        auto& factory = libraryWindowFactory();
        // Without a factory, or when the factory returns no window, nothing opens and the next
        // call tries again.
        if (! factory)
            return;

        libraryWindow = factory (zentorProcessor, *this);
        if (libraryWindow.window == nullptr)
            return;
    }

    auto& w = *libraryWindow.window;
    // Clearing always-on-top and setting it again brings an already open window back above the
    // others.
    w.setAlwaysOnTop (false);
    w.setAlwaysOnTop (true);
    w.setVisible (true);
}

void MainComp::windowToolClicked (juce::Component* sender, int code)
{
    auto* w = libraryWindow.window.get();
    // Only clicks from this window's own tool strip are acted on; any other sender is ignored.
    if (w == nullptr || sender == nullptr || sender != libraryWindow.toolStrip)
        return;

    switch (code)
    {
        case windowToolMinimise:    w->setMinimised (true); break;
        case windowToolFullScreen:  w->setFullScreen (! w->isFullScreen()); break;
        case windowToolHide:        w->setVisible (false); break;
        default:                    break;
    }
}
