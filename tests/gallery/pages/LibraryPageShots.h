#pragma once

#include "LibClass.h"
#include "Lib_Manager_Comp.h"

// The library window's library page as the pictures show it.
namespace LibraryPageShots
{
    // The library page shown, filled from the factory's Program Bank A.
    inline LibClass& filledLibraryPage (Lib_Manager_Comp& c)
    {
        c.showLibraryPage();
        auto& page = *c.libraryPage;
        page.list.stageProgramBank (*page.processor.getMidiState().getProgramBank (0), 128);
        page.list.applyStaging (false);
        page.updateButtons();
        return page;
    }
}
