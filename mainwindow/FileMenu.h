#pragma once

#include "WindowMenu.h"

// The command bar's FILE menu: load a single program or combo into the edit
// buffer, save the edit buffer as one, and the about box.
class FileMenu : public ModeMenu
{
public:
    enum ItemId : int
    {
        loadItem = 1,
        saveItem = 2,
        aboutItem = 3
    };

    using ModeMenu::ModeMenu;

    juce::PopupMenu buildProgram() const override;
    juce::PopupMenu buildCombo() const override;

    void chooseProgram (int id) override;
    void chooseCombo (int id) override;

    // The edit buffer as a single program file: the 444-byte program dump of
    // its first 400 bytes.
    juce::MemoryBlock buildProgramFile() const;

    // The edit buffer as a single combo file: a default combo record holding
    // the edit buffer's four layers, as a 1176-byte combo edit-buffer dump.
    juce::MemoryBlock buildComboFile() const;

private:
    juce::PopupMenu build (const char* loadText) const;
    void choose (int id, bool combo);
};
