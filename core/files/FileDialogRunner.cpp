#include "files/FileDialogRunner.h"

#include <mutex>

namespace
{
    std::mutex dialogRunnerLock;
    std::shared_ptr<FileDialogRunner> installedDialogRunner;
}

std::shared_ptr<FileDialogRunner> FileDialogRunner::getDefault()
{
    {
        const std::lock_guard<std::mutex> lock (dialogRunnerLock);

        if (installedDialogRunner != nullptr)
            return installedDialogRunner;
    }

    return std::make_shared<JuceFileDialogRunner>();
}

void FileDialogRunner::setDefault (std::shared_ptr<FileDialogRunner> runner)
{
    const std::lock_guard<std::mutex> lock (dialogRunnerLock);
    installedDialogRunner = std::move (runner);
}

//==============================================================================
JuceFileDialogRunner::~JuceFileDialogRunner()
{
    cancelPendingUpdate();
    refusals.clear();

    // A FileChooser that goes drops its callback and closes its dialog; an
    // alert box that goes ends its modal state, and the weak reference keeps
    // its callback from answering.
    question.reset();
    chooser.reset();
}

void JuceFileDialogRunner::handleAsyncUpdate()
{
    finishedChoosers.clear();
    finishedQuestions.clear();

    auto answers = std::move (refusals);
    refusals.clear();

    juce::WeakReference<JuceFileDialogRunner> self (this);
    for (auto& answer : answers)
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
    if (chooser != nullptr)
    {
        refusals.push_back ([done] { if (done) done (juce::File()); });
        triggerAsyncUpdate();
        return;
    }

    chooser = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.filter);

    // The overwrite question is asked by the caller once the final name,
    // extension included, is known.
    const int flags = (request.save ? juce::FileBrowserComponent::saveMode
                                    : juce::FileBrowserComponent::openMode)
                      | juce::FileBrowserComponent::canSelectFiles;

    // The chooser calls back only while it exists, and it is this runner's.
    chooser->launchAsync (flags, [this, done] (const juce::FileChooser& fc)
    {
        const auto result = fc.getResult();

        // The chooser is still on the call stack; let it go once it has returned.
        finishedChoosers.push_back (std::move (chooser));
        triggerAsyncUpdate();

        if (done)
            done (result);
    });
}

juce::String JuceFileDialogRunner::overwriteQuestion (const juce::File& file)
{
    return file.getFileName() + " already exists.\nDo you want to replace it?";
}

void JuceFileDialogRunner::confirmOverwrite (const juce::String& title, const juce::File& file,
                                             std::function<void (bool)> done)
{
    if (question != nullptr)
    {
        refusals.push_back ([done] { if (done) done (false); });
        triggerAsyncUpdate();
        return;
    }

    // JUCE's own box, not the system's: it stays this runner's and closes with it.
    question.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                        .createAlertWindow (title, overwriteQuestion (file), "Yes", "No", {},
                                            juce::MessageBoxIconType::WarningIcon, 2, nullptr));

    juce::WeakReference<JuceFileDialogRunner> self (this);

    // The box answers 1 for "Yes" and 0 for "No" or escape.
    question->enterModalState (true, juce::ModalCallbackFunction::create ([self, done] (int result)
    {
        if (self == nullptr)
            return;

        self->finishedQuestions.push_back (std::move (self->question));
        self->triggerAsyncUpdate();

        if (done)
            done (result == 1);
    }), false);
}
