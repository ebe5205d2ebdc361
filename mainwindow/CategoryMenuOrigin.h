#pragma once

// CategoryMenuOrigin: what a category chosen from the category menus is
// applied to.
enum CategoryMenuOrigin : int
{
    categoryForBankGrid = 86,       // the bank page's program grid lists the category
    categoryForEditBuffer = 87,     // the editor page's LCD: the sound being edited
    categoryForBankEntry = 88,      // a grid row's category column: that bank entry
    categoryForWriteLcd = 89,       // the write window's destination display
    categoryForWriteList = 90       // the write window's list lists the category
};
