/*
 * Fills the LCD's list pop-ups and turns a chosen item id back into a selection. Bank items carry
 * ids from 100000 up and entries (programs or combos) from 1000 up, so each choose method tells
 * them apart by range and ignores any other id.
 */
#include "ListMenu.h"

int ListMenu::currentLayer() const noexcept
{
    // Clamped to 0..3 so a stored layer out of that range still indexes the layer selection.
    return juce::jlimit (0, 3, state.currentLayer.load());
}

juce::PopupMenu ListMenu::buildProgram() const
{
    const int layerBank = state.layerSelection[currentLayer()].bank();
    juce::PopupMenu menu;

    for (int k = 0; k < MidiCntrState::numProgramBanks; ++k)
        menu.addItem (firstBankId + k, state.getProgramBank (k)->getName(), true, k == layerBank);

    menu.addSeparator();

    if (const auto* bank = state.getProgramBank (layerBank))
        for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            menu.addItem (firstEntryId + slot, bank->getProgramName (slot));

    return menu;
}

juce::PopupMenu ListMenu::buildCombo() const
{
    const auto& bank = state.getComboBank();
    juce::PopupMenu menu;
    menu.addItem (firstBankId, bank.getName(), true, true);
    menu.addSeparator();

    for (int slot = 0; slot < Bank_Combo::numSlots; ++slot)
        menu.addItem (firstEntryId + slot, bank.getComboName (slot));

    return menu;
}

void ListMenu::chooseProgram (int id)
{
    const int layer = currentLayer();
    auto [bank, program] = state.layerSelection[layer].get();

    // Example: id 100002 picks bank 2 and keeps the layer's program; id 1005 picks program 5 in
    // the layer's bank.
    if (id >= firstBankId && id < firstBankId + MidiCntrState::numProgramBanks)
        bank = id - firstBankId;
    else if (id >= firstEntryId && id < firstEntryId + Bank_Program::numSlots)
        program = id - firstEntryId;
    else
        return;

    // The layer keeps the new pair before the pair is selected.
    state.layerSelection[layer].set (bank, program);
    state.selectProgram (bank, program, true);
}

void ListMenu::chooseCombo (int id)
{
    if (id >= firstEntryId && id < firstEntryId + Bank_Combo::numSlots)
        state.currentComboSlot = id - firstEntryId;
    else if (id != firstBankId)
        return;

    state.selectProgram (0, state.currentComboSlot, true);
}
