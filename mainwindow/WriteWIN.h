#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "BankListParts.h"
#include "LCD_Comp.h"
#include "RenameCnt.h"
#include "RetiredComponents.h"

class MidiCntrState;

// The write-to-synth window: the user picks where the sound being edited is
// stored on the synthesizer (a program bank and slot, or a combo slot) and may
// rename and recategorise it before WRITE. The "Destination:" display holds
// the whole destination: bank, number, category value and name. The main
// component fills the window, listens to WRITE, CANCEL and the display, and
// takes the destination from the display on WRITE.
class WriteWIN : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int numBankButtons = BankListParts::numBankButtons;
    static constexpr int buttonWidth = 70;
    static constexpr int buttonHeight = 18;
    static constexpr int listWidth = 350;
    static constexpr int listTop = 87;
    static constexpr int rowHeight = 26;
    static constexpr int writeId = 999;
    static constexpr int cancelId = 999;
    static constexpr int bankChosenCode = 200;

    explicit WriteWIN (MidiCntrState& state);
    ~WriteWIN() override;

    // With the surface width and the height from y 23 to the keyboard strip's top.
    void setLayout (int width, int height);

    // A click on the display's name line: a rename box with the name's first 16 characters.
    void openRenameBox (const juce::String& name);

    // The rename box's OK: the display's name line takes the text (16 characters at most).
    void applyNewName (const juce::String& text);

    void changeListenerCallback (juce::ChangeBroadcaster* sender) override;
    void paint (juce::Graphics& g) override;
    void resized() override                     {}

    MidiCntrState& synthLink;
    int writeWindowCode = 0;
    bool renameOpen = false;
    juce::Rectangle<int> frame;

    std::unique_ptr<KelBut> bankButtons[numBankButtons];
    std::unique_ptr<KelBut> writeButton, cancelButton;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<KelGrid> programList, comboList;
    std::unique_ptr<RenameCnt> renameBox;

private:
    bool isComboMode() const noexcept;
    void closeRenameBox();

    // A rename box is closed from its own button's callback: it is deleted
    // on the next message loop turn.
    RetiredComponents retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteWIN)
};
