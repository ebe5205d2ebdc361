/*
 * Checks the file dialogs that the library window's pages open inside themselves. Destroying a
 * page destroys its dialog, leaves no modal state behind, and nothing from the dialog changes the
 * edit record afterwards. The second test checks that the window takes only one file request at a
 * time, so a pending "save first, then clear" still ends by clearing once the save is answered.
 */
#include <gtest/gtest.h>

#include "LibClass.h"
#include "LibraryRequestCode.h"
#include "LibraryWindowTestSupport.h"
#include "Lib_Manager_Comp.h"
#include "Plugin_Bank.h"
#include "files/SystemFileDialog.h"

#include "support/OpenWindows.h"
#include "support/ScriptedRunners.h"
#include "support/WindowDialogs.h"

// The library pages' own file dialogs (JUCE's file browser in a box over the
// page, as the plug-in opens it) close with their page, and nothing of them
// answers later.
class LibraryDialogLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Where the system has a file dialog of its own (Windows), that one is shown.
        if (SystemFileDialog::isAvailable())
            GTEST_SKIP() << "the system's own file dialog is used here";
    }

    // Each test gets a fresh rig with its own processor and bank.
    LibraryRig rig;
};

TEST_F (LibraryDialogLifetimeTest, EachPagesDialogClosesWithItsPage)
{
    struct Case
    {
        const char* name;
        // Builds a page, makes it open its dialog, and returns the page so the loop decides when
        // it dies.
        std::function<std::unique_ptr<juce::Component> (ZentorAudioProcessor&)> openDialog;
    };

    const Case cases[] = {
        { "library: load a library file", [] (ZentorAudioProcessor& p)
          {
              auto page = std::make_unique<LibClass> (p);
              page->loadMenuChosen (LibClass::loadLibraryFileId);
              return std::unique_ptr<juce::Component> (std::move (page));
          } },
        { "library: load a program bank file", [] (ZentorAudioProcessor& p)
          {
              auto page = std::make_unique<LibClass> (p);
              page->loadMenuChosen (LibClass::loadProgramBankFileId);
              return std::unique_ptr<juce::Component> (std::move (page));
          } },
        { "library: save the library", [] (ZentorAudioProcessor& p)
          {
              auto page = std::make_unique<LibClass> (p);
              page->saveLibraryAs();
              return std::unique_ptr<juce::Component> (std::move (page));
          } },
        { "preset bank: load a preset", [] (ZentorAudioProcessor& p)
          {
              auto page = std::make_unique<Plugin_Bank> (p);
              // The scripted menu answers the load button's popup with `loadPresetId`, which opens
              // the dialog.
              ScopedMenuScript menus;
              menus->answers = { Plugin_Bank::loadPresetId };
              page->getButton (Plugin_Bank::loadIndex).press();
              return std::unique_ptr<juce::Component> (std::move (page));
          } },
    };

    for (const auto& c : cases)
    {
        // Recorded so the test can prove a destroyed dialog never answers later.
        const auto editBefore = rig.bank().getEditRecord();
        auto page = c.openDialog (*rig.processor);
        // The dialog must be a shown box inside the page itself.
        const auto dialogs = shownBoxesIn<FileDialogBox> (*page);
        ASSERT_EQ (dialogs.size(), 1u) << c.name;
        // The SafePointer turns null when the box is deleted, which is how its destruction is
        // observed.
        juce::Component::SafePointer<FileDialogBox> dialog (dialogs.front());
        // The box is not modal, so closing the page cannot leave a modal loop open.
        EXPECT_EQ (openModalCount(), 0) << c.name;

        page.reset();
        EXPECT_EQ (dialog, nullptr) << c.name;
        EXPECT_EQ (openModalCount(), 0) << c.name;

        // Runs any deferred callbacks now, so a late answer would show up in the check below.
        pumpMessages();
        EXPECT_EQ (rig.bank().getEditRecord(), editBefore) << c.name;
    }
}

// The library window takes one file request at a time, from either page: a
// second one is answered as a cancel and leaves the open dialog answering, so
// "save first, then clear" still clears once the library is saved.
TEST_F (LibraryDialogLifetimeTest, TheWindowTakesOneFileRequestAtATimeAndAPendingClearGoesOn)
{
    // A fresh Uuid in the name keeps separate runs from sharing a folder.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("qv-library-requests-" + juce::Uuid().toString());
    ASSERT_TRUE (folder.createDirectory());

    Lib_Manager_Comp window (*rig.processor);
    window.setSize (1000, 620);
    window.showLibraryPage();
    auto& library = *window.libraryPage;
    // Staging a program bank and applying it gives the library records, so a clear can be seen.
    library.list.stageProgramBank (*rig.state().getProgramBank (0), 128);
    library.list.applyStaging (false);
    ASSERT_GT (library.list.getNumRecords(), 0);

    library.clearAll();
    // Accepting with `subSaveLibraryFirst` opens a save dialog and holds the clear until the save
    // is answered.
    library.textMsgAccepted (requestClearLibrary, subSaveLibraryFirst);
    juce::Component::SafePointer<FileDialogBox> save (theOnlyFileDialogIn (window));
    ASSERT_NE (save, nullptr);

    // The later requests come from both pages, and each is expected to be turned away.
    const std::pair<const char*, std::function<void()>> laterRequests[] = {
        { "the library page loads a library", [&] { library.loadMenuChosen (LibClass::loadLibraryFileId); } },
        { "the preset bank page loads a preset", [&] { window.presetBankPage->loadMenuChosen (Plugin_Bank::loadPresetId); } },
        { "the library page saves", [&] { library.saveLibraryAs(); } },
    };
    for (const auto& [name, request] : laterRequests)
    {
        request();
        pumpMessages();
        // The same save dialog stays the window's only one, and the records stay untouched.
        EXPECT_EQ (theOnlyFileDialogIn (window), save.getComponent()) << name;
        EXPECT_GT (library.list.getNumRecords(), 0) << name;
    }

    ASSERT_NE (save, nullptr);
    // Only answering the save writes Kept.t4l; after that the pending clear runs.
    answerFileDialog (*save, folder, "Kept", save->getActionButton());
    EXPECT_TRUE (folder.getChildFile ("Kept.t4l").existsAsFile());
    EXPECT_EQ (library.list.getNumRecords(), 0) << "cleared once saved";
    // No shield is left over the window afterwards.
    EXPECT_EQ (shieldOver (window), nullptr);
    folder.deleteRecursively();
}
