#include "MainComp.h"
#include "EntryText.h"

// The program and combo menus of the command bar, the editor page's LCD and
// the bank page. The menus change the sound data themselves; the hooks set
// here show the result in the window.

namespace
{
    bool isCombo (const MidiCntrState& state)
    {
        return state.mode == comboMode;
    }
}

void MainComp::connectMenuHooks()
{
    auto& hooks = menus.hooks;

    hooks.toggleAboutBox = [this] { showPanel (panelAbout, ! isAboutShown(), 0); };

    hooks.channelChanged = [this] (int channel)
    {
        appBar->channelLabel->setText ("Chan: " + juce::String (channel));

        // The page buttons name the channels only with the multi flag; the big
        // page label keeps its text until the next page is chosen.
        if (midiState.multiMode != 0)
            nameLayerButtons (midiState.mode, true, channel);
    };

    hooks.categoryChosen = [this] (int origin, bool combo, int category) { showChosenCategory (origin, combo, category); };

    hooks.bankChanged = [this] (bool combo) { refreshBankGrid (combo); };

    hooks.gridListsCategory = [this] (bool combo)
    {
        return combo ? bankComp->comboGrid->comboFilterMode == KelGrid::oneCategory
                     : bankComp->programGrid->programFilterMode == KelGrid::oneCategory;
    };

    hooks.closeBankPage = [this] { handleCommand (cmdBanks); };

    hooks.showMessage = [this] (const juce::String& text) { showMessage (text); };
}

//==============================================================================
void MainComp::showFileMenu()
{
    menus.file.show (isCombo (midiState), appBar->buttonWithId (cmdFileMenu));
}

void MainComp::showEditMenu()
{
    menus.edit.show (isCombo (midiState), appBar->buttonWithId (cmdEditMenu));
}

void MainComp::showSendMenu()
{
    menus.send.show (appBar->buttonWithId (cmdSendMenu));
}

void MainComp::showChannelMenu()
{
    menus.channel.show (appBar->channelLabel.get());
}

void MainComp::handleEditorLcdClick (int zone)
{
    const bool combo = isCombo (midiState);

    if (zone == lcdLocationZone)
        menus.list.show (combo);
    else if (zone == lcdInfoZone)
    {
        // The LCD shows the chosen category once the menu has set it.
        if (combo)
            showComboCategoryMenu (categoryForEditBuffer, 0, 0);
        else
            showProgramCategoryMenu (categoryForEditBuffer, 0, 0);
    }
}

//==============================================================================
void MainComp::showProgramCategoryMenu (int origin, int bank, int slot)
{
    menus.category.showProgram (origin, bank, slot);
}

void MainComp::showComboCategoryMenu (int origin, int, int slot)
{
    menus.category.showCombo (origin, slot);
}

void MainComp::showProgramSlotMenu (int bank, int slot)
{
    menus.slot.showProgram (bank, slot);
}

void MainComp::showComboSlotMenu (int, int slot)
{
    menus.slot.showCombo (slot);
}

void MainComp::showProgramPresetsMenu()
{
    menus.presets.showProgram (bankComp->presetsButton.get());
}

void MainComp::showComboPresetsMenu()
{
    menus.presets.showCombo (bankComp->presetsButton.get());
}

void MainComp::showProgramBankFileMenu()
{
    menus.bankFile.showProgram (bankComp->fileButton.get());
}

void MainComp::showComboBankFileMenu()
{
    menus.bankFile.showCombo (bankComp->fileButton.get());
}

juce::String MainComp::slotLabel (int bank, int slot)
{
    return EntryText::location (false, bank, slot);
}
