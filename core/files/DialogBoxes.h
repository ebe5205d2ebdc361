#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

#include "files/DialogShield.h"
#include "files/FileDialogRunner.h"

// A question in a box of the window's own, drawn in JUCE's alert look: the
// title, the message, an optional text field and the answers' buttons. A
// button, or a key bound to it, reports its answer; the owner decides what
// then (a box may stay open after an answer). Not modal: it is shown on a
// DialogShield.
class QuestionBox : public juce::Component
{
public:
    QuestionBox (const juce::String& title, const juce::String& message, bool warningIcon,
                 std::function<void (int)> answered);

    // Buttons go left to right in the order added; key2 may be empty.
    juce::TextButton& addAnswer (const juce::String& buttonText, int result, const juce::KeyPress& key1,
                                 const juce::KeyPress& key2 = {});

    // The one text field, above the buttons; Return and Escape reach the answers.
    juce::TextEditor& addTextField();
    juce::TextEditor* getTextField() const noexcept     { return field.get(); }

    juce::TextButton* getAnswerButton (const juce::String& buttonText) const;

    void setMessage (const juce::String& newMessage);
    const juce::String& getTitle() const noexcept       { return title; }

    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Answer
    {
        std::unique_ptr<juce::TextButton> button;
        int result;
        juce::KeyPress key1, key2;
    };

    void layOut();
    int textLeft() const noexcept;

    juce::String title, message;
    bool warning;
    std::function<void (int)> answered;
    std::vector<Answer> answers;
    std::unique_ptr<juce::TextEditor> field;
    juce::TextLayout text;

    JUCE_DECLARE_NON_COPYABLE (QuestionBox)
};

// JUCE's file browser in a box of the window's own, with its action button
// (Open or Save), Cancel and, in a save dialog, New Folder (which asks for
// the name in a QuestionBox above it, on the same shield). done gets the
// file chosen, or juce::File() for Cancel; once, and never after the box has
// gone. The box hides when it answers; its owner deletes it afterwards,
// outside the button's own callback.
class FileDialogBox : public juce::Component,
                      private juce::FileBrowserListener
{
public:
    static constexpr int designWidth = 600, designHeight = 500;

    FileDialogBox (const FileDialogRequest& request, DialogShield& shield, std::function<void (const juce::File&)> done);
    ~FileDialogBox() override;

    juce::FileBrowserComponent& getBrowser() noexcept     { return browser; }
    juce::TextButton& getActionButton() noexcept          { return actionButton; }
    juce::TextButton& getCancelButton() noexcept          { return cancelButton; }
    juce::TextButton& getNewFolderButton() noexcept       { return newFolderButton; }
    QuestionBox* getFolderPrompt() const noexcept         { return folderPrompt.get(); }
    const juce::String& getTitle() const noexcept         { return title; }

    // The browser's file name box, which takes the keys when the box opens.
    juce::TextEditor* getFileNameBox() const;

    // The box (or its open folder prompt) to the front, with the keys.
    void comeForward();

    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override;

    void actionPressed();
    void answer (const juce::File& chosen);
    void askFolderName();
    void folderNameAnswered (int result);
    void closeFolderPrompt();

    juce::Component::SafePointer<DialogShield> shield;
    juce::String title;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::TextButton actionButton, cancelButton, newFolderButton;
    juce::TextLayout header;
    std::unique_ptr<QuestionBox> folderPrompt, answeredPrompt;
    std::function<void (const juce::File&)> done;

    JUCE_DECLARE_NON_COPYABLE (FileDialogBox)
};
