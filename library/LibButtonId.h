#pragma once

// The id every library-window button carries and reports when pressed. Some
// ids are shared by buttons of different pages or panels; the listener that
// hears the press knows which of its own buttons it was.
enum LibButtonId : int
{
    libButNo = 1200,
    libButDone = 1201,          // also OK in the question and set-current panels
    libButCancel = 1202,
    libButRename = 1203,
    libButDelete = 1204,
    libButClearAll = 1205,
    libButApply = 1206,
    libButAddCurrent = 1207,
    libButSave = 1209,
    libButLoadPreset = 1211,
    libButLibraryTab = 1217,
    libButPresetBankTab = 1218,
    libButSetCurrent = 1316,
    libButLoadLibrary = 1319
};
