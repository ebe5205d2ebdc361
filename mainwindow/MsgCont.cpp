/*
 * Builds the message box's label and buttons once, and places them again inside a centred frame
 * whenever the size changes.
 */
#include "MsgCont.h"
#include "DialogBox.h"

MsgCont::MsgCont (const juce::String& text, int width, int height)
{
    textLabel.setText (text, juce::dontSendNotification);
    DialogBox::setUpLabel (textLabel);
    addAndMakeVisible (textLabel);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);

    // Covers the whole given area, so that resized can centre the 460 x 100 box in it.
    setBounds (0, 0, width, height);

    // Kept for a question with two answers; a message has only OK.
    cancelButton.setVisible (false);
}

MsgCont::~MsgCont() = default;

void MsgCont::resized()
{
    boxArea = DialogBox::centredBox (getWidth(), getHeight(), boxWidth, boxHeight);
    const int x = boxArea.getX(), y = boxArea.getY();

    textLabel.setBounds (x, y + 10, boxWidth, 24);
    // OK sits at the box's right side: 368 + 60 ends 32 pixels short of the 460-wide box.
    okButton.setBoundsAndStyle (x + 368, y + 64, 60, 24, true);
    cancelButton.setBoundsAndStyle (x + 280, y + 64, 60, 24, true);
}

void MsgCont::paint (juce::Graphics& g)
{
    DialogBox::paintFrame (g, boxArea);
}
