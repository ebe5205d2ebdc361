/*
 * Builds the bank page's FILE menus and carries out the chosen item. It can load a file into a
 * program bank or the combo bank and tell the hooks, save a bank through a builder, or close the
 * page. Item ids are grouped so chooseProgram and chooseCombo can map each one back to its bank or
 * action, and ids outside every group are ignored.
 */
#include "BankFileMenu.h"
#include "EntryText.h"

#include "files/FileKind.h"

juce::PopupMenu BankFileMenu::buildProgram() const
{
    juce::PopupMenu menu;

    // Bank k gets id firstLoadProgramBankItem + k, so chooseProgram recovers k by subtracting that
    // base.
    for (int k = 0; k < MidiCntrState::numProgramBanks; ++k)
        menu.addItem (firstLoadProgramBankItem + k, "Load Program Bank To Bank " + EntryText::bankLetter (k));

    menu.addSeparator();

    for (int k = 0; k < MidiCntrState::numProgramBanks; ++k)
        menu.addItem (firstSaveProgramBankItem + k, "Save Program Bank " + EntryText::bankLetter (k));

    return menu;
}

juce::PopupMenu BankFileMenu::buildCombo() const
{
    juce::PopupMenu menu;
    menu.addItem (loadComboBankItem, "Load Combo Bank");
    menu.addItem (saveComboBankItem, "Save Combo Bank");
    menu.addSeparator();
    menu.addItem (closeItem, "Close");
    return menu;
}

juce::MemoryBlock BankFileMenu::buildProgramBankFile (int bank) const
{
    const auto* b = state.getProgramBank (bank);
    // A bank number with no bank gives an empty block.
    return b != nullptr ? b->buildBankFile (bank) : juce::MemoryBlock();
}

juce::MemoryBlock BankFileMenu::buildComboBankFile() const
{
    return state.getComboBank().buildBankFile();
}

void BankFileMenu::chooseProgram (int id)
{
    if (id >= firstLoadProgramBankItem && id < firstLoadProgramBankItem + MidiCntrState::numProgramBanks)
    {
        const int bank = id - firstLoadProgramBankItem;

        // The bank is filled from files.fileData inside the callback passed to whenLoaded, not
        // here. false tells the hooks a program bank changed; the combo load passes true.
        files.chooseAndLoadProgram (whenLoaded ([this, bank]
        {
            state.getProgramBank (bank)->loadBankDump (files.fileData);
            hooks.bankChanged (false);
        }));
    }
    else if (id >= firstSaveProgramBankItem && id < firstSaveProgramBankItem + MidiCntrState::numProgramBanks)
    {
        const int bank = id - firstSaveProgramBankItem;
        // The file contents are passed as a function, so the bank is serialised only when
        // saveToFile calls it.
        saveToFile (fkSaveProgramBank, state.getProgramBank (bank)->getName(), "Program Bank",
                    [this, bank] { return buildProgramBankFile (bank); });
    }
}

void BankFileMenu::chooseCombo (int id)
{
    if (id == loadComboBankItem)
    {
        files.chooseAndLoadCombo (whenLoaded ([this]
        {
            state.getComboBank().loadBankDump (files.fileData);
            hooks.bankChanged (true);
        }));
    }
    else if (id == saveComboBankItem)
    {
        saveToFile (fkSaveComboBank, state.getComboBank().getName(), "Combo Bank", [this] { return buildComboBankFile(); });
    }
    else if (id == closeItem)
    {
        hooks.closeBankPage();
    }
}
