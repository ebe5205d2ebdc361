#pragma once

#include "WindowMenu.h"

// The bank page's FILE menu: whole program banks or the combo bank loaded
// from and saved to bank files of back-to-back dumps.
class BankFileMenu : public ModeMenu
{
public:
    static constexpr int firstLoadProgramBankItem = 100;
    static constexpr int firstSaveProgramBankItem = 200;
    static constexpr int loadComboBankItem = 10;
    static constexpr int saveComboBankItem = 11;
    static constexpr int closeItem = 400;

    using ModeMenu::ModeMenu;

    juce::PopupMenu buildProgram() const override;
    juce::PopupMenu buildCombo() const override;

    void chooseProgram (int id) override;
    void chooseCombo (int id) override;

    // A program bank file: the bank's 128 program dumps addressed to it
    // (446 bytes each), the form "Load Program Bank" reads, from one copy of
    // the bank. A save builds it only once the user has confirmed it.
    juce::MemoryBlock buildProgramBankFile (int bank) const;

    // The combo bank file: its 128 combo dumps (1177 bytes each), the same way.
    juce::MemoryBlock buildComboBankFile() const;
};
