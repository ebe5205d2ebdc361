#pragma once

#include "WindowMenu.h"

// The bank page's PRESETS menu: the current layer's program bank (or the
// combo bank) refilled from the factory image or reset to default slots.
// It opens only while the bank page's grid lists a bank, not a category.
class PresetsMenu : public ModeMenu
{
public:
    static constexpr int initialiseItem = 99;
    static constexpr int firstFactoryBankItem = 100;
    static constexpr int comboFactoryItem = 88;

    using ModeMenu::ModeMenu;

    juce::PopupMenu buildProgram() const override;
    juce::PopupMenu buildCombo() const override;

    void chooseProgram (int id) override;
    void chooseCombo (int id) override;

    // Only while the grid of the mode lists a bank.
    void showProgram (juce::Component* target = nullptr) override;
    void showCombo (juce::Component* target = nullptr) override;

private:
    int currentLayerBank() const noexcept;
};
