/*
 * Builds two non-modal boxes shown on a DialogShield. QuestionBox wraps its title and message with
 * a TextLayout, sizes itself to fit, and centres its answer buttons in one row. FileDialogBox
 * wraps a FileBrowserComponent with action, Cancel and New Folder buttons, and opens a QuestionBox
 * on the same shield as its folder-name prompt, taking no clicks while that prompt is open.
 * Answers travel through std::function callbacks. FileDialogBox empties done before calling it, so
 * it fires at most once, and keeps a closed prompt alive in answeredPrompt.
 */
#include "files/DialogBoxes.h"

#include <cmath>

namespace
{
    // Every QuestionBox is 440 wide; the icon column is reserved only when the warning icon is
    // drawn.
    constexpr int questionWidth = 440, questionIconWidth = 70;
    constexpr int boxMargin = 20, buttonHeight = 28, buttonGap = 10, fieldHeight = 26;

    void drawBoxFrame (juce::Graphics& g, const juce::Component& box)
    {
        const auto bounds = box.getLocalBounds().toFloat();
        g.setColour (box.findColour (juce::AlertWindow::backgroundColourId));
        // The 2-pixel outline is inset by 1 because a stroke is centred on its path, so its outer
        // edge meets the bounds.
        g.fillRoundedRectangle (bounds, 4.0f);
        g.setColour (box.findColour (juce::AlertWindow::outlineColourId));
        g.drawRoundedRectangle (bounds.reduced (1.0f), 4.0f, 2.0f);
    }

    // JUCE's warning sign: an exclamation mark cut out of a rounded triangle.
    void drawWarningIcon (juce::Graphics& g, juce::Rectangle<float> area)
    {
        juce::Path icon;
        icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
        icon = icon.createPathWithRoundedCorners (5.0f);

        juce::GlyphArrangement mark;
        mark.addFittedText ({ area.getHeight() * 0.7f, juce::Font::bold }, "!", area.getX(), area.getY() + area.getHeight() * 0.15f,
                            area.getWidth(), area.getHeight() * 0.85f, juce::Justification::centred, 1);
        // The glyph's outline joins the triangle in one path; with even-odd filling set next, the
        // overlap becomes a hole shaped like "!".
        mark.createPath (icon);
        icon.setUsingNonZeroWinding (false);

        g.setColour (juce::Colour (0x66ff2a00));
        g.fillPath (icon);
    }
}

//==============================================================================
QuestionBox::QuestionBox (const juce::String& t, const juce::String& m, bool warningIcon, std::function<void (int)> a)
    : title (t), message (m), warning (warningIcon), answered (std::move (a))
{
    setName (title);
    layOut();
}

juce::TextButton& QuestionBox::addAnswer (const juce::String& buttonText, int result, const juce::KeyPress& key1,
                                          const juce::KeyPress& key2)
{
    auto button = std::make_unique<juce::TextButton> (buttonText);
    // A button only reports its result; whether the box closes is up to the owner's callback.
    button->onClick = [this, result] { answered (result); };
    // Buttons never take focus, so keys stay with the box or its field and reach the bindings in
    // keyPressed.
    button->setWantsKeyboardFocus (false);
    addAndMakeVisible (*button);
    answers.push_back ({ std::move (button), result, key1, key2 });
    // A new answer can widen the button row, so the layout runs again.
    layOut();
    return *answers.back().button;
}

juce::TextEditor& QuestionBox::addTextField()
{
    // Only one field is ever made; a later call returns the same editor.
    if (field == nullptr)
    {
        field = std::make_unique<juce::TextEditor>();
        // Return and Escape are passed on to the parent, where keyPressed fires the answers bound
        // to them.
        field->setEscapeAndReturnKeysConsumed (false);
        addAndMakeVisible (*field);
        layOut();
    }
    return *field;
}

juce::TextButton* QuestionBox::getAnswerButton (const juce::String& buttonText) const
{
    for (const auto& a : answers)
        if (a.button->getButtonText() == buttonText)
            return a.button.get();
    return nullptr;
}

void QuestionBox::setMessage (const juce::String& newMessage)
{
    message = newMessage;
    layOut();
    repaint();
}

int QuestionBox::textLeft() const noexcept
{
    // 20 without the icon, 90 with it; both the text and the field start here.
    return boxMargin + (warning ? questionIconWidth : 0);
}

void QuestionBox::layOut()
{
    auto& look = getLookAndFeel();
    juce::AttributedString s;
    s.append (title, look.getAlertWindowTitleFont(), findColour (juce::AlertWindow::textColourId));
    if (message.isNotEmpty())
        s.append ("\n\n" + message, look.getAlertWindowMessageFont(), findColour (juce::AlertWindow::textColourId));
    // The wrap width is what remains between textLeft and the right margin: 400 without the icon,
    // 330 with it.
    text.createLayout (s, (float) (questionWidth - textLeft() - boxMargin));

    // At least 50 with the icon, so the 44-high icon fits beside even one line of text.
    const int textHeight = juce::jmax ((int) std::ceil (text.getHeight()), warning ? 50 : 0);
    // Example: icon, a 30-high text and no field give 20 + 50 + 20 + 28 + 20 = 138; a field adds
    // 10 + 26.
    const int height = boxMargin + textHeight + (field != nullptr ? buttonGap + fieldHeight : 0)
                         + boxMargin + buttonHeight + boxMargin;

    // setSize calls resized only when the size changes, so the else branch places new buttons or a
    // new field itself.
    if (getWidth() != questionWidth || getHeight() != height)
        setSize (questionWidth, height);
    else
        resized();
}

void QuestionBox::resized()
{
    auto area = getLocalBounds().reduced (boxMargin);
    auto buttonRow = area.removeFromBottom (buttonHeight);
    // The button row takes the bottom of the inner area, and a margin separates it from the field
    // above.
    area.removeFromBottom (boxMargin);

    if (field != nullptr)
        field->setBounds (area.removeFromBottom (fieldHeight).withTrimmedLeft (textLeft() - boxMargin));

    int rowWidth = 0;
    for (auto& a : answers)
    {
        a.button->changeWidthToFitText (buttonHeight);
        // Buttons are at least 80 wide however short their text.
        a.button->setSize (juce::jmax (a.button->getWidth(), 80), buttonHeight);
        // Gaps go only between buttons: widths 80 and 100 give 190.
        rowWidth += a.button->getWidth() + (rowWidth > 0 ? buttonGap : 0);
    }

    // The row is centred on the box: with 190 and a centre at 220, the first button starts at 125.
    int x = buttonRow.getCentreX() - rowWidth / 2;
    for (auto& a : answers)
    {
        a.button->setTopLeftPosition (x, buttonRow.getY());
        x += a.button->getWidth() + buttonGap;
    }
}

void QuestionBox::paint (juce::Graphics& g)
{
    drawBoxFrame (g, *this);

    if (warning)
        drawWarningIcon (g, { (float) boxMargin, (float) boxMargin, 50.0f, 44.0f });

    // The text is drawn at the same width it was wrapped to, since the box is always questionWidth
    // wide.
    text.draw (g, juce::Rectangle<int> (textLeft(), boxMargin, getWidth() - textLeft() - boxMargin,
                                        (int) std::ceil (text.getHeight())).toFloat());
}

bool QuestionBox::keyPressed (const juce::KeyPress& key)
{
    for (const auto& a : answers)
    {
        // A default KeyPress is invalid and matches nothing, so an empty key2 binds no key; the
        // first matching answer wins.
        if ((a.key1.isValid() && key == a.key1) || (a.key2.isValid() && key == a.key2))
        {
            answered (a.result);
            return true;
        }
    }

    // Unbound keys are left to the parent.
    return false;
}

//==============================================================================
FileDialogBox::FileDialogBox (const FileDialogRequest& request, DialogShield& s, std::function<void (const juce::File&)> d)
    : shield (&s),
      title (request.title),
      filter (request.filter, {}, {}),
      browser ((request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode)
                   | juce::FileBrowserComponent::canSelectFiles,
               request.initialFile, &filter, nullptr),
      actionButton (browser.getActionVerb()),
      cancelButton (TRANS ("Cancel")),
      newFolderButton (TRANS ("New Folder")),
      done (std::move (d))
{
    setName (title);

    addAndMakeVisible (browser);
    browser.addListener (this);

    // All three buttons take no focus; New Folder starts hidden and selectionChanged decides
    // whether it shows.
    for (auto* button : { &actionButton, &cancelButton, &newFolderButton })
    {
        button->setWantsKeyboardFocus (false);
        addChildComponent (*button);
    }
    actionButton.setVisible (true);
    cancelButton.setVisible (true);

    actionButton.onClick = [this] { actionPressed(); };
    cancelButton.onClick = [this] { answer ({}); };
    newFolderButton.onClick = [this] { askFolderName(); };

    setSize (designWidth, designHeight);
    // Sets the action button's enabled state and New Folder's visibility for the initial file
    // before the box is shown.
    selectionChanged();

    auto* nameBox = getFileNameBox();
    s.show (*this, nameBox);
    // Selecting the proposed name lets typing replace it whole.
    if (nameBox != nullptr)
        nameBox->selectAll();
}

FileDialogBox::~FileDialogBox()
{
    // Emptied first so nothing during teardown can answer through it.
    done = nullptr;
    browser.removeListener (this);

    // The shield is held by SafePointer and may already be gone; the prompt is removed before this
    // box.
    if (shield != nullptr)
    {
        if (folderPrompt != nullptr)
            shield->remove (*folderPrompt);
        shield->remove (*this);
    }
}

juce::TextEditor* FileDialogBox::getFileNameBox() const
{
    // The file-name box is found as the browser's first direct TextEditor child; nullptr when
    // there is none.
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;
    return nullptr;
}

void FileDialogBox::comeForward()
{
    if (shield != nullptr)
        shield->bringFrontBoxForward();
}

//==============================================================================
void FileDialogBox::resized()
{
    // The header's height is known only after its layout, so it is laid out here and the rest is
    // placed below it.
    auto area = getLocalBounds().reduced (6);

    header.createLayout (getLookAndFeel().createFileChooserHeaderText (title, {}), (float) area.getWidth() - 12.0f);
    area.removeFromTop (juce::roundToInt (header.getHeight()) + 16);

    constexpr int rowHeight = 26;
    // The browser takes everything except a bottom strip 46 high for the buttons.
    browser.setBounds (area.removeFromTop (area.getHeight() - rowHeight - 20));
    auto buttonArea = area.reduced (16, 10);

    actionButton.changeWidthToFitText (rowHeight);
    // Action sits at the right with Cancel 16 to its left; New Folder goes at the far left.
    actionButton.setBounds (buttonArea.removeFromRight (actionButton.getWidth() + 16));
    buttonArea.removeFromRight (16);

    cancelButton.changeWidthToFitText (rowHeight);
    cancelButton.setBounds (buttonArea.removeFromRight (cancelButton.getWidth()));

    newFolderButton.changeWidthToFitText (rowHeight);
    newFolderButton.setBounds (buttonArea.removeFromLeft (newFolderButton.getWidth()));
}

void FileDialogBox::paint (juce::Graphics& g)
{
    drawBoxFrame (g, *this);
    // Reduced by 12 to match the header's layout width: 6 of inset plus 12 less width.
    header.draw (g, getLocalBounds().reduced (12).removeFromTop (juce::roundToInt (header.getHeight())).toFloat());
}

bool FileDialogBox::keyPressed (const juce::KeyPress& key)
{
    // Escape cancels with juce::File(); Return acts like the action button.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        answer ({});
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        actionPressed();
        return true;
    }

    return false;
}

//==============================================================================
void FileDialogBox::selectionChanged()
{
    actionButton.setEnabled (browser.currentFileIsValid());
    // New Folder is offered only in save mode and only while the browsed folder exists.
    newFolderButton.setVisible (browser.isSaveMode() && browser.getRoot().isDirectory());
}

void FileDialogBox::browserRootChanged (const juce::File&)
{
    selectionChanged();
}

void FileDialogBox::fileDoubleClicked (const juce::File&)
{
    selectionChanged();
    // The validity check runs again first, because actionPressed acts only on a valid selection.
    actionPressed();
}

void FileDialogBox::actionPressed()
{
    if (browser.currentFileIsValid())
        answer (browser.getSelectedFile (0));
}

void FileDialogBox::answer (const juce::File& chosen)
{
    // An empty done means the box has already answered or is being destroyed, so a second answer
    // does nothing.
    if (! done)
        return;

    closeFolderPrompt();
    if (shield != nullptr)
        shield->remove (*this);

    // Moved out and emptied before the call, so a re-entrant answer during the callback finds
    // nothing to call.
    auto answered = std::move (done);
    done = nullptr;
    answered (chosen);
}

//==============================================================================
void FileDialogBox::askFolderName()
{
    // A second request, or a shield that has gone, only brings the existing box forward.
    if (folderPrompt != nullptr || shield == nullptr)
    {
        comeForward();
        return;
    }

    // The previous closed prompt is freed here; its button callback has finished long before.
    answeredPrompt.reset();
    folderPrompt = std::make_unique<QuestionBox> (TRANS ("New Folder"), TRANS ("Please enter the name for the folder"), false,
                                                  [this] (int result) { folderNameAnswered (result); });
    auto& name = folderPrompt->addTextField();
    // Return creates the folder and Escape cancels, through the field's key passing.
    folderPrompt->addAnswer (TRANS ("Create Folder"), 1, juce::KeyPress (juce::KeyPress::returnKey));
    folderPrompt->addAnswer (TRANS ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The dialog behind the prompt takes no clicks: they reach the shield,
    // which brings the prompt forward.
    setInterceptsMouseClicks (false, false);
    shield->show (*folderPrompt, &name);
}

void FileDialogBox::folderNameAnswered (int result)
{
    // An answer arriving after the prompt has closed is ignored.
    if (folderPrompt == nullptr)
        return;

    if (result != 0)
    {
        const auto name = juce::File::createLegalFileName (folderPrompt->getTextField()->getText());
        // A name with nothing legal in it leaves the prompt open and unchanged.
        if (name.isEmpty())
            return;

        // A folder that cannot be made keeps the prompt open, saying so.
        if (! browser.getRoot().getChildFile (name).createDirectory())
        {
            folderPrompt->setMessage (TRANS ("Couldn't create the folder!"));
            return;
        }

        // The browser is refreshed so the new folder shows in it.
        browser.refresh();
    }

    closeFolderPrompt();
}

void FileDialogBox::closeFolderPrompt()
{
    if (folderPrompt == nullptr)
        return;

    // Kept until the next prompt or the box goes: its button is still calling.
    if (shield != nullptr)
        shield->remove (*folderPrompt);
    answeredPrompt = std::move (folderPrompt);
    // The dialog takes clicks again now that no prompt covers it.
    setInterceptsMouseClicks (true, true);
}
