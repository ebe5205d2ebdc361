/*
 * Builds the copy, paste, save and load menu for a program or combo slot and carries out the
 * chosen item. Copy and paste go through CopyPaste. Save passes a dump builder to saveToFile. Load
 * reads a file and writes its record into the slot, then refreshes the grid through bankChanged
 * and posts a bank event.
 */
#include "SlotMenu.h"
#include "CopyPaste.h"

#include "files/FileKind.h"

// Shared by both modes: the slot's name follows the copy and save texts, while the paste text
// comes from CopyPaste.
juce::PopupMenu SlotMenu::build (const juce::String& copyText, const juce::String& pasteText,
                                 const juce::String& slotName, const char* loadText)
{
    juce::PopupMenu menu;
    menu.addItem (copyItem, copyText + slotName);
    menu.addItem (pasteItem, pasteText);
    menu.addSeparator();
    menu.addItem (saveItem, "Save " + slotName);
    menu.addItem (loadItem, loadText);
    return menu;
}

juce::PopupMenu SlotMenu::buildProgram (int bank, int slot) const
{
    const auto* b = state.getProgramBank (bank);
    // A missing bank gives an empty slot name, and the menu is still built.
    return build ("Copy Program: ", CopyPaste::pasteItemText (state), b != nullptr ? b->getProgramName (slot) : juce::String(),
                  "Load Program ");
}

juce::PopupMenu SlotMenu::buildCombo (int slot) const
{
    return build ("Copy Combo: ", CopyPaste::pasteItemText (state), state.getComboBank().getComboName (slot), "Load Combo ");
}

void SlotMenu::showProgram (int bank, int slot, juce::Component* target)
{
    // Bank and slot are captured by value, so the choice acts on the slot that was clicked when
    // the menu opened.
    run (buildProgram (bank, slot), target, [this, bank, slot] (int id) { chooseProgram (bank, slot, id); });
}

void SlotMenu::showCombo (int slot, juce::Component* target)
{
    run (buildCombo (slot), target, [this, slot] (int id) { chooseCombo (slot, id); });
}

void SlotMenu::chooseProgram (int bank, int slot, int id)
{
    auto* b = state.getProgramBank (bank);
    // Checked before any item, so an unknown bank or an out-of-range slot makes every choice do
    // nothing.
    if (b == nullptr || ! Bank_Program::isValidSlot (slot))
        return;

    switch (id)
    {
        case copyItem:
            CopyPaste::copyProgramSlot (state, bank, slot);
            break;

        case pasteItem:
            CopyPaste::pasteProgram (state, true, bank, slot);
            break;

        case saveItem:
            // The dump is handed over as a callback rather than built here.
            saveToFile (fkSaveProgram, b->getProgramName (slot), "Program", [b, slot] { return b->buildProgramDump (slot); });
            break;

        case loadItem:
            files.chooseAndReadProgramFile (whenLoaded ([this, bank, slot]
            {
                // Without a loaded program, the slot, the grid and the event are all left alone.
                if (files.loadedProgram == nullptr)
                    return;

                // The bank is looked up again inside the callback rather than reusing b.
                if (auto* target = state.getProgramBank (bank))
                    target->setProgram (slot, files.loadedProgram->getRecord());

                hooks.bankChanged (false);
                // Besides redrawing the program grid, the program-bank event goes out to other
                // listeners.
                state.postEvent (evProgramBankChanged);
            }));
            break;

        default:
            break;
    }
}

void SlotMenu::chooseCombo (int slot, int id)
{
    // Only the slot needs checking; the combo bank comes back as a reference.
    if (! Bank_Combo::isValidSlot (slot))
        return;

    auto& bank = state.getComboBank();

    switch (id)
    {
        case copyItem:
            CopyPaste::copyComboSlot (state, slot);
            break;

        case pasteItem:
            CopyPaste::pasteCombo (state, true, slot);
            break;

        case saveItem:
            saveToFile (fkSaveCombo, bank.getComboName (slot), "Combo", [&bank, slot] { return bank.buildComboDump (false, slot); });
            break;

        case loadItem:
            files.chooseAndReadComboFile (whenLoaded ([this, slot]
            {
                if (files.loadedCombo == nullptr)
                    return;

                // Writes the loaded record into the slot chosen when the menu opened.
                state.getComboBank().setCombo (slot, files.loadedCombo->getRecord());

                hooks.bankChanged (true);
                // The combo grid is redrawn, and the combo-bank event is posted like the program
                // one.
                state.postEvent (evComboBankChanged);
            }));
            break;

        default:
            break;
    }
}
