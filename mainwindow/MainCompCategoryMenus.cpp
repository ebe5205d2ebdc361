#include "MainComp.h"
#include "CategoryMenuOrigin.h"

// Where a category chosen from the category menus shows: the menus
// (CategoryMenu) change the edit buffer or the bank entry; the window shows
// the result or lists the category.

void MainComp::showChosenCategory (int origin, bool combo, int category)
{
    switch (origin)
    {
        case categoryForBankGrid:
            bankComp->programGrid->fillProgramList (KelGrid::oneCategory, category);
            break;

        case categoryForEditBuffer:
            editorPanel->lcd->setInfo (category, categoryText (category));
            break;

        case categoryForBankEntry:
            if (combo)
                bankComp->comboGrid->repaint();
            else
                bankComp->programGrid->repaint();
            break;

        case categoryForWriteLcd:
            if (writeWindow != nullptr)
                writeWindow->display->setInfo (category, categoryText (category));
            break;

        case categoryForWriteList:
            if (writeWindow != nullptr)
            {
                if (combo)
                    writeWindow->comboList->fillComboList (KelGrid::oneCategory, category);
                else
                    writeWindow->programList->fillProgramList (KelGrid::oneCategory, category);
            }
            break;

        default:
            break;
    }
}
