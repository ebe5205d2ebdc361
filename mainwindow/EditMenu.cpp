/*
 * Builds the EDIT menu from the edit buffer's first voice name and the paste text, and routes both
 * items to CopyPaste with the edit buffer as source and target.
 */
#include "EditMenu.h"
#include "CopyPaste.h"

juce::PopupMenu EditMenu::build (const juce::String& copyText) const
{
    // Both items are always enabled; a paste without a copy does nothing.
    juce::PopupMenu menu;
    menu.addItem (copyItem, copyText + state.virBank.getVoiceName (0));
    menu.addItem (pasteItem, CopyPaste::pasteItemText (state));
    return menu;
}

juce::PopupMenu EditMenu::buildProgram() const     { return build ("Copy Program: "); }
juce::PopupMenu EditMenu::buildCombo() const       { return build ("Copy Combo: "); }

void EditMenu::chooseProgram (int id)
{
    if (id == copyItem)
        CopyPaste::copyEditBuffer (state);
    else if (id == pasteItem)
        CopyPaste::pasteProgram (state, false, 0, 0);
}

void EditMenu::chooseCombo (int id)
{
    if (id == copyItem)
        CopyPaste::copyEditBuffer (state);
    else if (id == pasteItem)
        CopyPaste::pasteCombo (state, false, 0);
}
