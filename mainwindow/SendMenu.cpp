#include "SendMenu.h"
#include "CopyPaste.h"
#include "SynthWrite.h"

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
    else
        return;

    // The synthesizer's edit buffer takes the sound shown, so it plays what
    // the window shows after a file load, a paste or a host program change;
    // no slot of its memory is written.
    state.sendDump (SynthWrite::editBufferDump (state.virBank, state.mode == comboMode));
}

void SendMenu::show (juce::Component* target)
{
    run (build(), target, [this] (int id) { choose (id); });
}
