/*
 * Builds and lays out the bank page and turns its children's change messages into codes for the
 * main component. setLayout shows the program grid and the bank buttons in program mode, or the
 * combo grid alone in combo mode, so it must run again after a mode or scale change. Category
 * buttons filter the shown grid directly. Bank buttons set the program grid's filter and are
 * reported along with FILE, MIDI, PRESETS and the data switch: report stores a code in
 * bankBrowserCode and sends a change message.
 */
#include "BankComp.h"

#include "link/MidiCntrState.h"
#include "sound/ParameterText.h"

namespace
{
    constexpr float switchTextHeight = 10.0f;
    constexpr int framePadding = 6;
    constexpr int listTop = 40;           // below the frame's top edge
    constexpr int listBottomMargin = 20;
    constexpr int buttonPitch = 36;
    constexpr int menuRowAbove = 30;
    constexpr int categoryColumns = 4;
    constexpr int categoryPitchX = 78;

    juce::String categoryButtonText (int i)
    {
        // Button 0 reads "-----", and indices from 26 up get an empty caption.
        if (i == 0)
            return "-----";
        return i < BankComp::numShownCategories ? getCategoryName (i) : juce::String();
    }
}

BankComp::BankComp (MidiCntrState& state)
    : synthLink (state)
{
    setBufferedToImage (true);
    setOpaque (false);

    BankListParts::addBankButtons (*this, *this, bankButtons);

    auto makeMenuButton = [this] (const char* text, int id, int style)
    {
        auto b = std::make_unique<KelBut> (text, id, style);
        // Created hidden at a placeholder position; setLayout places them and shows them.
        b->setBoundsAndStyle (0, 0, buttonWidth, buttonHeight, false);
        addChildComponent (b.get());
        b->addChangeListener (this);
        return b;
    };

    fileButton = makeMenuButton ("FILE", 6, kelButGrey);
    transferButton = makeMenuButton ("MIDI", 6, kelButGrey);
    presetsButton = makeMenuButton ("PRESETS", 6, kelButGrey);
    okButton = makeMenuButton ("OK", 0, kelButDark);

    dataSwitch = std::make_unique<SwitchLED> ("Use Loaded Data", switchTextHeight);
    addAndMakeVisible (dataSwitch.get());
    dataSwitch->addChangeListener (this);

    programGrid = std::make_unique<KelGrid> (state, KelGrid::programList);
    comboGrid = std::make_unique<KelGrid> (state, KelGrid::comboList);

    for (auto* grid : { programGrid.get(), comboGrid.get() })
    {
        BankListParts::setUpGrid (*grid);
        addChildComponent (grid);
        grid->addChangeListener (this);
    }

    for (int i = 0; i < numCategoryButtons; ++i)
    {
        categoryButtons[i] = std::make_unique<KelBut> (categoryButtonText (i), 0, kelButGrey);
        categoryButtons[i]->setBoundsAndStyle (0, 0, buttonWidth, buttonHeight, false);
        addChildComponent (categoryButtons[i].get());
        // Buttons 26 and 27 stay hidden; setLayout places them but never shows them.
        categoryButtons[i]->setVisible (i < numShownCategories);
        categoryButtons[i]->addChangeListener (this);
    }
}

BankComp::~BankComp() = default;

bool BankComp::isComboMode() const noexcept
{
    return synthLink.mode == comboMode;
}

void BankComp::setLayout (int W, int H)
{
    const float s = synthLink.scaleFactor;
    const bool combo = isComboMode();

    // At scale 1 the frame starts at (13, 174) and is W - 26 wide and H - 180 high.
    const int frameX = (int) (13.0f * s);
    const int frameY = (int) (174.0f * s);
    frame = { frameX, frameY, W - 2 * frameX, H - frameY - framePadding };

    const int top = frame.getY() + listTop;
    // The list holds only whole rows; a negative count is clamped to 0 below, so the grid never
    // gets a negative height.
    const int rows = (H - top - listBottomMargin) / rowHeight;
    const int listHeight = juce::jmax (0, rows) * rowHeight;
    // Centres a 550-wide block: for W = 1024, gx = 237, which puts the bank buttons at x 137, the
    // grid at 237 and the first category column at 617.
    const int gx = (W - 550) / 2;

    for (int k = 0; k < numBankButtons; ++k)
    {
        bankButtons[k]->setBounds (gx - 100, top + buttonPitch * k, buttonWidth, buttonHeight);
        bankButtons[k]->setVisible (! combo);
    }

    fileButton->setBounds (gx, top - menuRowAbove, buttonWidth, buttonHeight);
    transferButton->setBounds (gx + 78, top - menuRowAbove, buttonWidth, buttonHeight);
    presetsButton->setBounds (gx + 156, top - menuRowAbove, buttonWidth, buttonHeight);
    for (auto* b : { fileButton.get(), transferButton.get(), presetsButton.get() })
        b->setVisible (true);

    dataSwitch->setTopLeftPosition (gx + 244, top - 24);

    auto* shown = combo ? comboGrid.get() : programGrid.get();
    auto* hidden = combo ? programGrid.get() : comboGrid.get();
    // Hiding the other grid first leaves only one list visible.
    hidden->setVisible (false);
    shown->setBounds (gx, top, gridWidth, listHeight);
    shown->setVisible (true);

    // Four columns 78 apart and rows 36 apart: button 5 lands in column 1 of row 1.
    for (int i = 0; i < numCategoryButtons; ++i)
        categoryButtons[i]->setBounds (gx + 380 + categoryPitchX * (i % categoryColumns),
                                       top + buttonPitch * (i / categoryColumns), buttonWidth, buttonHeight);

    // OK lines up with the fourth category column, 18 pixels above the bottom of the list.
    okButton->setBounds (categoryButtons[3]->getX(), top + listHeight - 18, buttonWidth, buttonHeight);
    okButton->setVisible (true);

    // The page sits below the 23-pixel command bar, and its children use the page's own
    // coordinates.
    setBounds (0, 23, W, H);
    repaint();
}

int BankComp::bankButtonIndex (juce::ChangeBroadcaster* sender) const noexcept
{
    for (int k = 0; k < numBankButtons; ++k)
        if (sender == bankButtons[k].get())
            return k;
    return -1;
}

int BankComp::categoryButtonIndex (juce::ChangeBroadcaster* sender) const noexcept
{
    for (int i = 0; i < numCategoryButtons; ++i)
        if (sender == categoryButtons[i].get())
            return i;
    return -1;
}

void BankComp::report (int code)
{
    // The code is stored first because the listener reads bankBrowserCode when the message arrives
    // later. Two reports before delivery leave only the last code.
    bankBrowserCode = code;
    sendChangeMessage();
}

void BankComp::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    if (sender == nullptr)
        return;

    const int category = categoryButtonIndex (sender);

    // Category buttons are checked first. Bank buttons count only in program mode, where they are
    // visible.
    if (! isComboMode())
    {
        if (category >= 0)
        {
            // The page filters the list itself and reports nothing.
            programGrid->fillProgramList (KelGrid::oneCategory, category);
            return;
        }

        // The list changes only once the main component has acted on the bank.
        if (const int bank = bankButtonIndex (sender); bank >= 0)
        {
            programGrid->programFilterMode = KelGrid::wholeBank;
            programGrid->programFilterValue = bank;
            report (bankBrowserBankChosen);
            return;
        }
    }
    else if (category >= 0)
    {
        comboGrid->fillComboList (KelGrid::oneCategory, category);
        return;
    }

    if (sender == fileButton.get())
        report (bankBrowserFileMenu);
    else if (sender == transferButton.get())
        report (bankBrowserTransferMenu);
    else if (sender == presetsButton.get())
        report (bankBrowserPresets);
    else if (sender == dataSwitch.get())
        report (bankBrowserUseLoadedData);
}

void BankComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x55000000));
    BankListParts::paintFrame (g, frame, juce::Colour (0xff15222a));
}
