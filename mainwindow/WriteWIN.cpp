/*
 * Lays out and runs the write-to-synth window. The constructor creates every child hidden.
 * setLayout places and shows them for the current mode and the given size, and it must run before
 * the window is seen. changeListenerCallback routes bank buttons, list selections and the rename
 * box's buttons. A bank choice goes to the owner through writeWindowCode and a change message;
 * selections and names go into the display.
 */
#include "WriteWIN.h"
#include "WidgetDrawing.h"

#include "link/MidiCntrState.h"

namespace
{
    // The display sits 8 below the frame's top; bank buttons stack from y 93, 36 apart, and WRITE
    // and CANCEL sit 380 to the right of the list's left edge.
    constexpr int frameY = 2;
    constexpr int displayY = frameY + 8;
    constexpr int firstBankButtonY = 93;
    constexpr int bankButtonPitch = 36;
    constexpr int buttonColumnRight = 380;
}

WriteWIN::WriteWIN (MidiCntrState& state)
    : synthLink (state)
{
    // The window is painted into a cached image and redrawn only when something in it changes.
    setBufferedToImage (true);

    BankListParts::addBankButtons (*this, *this, bankButtons);

    writeButton = std::make_unique<KelBut> ("WRITE", writeId, kelButDark);
    cancelButton = std::make_unique<KelBut> ("CANCEL", cancelId, kelButDark);
    // Both buttons start at zero position and hidden; setLayout gives them their place and shows
    // them.
    for (auto* b : { writeButton.get(), cancelButton.get() })
    {
        b->setBoundsAndStyle (0, 0, buttonWidth, buttonHeight, false);
        addChildComponent (b);
    }

    display = std::make_unique<LCD_Comp>();
    addChildComponent (display.get());

    programList = std::make_unique<KelGrid> (state, KelGrid::programList);
    comboList = std::make_unique<KelGrid> (state, KelGrid::comboList);
    for (auto* list : { programList.get(), comboList.get() })
    {
        BankListParts::setUpGrid (*list);
        addChildComponent (list);
        // The window listens to both lists, so a selection in either updates the display's
        // location.
        list->addChangeListener (this);
    }
}

WriteWIN::~WriteWIN() = default;

bool WriteWIN::isComboMode() const noexcept
{
    return synthLink.mode == comboMode;
}

void WriteWIN::setLayout (int W, int H)
{
    const float s = synthLink.scaleFactor;
    const bool combo = isComboMode();

    // The frame's side margin scales with the link's scale factor; at 1.0 it is 13, leaving a
    // frame W - 26 wide.
    const int frameX = (int) (13.0f * s);
    frame = { frameX, frameY, W - 2 * frameX, H - 8 };

    // The list is centred horizontally; for example, W 1000 gives gx 325, with bank buttons 100 to
    // its left.
    const int gx = (W - listWidth) / 2;

    for (int k = 0; k < numBankButtons; ++k)
    {
        bankButtons[k]->setBounds (gx - 100, firstBankButtonY + bankButtonPitch * k, buttonWidth, buttonHeight);
        // Bank buttons exist only for programs; in combo mode they are hidden.
        bankButtons[k]->setVisible (! combo);
    }

    display->setPositionAndScale (gx, displayY, 1.0f);
    display->setVisible (true);

    // The list fits whole rows only. For example, H 600 gives (592 + 2 - 103) / 26 = 18 rows, so
    // 468 pixels; a tiny H clamps to 0 rows.
    const int listHeight = juce::jmax (0, ((H - 8) + 2 - 103) / rowHeight) * rowHeight;
    for (auto* list : { programList.get(), comboList.get() })
        list->setBounds (gx, listTop, listWidth, listHeight);

    // WRITE's bottom edge lines up with the list's bottom, and CANCEL sits 36 above it.
    cancelButton->setBounds (gx + buttonColumnRight, listTop + listHeight - 54, buttonWidth, buttonHeight);
    writeButton->setBounds (gx + buttonColumnRight, listTop + listHeight - 18, buttonWidth, buttonHeight);
    cancelButton->setVisible (true);
    writeButton->setVisible (true);

    programList->setVisible (! combo);
    comboList->setVisible (combo);

    // Placed from y 23 down, with the full width and the height passed in.
    setBounds (0, 23, W, H);
}

void WriteWIN::openRenameBox (const juce::String& name)
{
    // Any open box is retired first, so at most one rename box exists.
    closeRenameBox();

    // The box sits at the display's left edge, 10 below its top, and opens with at most the
    // maximum name length.
    renameBox = std::make_unique<RenameCnt> (display->getX(), display->getY() + 10,
                                             name.substring (0, RenameCnt::maxNameLength));
    addAndMakeVisible (renameBox.get());
    renameBox->toFront (false);
    renameBox->okButton->addChangeListener (this);
    renameBox->cancelButton->addChangeListener (this);
    renameOpen = true;

    // Typing goes straight into the name, its old text selected to be replaced.
    renameBox->nameEditor->grabKeyboardFocus();
}

void WriteWIN::applyNewName (const juce::String& text)
{
    // The name is cut to the rename box's maximum length even when a longer text is passed.
    display->nameText = text.substring (0, RenameCnt::maxNameLength);
    display->repaint();
}

void WriteWIN::closeRenameBox()
{
    // The box is retired, not deleted here, because this runs from inside the box's own button
    // callback.
    retired.retire (std::move (renameBox));
    renameOpen = false;
}

void WriteWIN::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    if (sender == nullptr)
        return;

    // Bank buttons are looked for only in program mode, matching their visibility.
    if (! isComboMode())
    {
        for (int k = 0; k < numBankButtons; ++k)
        {
            if (sender != bankButtons[k].get())
                continue;

            // The main component refills the list with the bank.
            programList->programFilterMode = KelGrid::wholeBank;
            programList->programFilterValue = k;
            writeWindowCode = bankChosenCode;
            sendChangeMessage();
            return;
        }
    }

    if (sender == programList.get())
    {
        display->setLocation (false, programList->selectedBank, programList->selectedNumber);
        return;
    }

    if (sender == comboList.get())
    {
        // A combo location always carries bank 0.
        display->setLocation (true, 0, comboList->selectedNumber);
        return;
    }

    // Rename buttons are checked last and only while a box is open.
    if (renameOpen && renameBox != nullptr)
    {
        if (sender == renameBox->okButton.get())
        {
            applyNewName (renameBox->nameEditor->getText());
            closeRenameBox();
        }
        else if (sender == renameBox->cancelButton.get())
        {
            closeRenameBox();
        }
    }
}

void WriteWIN::paint (juce::Graphics& g)
{
    // Two translucent fills are stacked over whatever lies behind the window.
    g.fillAll (juce::Colour (0x66000000));
    g.fillAll (juce::Colour (0x55221e1f));

    BankListParts::paintFrame (g, frame, juce::Colour (0xff141414));

    g.setColour (juce::Colour (0xfff0e8e8));
    g.setFont (WidgetDrawing::arial (13.0f, juce::Font::bold));
    g.drawText ("Destination:", frame.getX() + 105, frame.getY() + 15, 100, 20, juce::Justification::topLeft, true);
}
