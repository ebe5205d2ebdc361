#pragma once

#include "WindowMenu.h"

// The editor page LCD's list menu: the banks and the programs of the current
// layer's bank (or the combo bank and its combos); a choice selects it on the
// synthesizer and in the edit buffer.
class ListMenu : public ModeMenu
{
public:
    static constexpr int firstBankId = 100000;
    static constexpr int firstEntryId = 1000;

    using ModeMenu::ModeMenu;

    juce::PopupMenu buildProgram() const override;
    juce::PopupMenu buildCombo() const override;

    // A bank item keeps the layer's program number in the new bank; a program
    // item keeps the bank.
    void chooseProgram (int id) override;

    // Any choice, the header too, selects the current combo slot again.
    void chooseCombo (int id) override;

private:
    int currentLayer() const noexcept;
};
