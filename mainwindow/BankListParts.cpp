/*
 * Builds the pieces both bank pages share: four bank buttons created hidden and wired to one
 * listener, a grid given fixed columns, row metrics and colours, and a filled rounded frame with a
 * light outline.
 */
#include "BankListParts.h"

namespace
{
    // Indexed by button id, so text k goes to the button with id k; the array size ties it to
    // numBankButtons.
    const char* const bankButtonTexts[BankListParts::numBankButtons] = { "BANK A", "BANK B", "BANK C", "BANK D" };
}

namespace BankListParts
{
void addBankButtons (juce::Component& owner, juce::ChangeListener& listener,
                     std::unique_ptr<KelBut> (&buttons)[numBankButtons])
{
    for (int k = 0; k < numBankButtons; ++k)
    {
        // Each button starts at the origin with the fixed size and stays hidden
        // (addChildComponent) until its page places and shows it.
        buttons[k] = std::make_unique<KelBut> (bankButtonTexts[k], k, kelButGrey);
        buttons[k]->setBoundsAndStyle (0, 0, buttonWidth, buttonHeight, false);
        owner.addChildComponent (buttons[k].get());
        buttons[k]->addChangeListener (&listener);
    }
}

void setUpGrid (KelGrid& grid)
{
    grid.setColumnWidths ({ 50, 140, 100, 0 });
    // One row per slot, 128 of them.
    grid.rowCount = 128;
    grid.rowHeight = rowHeight;
    grid.fontHeight = 15.0f;
    grid.columnCount = 2;

    grid.rowFillColour = juce::Colour (0x00000000);
    grid.selectedRowFillColour = juce::Colour (0x22038fbe);
    grid.numberColour = juce::Colour (0xff00bbbb);
    grid.nameColour = juce::Colour (0xff80ffff);
    grid.categoryColour = juce::Colour (0xffcccccc);
    grid.selectedNumberColour = juce::Colour (0xf00ccccc);
    grid.selectedNameColour = juce::Colour (0xff80ffff);
    grid.selectedCategoryColour = juce::Colour (0xffbbbbbb);

    grid.scrollBarWidth = 32;
}

void paintFrame (juce::Graphics& g, juce::Rectangle<int> frame, juce::Colour fill)
{
    const auto a = frame.toFloat();
    g.setColour (fill);
    g.fillRoundedRectangle (a, 10.0f);
    g.setColour (juce::Colour (0xffe4e4e4));
    g.drawRoundedRectangle (a, 10.0f, 2.0f);
}
}
