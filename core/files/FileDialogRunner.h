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

    // The runner for a new file utility of the window that holds owner: the
    // one a test installed, otherwise a new runner on the system's dialogs
    // for that owner alone, so that its dialogs stay with the owner's window
    // and close when the owner goes (null restores the system's).
    static std::shared_ptr<FileDialogRunner> forOwner (juce::Component& owner);
    static void setDefault (std::shared_ptr<FileDialogRunner> runner);
};

class FileDialogWindow;
class QuestionWindow;
class SystemFileDialog;

// The system's own file dialogs where it has them (SystemFileDialog, with
// the owner's window);
// elsewhere JUCE's file dialog box, and always JUCE's alert box for the
// overwrite question, both as windows that are not modal (FileDialogWindow,
// QuestionWindow). Asynchronous (the plug-in never runs a modal loop), one
// dialog and one question at a time (a request while one is open brings it
// to the front and is answered as a cancel); answers are delivered from the
// message loop, after the dialog has let go of the call. Everything still
// open closes, unanswered, when the runner goes.
class JuceFileDialogRunner : public FileDialogRunner,
                             private juce::AsyncUpdater
{
public:
    explicit JuceFileDialogRunner (juce::Component& owner);
    ~JuceFileDialogRunner() override;

    void chooseFile (const FileDialogRequest& request,
                     std::function<void (const juce::File&)> done) override;
    void confirmOverwrite (const juce::String& title, const juce::File& file,
                           std::function<void (bool)> done) override;

    // The overwrite question's text for a file.
    static juce::String overwriteQuestion (const juce::File& file);

private:
    void handleAsyncUpdate() override;
    void deliver (std::function<void()> answer);

    juce::Component::SafePointer<juce::Component> owner;
    std::unique_ptr<SystemFileDialog> systemDialog;
    std::unique_ptr<FileDialogWindow> dialog;
    std::unique_ptr<QuestionWindow> question;

    // Dialogs that have answered are let go, and their answers delivered,
    // once the dialog's own call has returned.
    std::vector<std::unique_ptr<SystemFileDialog>> finishedSystemDialogs;
    std::vector<std::unique_ptr<FileDialogWindow>> finishedDialogs;
    std::vector<std::unique_ptr<QuestionWindow>> finishedQuestions;
    std::vector<std::function<void()>> answers;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JuceFileDialogRunner)
    JUCE_DECLARE_NON_COPYABLE (JuceFileDialogRunner)
};
