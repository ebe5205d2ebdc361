#pragma once

#include "files/DialogBoxes.h"
#include "support/OpenWindows.h"

#include <vector>

// Whether c and every parent of it up to the window are visible (a window
// off the screen shows nothing, yet lays its boxes out the same).
inline bool visibleWithin (const juce::Component& c, const juce::Component& window)
{
    for (auto* at = &c; at != &window; at = at->getParentComponent())
        if (at == nullptr || ! at->isVisible())
            return false;
    return true;
}

// The dialog boxes a window shows inside itself (on its DialogShield), as a
// test finds them: shown ones only, oldest first.
template <typename Box>
std::vector<Box*> shownBoxesIn (juce::Component& window)
{
    std::vector<Box*> all, shown;
    collectInside (window, all);
    for (auto* b : all)
        if (visibleWithin (*b, window))
            shown.push_back (b);
    return shown;
}

// The one box of a kind shown in the window; null when none or several are.
template <typename Box>
Box* theOnlyBoxIn (juce::Component& window)
{
    const auto boxes = shownBoxesIn<Box> (window);
    return boxes.size() == 1 ? boxes.front() : nullptr;
}

inline FileDialogBox* theOnlyFileDialogIn (juce::Component& window)    { return theOnlyBoxIn<FileDialogBox> (window); }
inline QuestionBox* theOnlyQuestionIn (juce::Component& window)        { return theOnlyBoxIn<QuestionBox> (window); }

// The shield laid over the window, or null.
inline DialogShield* shieldOver (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* shield = dynamic_cast<DialogShield*> (child); shield != nullptr && shield->isVisible())
            return shield;
    return nullptr;
}

// The browser lists its folder on a thread of its own (bounded: 10 s), and
// tells its list once it is done, which may come after the last look.
inline void waitForTheListing (FileDialogBox& box)
{
    if (auto* list = firstInside<juce::FileListComponent> (box.getBrowser()))
    {
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (list->directoryContentsList.isStillLoading() && juce::Time::getMillisecondCounter() < end)
        {
            pumpMessages();
            juce::Thread::yield();
        }
        list->updateContent();
    }

    pumpMessages();
}

// Types a name into the box's file name field in folder and presses the
// button, as a user would; the answer comes on the message loop.
inline void answerFileDialog (FileDialogBox& box, const juce::File& folder, const juce::String& name, juce::Button& button)
{
    box.getBrowser().setRoot (folder);
    box.getBrowser().setFileName (name);
    button.triggerClick();
    pumpMessages();
}
