/*
 * Shows the host program slot chooser box. The constructor sets up and fills the label before
 * setBounds, and setBounds runs resized, which computes boxArea. paint draws the frame and fixed
 * texts from that boxArea.
 */
#include "UpdHostCont.h"
#include "DialogBox.h"
#include "WidgetDrawing.h"

#include "sound/VirBank.h"

UpdHostCont::UpdHostCont (int hostProgramIndex, const juce::String& name, int width, int height)
{
    DialogBox::setUpLabel (programLabel);
    setCurrentHostProgram (hostProgramIndex, name);

    addAndMakeVisible (programLabel);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    setBounds (0, 0, width, height);
}

UpdHostCont::~UpdHostCont() = default;

void UpdHostCont::setCurrentHostProgram (int index, const juce::String& name)
{
    // An invalid index leaves hostProgram and the label as they were; before any valid index,
    // hostProgram stays -1.
    if (! VirBank::isValidHostProgram (index))
        return;

    hostProgram = index;
    // The label counts from one: index 0 shows as "1: " followed by the name.
    programLabel.setText (juce::String (index + 1) + ": " + name, juce::dontSendNotification);
}

void UpdHostCont::resized()
{
    // The box is centred in whatever size the component has, so paint and the children follow each
    // resize.
    boxArea = DialogBox::centredBox (getWidth(), getHeight(), boxWidth, boxHeight);
    const int x = boxArea.getX(), y = boxArea.getY();

    programLabel.setBounds (x, y + 50, boxWidth, 24);
    // OK sits 88 to the right of CANCEL on the same row, both near the box's bottom edge.
    okButton.setBoundsAndStyle (x + 368, y + 164, 60, 24, true);
    cancelButton.setBoundsAndStyle (x + 280, y + 164, 60, 24, true);
}

void UpdHostCont::paint (juce::Graphics& g)
{
    DialogBox::paintFrame (g, boxArea);

    const int x = boxArea.getX(), y = boxArea.getY();
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (WidgetDrawing::arial (18.0f));
    g.drawText ("Current Host FX program:", x, y + 15, boxWidth, 24, juce::Justification::centred, true);
    g.drawText ("Select the Host FX Program slot to be updated!", x, y + 85, boxWidth, 24, juce::Justification::centred, true);
}
