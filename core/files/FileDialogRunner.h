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
// the plug-in shows them over the window that asked, tests script the answers. Both calls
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

    // The runner for the file utility of a window (owner: the component its
    // dialogs are laid over): the one a test installed, otherwise a new
    // JuceFileDialogRunner for that window alone, so that its dialogs close
    // when the owner goes. setDefault (null) ends the test's.
    static std::shared_ptr<FileDialogRunner> forOwner (juce::Component& owner);
    static void setDefault (std::shared_ptr<FileDialogRunner> runner);
};

class DialogShield;
class FileDialogBox;
class QuestionBox;
class SystemFileDialog;

// The system's own file dialog where it has one (SystemFileDialog, staying
// with the owner's window);
// elsewhere JUCE's file browser in a box of the window's own (FileDialogBox),
// and always a box of the window's own for the overwrite question
// (QuestionBox). The boxes are laid over the owner on a DialogShield, which
// also covers it while the system's dialog is open: the window takes no input
// of its own while anything of it is open, and nothing is modal. One request
// at a time: one made while a dialog or question is open brings that to the
// front and is answered as a cancel. Answers are delivered from the message
// loop, after the box has let go of the call. Everything still open closes,
// unanswered, when the runner goes; a request made after the owner has gone
// is answered as a cancel.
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

    bool isBusy() const noexcept;
    DialogShield* getShield() const noexcept          { return shield.get(); }
    FileDialogBox* getDialogBox() const noexcept      { return dialog.get(); }
    QuestionBox* getQuestion() const noexcept         { return question.get(); }

private:
    void handleAsyncUpdate() override;
    void deliver (std::function<void()> answer);

    DialogShield& openShield();
    void closeShieldWhenIdle();
    void dialogAnswered (const juce::File& chosen);
    // Ends the request: the shield goes once idle, the answer is delivered.
    void answerRequest (const juce::File& chosen);
    void questionAnswered (bool replace);

    // The system's own dialog: opened over the shield, answering through
    // systemDialogAnswered.
    void openSystemDialog (const FileDialogRequest& request);
    void systemDialogAnswered (const juce::File& chosen);

    juce::Component::SafePointer<juce::Component> owner;
    std::unique_ptr<DialogShield> shield;
    std::unique_ptr<SystemFileDialog> systemDialog;
    std::unique_ptr<FileDialogBox> dialog;
    std::unique_ptr<QuestionBox> question;
    std::function<void (const juce::File&)> dialogDone;
    std::function<void (bool)> questionDone;

    // What has answered is let go, and the answers delivered, once the
    // answering call has returned.
    std::vector<std::unique_ptr<SystemFileDialog>> finishedSystemDialogs;
    std::vector<std::unique_ptr<FileDialogBox>> finishedDialogs;
    std::vector<std::unique_ptr<QuestionBox>> finishedQuestions;
    std::vector<std::unique_ptr<DialogShield>> finishedShields;
    std::vector<std::function<void()>> answers;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JuceFileDialogRunner)
    JUCE_DECLARE_NON_COPYABLE (JuceFileDialogRunner)
};
