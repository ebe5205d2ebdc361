#pragma once

#include "WindowMenu.h"

// The command bar's EDIT menu: copy the edit buffer into the copy store, or
// paste the copy into the edit buffer.
class EditMenu : public ModeMenu
{
public:
    enum ItemId : int
    {
        copyItem = 1,
        pasteItem = 2
    };

    using ModeMenu::ModeMenu;

    juce::PopupMenu buildProgram() const override;
    juce::PopupMenu buildCombo() const override;

    void chooseProgram (int id) override;
    void chooseCombo (int id) override;

private:
    juce::PopupMenu build (const juce::String& copyText) const;
};
