/*
 * A scrolling list base class that draws each visible row into one reused offscreen image and
 * paints a scroll strip with a thumb to the right of stripRight. Two positions drive it: topRow is
 * the first row drawn, and scrollValue is what the thumb shows. They agree except during a row
 * drag, which moves only topRow until mouseUp copies it over. Row data comes from the subclass's
 * pure virtuals. No row fits until resized has stored listHeight.
 */
#include "LibListView.h"
#include "EmbeddedImages.h"
#include "WidgetDrawing.h"
#include "sound/ParameterText.h"

LibListView::LibListView()
    : listScrollThumbImage (EmbeddedImages::get (EmbeddedImages::listScrollThumbImage))
{
    // paint fills the whole component first, so nothing behind it needs painting.
    setOpaque (true);
}

LibListView::~LibListView()
{
    // A strip press may have the repeat timer running when the view is deleted.
    stopTimer();
}

void LibListView::setRowMetrics (int rowHeightPixels, int numberFont, int nameFont, int categoryFont)
{
    rowHeight = rowHeightPixels;
    numberFontHeight = numberFont;
    nameFontHeight = nameFont;
    categoryFontHeight = categoryFont;
    repaint();
}

void LibListView::setDefaultColours()
{
    // These are the same values the fields start with, so this restores the defaults.
    numberColour = juce::Colour (0xffaaaaaa);
    nameColour = juce::Colour (0xffcccccc);
    categoryColour = juce::Colour (0xffbbbbbb);
    selectedNumberColour = juce::Colour (0xffeeeeee);
    selectedNameColour = juce::Colour (0xffffffff);
    selectedCategoryColour = juce::Colour (0xffffffff);
    repaint();
}

void LibListView::setListBounds (int height)
{
    // The fields start with stripRight at 242; both library pages use 302.
    stripRight = stripRightAtLayout;
    setBounds (20, 10, 334, height);
}

//==============================================================================
int LibListView::getViewRows() const noexcept
{
    // Whole rows only. For example, listHeight 500 and rowHeight 34 give 14. A zero rowHeight
    // gives 0.
    return rowHeight > 0 ? listHeight / rowHeight : 0;
}

int LibListView::getMaxTopRow() const noexcept
{
    // This is negative for a list shorter than the view, for example 5 rows in a 14-row view gives
    // -9, so callers clamp it with jmax (0, ...).
    return getRowCount() - getViewRows();
}

bool LibListView::isLongerThanView() const noexcept
{
    return getViewRows() < getRowCount();
}

int LibListView::clampTopRow (int wanted) const noexcept
{
    // Never above the first row, also for a list shorter than the view.
    return juce::jmax (0, juce::jmin (wanted, getRowCount() - 1, getMaxTopRow()));
}

void LibListView::setScroll (int value)
{
    // Zero wins when maxTopRow is negative, so a short list always shows from its first row.
    value = juce::jmax (0, juce::jmin (value, getMaxTopRow()));
    scrollValue = value;
    // The count - 1 bound only matters when no row fits, because maxTopRow then equals the row
    // count.
    topRow = juce::jmax (0, juce::jmin (value, getRowCount() - 1));
    repaint();
}

void LibListView::setTopRow (int row)
{
    if (row < 0)
        return;

    // The scroll value follows, so the thumb and the next wheel step or strip
    // press go on from this row instead of jumping back.
    topRow = clampTopRow (row);
    scrollValue = topRow;
}

void LibListView::scrollBy (int rows)
{
    // From the row shown: a row drag moves the view without the scroll value.
    setScroll (topRow + rows);
}

int LibListView::thumbPosition() noexcept
{
    // travel is the number of pixels the thumb's top can move, and hidden is the number of rows
    // that don't fit. For example, listHeight 476, thumbHeight 43 and 100 rows in 14 visible rows
    // give 433 and 86. A scrollValue of 43 then puts the thumb at 43 / (86 / 433), which truncates
    // to 216.
    const int travel = listHeight - thumbHeight;
    const int hidden = getRowCount() - getViewRows();

    if (travel <= 0 || hidden <= 0)
        return 0;

    rowsPerPixel = (float) hidden / (float) travel;
    return (int) ((float) scrollValue / rowsPerPixel);
}

void LibListView::repaintRow (int row)
{
    const int i = row - topRow;
    // Only a row currently on screen is repainted, and only as wide as the row image, so the strip
    // stays untouched.
    if (row >= 0 && i >= 0 && i < getViewRows())
        repaint (0, i * rowHeight, juce::jmax (0, stripRight - 4), rowHeight);
}

//==============================================================================
void LibListView::mouseDown (const juce::MouseEvent& e)
{
    rowDrag = false;
    thumbDrag = false;

    // A press exactly at x 0 or at stripRight - 30 falls in neither area and does nothing.
    if (e.x > 0 && e.x < stripRight - 30)
    {
        rowDrag = true;

        const int count = getRowCount();
        // For example, y 80, rowHeight 34 and topRow 10 press row 12. A press below the last row
        // is clamped to the last row.
        if (count > 0 && rowHeight > 0)
            rowPressed (juce::jlimit (0, count - 1, e.y / rowHeight + topRow), e);
    }
    else if (e.x > stripRight - 30 && isLongerThanView())
    {
        // The thumb as it shows now, even when no paint has happened since
        // the view last moved.
        thumbY = thumbPosition();

        // A press exactly on the thumb's top or bottom edge starts nothing.
        if (e.y > thumbY && e.y < thumbY + thumbHeight)
        {
            thumbDrag = true;
        }
        else if (e.y < thumbY)
        {
            // The timer then repeats the one-row step every repeatIntervalMs until mouseUp stops
            // it. Direction 1 means up.
            autoScrollDirection = 1;
            scrollBy (-1);
            startTimer (repeatIntervalMs);
        }
        else if (e.y > thumbY + thumbHeight)
        {
            autoScrollDirection = 0;
            scrollBy (1);
            startTimer (repeatIntervalMs);
        }
    }
}

void LibListView::mouseDrag (const juce::MouseEvent& e)
{
    const int viewRows = getViewRows();
    const int count = getRowCount();

    if (thumbDrag)
    {
        // This maps the pointer onto the rows' pixel height rather than listHeight. The offset of
        // 20 - thumbHeight turns the pointer y into a thumb top. For example, 14 rows of 34 give
        // 476, so travel is 433. With 100 rows, y 250 gives p 227 and a scroll of 45.
        const int travel = rowHeight * viewRows - thumbHeight;

        // Without room for the thumb to travel there is nothing to map onto.
        if (travel > 0)
        {
            rowsPerPixel = (float) (count - viewRows) / (float) travel;
            int p = juce::jmax (0, e.y + 20 - thumbHeight);
            // Past the end, p sits one pixel beyond travel, and setScroll clamps the result to
            // maxTopRow.
            if (p > travel)
                p = travel + 1;

            setScroll ((int) ((float) p * rowsPerPixel));
        }
    }

    if (rowDrag)
    {
        // One row per drag event beyond an edge; the thumb stays where it was.
        if (e.y > listHeight)
        {
            topRow = clampTopRow (topRow + 1);
            repaint();
        }
        else if (e.y < 0 && topRow >= 1)
        {
            topRow = clampTopRow (topRow - 1);
            repaint();
        }
    }
}

void LibListView::mouseUp (const juce::MouseEvent&)
{
    // Ends any press-and-hold repeat on the strip.
    stopTimer();

    // The thumb stays still during a row drag and catches up with the view
    // when it ends.
    if (rowDrag && scrollValue != topRow)
    {
        scrollValue = topRow;
        repaint();
    }
}

void LibListView::timerCallback()
{
    scrollBy (autoScrollDirection == 1 ? -1 : 1);
}

void LibListView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! isLongerThanView())
        return;

    // A downward wheel (negative deltaY) shows the next row. A zero delta does nothing.
    if (wheel.deltaY < 0.0f)
        scrollBy (1);
    else if (wheel.deltaY > 0.0f)
        scrollBy (-1);
}

void LibListView::mouseDoubleClick (const juce::MouseEvent&)
{
    listDoubleClicked();
}

bool LibListView::keyPressed (const juce::KeyPress&)
{
    return false;   // keys belong to the parent
}

void LibListView::resized()
{
    // getViewRows, the scroll maths and the drag edges all read these cached sizes.
    listWidth = getWidth();
    listHeight = getHeight();
}

//==============================================================================
void LibListView::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const int count = getRowCount();
    const int rows = juce::jmin (getViewRows(), count);
    const int imageWidth = stripRight - 4;

    if (imageWidth > 0 && rowHeight > 0)
    {
        // The image is reallocated only when the row metrics or stripRight change. Each row is
        // rendered and drawn right away, so one image serves every row.
        if (rowImage.getWidth() != imageWidth || rowImage.getHeight() != rowHeight)
            rowImage = juce::Image (juce::Image::RGB, imageWidth, rowHeight, false);

        const auto clip = g.getClipBounds();

        for (int i = 0; i < rows; ++i)
        {
            const int d = topRow + i;
            const juce::Rectangle<int> area (0, rowHeight * i, imageWidth, rowHeight);

            // Rows outside the area being repainted are not rendered.
            if (d < 0 || d >= count || ! clip.intersects (area))
                continue;

            renderRow (rowImage, d);
            g.drawImageAt (rowImage, 0, area.getY());
        }
    }

    if (isLongerThanView())
        paintScrollBar (g);
}

juce::Image LibListView::drawRow (int row) const
{
    // Unlike paint, this returns a fresh image each call. It is kept at least 1 x 1 even when the
    // metrics are zero.
    juce::Image image (juce::Image::RGB, juce::jmax (1, stripRight - 4), juce::jmax (1, rowHeight), false);
    renderRow (image, row);
    return image;
}

void LibListView::renderRow (juce::Image& image, int row) const
{
    juce::Graphics g (image);
    const bool selected = row == getSelectedListRow();
    const int w = image.getWidth();

    g.fillAll (backgroundColour);

    // The box leaves 4 pixels above and below, so neighbouring rows show a gap.
    const juce::Rectangle<float> box (0.0f, 4.0f, (float) w, (float) (rowHeight - 8));
    g.setColour (juce::Colour (selected ? selectedRowFill : rowFill));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (box, 4.0f, 2.0f);

    auto font = [selected] (int height)
    {
        return WidgetDrawing::arial ((float) height, selected ? juce::Font::bold : juce::Font::plain);
    };

    g.setFont (font (numberFontHeight));
    g.setColour (selected ? selectedNumberColour : numberColour);
    // Row numbers are shown starting from 1.
    g.drawSingleLineText (juce::String (row + 1), 7, numberFontHeight + 4);

    g.setFont (font (nameFontHeight));
    g.setColour (selected ? selectedNameColour : nameColour);
    g.drawSingleLineText (getRowName (row), 44, numberFontHeight + 8);

    g.setFont (font (categoryFontHeight));
    g.setColour (selected ? selectedCategoryColour : categoryColour);
    // The category is right-aligned in a box ending 20 pixels left of stripRight, inside the row
    // image's stripRight - 4 width.
    g.drawText (getLibraryCategoryName (getRowCategory (row)),
                juce::Rectangle<int> (0, numberFontHeight - 8, stripRight - 20, 20),
                juce::Justification::bottomRight, true);
}

void LibListView::paintScrollBar (juce::Graphics& g)
{
    // With stripWidth 36, x0 is stripRight + 2 and the track is 24 wide.
    const int x0 = stripRight + stripWidth / 18;
    const juce::Rectangle<float> track ((float) (x0 + 1), 0.0f, (float) (stripWidth - 12), (float) listHeight);

    g.setColour (juce::Colour (0x50323030));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    // Without thumb travel, the track is drawn but no thumb.
    if (listHeight - thumbHeight <= 0)
        return;

    thumbY = thumbPosition();
    g.setOpacity (1.0f);
    g.drawImageAt (listScrollThumbImage, x0, thumbY);
}
