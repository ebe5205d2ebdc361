#include "files/FileDialogRunner.h"
#include "files/DialogWindows.h"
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
JuceFileDialogRunner::JuceFileDialogRunner (juce::Component& ownerToUse)
    : owner (&ownerToUse)
{
}

JuceFileDialogRunner::~JuceFileDialogRunner()
{
    cancelPendingUpdate();
    answers.clear();

    // A system dialog that goes drops its callback and closes its dialog;
    // the windows go with their callbacks.
    question.reset();
    dialog.reset();
    systemDialog.reset();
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

void JuceFileDialogRunner::chooseFile (const FileDialogRequest& request,
                                       std::function<void (const juce::File&)> done)
{
    auto answerWith = [this, done] (const juce::File& chosen)
    {
        deliver ([done, chosen] { if (done) done (chosen); });
    };

    if (systemDialog != nullptr || dialog != nullptr)
    {
        if (dialog != nullptr)
            dialog->toFront();
        if (systemDialog != nullptr)
            systemDialog->toFront();
        answerWith ({});
        return;
    }

    if (! SystemFileDialog::isAvailable())
    {
        // JUCE places its box on the main display; without a screen there is none.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            answerWith ({});
            return;
        }

        dialog = std::make_unique<FileDialogWindow> (request, [this, answerWith] (const juce::File& chosen)
        {
            finishedDialogs.push_back (std::move (dialog));
            answerWith (chosen);
        });
        return;
    }

    if (owner == nullptr)
    {
        answerWith ({});
        return;
    }

    // The overwrite question is asked by the caller once the final name,
    // extension included, is known. The dialog calls back only while it
    // exists, and it is this runner's.
    systemDialog = std::make_unique<SystemFileDialog> (request, *owner, [this, answerWith] (const juce::File& chosen)
    {
        finishedSystemDialogs.push_back (std::move (systemDialog));
        answerWith (chosen);
    });
}

juce::String JuceFileDialogRunner::overwriteQuestion (const juce::File& file)
{
    return file.getFileName() + " already exists.\nDo you want to replace it?";
}

void JuceFileDialogRunner::confirmOverwrite (const juce::String& title, const juce::File& file,
                                             std::function<void (bool)> done)
{
    auto answerWith = [this, done] (bool replace)
    {
        deliver ([done, replace] { if (done) done (replace); });
    };

    if (question != nullptr || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        if (question != nullptr)
            question->toFront();
        answerWith (false);
        return;
    }

    question = std::make_unique<QuestionWindow> (title, overwriteQuestion (file), [this, answerWith] (bool replace)
    {
        finishedQuestions.push_back (std::move (question));
        answerWith (replace);
    });
}
