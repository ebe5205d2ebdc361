#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

// What a file dialog is asked to show.
struct FileDialogRequest
{
    bool save = false;
    juce::String title;
    juce::String filter;            // patterns joined by ";", "*" for any file
    juce::File initialFile;         // save dialogs: the proposed file; open dialogs: none
};

// Every file dialog and file question of the program goes through this seam:
// the plug-in shows the system's dialogs, tests script the answers. Both calls
// return at once and call done at most once, later, on the message thread;
// a runner that goes with its dialog still open closes it unanswered.
class FileDialogRunner
{
public:
    virtual ~FileDialogRunner() = default;

    // done gets the chosen file, or juce::File() when the dialog was cancelled.
    virtual void chooseFile (const FileDialogRequest& request,
                             std::function<void (const juce::File&)> done) = 0;

    // Asks whether an existing file may be replaced; done (true) to replace it.
    virtual void confirmOverwrite (const juce::String& title, const juce::File& file,
                                   std::function<void (bool)> done) = 0;

    // The runner for a new file utility: the one a test installed, otherwise
    // a new runner on the system's dialogs for that owner alone, so that its
    // dialogs close when the owner goes (null restores the system's).
    static std::shared_ptr<FileDialogRunner> getDefault();
    static void setDefault (std::shared_ptr<FileDialogRunner> runner);
};

// The system's file dialogs through juce::FileChooser and the overwrite
// question as JUCE's own alert box, run asynchronously (the plug-in never
// runs a modal loop). One dialog and one question at a time; both close,
// unanswered, when the runner goes.
class JuceFileDialogRunner : public FileDialogRunner,
                             private juce::AsyncUpdater
{
public:
    JuceFileDialogRunner() = default;
    ~JuceFileDialogRunner() override;

    void chooseFile (const FileDialogRequest& request,
                     std::function<void (const juce::File&)> done) override;
    void confirmOverwrite (const juce::String& title, const juce::File& file,
                           std::function<void (bool)> done) override;

    // The overwrite question's text for a file.
    static juce::String overwriteQuestion (const juce::File& file);

private:
    void handleAsyncUpdate() override;

    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<juce::AlertWindow> question;

    // Dialogs that have answered are let go once their callbacks have
    // returned; a request refused while one is open is answered "no" then.
    std::vector<std::unique_ptr<juce::FileChooser>> finishedChoosers;
    std::vector<std::unique_ptr<juce::AlertWindow>> finishedQuestions;
    std::vector<std::function<void()>> refusals;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JuceFileDialogRunner)
    JUCE_DECLARE_NON_COPYABLE (JuceFileDialogRunner)
};
