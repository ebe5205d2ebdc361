/*
 * Builds the rename box at the given position: a one-line name editor across the top, with Cancel
 * on the left and OK on the right beneath it.
 */
#include "RenameCnt.h"
#include "WidgetDrawing.h"

RenameCnt::RenameCnt (int x, int y, const juce::String& name)
{
    okButton = std::make_unique<KelBut> ("OK", okId, kelButDark);
    // OK starts at 138 and is 50 wide, so it ends at the box's right edge of 188.
    okButton->setBoundsAndStyle (138, 26, 50, 18, true);
    addAndMakeVisible (okButton.get());

    cancelButton = std::make_unique<KelBut> ("Cancel", cancelId, kelButDark);
    cancelButton->setBoundsAndStyle (0, 26, 50, 18, true);
    addAndMakeVisible (cancelButton.get());

    nameEditor = std::make_unique<juce::TextEditor>();
    nameEditor->setMultiLine (false);
    nameEditor->setReadOnly (false);
    nameEditor->setReturnKeyStartsNewLine (false);
    nameEditor->setScrollbarsShown (false);
    nameEditor->setCaretVisible (true);
    nameEditor->setPopupMenuEnabled (true);
    // The whole name is selected when the editor takes focus, so typing replaces it.
    nameEditor->setSelectAllWhenFocused (true);
    nameEditor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    nameEditor->setFont (WidgetDrawing::arial (14.0f));
    // Typing stops at 16 characters.
    nameEditor->setInputRestrictions (maxNameLength);
    nameEditor->setText (name, true);
    nameEditor->setBounds (0, 0, boxWidth, 24);
    addAndMakeVisible (nameEditor.get());

    // The component is exactly the box's size, placed at the caller's x and y.
    setBounds (x, y, boxWidth, boxHeight);
}
