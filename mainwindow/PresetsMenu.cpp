/*
 * Builds and carries out the PRESETS menu. In program mode it acts on the bank of the current
 * layer, and in combo mode on the combo bank. After either action it reports the change through
 * the bankChanged hook.
 */
#include "PresetsMenu.h"
#include "EntryText.h"

int PresetsMenu::currentLayerBank() const noexcept
{
    // Both the layer index (0..3) and the bank it names are clamped, so the menu text and the bank
    // acted on come from the same in-range value.
    return juce::jlimit (0, MidiCntrState::numProgramBanks - 1, state.layerSelection[juce::jlimit (0, 3, state.currentLayer.load())].bank());
}

juce::PopupMenu PresetsMenu::buildProgram() const
{
    juce::PopupMenu factory;
    // Item ids run on from 100, one per bank, so chooseProgram recovers the bank as id - 100.
    for (int k = 0; k < MidiCntrState::numProgramBanks; ++k)
        factory.addItem (firstFactoryBankItem + k, "Bank " + EntryText::bankLetter (k));

    juce::PopupMenu menu;
    menu.addSubMenu ("Factory Presets ", factory);
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize Program Bank " + EntryText::bankLetter (currentLayerBank()));
    return menu;
}

juce::PopupMenu PresetsMenu::buildCombo() const
{
    juce::PopupMenu menu;
    menu.addItem (comboFactoryItem, "Load Factory Presets ");
    menu.addItem (initialiseItem, "Initialize Combo Bank");
    return menu;
}

void PresetsMenu::chooseProgram (int id)
{
    auto* bank = state.getProgramBank (currentLayerBank());

    if (id == initialiseItem)
        bank->initialiseAllSlots();
    else if (id >= firstFactoryBankItem && id < firstFactoryBankItem + MidiCntrState::numProgramBanks)
        bank->loadFactoryBank (id - firstFactoryBankItem);
    else
        return;

    // Reached only after one of the two known actions; any other id returns before the window is
    // told.
    hooks.bankChanged (false);
}

void PresetsMenu::chooseCombo (int id)
{
    auto& bank = state.getComboBank();

    if (id == comboFactoryItem)
        bank.loadFactoryBank();
    else if (id == initialiseItem)
        bank.initialiseAllSlots();
    else
        return;

    hooks.bankChanged (true);
}

void PresetsMenu::showProgram (juce::Component* target)
{
    // While the grid lists one category, the menu is not shown at all.
    if (! hooks.gridListsCategory (false))
        ModeMenu::showProgram (target);
}

void PresetsMenu::showCombo (juce::Component* target)
{
    if (! hooks.gridListsCategory (true))
        ModeMenu::showCombo (target);
}
