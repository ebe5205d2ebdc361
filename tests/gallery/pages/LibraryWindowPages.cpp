// The library window on both pages, its question and set-current panels, and
// the test-note strip, filled from the factory banks.
#include "PageGallery.h"
#include "LibraryPageShots.h"

#include "LibClass.h"
#include "Lib_Manager_Comp.h"
#include "Plugin_Bank.h"
#include "library/LibraryTestSupport.h"
#include "support/ScriptedRunners.h"
#include "widgets/WidgetTestSupport.h"

namespace LibraryWindowPages
{
    using Setup = std::function<void (Lib_Manager_Comp&)>;

    // Returns a Render instead of an image, so every picture builds its own processor and window
    // only when main draws it. The setup runs after Program Bank B is in the host programs, and
    // the snapshot is 1000 x 620.
    PageGallery::Render window (Setup setup)
    {
        // The lambda copies setup, because it runs later, after window has returned.
        return [=]
        {
            PageGallery::GalleryProcessor processor;
            processor->setCurrentProgram (3);
            Lib_Manager_Comp content (*processor);
            content.setSize (1000, 620);

            // The host programs as a user has them after loading the factory's
            // Program Bank B into them.
            content.presetBankPage->copyProgramBankIntoHostPrograms (*processor->getMidiState().getProgramBank (1), 128);
            content.presetBankPage->list.repaint();
            setup (content);
            return PageGallery::snapshot (content);
        };
    }

    // The preset bank page as the window opens, with nothing changed.
    void presetBank (Lib_Manager_Comp&) {}

    // The pointer enters the save button at its top left corner, and the test-note strip shows a
    // note message.
    void presetBankHover (Lib_Manager_Comp& c)
    {
        auto& save = c.presetBankPage->getButton (Plugin_Bank::saveIndex);
        save.mouseEnter (mouseEventAt (save, 0, 0));
        c.testStrip->showMessage ("Play Chn: 1 Key: C3 Vel: 100");
    }

    void presetRename (Lib_Manager_Comp& c)
    {
        auto& page = *c.presetBankPage;
        // The click at (60, 112), in the list's own coordinates, picks a row before Rename is
        // pressed.
        page.list.mouseDown (mouseEventAt (page.list, 60, 112));
        page.getButton (Plugin_Bank::renameIndex).press();
    }

    void presetSetCurrent (Lib_Manager_Comp& c)
    {
        c.presetBankPage->getButton (Plugin_Bank::setCurrentIndex).press();
    }

    // Each library setup starts from the page filled with all 128 programs of Program Bank A.
    void libraryPage (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        page.list.selectRow (2);
    }

    void libraryFiltered (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        // Filters the filled page by category index 1.
        page.categorySelected (1);
    }

    void libraryAppend (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        // Imports Program Bank B over a page that is already filled. librarySaveFirst makes the
        // same call and then answers the question panel that it leaves.
        page.importFromProgramBank (1);
    }

    void libraryAddCurrent (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        page.addCurrentProgram();
    }

    void libraryExists (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        // The current program is added once under the name and category byte of voice 0. The
        // second addCurrentProgram then meets an entry that is already in the library.
        const auto& sound = page.processor.getMidiState().virBank;
        page.addCurrentProgramNamed (sound.getVoiceName (0), sound.getEditByte (VirBank::categoryOffset));
        page.addCurrentProgram();
    }

    void libraryRename (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        page.list.selectRow (2);
        page.getButton (LibClass::renameIndex).press();
    }

    void libraryDelete (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        page.list.selectRow (2);
        page.getButton (LibClass::deleteIndex).press();
    }

    void librarySaveFirst (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        // Does the same import as libraryAppend, then presses No on the question it asks.
        page.importFromProgramBank (1);
        page.questionPanel->noButton.press();
    }

    // LOAD, "From Library File", on a file that could not be read.
    void libraryUnreadable (Lib_Manager_Comp& c)
    {
        auto& page = LibraryPageShots::filledLibraryPage (c);
        // The script lives only until this setup returns. Its one answer is a file next to the
        // library file that has been made unreadable, so the load fails and reports that.
        ScopedFileDialogScript dialogs;
        dialogs->answers = { LibraryTest::makeUnreadable (libraryFileLocation().getSiblingFile ("locked.t4l")) };
        page.loadMenuChosen (LibClass::loadLibraryFileId);
    }

    // Shows the library page without filling it.
    void emptyLibrary (Lib_Manager_Comp& c)
    {
        c.showLibraryPage();
    }

    // Draws the strip alone at 200 x 20 on a dark background. text is captured as a pointer, so it
    // must outlive the Render, as the string literals below do.
    PageGallery::Render testStrip (const char* text)
    {
        return [=]
        {
            PageGallery::GalleryProcessor processor;
            KeyPlayClass strip (processor->getMidiState());
            strip.setSize (200, 20);
            strip.backgroundColour = juce::Colour (0xff0a0a0a);
            strip.showMessage (text);
            return PageGallery::snapshot (strip);
        };
    }

    // Each Picture registers itself during static initialisation, keyed by its name. A name that
    // is used twice, in any file, keeps only the later registration.
    const PageGallery::Picture pictures[] = {
        { "library-window-preset-bank", window (presetBank) },
        { "library-window-preset-bank-status", window (presetBankHover) },
        { "library-window-preset-rename", window (presetRename) },
        { "library-window-preset-set-current", window (presetSetCurrent) },
        { "library-window-library", window (libraryPage) },
        { "library-window-library-empty", window (emptyLibrary) },
        { "library-window-library-filtered", window (libraryFiltered) },
        { "library-window-library-append", window (libraryAppend) },
        { "library-window-library-add-current", window (libraryAddCurrent) },
        { "library-window-library-exists", window (libraryExists) },
        { "library-window-library-rename", window (libraryRename) },
        { "library-window-library-delete", window (libraryDelete) },
        { "library-window-library-save-first", window (librarySaveFirst) },
        { "library-window-library-unreadable", window (libraryUnreadable) },
        { "library-test-strip-note", testStrip ("Play Chn: 16 Key: C#10 Vel: 125") },
        { "library-test-strip-all-off", testStrip ("All Notes OFF") },
    };
}
