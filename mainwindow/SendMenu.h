#pragma once

#include "WindowMenu.h"

// The command bar's Send menu: the edit buffer applied again so every view of
// it refreshes, or the current host program recalled into it; either way the
// sound being edited then goes to the synthesizer's edit buffer.
class SendMenu : public WindowMenu
{
public:
    enum ItemId : int
    {
        currentPresetItem = 1,
        hostProgramItem = 2
    };

    using WindowMenu::WindowMenu;

    juce::PopupMenu build() const;
    void choose (int id);
    void show (juce::Component* target);
};
