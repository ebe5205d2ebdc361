#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the library window's two lists share: rows of number, name and
// category drawn as small images, a scroll strip right of the rows with a
// thumb, press-and-hold repeat on the strip, one row per wheel event, and
// row selection by a press. Subclasses give the rows and act on presses.
// Fields are public on purpose: owners set metrics and colours directly.
class LibListView : public juce::Component,
                    public juce::Timer
{
public:
    static constexpr int repeatIntervalMs = 200;
    static constexpr int stripRightAtLayout = 302;

    LibListView();
    ~LibListView() override;

    void setRowMetrics (int rowHeightPixels, int numberFont, int nameFont, int categoryFont);
    void setDefaultColours();
    // The layout of both library pages: the rows end at 302, the list at
    // (20, 10), 334 wide.
    void setListBounds (int height);

    // Clamped to 0 .. maxTopRow; moves the view there and repaints.
    void setScroll (int value);
    // Moves the first row drawn, and the scroll value with it, without a
    // repaint; a negative row is ignored.
    void setTopRow (int row);

    int getViewRows() const noexcept;
    int getMaxTopRow() const noexcept;
    bool isLongerThanView() const noexcept;
    // Where the thumb is for the current scroll value (the top, 0, without room).
    int thumbPosition() noexcept;

    // The image of one row, stripRight - 4 wide and rowHeight high.
    juce::Image drawRow (int row) const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void timerCallback() override;

    int rowHeight = 34;
    int numberFontHeight = 14, nameFontHeight = 15, categoryFontHeight = 12;
    juce::Colour backgroundColour { 0xff373535 };
    juce::Colour numberColour { 0xffaaaaaa }, nameColour { 0xffcccccc }, categoryColour { 0xffbbbbbb };
    juce::Colour selectedNumberColour { 0xffeeeeee }, selectedNameColour { 0xffffffff }, selectedCategoryColour { 0xffffffff };
    int stripRight = 242;
    int thumbHeight = 43;
    int stripWidth = 36;
    int topRow = 0;
    int scrollValue = 0;
    float rowsPerPixel = 0.0f;
    int thumbY = 0;
    int autoScrollDirection = 0;     // 1 up, 0 down
    bool rowDrag = false, thumbDrag = false;
    int listWidth = 0, listHeight = 0;
    juce::Image listScrollThumbImage;

    static constexpr juce::uint32 rowFill = 0xff3b3b43;
    static constexpr juce::uint32 selectedRowFill = 0xff7b7f95;

protected:
    virtual int getRowCount() const = 0;
    virtual int getSelectedListRow() const = 0;
    virtual juce::String getRowName (int row) const = 0;
    virtual int getRowCategory (int row) const = 0;
    // A press in the row area on a list with rows; row is clamped to the list.
    virtual void rowPressed (int row, const juce::MouseEvent& e) = 0;
    virtual void listDoubleClicked() = 0;

    // Repaints one row where it shows.
    void repaintRow (int row);

private:
    void renderRow (juce::Image& image, int row) const;
    void paintScrollBar (juce::Graphics& g);
    void scrollBy (int rows);
    int clampTopRow (int wanted) const noexcept;

    juce::Image rowImage;   // reused by every row of a paint

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibListView)
};
