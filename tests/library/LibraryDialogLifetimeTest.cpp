#include <gtest/gtest.h>

#include "LibClass.h"
#include "LibraryWindowTestSupport.h"
#include "Plugin_Bank.h"
#include "files/SystemFileDialog.h"

#include "support/OpenWindows.h"
#include "support/ScriptedRunners.h"

// The library pages' own file dialogs (JUCE's non-native one, as the plug-in
// opens it) close with their page, and nothing of them answers later.
class LibraryDialogLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // JUCE places its dialogs on the main display; without a screen there is none.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display";
        // Where the system has a file dialog of its own (Windows), that one is shown.
        if (SystemFileDialog::isAvailable())
            GTEST_SKIP() << "the system's own file dialog is used here";
    }

    LibraryRig rig;
};

TEST_F (LibraryDialogLifetimeTest, EachPagesDialogClosesWithItsPage)
{
    struct Case
    {
        const char* name;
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
              ScopedMenuScript menus;
              menus->answers = { Plugin_Bank::loadPresetId };
              page->getButton (Plugin_Bank::loadIndex).press();
              return std::unique_ptr<juce::Component> (std::move (page));
          } },
    };

    for (const auto& c : cases)
    {
        const auto editBefore = rig.bank().getEditRecord();
        auto page = c.openDialog (*rig.processor);
        ASSERT_EQ (desktopWindows<juce::FileChooserDialogBox>().size(), 1u) << c.name;

        page.reset();
        EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty()) << c.name;
        EXPECT_EQ (openModalCount(), 0) << c.name;

        pumpMessages();
        EXPECT_EQ (rig.bank().getEditRecord(), editBefore) << c.name;
    }
}
