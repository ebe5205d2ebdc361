#include "MainComp.h"

// The program and combo menus: file, edit, send, channel and the editor
// LCD's list and category menus. Not built yet: the commands do nothing.

void MainComp::showFileMenu()
{
}

void MainComp::showEditMenu()
{
}

void MainComp::showSendMenu()
{
}

void MainComp::showChannelMenu()
{
}

void MainComp::handleEditorLcdClick (int)
{
}

// The bank page's slot, presets and bank file menus. Not built yet: the bank
// page's right clicks, PRESETS and FILE do nothing.

void MainComp::showProgramSlotMenu (int, int)
{
}

void MainComp::showComboSlotMenu (int, int)
{
}

void MainComp::showProgramPresetsMenu()
{
}

void MainComp::showComboPresetsMenu()
{
}

void MainComp::showProgramBankFileMenu()
{
}

void MainComp::showComboBankFileMenu()
{
}
