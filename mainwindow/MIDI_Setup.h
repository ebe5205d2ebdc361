#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/MenuRunner.h"

#include "KelBut.h"
#include "KelLabel.h"

class MidiCntrState;

// What the set-up page reports to its owner in changeCode, with changeIndex.
enum MidiSetupCode : int
{
    midiSetupOk = 203,              // OK pressed; changeIndex unchanged
    midiSetupInputChosen = 300,     // changeIndex: the input list position (0 = "NONE")
    midiSetupOutputChosen = 302     // changeIndex: the output list position (0 = "NONE")
};

// The page on which the user picks the MIDI input and output that reach the
// synthesizer: two boxes with the chosen ports and their lamps, a list of the
// system's devices on a click, the synthesizer's on-line text and a hint on
// its own global settings. The page opens no port: it reports the choice,
// and the owner selects the port and writes the result back into the page.
class MIDI_Setup : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster
{
public:
    explicit MIDI_Setup (MidiCntrState& state);
    ~MIDI_Setup() override;

    // Places the hint, OK and the status text where the editor shows them.
    void placeInEditor();

    // "NONE" followed by the device names, for each list.
    void setPortLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames);

    // The list of the code (300 input, 302 output) at the mouse, when it holds
    // a device; a chosen item is reported, a dismissed list reports nothing.
    void showPortMenu (int code);

    // The list's item ids (position + 1) and texts.
    juce::PopupMenu buildPortMenu (int code) const;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The boxes' click zones in the page.
    static bool isInInputZone (int x, int y) noexcept;
    static bool isInOutputZone (int x, int y) noexcept;

    // The area the owner repaints after a port change.
    static juce::Rectangle<int> portArea() noexcept       { return { 40, 20, 750, 250 }; }

    MidiCntrState& midiState;
    int changeCode = 0;
    int changeIndex = 0;
    juce::Label hintLabel { "glbLabel" };
    KelLabel statusLabel;
    juce::uint8 inputOpen = 0, outputOpen = 0;
    juce::StringArray inputList { "NONE" }, outputList { "NONE" };
    int chosenInput = 0, thirdPosition = 0, chosenOutput = 0;
    KelBut okButton { "OK", 1111, kelButDark };

private:
    void report (int code, int index);
    void paintPortBox (juce::Graphics& g, int y, const juce::String& caption, const juce::String& entry, bool open);

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
