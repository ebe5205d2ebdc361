#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibraryWindowSeam.h"

class Lib_Manager_Comp;
class ZentorAudioProcessor;

// The library window: a desktop window without title bar, frame or buttons of
// its own, holding one Lib_Manager_Comp. It is moved by its content's drag
// strip and hidden, shown or deleted by the main component.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    static constexpr int contentWidth = 1000;
    static constexpr int contentHeight = 620;

    // Owns the content and tells it which window it is in.
    explicit Lib_Manager_Win (Lib_Manager_Comp* content, bool addToDesktop = true);
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp& getLibraryContent() const noexcept    { return *content; }

    juce::BorderSize<int> getBorderThickness() override     { return {}; }
    void paint (juce::Graphics&) override {}

private:
    Lib_Manager_Comp* content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};

// The library window's factory for the main component: the window for the
// processor, 1000 x 620 and centred on the main display, with the listener on
// its close tool. Tests build it off the desktop (a bare X server lacks the
// window manager's properties that a desktop window reads).
LibraryWindow createLibraryWindow (ZentorAudioProcessor& processor, winToolListener& listener, bool onDesktop = true);

// Installs createLibraryWindow as the main component's library window factory.
void installLibraryWindowFactory();
