#pragma once

// The request code of a question asked in the library window's question
// panel; together with its sub code it tells the asking page which question
// was answered.
enum LibraryRequestCode : int
{
    requestAlreadyInLibrary = 0,    // sub 0
    requestAppendOrSave = 256,      // sub 5: append?  sub 6: save first?
    requestClearLibrary = 768,      // sub 6: save first?
    requestDeleteRecord = 1024,     // sub 0
    requestRenameRecord = 1280,     // sub 0
    requestAddCurrent = 1536,       // sub 0
    requestRenameHostProgram = 1203 // sub: the host program slot
};

enum LibraryRequestSubCode : int
{
    subAppendPrograms = 5,
    subSaveLibraryFirst = 6
};
