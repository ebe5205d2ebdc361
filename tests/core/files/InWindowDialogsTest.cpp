#include <gtest/gtest.h>

#include "files/DialogBoxes.h"
#include "files/FileDialogRunner.h"
#include "files/SystemFileDialog.h"

#include "support/OpenWindows.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"
#include "support/WindowDialogs.h"

// The file dialog, its New Folder prompt and the overwrite question as boxes
// laid over the window that asked for them: nothing of them is modal, they lie
// centred over the window and scaled with it, and the window's requests come
// one at a time.
namespace InWindowDialogsTest
{
    struct Scratch
    {
        juce::File folder = uniqueScratchFolder ("qv-in-window");
        Scratch()               { folder.createDirectory(); }
        ~Scratch()              { folder.deleteRecursively(); }
    };

    // Where the box lies in the window, transform included.
    juce::Rectangle<int> placeIn (juce::Component& window, juce::Component& box)
    {
        return window.getLocalArea (&box, box.getLocalBounds());
    }

    struct Answers
    {
        std::vector<juce::File> files;
        std::vector<bool> replaces;

        std::function<void (const juce::File&)> file()  { return [this] (const juce::File& f) { files.push_back (f); }; }
        std::function<void (bool)> replace()            { return [this] (bool r) { replaces.push_back (r); }; }
    };
}

using namespace InWindowDialogsTest;

// Where the system has a file dialog of its own (Windows), that one is shown.
class InWindowDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (SystemFileDialog::isAvailable())
            GTEST_SKIP() << "the system's own file dialog is used here";
        window.setSize (1148, 702);
        window.setVisible (true);
    }

    juce::Component window;
    Scratch scratch;
    Answers answers;
};

// JUCE's own file dialog box would be modal (and a host closing the editor
// would wait on it): none of the boxes is. Each lies over the window that
// asked, centred, at the window's scale, in front of what is open before it.
TEST_F (InWindowDialogs, NothingIsModalAndEveryBoxLiesCentredOverItsWindowAtItsScale)
{
    JuceFileDialogRunner runner (window);
    runner.chooseFile (programDialogRequest (true, scratch.folder.getChildFile ("Pad")), answers.file());

    auto* dialog = theOnlyFileDialogIn (window);
    ASSERT_NE (dialog, nullptr);
    auto* shield = shieldOver (window);
    ASSERT_NE (shield, nullptr);
    EXPECT_EQ (shield->getBounds(), window.getLocalBounds());
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_FALSE (dialog->isOnDesktop());
    EXPECT_NE (dialog->getFileNameBox(), nullptr) << "the browser's file name box";

    // 1148 wide: 60 % of it for the 600-pixel design.
    const auto place = placeIn (window, *dialog);
    EXPECT_EQ (place.getPosition(), juce::Point<int> (230, 64));
    EXPECT_NEAR (place.getWidth(), 689, 1);
    EXPECT_NEAR (place.getHeight(), 574, 1);

    // The window shrinks: the box follows, whole and centred.
    window.setSize (975, 596);
    const auto smaller = placeIn (window, *dialog);
    EXPECT_TRUE (window.getLocalBounds().contains (smaller));
    EXPECT_LE (smaller.getCentre().getDistanceFrom (window.getLocalBounds().getCentre()), 1);
    EXPECT_NEAR (smaller.getWidth(), 585, 1);
    EXPECT_EQ (shield->getBounds(), window.getLocalBounds());

    dialog->getNewFolderButton().triggerClick();
    pumpMessages();
    auto* prompt = dialog->getFolderPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (shield->getFrontBox(), prompt);
    EXPECT_LE (placeIn (window, *prompt).getCentre().getDistanceFrom (window.getLocalBounds().getCentre()), 1);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

    // While the prompt is open, a click on the dialog reaches the shield.
    const auto onDialog = placeIn (window, *dialog).getTopLeft() + juce::Point<int> (20, 20);
    EXPECT_EQ (window.getComponentAt (onDialog), shield);

    prompt->getAnswerButton ("Cancel")->triggerClick();
    pumpMessages();
    EXPECT_EQ (shield->getFrontBox(), dialog);
    EXPECT_EQ (window.getComponentAt (onDialog), dialog);

    dialog->getCancelButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (answers.files, std::vector<juce::File> { juce::File() });
    EXPECT_EQ (window.getNumChildComponents(), 0) << "the shield went with the dialog";

    runner.confirmOverwrite ("Save Tetra Program", scratch.folder.getChildFile ("Pad.t4p"), answers.replace());
    auto* question = theOnlyQuestionIn (window);
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_LE (placeIn (window, *question).getCentre().getDistanceFrom (window.getLocalBounds().getCentre()), 1);
    EXPECT_TRUE (question->keyPressed (juce::KeyPress ('n', 0, 0)));
    pumpMessages();
    EXPECT_EQ (answers.replaces, std::vector<bool> { false });
}

// One request at a time: one made while a dialog or the question is open is
// answered as a cancel and leaves the open one in front, answering as before;
// the question is never hidden behind a dialog.
TEST_F (InWindowDialogs, ARequestWhileOneIsOpenIsACancelAndTheOpenOneStaysInFront)
{
    const auto chosen = scratch.folder.getChildFile ("Chosen.t4p");
    ASSERT_TRUE (chosen.replaceWithText ("sound"));

    JuceFileDialogRunner runner (window);
    runner.chooseFile (programDialogRequest (false, scratch.folder), answers.file());
    juce::Component::SafePointer<FileDialogBox> dialog (theOnlyFileDialogIn (window));
    ASSERT_NE (dialog, nullptr);

    Answers refused;
    runner.chooseFile (programDialogRequest (true, scratch.folder), refused.file());
    runner.confirmOverwrite ("Save Tetra Program", chosen, refused.replace());
    pumpMessages();
    EXPECT_EQ (refused.files, std::vector<juce::File> { juce::File() });
    EXPECT_EQ (refused.replaces, std::vector<bool> { false });
    EXPECT_EQ (theOnlyFileDialogIn (window), dialog.getComponent());
    EXPECT_TRUE (shownBoxesIn<QuestionBox> (window).empty());
    EXPECT_EQ (shieldOver (window)->getFrontBox(), dialog.getComponent());

    answerFileDialog (*dialog, scratch.folder, chosen.getFileName(), dialog->getActionButton());
    EXPECT_EQ (answers.files, std::vector<juce::File> { chosen });

    runner.confirmOverwrite ("Save Tetra Program", chosen, answers.replace());
    auto* question = theOnlyQuestionIn (window);
    ASSERT_NE (question, nullptr);
    runner.chooseFile (programDialogRequest (false, scratch.folder), refused.file());
    pumpMessages();
    EXPECT_EQ (refused.files, (std::vector<juce::File> { juce::File(), juce::File() }));
    EXPECT_TRUE (shownBoxesIn<FileDialogBox> (window).empty());
    EXPECT_EQ (shieldOver (window)->getFrontBox(), question);

    question->getAnswerButton ("Yes")->triggerClick();
    pumpMessages();
    EXPECT_EQ (answers.replaces, std::vector<bool> { true });
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

// Whatever the window brings forward afterwards (its pages and overlays come
// forward by being made always-on-top again), the shield stays in front.
TEST_F (InWindowDialogs, TheShieldStaysTheWindowsFrontmostChild)
{
    juce::Component page, overlay;
    window.addAndMakeVisible (page);
    window.addAndMakeVisible (overlay);
    page.setBounds (window.getLocalBounds());
    overlay.setBounds (window.getLocalBounds());

    JuceFileDialogRunner runner (window);
    runner.confirmOverwrite ("Save Tetra Program", scratch.folder.getChildFile ("Pad.t4p"), answers.replace());
    auto* shield = shieldOver (window);
    ASSERT_NE (shield, nullptr);

    for (auto* raised : { &page, &overlay })
    {
        raised->setAlwaysOnTop (true);
        raised->toFront (false);
        EXPECT_EQ (window.getIndexOfChildComponent (shield), window.getNumChildComponents() - 1);
        EXPECT_EQ (window.getComponentAt (10, 10), shield);
    }

    juce::Component later;
    window.addAndMakeVisible (later);
    later.setBounds (window.getLocalBounds());
    EXPECT_EQ (window.getComponentAt (10, 10), shield);

    // A second shield (one coming while the last one goes): they do not
    // raise each other without end, and one of them stays in front.
    {
        DialogShield other (window);
        page.toFront (false);
        EXPECT_NE (dynamic_cast<DialogShield*> (window.getComponentAt (10, 10)), nullptr);
    }
    overlay.toFront (false);
    EXPECT_EQ (window.getComponentAt (10, 10), shield);
}

// A window that has gone answers every request as a cancel.
TEST_F (InWindowDialogs, ARunnerWhoseWindowHasGoneAnswersCancel)
{
    auto gone = std::make_unique<juce::Component>();
    JuceFileDialogRunner runner (*gone);
    gone.reset();

    runner.chooseFile (programDialogRequest (false, scratch.folder), answers.file());
    runner.confirmOverwrite ("Save Tetra Program", scratch.folder.getChildFile ("Pad.t4p"), answers.replace());
    pumpMessages();
    EXPECT_EQ (answers.files, std::vector<juce::File> { juce::File() });
    EXPECT_EQ (answers.replaces, std::vector<bool> { false });
}
