#include "MainComp.h"
#include "CategoryMenuOrigin.h"
#include "files/MenuRunner.h"

// The category menus of the main window: the 24 categories its menus and
// LCDs name, applied to what the menu was opened for.

namespace
{
    constexpr int numMenuCategories = 24;
}

juce::PopupMenu MainComp::buildCategoryMenu()
{
    juce::PopupMenu menu;
    for (int k = 0; k < numMenuCategories; ++k)
        menu.addItem (k + 1, categoryText (k));
    return menu;
}

void MainComp::showProgramCategoryMenu (int origin, int bank, int slot)
{
    juce::Component::SafePointer<MainComp> self (this);
    MenuRunner::getDefault()->show (buildCategoryMenu(), juce::PopupMenu::Options(),
                                    [self, origin, bank, slot] (int id)
                                    {
                                        if (self != nullptr && id >= 1 && id <= numMenuCategories)
                                            self->applyCategory (origin, bank, slot, id - 1);
                                    });
}

void MainComp::showComboCategoryMenu (int origin, int bank, int slot)
{
    // The same menu; the mode tells which list or entry takes the category.
    showProgramCategoryMenu (origin, bank, slot);
}

void MainComp::applyCategory (int origin, int bank, int slot, int category)
{
    const bool combo = midiState.mode == comboMode;

    switch (origin)
    {
        case categoryForBankGrid:
            bankComp->programGrid->fillProgramList (KelGrid::oneCategory, category);
            break;

        case categoryForBankEntry:
            if (combo)
            {
                if (Bank_Combo::isValidSlot (slot))
                    midiState.getComboBank().setCategory (slot, category);
                bankComp->comboGrid->repaint();
            }
            else
            {
                if (auto* programs = midiState.getProgramBank (bank); programs != nullptr && Bank_Program::isValidSlot (slot))
                    programs->setCategory (slot, category);
                bankComp->programGrid->repaint();
            }
            break;

        case categoryForWriteLcd:
            if (writeWindow != nullptr)
                writeWindow->display->setInfo (category, categoryText (category));
            break;

        case categoryForWriteList:
            if (writeWindow != nullptr)
            {
                if (combo)
                    writeWindow->comboList->fillComboList (KelGrid::oneCategory, category);
                else
                    writeWindow->programList->fillProgramList (KelGrid::oneCategory, category);
            }
            break;

        default:
            break;   // 87, the editor page's LCD, is applied with the editor's menus
    }
}
