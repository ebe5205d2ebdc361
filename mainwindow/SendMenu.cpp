#include "SendMenu.h"
#include "CopyPaste.h"

juce::PopupMenu SendMenu::build() const
{
    juce::PopupMenu menu;
    menu.addItem (currentPresetItem, "Current Preset: " + state.virBank.getVoiceName (0));
    menu.addItem (hostProgramItem, "FX Bank Preset: " + state.virBank.getHostProgramName (state.currentHostProgram));
    return menu;
}

void SendMenu::choose (int id)
{
    if (id == currentPresetItem)
        CopyPaste::reapplyEditBuffer (state);
    else if (id == hostProgramItem)
        state.recallHostProgram();
}

void SendMenu::show (juce::Component* target)
{
    run (build(), target, [this] (int id) { choose (id); });
}
