#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "KelBut.h"
#include "KelGrid.h"

// What the bank page and the write window both show: the BANK A to D
// buttons, the program and combo lists with their metrics and colours, and
// the rounded frame they are drawn on.
namespace BankListParts
{
    constexpr int numBankButtons = 4;
    constexpr int buttonWidth = 70;
    constexpr int buttonHeight = 18;
    constexpr int rowHeight = 26;

    // BANK A to BANK D (ids 0 to 3), added hidden to owner and reporting to listener.
    void addBankButtons (juce::Component& owner, juce::ChangeListener& listener,
                         std::unique_ptr<KelBut> (&buttons)[numBankButtons]);

    // A list gets the row metrics, columns and colours of both pages.
    void setUpGrid (KelGrid& grid);

    // The rounded panel the pages draw their contents on, with its light outline.
    void paintFrame (juce::Graphics& g, juce::Rectangle<int> frame, juce::Colour fill);
}
