#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace juce
{
    // JUCE's own dispatch of one message from the system's queue (false when
    // none waits); defined for every platform, declared only inside JUCE.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Delivers every message posted so far, and those they post in turn, as the
// message loop would; bounded so a message that reposts itself cannot hang a test.
inline void pumpMessages (int atMost = 100000)
{
    for (int i = 0; i < atMost && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// The windows of a kind on the desktop, newest last.
template <typename Window>
std::vector<Window*> desktopWindows()
{
    std::vector<Window*> found;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = dynamic_cast<Window*> (desktop.getComponent (i)))
            found.push_back (w);

    return found;
}

// Components of a kind inside root, in child order.
template <typename Kind>
void collectInside (juce::Component& root, std::vector<Kind*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* k = dynamic_cast<Kind*> (child))
            found.push_back (k);
        collectInside (*child, found);
    }
}

template <typename Kind>
Kind* firstInside (juce::Component& root)
{
    std::vector<Kind*> found;
    collectInside (root, found);
    return found.empty() ? nullptr : found.front();
}

// The button with that text inside root, or null.
inline juce::Button* buttonInside (juce::Component& root, const juce::String& text)
{
    std::vector<juce::Button*> buttons;
    collectInside (root, buttons);

    for (auto* b : buttons)
        if (b->getButtonText() == text)
            return b;

    return nullptr;
}

inline int openModalCount()
{
    auto* manager = juce::ModalComponentManager::getInstanceWithoutCreating();
    return manager != nullptr ? manager->getNumModalComponents() : 0;
}
