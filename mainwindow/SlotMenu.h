#pragma once

#include "WindowMenu.h"

// The right-click menu of a bank page grid row: copy or paste that slot,
// save it as a single file, or load a single file into it.
class SlotMenu : public WindowMenu
{
public:
    enum ItemId : int
    {
        copyItem = 1,
        pasteItem = 2,
        saveItem = 3,
        loadItem = 4
    };

    using WindowMenu::WindowMenu;

    juce::PopupMenu buildProgram (int bank, int slot) const;
    juce::PopupMenu buildCombo (int slot) const;

    void chooseProgram (int bank, int slot, int id);
    void chooseCombo (int slot, int id);

    void showProgram (int bank, int slot, juce::Component* target = nullptr);
    void showCombo (int slot, juce::Component* target = nullptr);

private:
    static juce::PopupMenu build (const juce::String& copyText, const juce::String& pasteText,
                                  const juce::String& slotName, const char* loadText);
};
