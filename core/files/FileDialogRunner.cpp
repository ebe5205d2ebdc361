#include "files/FileDialogRunner.h"

#include <mutex>

namespace
{
    std::mutex dialogRunnerLock;
    std::shared_ptr<FileDialogRunner> installedDialogRunner;
}

std::shared_ptr<FileDialogRunner> FileDialogRunner::getDefault()
{
    const std::lock_guard<std::mutex> lock (dialogRunnerLock);

    if (installedDialogRunner == nullptr)
        installedDialogRunner = std::make_shared<JuceFileDialogRunner>();

    return installedDialogRunner;
}

void FileDialogRunner::setDefault (std::shared_ptr<FileDialogRunner> runner)
{
    const std::lock_guard<std::mutex> lock (dialogRunnerLock);
    installedDialogRunner = std::move (runner);
}

//==============================================================================
JuceFileDialogRunner::~JuceFileDialogRunner() = default;

void JuceFileDialogRunner::chooseFile (const FileDialogRequest& request,
                                       std::function<void (const juce::File&)> done)
{
    // One dialog at a time: a second request while one is open is a cancel.
    if (chooser != nullptr)
    {
        juce::MessageManager::callAsync ([done] { done (juce::File()); });
        return;
    }

    chooser = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.filter);

    // The overwrite question is asked by the caller once the final name,
    // extension included, is known.
    const int flags = (request.save ? juce::FileBrowserComponent::saveMode
                                    : juce::FileBrowserComponent::openMode)
                      | juce::FileBrowserComponent::canSelectFiles;

    chooser->launchAsync (flags, [this, done] (const juce::FileChooser& fc)
    {
        const auto result = fc.getResult();

        // The chooser is still on the call stack; let it go once it has returned.
        std::shared_ptr<juce::FileChooser> finished (std::move (chooser));
        juce::MessageManager::callAsync ([finished] {});

        done (result);
    });
}

void JuceFileDialogRunner::confirmOverwrite (const juce::String& title, const juce::File& file,
                                             std::function<void (bool)> done)
{
    const auto message = file.getFileName() + " already exists.\nDo you want to replace it?";

    // The callback reports 1 for "yes" and 0 for "no" or escape.
    juce::NativeMessageBox::showYesNoBox (juce::MessageBoxIconType::WarningIcon, title, message, nullptr,
                                          juce::ModalCallbackFunction::create ([done] (int result)
                                          {
                                              done (result == 1);
                                          }));
}
