#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

#include "files/FileDialogRunner.h"

// JUCE's alert box as a window that is not modal: its buttons, the keys
// bound to them and the window's close button (as 0) answer through a
// callback instead of ending a modal state. The answer may hide the box; the
// box is deleted by its owner afterwards, never inside its own answer.
class AnsweringAlert : public juce::AlertWindow
{
public:
    AnsweringAlert (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                    std::function<void (int)> answered);

    void addAnswer (const juce::String& buttonText, int result, const juce::KeyPress& key1,
                    const juce::KeyPress& key2 = {});

    // Above the host's windows, where a modal box would have been.
    void showAbove();

    void userTriedToCloseWindow() override;

private:
    std::function<void (int)> answered;
};

// JUCE's own file dialog box (its browser and its buttons) as a window that
// is not modal, for systems without a dialog of their own. Nothing modal is
// left for a host to wait on when it closes the plug-in's editor, so the
// editor, and this window with its owner, go at once. done gets the file
// chosen, or juce::File() for Cancel or the window's close button; once, and
// never after this object has gone. The window hides when it answers; its
// owner deletes it afterwards, outside the button's own callback. New Folder
// asks for the name the same way.
class FileDialogWindow
{
public:
    FileDialogWindow (const FileDialogRequest& request, std::function<void (const juce::File&)> done);
    ~FileDialogWindow();

    void toFront();

private:
    class Box;

    void answer (const juce::File& chosen);
    void askFolderName();
    void folderNameAnswered (int result);

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    std::unique_ptr<Box> box;
    std::unique_ptr<AnsweringAlert> folderPrompt, answeredPrompt;
    std::function<void (const juce::File&)> done;

    JUCE_DECLARE_NON_COPYABLE (FileDialogWindow)
};

// The yes-or-no question as an AnsweringAlert with the warning icon: done
// (true) for Yes or return, (false) for No, escape or the close button; once,
// never after this object has gone.
class QuestionWindow
{
public:
    QuestionWindow (const juce::String& title, const juce::String& message, std::function<void (bool)> done);
    ~QuestionWindow();

    void toFront();

private:
    void answer (bool yes);

    std::unique_ptr<AnsweringAlert> box;
    std::function<void (bool)> done;

    JUCE_DECLARE_NON_COPYABLE (QuestionWindow)
};
