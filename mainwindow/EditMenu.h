#pragma once

#include "WindowMenu.h"

// The command bar's EDIT menu: copy the edit buffer into the copy store, or
// paste the copy into the edit buffer.
class EditMenu : public WindowMenu
{
public:
    enum ItemId : int
    {
        copyItem = 1,
        pasteItem = 2
    };

    using WindowMenu::WindowMenu;

    juce::PopupMenu buildProgram() const;
    juce::PopupMenu buildCombo() const;

    void chooseProgram (int id);
    void chooseCombo (int id);

    void showProgram (juce::Component* target);
    void showCombo (juce::Component* target);

private:
    juce::PopupMenu build (const juce::String& copyText) const;
};
