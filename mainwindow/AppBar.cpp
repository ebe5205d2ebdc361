/*
 * Builds the top command bar at fixed, unscaled positions: a hidden library opener, one KelBut per
 * row of the button table, a bordered channel label and a status label. The buttons are owned by
 * buttons in table order. The lookup helpers let the owner find a button by command id, or by the
 * broadcaster of a change message it received.
 */
#include "AppBar.h"
#include "MainCommandId.h"

namespace
{
    const juce::Colour barColour { 0xff2e3335 };

    // One table row: the caption, the command id that becomes the button's id, its KelBut style,
    // and its x and width on the bar.
    struct ButtonRow
    {
        const char* text;
        int id;
        int style;
        int x;
        int width;
    };

    // x < 0: created hidden and never placed.
    constexpr ButtonRow buttonRows[] = {
        { "PROGRAM", cmdProgramMode,  kelButGreyOnState,  49, 70 },
        { "COMBO",   cmdComboMode,    kelButGreyOnState, 122, 70 },
        { "MULTI",   cmdMulti,        kelButGreyOnState, 195, 70 },
        { "BANKS",   cmdBanks,        kelButGrey,        273, 50 },
        { "HOST",    cmdHostSlot,     kelButGrey,        326, 50 },
        { "FILE",    cmdFileMenu,     kelButGrey,        384, 50 },
        { "EDIT",    cmdEditMenu,     kelButGrey,        437, 50 },
        { "MIDI",    cmdMidiSetup,    kelButGrey,        490, 50 },
        { "PREF",    cmdPreferences,  kelButGrey,         -1,  0 },
        { "Send",    cmdSendMenu,     kelButGrey,        543, 50 },
        { "Recv",    cmdReceive,      kelButGrey,        596, 50 },
        { "WRITE",   cmdWrite,        kelButGrey,        654, 50 },
    };
}

AppSetBarBut::AppSetBarBut (MidiCntrState& state)
    : midiState (state)
{
    setSize (36, 36);
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff999999));
    // Three 20 x 3 bars at y 8, 14 and 20.
    for (int y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    // The code is stored before the message because JUCE delivers change messages later, and the
    // listener reads changeCode then.
    changeCode = openLibraryCode;
    sendChangeMessage();
}

//==============================================================================
AppBar::AppBar (MidiCntrState& state)
    : midiState (state)
{
    // The library opener is placed and then hidden: the bar offers no visible
    // way to the library window.
    libraryButton = std::make_unique<AppSetBarBut> (state);
    libraryButton->setVisible (true);
    addAndMakeVisible (libraryButton.get());
    libraryButton->setBounds (6, -3, 36, 36);
    libraryButton->setVisible (false);

    for (const auto& row : buttonRows)
    {
        auto* b = buttons.add (new KelBut (row.text, row.id, row.style));

        if (row.x < 0)
        {
            // PREF gets no bounds and stays invisible, but it is still owned by buttons and can be
            // found by its id.
            addChildComponent (b);
            continue;
        }

        b->setBoundsAndStyle (row.x, 4, row.width, 16, true);
        addAndMakeVisible (b);
    }

    // Found by id after the loop, so these pointers do not depend on row order in the table.
    programButton = buttonWithId (cmdProgramMode);
    comboButton = buttonWithId (cmdComboMode);
    multiButton = buttonWithId (cmdMulti);
    preferencesButton = buttonWithId (cmdPreferences);

    channelLabel = std::make_unique<KelLabel>();
    channelLabel->setup ({}, "Arial", 12.0f, juce::Colour (0xffffffff), juce::Font::plain, juce::Justification::centred);
    channelLabel->setBackground (KelLabel::borderedBackground, juce::Colour (0xff000000));
    channelLabel->setBounds (772, 3, 60, 17);
    addAndMakeVisible (channelLabel.get());

    statusLabel = std::make_unique<KelLabel>();
    statusLabel->setup ({}, "Arial", 13.0f, juce::Colour (0xffffffff), juce::Font::plain, juce::Justification::left);
    statusLabel->setBackground (KelLabel::filledBackground, barColour);
    statusLabel->setBounds (852, 2, 300, 15);
    addAndMakeVisible (statusLabel.get());

    // 1024 by 23; opaque because paint fills the whole bar.
    setSize (1024, height);
    setOpaque (true);
}

AppBar::~AppBar() = default;

void AppBar::paint (juce::Graphics& g)
{
    g.fillAll (barColour);
}

KelBut* AppBar::buttonWithId (int commandId) const noexcept
{
    // Returns the first match in creation order, or null when no row has that id.
    for (auto* b : buttons)
        if (b->id == commandId)
            return b;
    return nullptr;
}

KelBut* AppBar::buttonFor (const juce::ChangeBroadcaster* sender) const noexcept
{
    for (auto* b : buttons)
        if (sender == b)
            return b;
    return nullptr;
}
