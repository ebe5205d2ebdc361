#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class ZentorAudioProcessor;

// Told when a tool of the library window's tool strip is clicked
// (WindowToolCode: 120 minimise, 121 full screen, 122 hide).
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void windowToolClicked (juce::Component* sender, int code) = 0;
};

enum WindowToolCode : int
{
    windowToolMinimise = 120,
    windowToolFullScreen = 121,
    windowToolHide = 122
};

// The library window lives in a later layer. Its factory builds the window for
// a processor, registers the listener on the window's tool strip and returns
// the window with that strip; the main component owns the window.
struct LibraryWindow
{
    std::unique_ptr<juce::ResizableWindow> window;
    juce::Component* toolStrip = nullptr;
};

using LibraryWindowFactory = std::function<LibraryWindow (ZentorAudioProcessor&, winToolListener&)>;
