/*
 * Maps each file kind constant to the title and the file patterns of its load or save dialog. The
 * data is a fixed table searched in order, with no other state.
 */
#include "files/FileKind.h"

namespace
{
    // One table row: the kind constant and what its dialog shows.
    struct Entry
    {
        int kind;
        FileKindInfo info;
    };

    // Each row has a title and two pattern slots; nullptr marks a kind that has only one pattern.
    // Library kinds accept a bank file as their second pattern, and most program, combo and
    // settings kinds also accept a plain sysex file.
    const Entry fileKinds[] = {
        { fkProgram,               { "Load Single Tetra Program",  { "*.t4p", "*.syx" } } },
        { fkSaveProgram,           { "Save Tetra Program",         { "*.t4p", "*.syx" } } },
        { fkMainSettings,          { "Load Tetra Main Settings",   { "*.t4m", "*.syx" } } },
        { fkSaveMainSettings,      { "Save Tetra Main Settings",   { "*.t4m", "*.syx" } } },
        { fkProgramBank,           { "Load Tetra Program Bank",    { "*.t4b", "*.syx" } } },
        { fkSaveProgramBank,       { "Save Tetra Program Bank",    { "*.t4b", "*.syx" } } },
        { fkProgramLibrary,        { "Load Program Library",       { "*.t4l", "*.t4b" } } },
        { fkSaveProgramLibrary,    { "Save Tetra Program Library", { "*.t4l", nullptr } } },
        { fkSequenceTemplates,     { "Load Sequence Templates",    { "*.t4s", nullptr } } },
        { fkSaveSequenceTemplates, { "Save Sequence Templates",    { "*.t4s", nullptr } } },
        { fkAllData,               { "Load Tetra Data",            { "*.tt4", nullptr } } },
        { fkSaveAllData,           { "Save Tetra Data",            { "*.tt4", nullptr } } },
        { fkSysEx,                 { "Load Sysex File",            { "*.syx", nullptr } } },
        { fkCombo,                 { "Load Single Tetra Combo",    { "*.t4_c", "*.syx" } } },
        { fkSaveCombo,             { "Save Tetra Combo",           { "*.t4_c", "*.syx" } } },
        { fkComboBank,             { "Load Tetra Combo Bank",      { "*.t4cb", "*.syx" } } },
        { fkSaveComboBank,         { "Save Tetra Combo Bank",      { "*.t4cb", "*.syx" } } },
        { fkComboLibrary,          { "Load Combo Library",         { "*.t4cl", "*.t4cb" } } },
        { fkSaveComboLibrary,      { "Save Tetra Combo Library",   { "*.t4cl", nullptr } } },
        { fkPreset,                { "Load FX Preset",             { "*.fxp", nullptr } } },
        { fkSavePreset,            { "Save FX Preset",             { "*.fxp", nullptr } } },
        { fkPresetBank,            { "Load FX Preset Bank",        { "*.fxb", nullptr } } },
        { fkSavePresetBank,        { "Save FX Preset Bank",        { "*.fxb", nullptr } } },
    };
}

// The search is linear and returns the first row with that kind, or nullptr for a kind that is not
// listed. The pointer refers to the static table, so it stays valid for the life of the program.
const FileKindInfo* findFileKind (int kind) noexcept
{
    for (const auto& entry : fileKinds)
        if (entry.kind == kind)
            return &entry.info;

    return nullptr;
}
