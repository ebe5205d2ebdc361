#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <limits>

class MidiCntrState;

// The scrollable list of synthesizer entries of the bank browser and the
// write window: the 128 programs of one bank, the 128 combos, or every
// program of banks A to D (or every combo) of one category. Each row shows
// number, name and category, read from the banks whenever it paints. A
// left press selects a row (code 91); a right press then asks for the slot
// menu (90) or, on the category column, the category menu (88). Fields are
// public on purpose: owners set the metrics and colours and read the
// selection directly.
class KelGrid : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    enum ListKind : int
    {
        programList = 0,
        comboList = 1
    };

    enum FilterMode : int
    {
        wholeBank = 0,
        oneCategory = 1
    };

    KelGrid (MidiCntrState& state, int kind);

    void fillProgramList (int mode, int value);
    void fillComboList (int mode, int value);
    void setColumnWidths (const juce::Array<int>& widths);
    void setSelectedRow (int row);
    void setScrollPosition (int requested);

    // "A:001" ... "D:128" for the row's entry; a row outside the list gives A:001.
    juce::String getBankNumberText (int row) const;
    // The three digits alone.
    juce::String getNumberText (int row) const;

    int getVisibleRows() const noexcept;
    // The scroll bar's height: the whole visible rows. The thumb travels over
    // it less its own height, whether it is painted or dragged.
    int getBarHeight() const noexcept;
    int getThumbTravel() const noexcept;
    // The last first-visible row that still fills the view (may be negative for short lists).
    int getLastFirstRow() const noexcept            { return rowCount - getVisibleRows(); }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    MidiCntrState& owner;
    int gridWidth = 0, gridHeight = 0;
    int selectedRow = -1;
    int rowCount = 0;
    int columnCount = 0;
    int selectedNumber = 0, selectedBank = 0;
    int changeCode = 0;
    juce::Array<int> entryNumbers, entryBanks;
    int listKind = programList;
    int thumbHeight = 31;
    int scrollBarWidth = 18;
    int programFilterMode = 0, programFilterValue = 0;
    int comboFilterMode = 0, comboFilterValue = 0;
    juce::Image gridBackgroundImage, gridScrollThumbImage;
    juce::Colour rowFillColour { 0x00000000 };
    juce::Colour selectedRowFillColour { 0x22038fbe };
    juce::Colour numberColour { 0xff00bbbb };
    juce::Colour nameColour { 0xff80ffff };
    juce::Colour categoryColour { 0xffcccccc };
    juce::Colour selectedNumberColour { 0xf00ccccc };
    juce::Colour selectedNameColour { 0xff80ffff };
    juce::Colour selectedCategoryColour { 0xffbbbbbb };
    int firstVisibleRow = 0;
    int rowHeight = 26;
    int scrollValue = 0;
    int lastScrollRequest = noScrollRequest;
    float fontHeight = 15.0f;
    juce::Array<int> columnWidths;
    bool listDragging = false, barDragging = false;

    // No request ever equals it, so the next request always moves the view.
    static constexpr int noScrollRequest = std::numeric_limits<int>::min();

private:
    struct Entry { int number, bank; };

    // The row's entry; a row outside the list gives entry 0 of bank 0.
    Entry entryAt (int row) const noexcept;
    void startFill();
    void finishFill();
    void selectRowAt (int y);
    int columnAt (int x) const noexcept;
    int columnWidth (int column) const noexcept;
    // After the view moved by any other way than a scroll request.
    void followView() noexcept;
    void paintRows (juce::Graphics& g);
    void paintScrollBar (juce::Graphics& g);
    void paintBackground (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelGrid)
};
