#pragma once

#include "WindowMenu.h"

// The editor page LCD's list menu: the banks and the programs of the current
// layer's bank (or the combo bank and its combos); a choice selects it on the
// synthesizer and in the edit buffer.
class ListMenu : public WindowMenu
{
public:
    static constexpr int firstBankId = 100000;
    static constexpr int firstEntryId = 1000;

    using WindowMenu::WindowMenu;

    juce::PopupMenu buildProgram() const;
    juce::PopupMenu buildCombo() const;

    // A bank item keeps the layer's program number in the new bank; a program
    // item keeps the bank.
    void chooseProgram (int id);

    // Any choice, the header too, selects the current combo slot again.
    void chooseCombo (int id);

    void showProgram (juce::Component* target = nullptr);
    void showCombo (juce::Component* target = nullptr);

private:
    int currentLayer() const noexcept;
};
