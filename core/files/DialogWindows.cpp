/*
 * Turns JUCE's alert box and file chooser box into windows that are not modal, by replacing their
 * buttons' handlers with lambdas that call an answer callback. FileDialogWindow owns the filter,
 * the browser, the box and the New Folder prompts; answer calls done once, hides the window, and
 * leaves deletion to its owner. A New Folder prompt that has answered is moved aside, not deleted,
 * because its button's callback may still be running. QuestionWindow follows the same pattern for
 * a yes-or-no question.
 */
#include "files/DialogWindows.h"

namespace
{
    // The last button with that text inside root (a box's newest), or null.
    juce::Button* buttonWithText (juce::Component& root, const juce::String& text)
    {
        // The search is depth first, and each later match replaces an earlier one, so the last
        // button in child order wins.
        juce::Button* found = nullptr;

        for (auto* child : root.getChildren())
        {
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                found = button;
            else if (auto* inside = buttonWithText (*child, text))
                found = inside;
        }

        return found;
    }

    void showAboveOthers (juce::Component& window)
    {
        // toFront (true) also gives the window the keyboard focus.
        window.setAlwaysOnTop (true);
        window.setVisible (true);
        window.toFront (true);
    }

    // The same name is used to add the text editor and to read its contents.
    const char* const folderNameField = "Folder Name";
}

//==============================================================================
AnsweringAlert::AnsweringAlert (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                                std::function<void (int)> a)
    : juce::AlertWindow (title, message, icon),
      answered (std::move (a))
{
}

void AnsweringAlert::addAnswer (const juce::String& buttonText, int result, const juce::KeyPress& key1,
                                const juce::KeyPress& key2)
{
    addButton (buttonText, result, key1, key2);

    // The box's own handler would end a modal state it is not in.
    if (auto* button = buttonWithText (*this, buttonText))
        button->onClick = [this, result] { answered (result); };
}

void AnsweringAlert::showAbove()
{
    showAboveOthers (*this);
}

void AnsweringAlert::userTriedToCloseWindow()
{
    // The close button answers 0, the same result as Cancel or No.
    answered (0);
}

//==============================================================================
class FileDialogWindow::Box : public juce::FileChooserDialogBox
{
public:
    // The empty instructions and false (no overwrite warning) leave the box with only the title
    // and the browser.
    Box (const juce::String& title, juce::FileBrowserComponent& browser, std::function<void()> closed)
        : juce::FileChooserDialogBox (title, {}, browser, false,
                                      browser.findColour (juce::AlertWindow::backgroundColourId)),
          onClose (std::move (closed))
    {
    }

    // The close button answers like Cancel, with File().
    void userTriedToCloseWindow() override      { onClose(); }

private:
    std::function<void()> onClose;
};

// The browser keeps a pointer to filter and the box a reference to browser, so the declaration
// order of filter, browser and box must stay as it is.
FileDialogWindow::FileDialogWindow (const FileDialogRequest& request, std::function<void (const juce::File&)> d)
    : filter (request.filter, {}, {}),
      browser ((request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode)
                   | juce::FileBrowserComponent::canSelectFiles,
               request.initialFile, &filter, nullptr),
      done (std::move (d))
{
    box = std::make_unique<Box> (request.title, browser, [this] { answer ({}); });

    // The box's own buttons would end a modal state it is not in.
    if (auto* ok = buttonWithText (*box, browser.getActionVerb()))
        ok->onClick = [this]
        {
            // With no valid file selected, OK does nothing and the window stays open.
            if (browser.currentFileIsValid())
                answer (browser.getSelectedFile (0));
        };

    if (auto* cancel = buttonWithText (*box, TRANS ("Cancel")))
        cancel->onClick = [this] { answer ({}); };

    if (auto* newFolder = buttonWithText (*box, TRANS ("New Folder")))
        newFolder->onClick = [this] { askFolderName(); };

    // Centred on the main display at JUCE's own size; with no screen there is
    // none to centre on.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        box->centreWithDefaultSize (nullptr);
    else
        box->setSize (600, 500);

    showAboveOthers (*box);
}

FileDialogWindow::~FileDialogWindow()
{
    // done is cleared first, so nothing that is torn down below can still answer; the prompts go
    // before the box.
    done = nullptr;
    folderPrompt.reset();
    answeredPrompt.reset();
    box.reset();
}

void FileDialogWindow::toFront()
{
    box->toFront (true);
    // The prompt is raised after the box so that it stays above it.
    if (folderPrompt != nullptr)
        folderPrompt->toFront (true);
}

void FileDialogWindow::answer (const juce::File& chosen)
{
    // A second answer, such as a click that arrives after the window hid, is ignored.
    if (! done)
        return;

    if (folderPrompt != nullptr)
        folderPrompt->setVisible (false);
    box->setVisible (false);

    // done is moved out before the call, so a re-entrant answer finds it empty.
    auto answered = std::move (done);
    done = nullptr;
    answered (chosen);
}

void FileDialogWindow::askFolderName()
{
    // Only one prompt is open at a time; another click brings it forward.
    if (folderPrompt != nullptr)
    {
        folderPrompt->toFront (true);
        return;
    }

    // An older answered prompt has finished its callback by now and can be deleted.
    answeredPrompt.reset();
    folderPrompt = std::make_unique<AnsweringAlert> (TRANS ("New Folder"), TRANS ("Please enter the name for the folder"),
                                                     juce::MessageBoxIconType::NoIcon,
                                                     [this] (int result) { folderNameAnswered (result); });
    folderPrompt->addTextEditor (folderNameField, {}, {}, false);
    folderPrompt->addAnswer (TRANS ("Create Folder"), 1, juce::KeyPress (juce::KeyPress::returnKey));
    folderPrompt->addAnswer (TRANS ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    folderPrompt->showAbove();
}

void FileDialogWindow::folderNameAnswered (int result)
{
    if (result != 0)
    {
        // Illegal characters are removed; a name left empty keeps the prompt open without a
        // message.
        const auto name = juce::File::createLegalFileName (folderPrompt->getTextEditorContents (folderNameField));
        if (name.isEmpty())
            return;

        // A folder that cannot be made keeps the prompt open, saying so.
        if (! browser.getRoot().getChildFile (name).createDirectory())
        {
            folderPrompt->setMessage (TRANS ("Couldn't create the folder!"));
            return;
        }

        browser.refresh();
    }

    // Kept until the next prompt or the window goes: its button is still calling.
    folderPrompt->setVisible (false);
    answeredPrompt = std::move (folderPrompt);
}

//==============================================================================
QuestionWindow::QuestionWindow (const juce::String& title, const juce::String& message, std::function<void (bool)> d)
    : done (std::move (d))
{
    box = std::make_unique<AnsweringAlert> (title, message, juce::MessageBoxIconType::WarningIcon,
                                            [this] (int result) { answer (result == 1); });
    // Both return and the y key answer Yes; escape and n answer No.
    box->addAnswer ("Yes", 1, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress ('y', 0, 0));
    box->addAnswer ("No", 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress ('n', 0, 0));
    box->showAbove();
}

QuestionWindow::~QuestionWindow()
{
    done = nullptr;
    box.reset();
}

void QuestionWindow::toFront()
{
    box->toFront (true);
}

void QuestionWindow::answer (bool yes)
{
    if (! done)
        return;

    box->setVisible (false);
    auto answered = std::move (done);
    done = nullptr;
    answered (yes);
}
