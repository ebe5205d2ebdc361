#include <gtest/gtest.h>

#include "FileMenu.h"
#include "MainComp.h"
#include "SynthWrite.h"
#include "WindowRig.h"

#include "support/OpenWindows.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"
#include "files/SystemFileDialog.h"
#include "support/WindowDialogs.h"

// The dialogs and menus the plug-in opens itself (JUCE's file browser and
// the questions in boxes of the window's own, JUCE's pop-up menus) opened
// through the main window, and what is left of them when the window or the
// whole instance goes.
namespace DialogLifetime
{
    // FILE with the item chosen by script; the file dialog after it is real.
    void chooseFromFileMenu (MainComp& m, int item)
    {
        ScopedMenuScript script;
        script->answers.push_back (item);
        m.showFileMenu();
    }

    struct Scratch
    {
        juce::File folder = uniqueScratchFolder ("qv-dialogs");
        Scratch()               { folder.createDirectory(); }
        ~Scratch()              { folder.deleteRecursively(); }
    };
}

using namespace DialogLifetime;

// JUCE's menus are windows of their own, placed on the main display.
class DialogLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display";
    }
};

// The file dialogs in the window: where the system has one of its own
// (Windows), that one is shown instead.
class FileBoxLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    juce::Component::SafePointer<FileDialogBox> dialog (theOnlyFileDialogIn (*editor.mainComp));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (openModalCount(), 0);
    dialog->getBrowser().setRoot (scratch.folder);
    dialog->getBrowser().setFileName (program.getFileName());

    rig->editor.reset();
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (openModalCount(), 0);

    pumpMessages();
    EXPECT_EQ (rig->state().virBank.getEditRecord(), editBefore);

    rig.reset();
    pumpMessages();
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
        auto& window = *rig.openEditor().mainComp;
        chooseFromFileMenu (window, FileMenu::saveItem);
        auto* dialog = theOnlyFileDialogIn (window);
        ASSERT_NE (dialog, nullptr);
        answerFileDialog (*dialog, scratch.folder, existing.getFileName(), dialog->getActionButton());

        EXPECT_TRUE (shownBoxesIn<FileDialogBox> (window).empty());
        juce::Component::SafePointer<QuestionBox> question (theOnlyQuestionIn (window));
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->getTitle(), "Save Tetra Program");
        EXPECT_EQ (openModalCount(), 0);

        if (editorCloses)
        {
            rig.editor.reset();
            EXPECT_EQ (question, nullptr);
        }
        else
        {
            auto* yes = question->getAnswerButton ("Yes");
            ASSERT_NE (yes, nullptr);
            yes->triggerClick();
        }

        pumpMessages();
        if (rig.editor != nullptr)
        {
            EXPECT_TRUE (shownBoxesIn<QuestionBox> (*rig.editor->mainComp).empty());
        }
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

// Two instances each open their own dialog in their own window; when one
// goes, only its own dialog closes, and the other's still loads the file
// chosen in it.
TEST_F (FileBoxLifetimeTest, EachInstanceHasItsOwnDialog)
{
    Scratch scratch;
    const auto program = scratch.folder.getChildFile ("answered.t4p");

    auto first = std::make_unique<WindowRig>();
    WindowRig second;
    first->state().virBank.setEditName ("Answered");
    const auto dump = SynthWrite::editBufferDump (first->state().virBank, false);
    ASSERT_TRUE (program.replaceWithData (dump.getData(), dump.getSize()));

    auto& secondWindow = *second.openEditor().mainComp;
    chooseFromFileMenu (secondWindow, FileMenu::loadItem);
    auto& firstWindow = *first->openEditor().mainComp;
    chooseFromFileMenu (firstWindow, FileMenu::loadItem);
    juce::Component::SafePointer<FileDialogBox> firstsDialog (theOnlyFileDialogIn (firstWindow));
    juce::Component::SafePointer<FileDialogBox> secondsDialog (theOnlyFileDialogIn (secondWindow));
    ASSERT_NE (firstsDialog, nullptr);
    ASSERT_NE (secondsDialog, nullptr);

    first->editor.reset();
    first.reset();
    EXPECT_EQ (firstsDialog, nullptr);
    ASSERT_NE (secondsDialog, nullptr);
    EXPECT_EQ (theOnlyFileDialogIn (secondWindow), secondsDialog.getComponent());

    ASSERT_NE (second.state().virBank.getVoiceName (0).trimEnd(), "Answered");
    answerFileDialog (*secondsDialog, scratch.folder, program.getFileName(), secondsDialog->getActionButton());
    EXPECT_TRUE (shownBoxesIn<FileDialogBox> (secondWindow).empty());
    EXPECT_EQ (shieldOver (secondWindow), nullptr);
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

// The same for a menu object alone: closing it ends its submenus too. With
// the test before, this guards how the screen runner finds JUCE's menu
// windows (the newest modal component after showMenuAsync, submenus by
// JUCE's window name): a JUCE that changes either fails here first.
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

// New Folder in a save dialog asks for the name in a box above the dialog,
// in the same window: it makes the folder, and goes with the dialog when that
// goes first.
TEST_F (FileBoxLifetimeTest, NewFolderAsksInABoxThatGoesWithItsDialog)
{
    Scratch scratch;
    juce::Component window;
    window.setSize (1000, 620);
    DialogShield shield (window);
    bool answered = false;
    auto dialog = std::make_unique<FileDialogBox> (programDialogRequest (true, scratch.folder.getChildFile ("Pad")), shield,
                                                   [&answered] (const juce::File&) { answered = true; });
    ASSERT_TRUE (dialog->getNewFolderButton().isVisible());

    for (const auto* name : { "Pads", "Leads" })
    {
        dialog->getNewFolderButton().triggerClick();
        pumpMessages();

        juce::Component::SafePointer<QuestionBox> prompt (dialog->getFolderPrompt());
        ASSERT_NE (prompt, nullptr);
        EXPECT_EQ (theOnlyQuestionIn (window), prompt.getComponent());
        EXPECT_EQ (shield.getFrontBox(), prompt.getComponent());
        ASSERT_NE (prompt->getTextField(), nullptr);
        prompt->getTextField()->setText (name);
        if (juce::String (name) == "Leads")
            break;

        prompt->getAnswerButton ("Create Folder")->triggerClick();
        pumpMessages();
        EXPECT_TRUE (scratch.folder.getChildFile (name).isDirectory());
        EXPECT_TRUE (shownBoxesIn<QuestionBox> (window).empty());
        EXPECT_EQ (shield.getFrontBox(), dialog.get());
    }

    // The second prompt is still open when the dialog goes.
    dialog.reset();
    pumpMessages();
    EXPECT_TRUE (shownBoxesIn<QuestionBox> (window).empty());
    EXPECT_TRUE (shownBoxesIn<FileDialogBox> (window).empty());
    EXPECT_EQ (shield.getFrontBox(), nullptr);
    EXPECT_FALSE (scratch.folder.getChildFile ("Leads").exists());
    EXPECT_FALSE (answered);
}

// The overwrite question is a box of the window's own everywhere: it goes
// with the runner that asked it, unanswered, and its shield with it.
TEST (OverwriteQuestionLifetimeTest, TheQuestionGoesUnansweredWithItsRunner)
{
    juce::Component window;
    window.setSize (1148, 702);
    bool answered = false;
    auto runner = std::make_unique<JuceFileDialogRunner> (window);
    runner->confirmOverwrite ("Save Tetra Program", juce::File::getCurrentWorkingDirectory().getChildFile ("x.t4p"),
                              [&answered] (bool) { answered = true; });
    ASSERT_NE (theOnlyQuestionIn (window), nullptr);
    ASSERT_NE (shieldOver (window), nullptr);

    runner.reset();
    EXPECT_TRUE (shownBoxesIn<QuestionBox> (window).empty());
    EXPECT_EQ (window.getNumChildComponents(), 0);
    pumpMessages();
    EXPECT_FALSE (answered);
}

// Clicks a busy window gets in one go, with no message-loop turn between:
// the first answers, the ones after it find the question answered.
TEST (OverwriteQuestionLifetimeTest, ClicksInOneGoAnswerTheQuestionOnce)
{
    juce::Component window;
    window.setSize (1148, 702);
    std::vector<bool> answers;
    JuceFileDialogRunner runner (window);
    runner.confirmOverwrite ("Save Tetra Program", juce::File::getCurrentWorkingDirectory().getChildFile ("x.t4p"),
                             [&answers] (bool replace) { answers.push_back (replace); });
    auto* box = theOnlyQuestionIn (window);
    ASSERT_NE (box, nullptr);

    for (const auto* text : { "Yes", "No", "Yes" })
        box->getAnswerButton (text)->triggerClick();
    pumpMessages();

    EXPECT_EQ (answers, std::vector<bool> { true });
    EXPECT_TRUE (shownBoxesIn<QuestionBox> (window).empty());
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

TEST_F (FileBoxLifetimeTest, ClicksInOneGoAnswerTheFileDialogOnce)
{
    Scratch scratch;
    const auto chosen = scratch.folder.getChildFile ("chosen.t4p");
    ASSERT_TRUE (chosen.replaceWithText ("sound"));

    juce::Component window;
    window.setSize (1148, 702);
    std::vector<juce::File> answers;
    JuceFileDialogRunner runner (window);
    runner.chooseFile (programDialogRequest (false, scratch.folder), [&answers] (const juce::File& f) { answers.push_back (f); });
    auto* dialog = theOnlyFileDialogIn (window);
    ASSERT_NE (dialog, nullptr);
    dialog->getBrowser().setFileName (chosen.getFileName());

    for (auto* button : { &dialog->getActionButton(), &dialog->getActionButton(), &dialog->getCancelButton() })
        button->triggerClick();
    pumpMessages();

    EXPECT_EQ (answers, std::vector<juce::File> { chosen });
    EXPECT_TRUE (shownBoxesIn<FileDialogBox> (window).empty());
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

// The main window takes one file request at a time: a second one is answered
// as a cancel, and the dialog open stays in front and still answers.
TEST_F (FileBoxLifetimeTest, TheMainWindowTakesOneFileRequestAtATime)
{
    Scratch scratch;
    const auto program = scratch.folder.getChildFile ("answered.t4p");

    WindowRig rig;
    rig.state().virBank.setEditName ("Answered");
    const auto dump = SynthWrite::editBufferDump (rig.state().virBank, false);
    ASSERT_TRUE (program.replaceWithData (dump.getData(), dump.getSize()));
    rig.state().virBank.setEditName ("Before");

    auto& window = *rig.openEditor().mainComp;
    chooseFromFileMenu (window, FileMenu::loadItem);
    juce::Component::SafePointer<FileDialogBox> dialog (theOnlyFileDialogIn (window));
    ASSERT_NE (dialog, nullptr);

    for (const int item : { FileMenu::saveItem, FileMenu::loadItem })
    {
        chooseFromFileMenu (window, item);
        pumpMessages();
        EXPECT_EQ (theOnlyFileDialogIn (window), dialog.getComponent());
        EXPECT_EQ (shieldOver (window)->getFrontBox(), dialog.getComponent());
    }

    ASSERT_NE (dialog, nullptr);
    answerFileDialog (*dialog, scratch.folder, program.getFileName(), dialog->getActionButton());
    EXPECT_EQ (rig.state().virBank.getVoiceName (0).trimEnd(), "Answered");
}
