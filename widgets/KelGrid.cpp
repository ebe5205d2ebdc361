/*
 * Keeps a list as two parallel arrays, entry numbers and their banks, filled from the owner's
 * program or combo banks by a filter mode, and looks up names and categories in those banks each
 * time it paints. The view rests on firstVisibleRow, while scrollValue and lastScrollRequest
 * follow the scroll bar, and every way of moving the view keeps the three in step. resized must
 * run before the row and bar metrics mean anything, since they all derive from gridHeight. Presses
 * store a change code and the selection fields, then broadcast, and the owner reads them back.
 */
#include "KelGrid.h"
#include "WidgetDrawing.h"
#include "EmbeddedImages.h"
#include "EntryText.h"
#include "KelCont.h"
#include "link/MidiCntrState.h"
#include "sound/ParameterText.h"

namespace
{
    constexpr int numBanks = 4;
    constexpr int entriesPerBank = 128;

    // Clamps the wanted row to the last row and to lastFirst, then to 0. With 128 rows and 13
    // visible, lastFirst is 115 and a wanted 120 gives 115. With 5 rows lastFirst is -8, and with
    // an empty list rowCount - 1 is -1; both end at 0.
    int clampFirstRow (int wanted, int rowCount, int lastFirst) noexcept
    {
        return juce::jmax (0, juce::jmin (wanted, rowCount - 1, lastFirst));
    }
}

KelGrid::KelGrid (MidiCntrState& state, int kind)
    : owner (state),
      listKind (kind),
      gridBackgroundImage (EmbeddedImages::get (EmbeddedImages::gridBackgroundImage)),
      gridScrollThumbImage (EmbeddedImages::get (EmbeddedImages::gridScrollThumbImage))
{
    setWantsKeyboardFocus (true);
}

int KelGrid::getVisibleRows() const noexcept
{
    // Only whole rows count: a height of 360 with rows of 26 gives 13. A row height of zero gives
    // 0 instead of dividing by zero.
    return rowHeight > 0 ? gridHeight / rowHeight : 0;
}

int KelGrid::getBarHeight() const noexcept
{
    return rowHeight * getVisibleRows();
}

int KelGrid::getThumbTravel() const noexcept
{
    // With 13 rows of 26 the bar is 338 high, and a 31-pixel thumb travels 307. A grid shorter
    // than the thumb gives a negative travel, which the drag and paint code treat as no thumb.
    return getBarHeight() - thumbHeight;
}

KelGrid::Entry KelGrid::entryAt (int row) const noexcept
{
    // Both arrays are checked, so a row past the end of either gives the default entry.
    if (row < 0 || row >= entryNumbers.size() || row >= entryBanks.size())
        return { 0, 0 };

    return { entryNumbers.getUnchecked (row), entryBanks.getUnchecked (row) };
}

juce::String KelGrid::getBankNumberText (int row) const
{
    const auto entry = entryAt (row);
    return EntryText::location (false, entry.bank, entry.number);
}

juce::String KelGrid::getNumberText (int row) const
{
    return EntryText::numberText (entryAt (row).number);
}

// Each refill starts at the top with nothing selected. lastScrollRequest is reset so that the next
// scroll request moves the view, even one equal to an earlier request.
void KelGrid::startFill()
{
    selectedRow = -1;
    firstVisibleRow = 0;
    scrollValue = 0;
    lastScrollRequest = noScrollRequest;
    entryNumbers.clearQuick();
    entryBanks.clearQuick();
}

void KelGrid::finishFill()
{
    // rowCount follows the number array, and selection and scrolling clamp against it, so it must
    // be set before the next paint or press.
    rowCount = entryNumbers.size();
    repaint();
}

void KelGrid::fillProgramList (int mode, int value)
{
    programFilterMode = mode;
    programFilterValue = value;
    startFill();

    // In a whole bank, value is the bank index, and each of its 128 slots becomes a row in slot
    // order.
    if (mode == wholeBank)
    {
        for (int slot = 0; slot < entriesPerBank; ++slot)
        {
            entryNumbers.add (slot);
            entryBanks.add (value);
        }
    }
    else if (mode == oneCategory)
    {
        // Bank A first, then B, C and D, each in slot order.
        for (int bank = 0; bank < numBanks; ++bank)
            if (auto* programs = owner.getProgramBank (bank))
                for (int slot = 0; slot < entriesPerBank; ++slot)
                    if (programs->getCategory (slot) == value)
                    {
                        // Slot and bank are added together, which keeps the two arrays the same
                        // length, row for row.
                        entryNumbers.add (slot);
                        entryBanks.add (bank);
                    }
    }

    finishFill();
}

void KelGrid::fillComboList (int mode, int value)
{
    comboFilterMode = mode;
    comboFilterValue = value;
    startFill();

    if (mode == wholeBank)
    {
        // Combo rows are painted through getNumberText, which reads only the number.
        for (int slot = 0; slot < entriesPerBank; ++slot)
        {
            entryNumbers.add (slot);
            entryBanks.add (value);   // kept, not used
        }
    }
    else if (mode == oneCategory)
    {
        const auto& combos = owner.getComboBank();

        for (int slot = 0; slot < entriesPerBank; ++slot)
            if (combos.getCategory (slot) == value)
            {
                entryNumbers.add (slot);
                // Combos have no bank. The 0 keeps the bank array as long as the number array.
                entryBanks.add (0);
            }
    }

    finishFill();
}

void KelGrid::setColumnWidths (const juce::Array<int>& widths)
{
    // Changing the columns also drops the selection and returns the view to the top. The entries
    // stay.
    selectedRow = -1;
    firstVisibleRow = 0;
    scrollValue = 0;
    lastScrollRequest = noScrollRequest;
    columnCount = widths.size();
    columnWidths = widths;
}

void KelGrid::followView() noexcept
{
    // Makes the thumb follow a view that was moved by selection or by list dragging. It also
    // clears the last request, so that a wheel or bar request equal to an earlier one is not
    // ignored.
    scrollValue = firstVisibleRow;
    lastScrollRequest = noScrollRequest;
}

void KelGrid::setSelectedRow (int row)
{
    selectedRow = row;

    // A negative row clears the selection without moving the view. Otherwise the view scrolls so
    // that the row comes first where possible: row 120 of 128 with 13 visible puts row 115 first.
    if (row >= 0)
    {
        firstVisibleRow = clampFirstRow (row, rowCount, getLastFirstRow());
        followView();
    }
}

void KelGrid::setScrollPosition (int requested)
{
    const int lastFirst = getLastFirstRow();
    // scrollValue is clamped on every call, even a repeated one. A request of 130 with lastFirst
    // 115 gives 115, and a list shorter than the view gives 0.
    scrollValue = juce::jlimit (0, juce::jmax (0, lastFirst), requested);

    // A request equal to the previous one leaves the view alone. The unclamped request is stored,
    // so dragging the bar past its end again and again does not repaint.
    if (requested == lastScrollRequest)
        return;

    lastScrollRequest = requested;
    firstVisibleRow = clampFirstRow (scrollValue, rowCount, lastFirst);
    repaint();
}

int KelGrid::columnWidth (int column) const noexcept
{
    return juce::isPositiveAndBelow (column, columnWidths.size()) ? columnWidths.getUnchecked (column) : 0;
}

int KelGrid::columnAt (int x) const noexcept
{
    int start = 0;

    // Borders are exclusive. With widths 50 and 140, x = 200 lies in column 2, but x = 50 or x =
    // 190 matches no column and gives columnCount, as does any x past the last column.
    for (int c = 0; c < columnCount; ++c)
    {
        const int w = columnWidth (c);

        if (start < x && x < start + w)
            return c;

        start += w;
    }

    return columnCount;
}

void KelGrid::selectRowAt (int y)
{
    // With no rows nothing is selected; otherwise the jlimit below would get a maximum under its
    // minimum.
    if (rowCount <= 0)
        return;

    // With rows of 26 and firstVisibleRow 10, y = 60 gives row 12. A press below the last row
    // selects the last row.
    const int row = juce::jlimit (0, rowCount - 1, y / rowHeight + firstVisibleRow);
    const auto entry = entryAt (row);

    selectedRow = row;
    selectedNumber = entry.number;
    selectedBank = entry.bank;
    changeCode = kelGridRowSelected;
    repaint();
    sendChangeMessage();
}

void KelGrid::mouseDown (const juce::MouseEvent& e)
{
    listDragging = false;
    barDragging = false;

    if (isShowing())
        grabKeyboardFocus();

    // A press at x = 0, or exactly on the bar's left edge, starts neither drag.
    const int barLeft = gridWidth - scrollBarWidth;

    if (e.x > 0 && e.x < barLeft)
    {
        listDragging = true;

        if (rowHeight > 0)
            selectRowAt (e.y);

        // A right press has already selected its row. JUCE delivers change messages asynchronously
        // and merges those not yet delivered, so the owner usually reads only the slot or category
        // code, with the new selection already in place.
        if (e.mods.isRightButtonDown())
        {
            // Two counted columns of 50 and 140: the category column starts past 190.
            changeCode = columnAt (e.x) == 2 ? kelGridCategoryClick : kelGridSlotClick;
            sendChangeMessage();
        }
    }
    else if (e.x > barLeft)
    {
        barDragging = true;
    }
}

void KelGrid::mouseDrag (const juce::MouseEvent& e)
{
    const int visibleRows = getVisibleRows();

    if (barDragging)
    {
        const int span = getThumbTravel();

        // No room for the thumb to travel: nothing to map the mouse onto.
        if (span > 0)
        {
            // Whole numbers, so the bar's bottom maps onto the last row exactly.
            const int p = juce::jmin (juce::jmax (0, e.y - thumbHeight), span + 1);
            // Take e.y = 200 with a 31-pixel thumb, 128 rows and 13 visible: p = 169, and 169 *
            // 115 / 307 = 63. The 64-bit product avoids overflow. A list shorter than the view
            // gives a negative position, which setScrollPosition clamps to 0.
            setScrollPosition ((int) ((juce::int64) p * (rowCount - visibleRows) / span));
        }
    }

    if (listDragging)
    {
        // Each drag event beyond an edge moves the view by one row.
        if (e.y > gridHeight)
        {
            firstVisibleRow = clampFirstRow (firstVisibleRow + 1, rowCount, getLastFirstRow());
            followView();
            repaint();
        }

        // Upward moves stop at row 0.
        if (e.y < 0 && firstVisibleRow >= 1)
        {
            firstVisibleRow = juce::jmax (0, juce::jmin (firstVisibleRow - 1, getLastFirstRow()));
            followView();
            repaint();
        }
    }
}

void KelGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Only the sign of deltaY counts: wheel up moves one row toward the start, wheel down one row
    // toward the end.
    const int step = wheel.deltaY > 0.0f ? -1 : (wheel.deltaY < 0.0f ? 1 : 0);

    if (e.y >= 0)
        setScrollPosition (scrollValue + step);
}

bool KelGrid::keyPressed (const juce::KeyPress&)
{
    return false;   // keys belong to the parent
}

void KelGrid::resized()
{
    // Cached for the row, bar and paint arithmetic, which reads these instead of the component's
    // bounds.
    gridWidth = getWidth();
    gridHeight = getHeight();
}

void KelGrid::paint (juce::Graphics& g)
{
    paintBackground (g);
    paintRows (g);
    paintScrollBar (g);
    paintBackground (g);   // again, over everything
}

void KelGrid::paintBackground (juce::Graphics& g)
{
    g.setColour (juce::Colour (0x40000000));
    // Only the area left of the scroll bar, less 15 pixels, is covered. The whole 246 by 360
    // source is stretched into it at the set colour's opacity, about a quarter.
    g.drawImage (gridBackgroundImage, 0, 0, gridWidth - scrollBarWidth - 15, gridHeight, 0, 0, 246, 360);
}

void KelGrid::paintRows (juce::Graphics& g)
{
    const int w0 = columnWidth (0), w1 = columnWidth (1), w2 = columnWidth (2);
    // Text starts a few pixels right of each column start. The row line and the fills span the
    // three columns plus 4.
    const int x0 = 7, x1 = w0 + 6, x2 = w0 + w1 + 6;
    const int rowWidth = 4 + w0 + w1 + w2;
    // A list shorter than the view paints only its own rows.
    const int rows = juce::jmin (rowCount, getVisibleRows());

    const auto regular = WidgetDrawing::arial (fontHeight);
    const auto bold = WidgetDrawing::arial (fontHeight, juce::Font::bold);
    g.setFont (regular);

    for (int i = 0; i < rows; ++i)
    {
        const int y = i * rowHeight;
        const int r = firstVisibleRow + i;
        const auto entry = entryAt (r);

        g.setColour (juce::Colour (0xff555555));
        g.drawRect (juce::Rectangle<int> (0, y, rowWidth, 1), 1);

        juce::String number, name;
        int category = 0;

        if (listKind == programList)
        {
            number = getBankNumberText (r);

            // A bank the owner does not return leaves the name empty and the category 0.
            if (auto* bank = owner.getProgramBank (entry.bank))
            {
                name = bank->getProgramName (entry.number);
                category = bank->getCategory (entry.number);
            }
        }
        else
        {
            number = getNumberText (r);
            name = owner.getComboBank().getComboName (entry.number);
            category = owner.getComboBank().getCategory (entry.number);
        }

        const auto categoryText = getCategoryName (category);
        // Take row 2 of 26-pixel rows with a 15-pixel font: the baseline is 52 + 15 + 4 = 71.
        const int baseline = y + (int) fontHeight + 4;
        const bool selected = r == selectedRow;

        if (selected)
        {
            g.setFont (bold);

            // A colour whose ARGB is 0 means no fill. The selected fill runs 3 pixels past the
            // row, while the plain fill stops 1 short of it.
            if (selectedRowFillColour.getARGB() != 0)
            {
                g.setColour (selectedRowFillColour);
                g.fillRect (0, y, rowWidth, rowHeight + 3);
            }
        }
        else if (rowFillColour.getARGB() != 0)
        {
            g.setColour (rowFillColour);
            g.fillRect (0, y, rowWidth, rowHeight - 1);
        }

        g.setColour (selected ? selectedNumberColour : numberColour);
        g.drawSingleLineText (number, x0, baseline);
        g.setColour (selected ? selectedNameColour : nameColour);
        g.drawSingleLineText (name, x1, baseline);
        g.setColour (selected ? selectedCategoryColour : categoryColour);
        g.drawSingleLineText (categoryText, x2, baseline);

        // Back to regular, so the rows after the selected one are not bold.
        if (selected)
            g.setFont (regular);
    }
}

void KelGrid::paintScrollBar (juce::Graphics& g)
{
    const int bx = gridWidth - scrollBarWidth;
    const int visibleRows = getVisibleRows();
    const int barHeight = getBarHeight();

    g.setColour (rowFillColour);
    g.fillRect (bx, 0, scrollBarWidth - 2, barHeight);

    // When all rows fit, only the bare strip is painted; for example, 10 rows of 26 fit a 338-high
    // bar.
    if (rowHeight * rowCount <= barHeight)
        return;

    const juce::Rectangle<float> bar ((float) bx, 0.0f, (float) (scrollBarWidth - 2), (float) barHeight);
    g.setColour (juce::Colour (0xff1f2224));
    g.fillRoundedRectangle (bar, 2.0f);
    g.setColour (juce::Colour (0x55808040));
    g.drawRoundedRectangle (bar, 2.0f, 1.0f);

    // The thumb travels inside the bar, as far as a drag moves it; without
    // room there is no thumb.
    const int travel = getThumbTravel();
    const int scrollRange = rowCount - visibleRows;

    if (travel <= 0 || scrollRange <= 0)
        return;

    // A scrollValue of 63 in a range of 115 over a travel of 307 puts the thumb at 168. A
    // scrollValue of 115 puts its bottom on the bar's bottom at 338.
    const int thumbY = (int) ((juce::int64) scrollValue * travel / scrollRange);
    g.setColour (juce::Colour (0xcc000000));
    g.drawImage (gridScrollThumbImage, bx + scrollBarWidth / 18, thumbY, scrollBarWidth, thumbHeight, 0, 0, 18, 31);
}
