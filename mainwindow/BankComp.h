#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "BankListParts.h"
#include "KelBut.h"
#include "KelGrid.h"
#include "SwitchLED.h"

class MidiCntrState;

// BankBrowserCode: what the bank page reports with its change message.
enum BankBrowserCode : int
{
    bankBrowserNoCode = 0,
    bankBrowserBankChosen = 200,     // a bank button (program mode): the program grid's filter names the bank
    bankBrowserPresets = 201,        // PRESETS
    bankBrowserUseLoadedData = 206,  // the "Use Loaded Data" switch toggled itself
    bankBrowserFileMenu = 890,       // FILE
    bankBrowserTransferMenu = 891    // MIDI
};

// The bank page: a translucent page over the lower part of the editor surface
// that lists one program bank (program mode) or the combo bank (combo mode),
// filters the list by category, and reports its bank, menu and switch buttons
// to the main component. It acts on its grids itself only for the category
// filter. The main component listens to both grids and OK directly.
class BankComp : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int numBankButtons = BankListParts::numBankButtons;
    static constexpr int numCategoryButtons = 28;
    static constexpr int numShownCategories = 26;
    static constexpr int buttonWidth = BankListParts::buttonWidth;
    static constexpr int buttonHeight = BankListParts::buttonHeight;
    static constexpr int gridWidth = 350;
    static constexpr int rowHeight = BankListParts::rowHeight;

    explicit BankComp (MidiCntrState& state);
    ~BankComp() override;

    // Places every child for the current mode and scale, with the surface
    // width and the height from y 23 to one pixel above the keyboard strip.
    void setLayout (int width, int height);

    void changeListenerCallback (juce::ChangeBroadcaster* sender) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress&) override     { return false; }
    void resized() override                                {}

    MidiCntrState& synthLink;
    int bankBrowserCode = bankBrowserNoCode;
    juce::Rectangle<int> frame;

    std::unique_ptr<KelBut> bankButtons[numBankButtons];
    std::unique_ptr<KelBut> fileButton, transferButton, presetsButton, okButton;
    std::unique_ptr<SwitchLED> dataSwitch;
    std::unique_ptr<KelGrid> programGrid, comboGrid;
    std::unique_ptr<KelBut> categoryButtons[numCategoryButtons];

private:
    bool isComboMode() const noexcept;
    int bankButtonIndex (juce::ChangeBroadcaster* sender) const noexcept;
    int categoryButtonIndex (juce::ChangeBroadcaster* sender) const noexcept;
    void report (int code);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankComp)
};
