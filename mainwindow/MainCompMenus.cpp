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
