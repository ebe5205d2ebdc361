/*
 * Builds the 24-item category menu and applies a choice according to its origin. For the edit
 * buffer the category byte is set, an NRPN sent and a parameter event posted; for a bank entry the
 * category is stored in that program or combo slot. Other origins change no data. Every valid
 * choice ends in the window's categoryChosen hook.
 */
#include "CategoryMenu.h"
#include "MenuTexts.h"

namespace
{
    constexpr int categoryPosition = VirBank::categoryOffset;
    // The combo category's address lies 512 above the program's, and the NRPN and event use it for
    // combos.
    constexpr int comboCategoryAddress = 512 + VirBank::categoryOffset;
}

juce::PopupMenu CategoryMenu::build()
{
    juce::PopupMenu menu;
    for (int i = 1; i <= numItems; ++i)
        menu.addItem (i, MenuTexts::categoryText (i - 1));
    return menu;
}

void CategoryMenu::chooseProgram (int origin, int bank, int slot, int id)    { choose (origin, false, bank, slot, id); }
void CategoryMenu::chooseCombo (int origin, int slot, int id)                { choose (origin, true, 0, slot, id); }

void CategoryMenu::showProgram (int origin, int bank, int slot, juce::Component* target)
{
    run (build(), target, [this, origin, bank, slot] (int id) { chooseProgram (origin, bank, slot, id); });
}

void CategoryMenu::showCombo (int origin, int slot, juce::Component* target)
{
    run (build(), target, [this, origin, slot] (int id) { chooseCombo (origin, slot, id); });
}

void CategoryMenu::choose (int origin, bool combo, int bank, int slot, int id)
{
    // Ids outside 1..24, such as 0, change nothing and skip the hook.
    if (id < 1 || id > numItems)
        return;

    const int category = id - 1;

    if (origin == categoryForEditBuffer)
    {
        const int address = combo ? comboCategoryAddress : categoryPosition;
        state.setEditByte (categoryPosition, category);
        state.sendNrpn (0, state.nrpnNumberForAddress (address), category);
        state.postEvent (evParameterValue, 0, address, category);
    }
    else if (origin == categoryForBankEntry)
    {
        // A program bank the state cannot supply leaves the entry as it is, but the hook still
        // runs.
        if (combo)
            state.getComboBank().setCategory (slot, category);
        else if (auto* b = state.getProgramBank (bank))
            b->setCategory (slot, category);
    }

    hooks.categoryChosen (origin, combo, category);
}
