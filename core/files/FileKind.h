#pragma once

#include <juce_core/juce_core.h>

// The number by which callers ask for a file dialog: load dialogs 1..12, save
// dialogs 100 + the load kind (122 for the preset bank; the SysEx file has none).
enum FileKind : int
{
    fkProgram = 1,
    fkMainSettings = 2,
    fkProgramBank = 3,
    fkProgramLibrary = 4,
    fkSequenceTemplates = 5,
    fkAllData = 6,
    fkSysEx = 7,
    fkCombo = 8,
    fkComboBank = 9,
    fkComboLibrary = 10,
    fkPreset = 11,
    fkPresetBank = 12,

    fkSaveProgram = 101,
    fkSaveMainSettings = 102,
    fkSaveProgramBank = 103,
    fkSaveProgramLibrary = 104,
    fkSaveSequenceTemplates = 105,
    fkSaveAllData = 106,
    fkSaveCombo = 108,
    fkSaveComboBank = 109,
    fkSaveComboLibrary = 110,
    fkSavePreset = 111,
    fkSavePresetBank = 122
};

struct FileKindInfo
{
    const char* title = nullptr;
    const char* patterns[2] {};     // in order; the first is the default extension
};

// The dialog title and patterns of a kind, or null for a kind not in the table.
const FileKindInfo* findFileKind (int kind) noexcept;
