#pragma once

// MainCommandId: the number a command button carries (command bar, editor
// page, sequencer page); the main component acts on it.
enum MainCommandId : int
{
    cmdProgramMode = 48,
    cmdComboMode = 49,
    cmdReceive = 71,
    cmdEditMenu = 73,
    cmdFileMenu = 75,
    cmdMidiSetup = 77,
    cmdEditorPage = 97,
    cmdSequencerPage = 98,
    cmdBanks = 99,
    cmdMulti = 100,
    cmdAssignParams = 190,
    cmdPushIt = 191,
    cmdFirstPageButton = 200,
    cmdLastPageButton = 203,
    cmdSendMenu = 701,
    cmdHostSlot = 729,
    cmdPreferences = 730,
    cmdWrite = 969
};

// PanelRequest: what MainComp::showPanel opens or closes.
enum PanelRequest : int
{
    panelWriteWindow = 100,
    panelAbout = 102,
    panelBankPage = 103,
    panelHostSlot = 107
};

// The main component's two pages (the same numbers as their commands).
enum MainPage : int
{
    editorPage = cmdEditorPage,
    sequencerPage = cmdSequencerPage
};
