#pragma once

#include <gtest/gtest.h>

#include "files/FileDialogRunner.h"

#include <functional>
#include <vector>

// Keeps each file dialog and overwrite question open until the test answers
// it, as the dialogs that are not modal stay open while the window, the host
// and the synthesizer go on changing what is to be saved.
class HeldFileDialogRunner : public FileDialogRunner
{
public:
    std::vector<FileDialogRequest> requests;

    bool isDialogOpen() const noexcept          { return dialog != nullptr; }
    bool isQuestionOpen() const noexcept        { return question != nullptr; }

    // The open dialog answered with the file (juce::File() = cancel).
    void answer (const juce::File& file)
    {
        ASSERT_TRUE (isDialogOpen());
        auto done = std::move (dialog);
        dialog = nullptr;
        done (file);
    }

    // The open overwrite question answered.
    void answerQuestion (bool replace)
    {
        ASSERT_TRUE (isQuestionOpen());
        auto done = std::move (question);
        question = nullptr;
        done (replace);
    }

    void chooseFile (const FileDialogRequest& request, std::function<void (const juce::File&)> done) override
    {
        requests.push_back (request);
        dialog = std::move (done);
    }

    void confirmOverwrite (const juce::String&, const juce::File&, std::function<void (bool)> done) override
    {
        question = std::move (done);
    }

private:
    std::function<void (const juce::File&)> dialog;
    std::function<void (bool)> question;
};
