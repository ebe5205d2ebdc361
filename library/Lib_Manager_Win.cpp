/*
 * The library window shell: it has no title bar or border and owns one Lib_Manager_Comp, which it
 * gives a pointer back to the window so the content can move it. createLibraryWindow builds the
 * content and the window, wires the listener to the close tool, and sizes and places the window.
 * It returns the window together with a pointer to the tool strip. installLibraryWindowFactory
 * registers that builder with MainComp.
 */
#include "Lib_Manager_Win.h"

#include "Lib_Manager_Comp.h"
#include "MainComp.h"

Lib_Manager_Win::Lib_Manager_Win (Lib_Manager_Comp* c, bool addToDesktop)
    : juce::DocumentWindow ({}, juce::Colour (0xff000000), 0, addToDesktop),
      content (c)
{
    // With a zero title bar and an empty border, the content fills the whole window.
    setTitleBarHeight (0);
    // The window follows the content's size from now on, so the setSize call in
    // createLibraryWindow sizes the window too.
    setContentOwned (content, true);
    content->ownerWindow = this;
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    // The pages write their files while the window is still whole.
    clearContentComponent();
}

LibraryWindow createLibraryWindow (ZentorAudioProcessor& processor, winToolListener& listener, bool onDesktop)
{
    auto* content = new Lib_Manager_Comp (processor);
    auto window = std::make_unique<Lib_Manager_Win> (content, onDesktop);
    // The main component's listener hears the close tool, including the hide code that the pages'
    // done buttons send.
    content->toolStrip->addListener (&listener);
    content->setSize (Lib_Manager_Win::contentWidth, Lib_Manager_Win::contentHeight);
    // Centring needs a main display; without one the window keeps its place.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        window->centreWithSize (Lib_Manager_Win::contentWidth, Lib_Manager_Win::contentHeight);
    else
        window->setSize (Lib_Manager_Win::contentWidth, Lib_Manager_Win::contentHeight);

    LibraryWindow built;
    // The strip belongs to the content, which belongs to the window, so this pointer lives as long
    // as the window.
    built.toolStrip = content->toolStrip.get();
    built.window = std::move (window);
    return built;
}

void installLibraryWindowFactory()
{
    MainComp::setLibraryWindowFactory ([] (ZentorAudioProcessor& processor, winToolListener& listener)
    {
        return createLibraryWindow (processor, listener);
    });
}
