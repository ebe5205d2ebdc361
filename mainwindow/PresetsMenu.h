#pragma once

#include "WindowMenu.h"

// The bank page's PRESETS menu: the current layer's program bank (or the
// combo bank) refilled from the factory image or reset to default slots.
// It opens only while the bank page's grid lists a bank, not a category.
class PresetsMenu : public WindowMenu
{
public:
    static constexpr int initialiseItem = 99;
    static constexpr int firstFactoryBankItem = 100;
    static constexpr int comboFactoryItem = 88;

    using WindowMenu::WindowMenu;

    juce::PopupMenu buildProgram() const;
    juce::PopupMenu buildCombo() const;

    void chooseProgram (int id);
    void chooseCombo (int id);

    void showProgram (juce::Component* target);
    void showCombo (juce::Component* target);

private:
    int currentLayerBank() const noexcept;
};
