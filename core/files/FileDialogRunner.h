#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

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
// return at once and call done exactly once, later, on the message thread.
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

    // The runner new file utilities use: the system's dialogs unless another
    // was installed (tests install a scripted one; null restores the system's).
    static std::shared_ptr<FileDialogRunner> getDefault();
    static void setDefault (std::shared_ptr<FileDialogRunner> runner);
};

// The system's dialogs through juce::FileChooser and juce::NativeMessageBox,
// run asynchronously (the plug-in never runs a modal loop).
class JuceFileDialogRunner : public FileDialogRunner
{
public:
    ~JuceFileDialogRunner() override;

    void chooseFile (const FileDialogRequest& request,
                     std::function<void (const juce::File&)> done) override;
    void confirmOverwrite (const juce::String& title, const juce::File& file,
                           std::function<void (bool)> done) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
