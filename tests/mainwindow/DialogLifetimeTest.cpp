#include <gtest/gtest.h>

#include "FileMenu.h"
#include "MainComp.h"
#include "SynthWrite.h"
#include "WindowRig.h"
#include "files/DialogWindows.h"
#include "files/SystemFileDialog.h"

#include "support/OpenWindows.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"

// The system's own dialogs and menus (JUCE's non-native file dialog, its
// alert box, its pop-up menu) opened through the main window, and what is
// left of them when the window or the whole instance goes.
namespace DialogLifetime
{
    // FILE with the item chosen by script; the file dialog after it is real.
    void chooseFromFileMenu (MainComp& m, int item)
    {
        ScopedMenuScript script;
        script->answers.push_back (item);
        m.showFileMenu();
    }

    // The one file dialog open, or null.
    juce::FileChooserDialogBox* theOnlyFileDialog()
    {
        const auto dialogs = desktopWindows<juce::FileChooserDialogBox>();
        EXPECT_EQ (dialogs.size(), 1u);
        return dialogs.size() == 1 ? dialogs.front() : nullptr;
    }

    // Types a name into the dialog's file box in folder and presses its
    // button, as a user would; the dialog answers on the message loop.
    void answerFileDialog (juce::FileChooserDialogBox& dialog, const juce::File& folder,
                           const juce::String& name, const juce::String& buttonText)
    {
        auto* browser = firstInside<juce::FileBrowserComponent> (dialog);
        ASSERT_NE (browser, nullptr);
        browser->setRoot (folder);
        browser->setFileName (name);

        auto* button = buttonInside (dialog, buttonText);
        ASSERT_NE (button, nullptr) << buttonText;
        button->triggerClick();
        pumpMessages();
    }

    struct Scratch
    {
        juce::File folder = uniqueScratchFolder ("qv-dialogs");
        Scratch()               { folder.createDirectory(); }
        ~Scratch()              { folder.deleteRecursively(); }
    };
}

using namespace DialogLifetime;

// JUCE places its dialogs on the main display; without a screen there is none.
class DialogLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display";
    }
};

// The file dialogs the plug-in opens itself: where the system has one of its
// own (Windows), that one is shown instead.
class FileBoxLifetimeTest : public DialogLifetimeTest
{
protected:
    void SetUp() override
    {
        DialogLifetimeTest::SetUp();
        if (SystemFileDialog::isAvailable())
            GTEST_SKIP() << "the system's own file dialog is used here";
    }
};

TEST_F (FileBoxLifetimeTest, AnOpenLoadDialogClosesUnansweredWhenTheEditorAndThenTheProcessorGo)
{
    Scratch scratch;
    const auto program = scratch.folder.getChildFile ("other.t4p");

    auto rig = std::make_unique<WindowRig>();
    auto& editor = rig->openEditor();
    const auto editBefore = rig->state().virBank.getEditRecord();
    rig->state().virBank.setEditName ("On File");
    const auto dump = SynthWrite::editBufferDump (rig->state().virBank, false);
    ASSERT_TRUE (program.replaceWithData (dump.getData(), dump.getSize()));
    rig->state().virBank.setEditRecord (editBefore);

    chooseFromFileMenu (*editor.mainComp, FileMenu::loadItem);
    auto* dialog = theOnlyFileDialog();
    ASSERT_NE (dialog, nullptr);
    auto* browser = firstInside<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    browser->setRoot (scratch.folder);
    browser->setFileName (program.getFileName());

    rig->editor.reset();
    EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
    EXPECT_EQ (openModalCount(), 0);

    pumpMessages();
    EXPECT_EQ (rig->state().virBank.getEditRecord(), editBefore);

    rig.reset();
    pumpMessages();
    EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
    EXPECT_EQ (openModalCount(), 0);
}

// FILE, Save, onto a file that is there: the question closes unanswered
// with the editor and nothing is written; while the editor lives it answers.
TEST_F (FileBoxLifetimeTest, TheOverwriteQuestionGoesWithTheEditorAndAnswersWhileItLives)
{
    for (const bool editorCloses : { true, false })
    {
        SCOPED_TRACE (editorCloses ? "the editor closes" : "Yes");
        Scratch scratch;
        const auto existing = scratch.folder.getChildFile ("kept.t4p");
        ASSERT_TRUE (existing.replaceWithText ("kept"));

        WindowRig rig;
        chooseFromFileMenu (*rig.openEditor().mainComp, FileMenu::saveItem);
        ASSERT_NE (theOnlyFileDialog(), nullptr);
        answerFileDialog (*theOnlyFileDialog(), scratch.folder, existing.getFileName(), "Save");

        EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
        const auto questions = desktopWindows<juce::AlertWindow>();
        ASSERT_EQ (questions.size(), 1u);
        EXPECT_TRUE (questions[0]->isVisible());
        EXPECT_EQ (questions[0]->getName(), "Save Tetra Program");

        if (editorCloses)
        {
            rig.editor.reset();
            EXPECT_TRUE (desktopWindows<juce::AlertWindow>().empty());
        }
        else
        {
            auto* yes = buttonInside (*questions[0], "Yes");
            ASSERT_NE (yes, nullptr);
            yes->triggerClick();
        }

        pumpMessages();
        EXPECT_TRUE (desktopWindows<juce::AlertWindow>().empty());
        EXPECT_EQ (openModalCount(), 0);
        if (editorCloses)
        {
            EXPECT_EQ (existing.loadFileAsString(), "kept");
        }
        else
        {
            EXPECT_EQ (existing.getSize(), (juce::int64) SynthWrite::editBufferDump (rig.state().virBank, false).getSize());
        }
    }
}

// Two instances each open their own dialog; when one goes, only its own
// dialog closes, and the other's still loads the file chosen in it.
TEST_F (FileBoxLifetimeTest, EachInstanceHasItsOwnDialog)
{
    Scratch scratch;
    const auto program = scratch.folder.getChildFile ("answered.t4p");

    auto first = std::make_unique<WindowRig>();
    WindowRig second;
    first->state().virBank.setEditName ("Answered");
    const auto dump = SynthWrite::editBufferDump (first->state().virBank, false);
    ASSERT_TRUE (program.replaceWithData (dump.getData(), dump.getSize()));

    chooseFromFileMenu (*second.openEditor().mainComp, FileMenu::loadItem);
    chooseFromFileMenu (*first->openEditor().mainComp, FileMenu::loadItem);
    auto dialogs = desktopWindows<juce::FileChooserDialogBox>();
    ASSERT_EQ (dialogs.size(), 2u);
    auto* secondsDialog = dialogs[0];

    first->editor.reset();
    first.reset();
    dialogs = desktopWindows<juce::FileChooserDialogBox>();
    ASSERT_EQ (dialogs.size(), 1u);
    EXPECT_EQ (dialogs[0], secondsDialog);
    EXPECT_TRUE (secondsDialog->isVisible());

    ASSERT_NE (second.state().virBank.getVoiceName (0).trimEnd(), "Answered");
    answerFileDialog (*secondsDialog, scratch.folder, program.getFileName(), "Open");
    EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
    EXPECT_EQ (second.state().virBank.getVoiceName (0).trimEnd(), "Answered");
}

// A pop-up menu still open when its window goes is closed with it.
TEST_F (DialogLifetimeTest, AnOpenMenuClosesWithItsEditor)
{
    WindowRig rig;
    auto& editor = rig.openEditor();
    ASSERT_EQ (MenuRunner::getInstalled(), nullptr);

    editor.mainComp->showFileMenu();
    ASSERT_EQ (openModalCount(), 1);
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isVisible());

    rig.editor.reset();
    EXPECT_EQ (openModalCount(), 0);

    pumpMessages();
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

// The same for a menu object alone: closing it ends its submenus too.
TEST_F (DialogLifetimeTest, AMenuOwnerThatGoesClosesItsMenuAndSubmenuUnanswered)
{
    juce::PopupMenu sub;
    sub.addItem (11, "Inner");
    juce::PopupMenu menu;
    menu.addItem (1, "Outer");
    menu.addSubMenu ("More", sub);

    bool answered = false;
    {
        MenuOwner owner;
        owner.show (menu, juce::PopupMenu::Options(), [&answered] (int) { answered = true; });
        ASSERT_EQ (openModalCount(), 1);

        // Down to "More", right into its submenu: a modal window of its own.
        auto* window = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (window, nullptr);
        window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        window->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
        ASSERT_EQ (openModalCount(), 2);
    }

    EXPECT_EQ (openModalCount(), 0);
    pumpMessages();
    EXPECT_FALSE (answered);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

// New Folder in a save dialog asks for the name in a box of the dialog's
// own: it makes the folder, and goes with the dialog when that goes first.
TEST_F (FileBoxLifetimeTest, NewFolderAsksInABoxThatGoesWithItsDialog)
{
    Scratch scratch;
    bool answered = false;
    auto window = std::make_unique<FileDialogWindow> (programDialogRequest (true, scratch.folder.getChildFile ("Pad")),
                                                      [&answered] (const juce::File&) { answered = true; });
    auto* dialog = theOnlyFileDialog();
    ASSERT_NE (dialog, nullptr);

    for (const auto* name : { "Pads", "Leads" })
    {
        auto* newFolder = buttonInside (*dialog, "New Folder");
        ASSERT_NE (newFolder, nullptr);
        newFolder->triggerClick();
        pumpMessages();

        const auto prompts = desktopWindows<juce::AlertWindow>();
        ASSERT_EQ (prompts.size(), 1u);
        ASSERT_NE (prompts[0]->getTextEditor ("Folder Name"), nullptr);
        prompts[0]->getTextEditor ("Folder Name")->setText (name);
        if (juce::String (name) == "Leads")
            break;

        buttonInside (*prompts[0], "Create Folder")->triggerClick();
        pumpMessages();
        EXPECT_TRUE (scratch.folder.getChildFile (name).isDirectory());
        EXPECT_FALSE (prompts[0]->isVisible());
    }

    // The second prompt is still open when the dialog goes.
    window.reset();
    pumpMessages();
    EXPECT_TRUE (desktopWindows<juce::AlertWindow>().empty());
    EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
    EXPECT_FALSE (scratch.folder.getChildFile ("Leads").exists());
    EXPECT_FALSE (answered);
}

// The overwrite question is the plug-in's own box everywhere: it goes with
// the runner that asked it, unanswered.
TEST_F (DialogLifetimeTest, TheOverwriteQuestionGoesUnansweredWithItsRunner)
{
    bool answered = false;
    juce::Component owner;
    auto runner = std::make_unique<JuceFileDialogRunner> (owner);
    runner->confirmOverwrite ("Save Tetra Program", juce::File::getCurrentWorkingDirectory().getChildFile ("x.t4p"),
                              [&answered] (bool) { answered = true; });
    ASSERT_EQ (desktopWindows<juce::AlertWindow>().size(), 1u);

    runner.reset();
    EXPECT_TRUE (desktopWindows<juce::AlertWindow>().empty());
    pumpMessages();
    EXPECT_FALSE (answered);
}

// Clicks a busy window gets in one go, with no message-loop turn between:
// the first answers, the ones after it find the question answered.
TEST_F (DialogLifetimeTest, ClicksInOneGoAnswerTheQuestionOnce)
{
    std::vector<bool> answers;
    juce::Component owner;
    JuceFileDialogRunner runner (owner);
    runner.confirmOverwrite ("Save Tetra Program", juce::File::getCurrentWorkingDirectory().getChildFile ("x.t4p"),
                             [&answers] (bool replace) { answers.push_back (replace); });
    ASSERT_EQ (desktopWindows<juce::AlertWindow>().size(), 1u);
    auto& box = *desktopWindows<juce::AlertWindow>().front();

    for (const auto* text : { "Yes", "No", "Yes" })
        buttonInside (box, text)->triggerClick();
    pumpMessages();

    EXPECT_EQ (answers, std::vector<bool> { true });
    EXPECT_TRUE (desktopWindows<juce::AlertWindow>().empty());
}

TEST_F (FileBoxLifetimeTest, ClicksInOneGoAnswerTheFileDialogOnce)
{
    Scratch scratch;
    const auto chosen = scratch.folder.getChildFile ("chosen.t4p");
    ASSERT_TRUE (chosen.replaceWithText ("sound"));

    std::vector<juce::File> answers;
    juce::Component owner;
    JuceFileDialogRunner runner (owner);
    runner.chooseFile (programDialogRequest (false, scratch.folder), [&answers] (const juce::File& f) { answers.push_back (f); });
    auto* dialog = theOnlyFileDialog();
    ASSERT_NE (dialog, nullptr);
    firstInside<juce::FileBrowserComponent> (*dialog)->setFileName (chosen.getFileName());

    for (const auto* text : { "Open", "Open", "Cancel" })
        buttonInside (*dialog, text)->triggerClick();
    pumpMessages();

    EXPECT_EQ (answers, std::vector<juce::File> { chosen });
    EXPECT_TRUE (desktopWindows<juce::FileChooserDialogBox>().empty());
}
