/*
 * Draws the MIDI set-up page and turns clicks into reports for its owner. A click inside a port
 * box opens that list as a pop-up. A chosen item or the OK button sets changeCode (and changeIndex
 * for a port) and sends a change message, which the owner answers by reading those fields. Each
 * list starts with "NONE", so position 0 means no port and a list of one item opens no menu. The
 * lamps show inputOpen and outputOpen, which the owner writes back.
 */
#include "MIDI_Setup.h"
#include "WidgetDrawing.h"

#include "files/MenuRunner.h"

namespace
{
    using WidgetDrawing::arial;

    // The boxes span x 60..350; the click zones lie one pixel inside each box's edges.
    constexpr int boxX = 60, boxWidth = 290, boxHeight = 24;
    constexpr int inputBoxY = 60, outputBoxY = 110;
    constexpr int zoneLeft = 61, zoneRight = 349;
    constexpr int textX = 64, baselineBelowBoxTop = 16;
    // The lamp sits at x 330..340, inside the box's right end.
    constexpr int lampX = 330, lampBelowBoxTop = 8, lampWidth = 10, lampHeight = 8;
    // The caption starts 14 pixels right of the box, at x 364.
    constexpr int captionX = boxX + boxWidth + 14;

    const juce::Colour pageShade { 0x88000000 };
    const juce::Colour frameFill { 0xdd15222a };
    const juce::Colour frameOutline { 0xdd457089 };
    const juce::Colour boxFill { 0xff282626 };
    const juce::Colour boxOutline { 0xfffbffff };
    const juce::Colour lampLit { 0xffff0000 };
    const juce::Colour lampDark { 0xff432d24 };
    const juce::Colour captionColour { 0xfff3f3f3 };

    const char* const hintText =
        "Tetra Global Settings should be set manually as follows:\n\n"
        "MIDI Channel = ALL\n"
        "MIDI Param Send = NRPN\n"
        "MIDI Param Receive = NRPN\n"
        "MIDI Controller Enable = ON\n"
        "MIDI SysEx Enable = ON\n"
        "MIDI OUT Select = OUT\n";

    void drawFrame (juce::Graphics& g, juce::Rectangle<float> area)
    {
        g.setColour (frameFill);
        g.fillRoundedRectangle (area, 10.0f);
        g.setColour (frameOutline);
        g.drawRoundedRectangle (area, 10.0f, 3.0f);
    }

    // Device i lands at position i + 1, behind "NONE".
    juce::StringArray withNone (const juce::StringArray& names)
    {
        juce::StringArray list { "NONE" };
        list.addArray (names);
        return list;
    }
}

MIDI_Setup::MIDI_Setup (MidiCntrState& state)
    : midiState (state)
{
    okButton.setBoundsAndStyle (326, 195, 80, 18, false);
    addAndMakeVisible (okButton);
    // The page listens to OK so it can turn the click into a midiSetupOk report.
    okButton.addChangeListener (this);

    statusLabel.setup ("------", "Arial", 13.0f, juce::Colour (0xffffffff), juce::Font::plain, juce::Justification::centred);
    addAndMakeVisible (statusLabel);

    hintLabel.setText (hintText, juce::dontSendNotification);
    hintLabel.setFont (arial (14.0f));
    hintLabel.setJustificationType (juce::Justification::centredLeft);
    hintLabel.setEditable (false, false, false);
    hintLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (hintLabel);

    // The stand-alone layout is 750 by 250; placeInEditor later moves OK and the status text.
    okButton.setBoundsAndStyle (686, 170, 60, 18, true);
    statusLabel.setBounds (40, 26, 400, 14);
    setSize (750, 250);
}

MIDI_Setup::~MIDI_Setup()
{
    okButton.removeChangeListener (this);
}

void MIDI_Setup::placeInEditor()
{
    hintLabel.setBounds (50, 310, 730, 160);
    okButton.setBoundsAndStyle (690, 236, 74, 18, true);
    statusLabel.setBounds (40, 30, 400, 14);
}

void MIDI_Setup::setPortLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
{
    inputList = withNone (inputNames);
    outputList = withNone (outputNames);
}

//==============================================================================
bool MIDI_Setup::isInInputZone (int x, int y) noexcept
{
    // Example: (100, 61) is in the input zone, but (100, 60), on the box's top edge, is not.
    return x >= zoneLeft && x <= zoneRight && y >= inputBoxY + 1 && y <= inputBoxY + boxHeight - 1;
}

bool MIDI_Setup::isInOutputZone (int x, int y) noexcept
{
    return x >= zoneLeft && x <= zoneRight && y >= outputBoxY + 1 && y <= outputBoxY + boxHeight - 1;
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    if (isInInputZone (e.x, e.y))
        showPortMenu (midiSetupInputChosen);
    else if (isInOutputZone (e.x, e.y))
        showPortMenu (midiSetupOutputChosen);
}

juce::PopupMenu MIDI_Setup::buildPortMenu (int code) const
{
    // Any code other than the input code lists the outputs; showPortMenu filters codes before
    // building.
    const auto& list = code == midiSetupInputChosen ? inputList : outputList;
    juce::PopupMenu menu;

    // Ids start at 1 because a pop-up result of 0 means the menu was dismissed.
    for (int position = 0; position < list.size(); ++position)
        menu.addItem (position + 1, list[position]);

    return menu;
}

void MIDI_Setup::showPortMenu (int code)
{
    if (code != midiSetupInputChosen && code != midiSetupOutputChosen)
        return;

    // Only "NONE": there is nothing to choose.
    if ((code == midiSetupInputChosen ? inputList : outputList).size() < 2)
        return;

    // The menu is asynchronous, so the callback checks this pointer in case the page was deleted
    // while the menu was open.
    juce::Component::SafePointer<MIDI_Setup> self (this);

    menus.show (buildPortMenu (code), juce::PopupMenu::Options(), [self, code] (int result)
    {
        // A dismissed menu (result 0) leaves the choice unchanged and reports nothing.
        if (self == nullptr || result < 1)
            return;

        if (code == midiSetupInputChosen)
            self->chosenInput = result - 1;
        else
            self->chosenOutput = result - 1;

        // Example: item 3 sets the chosen position to 2 and reports the code with index 2.
        self->report (code, result - 1);
    });
}

void MIDI_Setup::report (int code, int index)
{
    // Both fields are set before the broadcast because the listener reads them when the message
    // arrives; change messages are delivered later and coalesce, so a second report before
    // delivery replaces the first.
    changeCode = code;
    changeIndex = index;
    sendChangeMessage();
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &okButton)
    {
        changeCode = midiSetupOk;
        sendChangeMessage();
    }
}

//==============================================================================
void MIDI_Setup::paint (juce::Graphics& g)
{
    // A translucent shade over whatever lies beneath the page.
    g.fillAll (pageShade);

    // The hint's frame is drawn only while the hint is shown.
    if (hintLabel.isVisible())
        drawFrame (g, { 40.0f, 310.0f, 749.0f, 160.0f });

    drawFrame (g, { 40.0f, 20.0f, 749.0f, 250.0f });

    // A StringArray returns an empty string for a position out of range, so a chosen position
    // beyond the current list shows an empty box.
    paintPortBox (g, outputBoxY, "MIDI Out Port", outputList[chosenOutput], outputOpen != 0);
    paintPortBox (g, inputBoxY, "MIDI In Port", inputList[chosenInput], inputOpen != 0);
}

void MIDI_Setup::paintPortBox (juce::Graphics& g, int y, const juce::String& caption, const juce::String& entry, bool open)
{
    const auto font = arial (14.0f);
    const int baseline = y + baselineBelowBoxTop;

    // The caption beside the box, where nothing covers it.
    g.setFont (font);
    g.setColour (captionColour);
    g.drawSingleLineText (caption, captionX, baseline);

    g.setColour (boxFill);
    g.fillRect (boxX, y, boxWidth, boxHeight);
    g.setColour (boxOutline);
    g.drawRect (boxX, y, boxWidth, boxHeight, 1);

    // A long device name ends in an ellipsis before the lamp.
    juce::GlyphArrangement text;
    // The available width is lampX - 4 - textX = 262 pixels, so the text stops 4 pixels before the
    // lamp.
    text.addCurtailedLineOfText (font, entry, (float) textX, (float) baseline, (float) (lampX - 4 - textX), true);
    g.setColour (juce::Colours::white);
    text.draw (g);

    const juce::Rectangle<float> lamp ((float) lampX, (float) (y + lampBelowBoxTop), (float) lampWidth, (float) lampHeight);
    g.setColour (open ? lampLit : lampDark);
    g.fillRect (lamp);
    // A lit lamp gets a dark rim, and a dark lamp a black one.
    g.setColour (open ? lampDark : juce::Colour (0xff000000));
    g.drawRoundedRectangle (lamp, 2.0f, 1.0f);
}
