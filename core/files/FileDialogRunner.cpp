#include "files/FileDialogRunner.h"
#include "files/DialogBoxes.h"
#include "files/DialogShield.h"
#include "files/SystemFileDialog.h"

#include <mutex>

namespace
{
    std::mutex dialogRunnerLock;
    std::shared_ptr<FileDialogRunner> installedDialogRunner;
}

std::shared_ptr<FileDialogRunner> FileDialogRunner::forOwner (juce::Component& owner)
{
    {
        const std::lock_guard<std::mutex> lock (dialogRunnerLock);

        if (installedDialogRunner != nullptr)
            return installedDialogRunner;
    }

    return std::make_shared<JuceFileDialogRunner> (owner);
}

void FileDialogRunner::setDefault (std::shared_ptr<FileDialogRunner> runner)
{
    const std::lock_guard<std::mutex> lock (dialogRunnerLock);
    installedDialogRunner = std::move (runner);
}

//==============================================================================
JuceFileDialogRunner::JuceFileDialogRunner (juce::Component& o)
    : owner (&o)
{
}

JuceFileDialogRunner::~JuceFileDialogRunner()
{
    cancelPendingUpdate();
    answers.clear();
    dialogDone = nullptr;
    questionDone = nullptr;

    // The system's dialog drops its callback and closes as it goes; the boxes
    // leave the shield before it goes.
    systemDialog.reset();
    finishedSystemDialogs.clear();
    question.reset();
    dialog.reset();
    finishedQuestions.clear();
    finishedDialogs.clear();
    shield.reset();
    finishedShields.clear();
}

bool JuceFileDialogRunner::isBusy() const noexcept
{
    return systemDialog != nullptr || dialog != nullptr || question != nullptr;
}

void JuceFileDialogRunner::deliver (std::function<void()> answer)
{
    answers.push_back (std::move (answer));
    triggerAsyncUpdate();
}

void JuceFileDialogRunner::handleAsyncUpdate()
{
    finishedSystemDialogs.clear();
    finishedDialogs.clear();
    finishedQuestions.clear();
    finishedShields.clear();

    auto due = std::move (answers);
    answers.clear();

    juce::WeakReference<JuceFileDialogRunner> self (this);
    for (auto& answer : due)
    {
        // An answer may end this runner's owner.
        if (self == nullptr)
            return;
        answer();
    }
}

//==============================================================================
DialogShield& JuceFileDialogRunner::openShield()
{
    if (shield == nullptr)
        shield = std::make_unique<DialogShield> (*owner);
    return *shield;
}

void JuceFileDialogRunner::closeShieldWhenIdle()
{
    if (isBusy() || shield == nullptr)
        return;

    // The window takes its input again at once; the shield goes once the
    // answering call has returned.
    shield->setVisible (false);
    finishedShields.push_back (std::move (shield));
    triggerAsyncUpdate();
}

//==============================================================================
void JuceFileDialogRunner::chooseFile (const FileDialogRequest& request,
                                       std::function<void (const juce::File&)> done)
{
    if (isBusy() || owner == nullptr)
    {
        if (shield != nullptr)
            shield->bringFrontBoxForward();
        if (systemDialog != nullptr)
            systemDialog->toFront();
        deliver ([done] { if (done) done ({}); });
        return;
    }

    dialogDone = std::move (done);

    if (SystemFileDialog::isAvailable())
    {
        openSystemDialog (request);
        return;
    }

    dialog = std::make_unique<FileDialogBox> (request, openShield(), [this] (const juce::File& chosen)
    {
        dialogAnswered (chosen);
    });
}

void JuceFileDialogRunner::dialogAnswered (const juce::File& chosen)
{
    if (dialog == nullptr)
        return;

    finishedDialogs.push_back (std::move (dialog));
    answerRequest (chosen);
}

void JuceFileDialogRunner::answerRequest (const juce::File& chosen)
{
    closeShieldWhenIdle();

    auto done = std::move (dialogDone);
    dialogDone = nullptr;
    deliver ([done, chosen] { if (done) done (chosen); });
}

void JuceFileDialogRunner::openSystemDialog (const FileDialogRequest& request)
{
    // The window takes no input of its own while the system's dialog is
    // open; a click on it brings the dialog to the front.
    openShield().onClick = [this] { if (systemDialog != nullptr) systemDialog->toFront(); };

    // The overwrite question is asked by the caller once the final name,
    // extension included, is known. The dialog answers only while it exists,
    // and it is this runner's.
    systemDialog = std::make_unique<SystemFileDialog> (request, *owner, [this] (const juce::File& chosen)
    {
        systemDialogAnswered (chosen);
    });
}

void JuceFileDialogRunner::systemDialogAnswered (const juce::File& chosen)
{
    if (systemDialog == nullptr)
        return;

    finishedSystemDialogs.push_back (std::move (systemDialog));
    answerRequest (chosen);
}

//==============================================================================
juce::String JuceFileDialogRunner::overwriteQuestion (const juce::File& file)
{
    return file.getFileName() + " already exists.\nDo you want to replace it?";
}

void JuceFileDialogRunner::confirmOverwrite (const juce::String& title, const juce::File& file,
                                             std::function<void (bool)> done)
{
    if (isBusy() || owner == nullptr)
    {
        if (shield != nullptr)
            shield->bringFrontBoxForward();
        deliver ([done] { if (done) done (false); });
        return;
    }

    questionDone = std::move (done);
    question = std::make_unique<QuestionBox> (title, overwriteQuestion (file), true,
                                              [this] (int result) { questionAnswered (result == 1); });
    question->addAnswer ("Yes", 1, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress ('y', 0, 0));
    question->addAnswer ("No", 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress ('n', 0, 0));
    openShield().show (*question);
}

void JuceFileDialogRunner::questionAnswered (bool replace)
{
    // Clicks in one go: the first answers, the rest find it answered (the box
    // waits hidden until the answer is delivered, before any new question).
    if (question == nullptr)
        return;

    if (shield != nullptr)
        shield->remove (*question);
    finishedQuestions.push_back (std::move (question));
    closeShieldWhenIdle();

    auto done = std::move (questionDone);
    questionDone = nullptr;
    deliver ([done, replace] { if (done) done (replace); });
}
