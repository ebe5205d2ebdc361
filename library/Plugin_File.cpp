/*
 * Serves the 128 host programs to the list view and turns presses into listener notices.
 * setColumnsAndFill maps row r to slot r, so slotOfRow returns the row itself for rows 0..127 and
 * -1 outside them. Names and categories are read from the processor's host programs each time a
 * row is asked for. rowPressed records the row and slot, repaints both rows and sends the
 * row-selected notice, then a column notice on a right press.
 */
#include "Plugin_File.h"
#include "plugin/ZentorAudioProcessor.h"

Plugin_File::Plugin_File (ZentorAudioProcessor& p, const juce::String& listName)
    : processor (p), name (listName)
{
    // With no widths, columnCount is 0, so columnAt reports every right press as outside a column
    // until widths are given.
    setColumnsAndFill ({});
}

Plugin_File::~Plugin_File() = default;

void Plugin_File::addListener (PlugFileListener* listener)
{
    listeners.add (listener);
}

void Plugin_File::removeListener (PlugFileListener* listener)
{
    listeners.remove (listener);
}

void Plugin_File::notify (int code)
{
    listeners.call ([code] (PlugFileListener& l) { l.plugFileChanged (code, 0); });
}

void Plugin_File::listDoubleClicked()
{
    listeners.call ([] (PlugFileListener& l) { l.plugFileDoubleClicked (0, 0); });
}

//==============================================================================
void Plugin_File::setColumnsAndFill (const juce::Array<int>& widths)
{
    selectedRow = -1;
    topRow = 0;
    scrollValue = 0;
    columnWidths = widths;
    columnCount = widths.size();

    // Rows map one to one onto host program slots: row r shows slot r.
    visibleRecords.resize ((size_t) numRows);
    for (int r = 0; r < numRows; ++r)
        visibleRecords[(size_t) r] = r;

    visibleRowCount = numRows;
    repaint();
}

void Plugin_File::showRow (int row)
{
    // A row out of range, or the row already selected, changes nothing; unlike rowPressed, no
    // listener hears of the change.
    if (row < 0 || row >= visibleRowCount || row == selectedRow)
        return;

    selectedRow = row;
    selectedSlot = slotOfRow (row);
    setTopRow (row);
    repaint();
}

int Plugin_File::slotOfRow (int row) const noexcept
{
    return row >= 0 && row < (int) visibleRecords.size() ? visibleRecords[(size_t) row] : -1;
}

int Plugin_File::columnAt (int x) const noexcept
{
    int start = 0;

    for (int c = 0; c < columnCount; ++c)
    {
        const int w = c < columnWidths.size() ? columnWidths.getUnchecked (c) : 0;
        // Both sides are strict, so a column's edges belong to no column: with widths 40 and 200,
        // x 20 gives 0, x 100 gives 1, x 40 gives 2 (none).
        if (start < x && x < start + w)
            return c;

        start += w;
    }

    return columnCount;
}

//==============================================================================
juce::String Plugin_File::getRowName (int row) const
{
    return processor.getMidiState().virBank.getHostProgramName (slotOfRow (row));
}

int Plugin_File::getRowCategory (int row) const
{
    // A signed byte: 128 and above name no category.
    return (int) (juce::int8) processor.getMidiState().virBank.getHostCategory (slotOfRow (row));
}

void Plugin_File::rowPressed (int row, const juce::MouseEvent& e)
{
    const int previous = selectedRow;
    selectedRow = row;
    selectedSlot = slotOfRow (row);
    repaintRow (previous);
    repaintRow (row);
    // The selection notice goes first, so a listener of the right-click notice already sees the
    // new row selected.
    notify (plugFileRowSelected);

    if (e.mods.isRightButtonDown())
    {
        notify (columnAt (e.x) < columnCount ? plugFileRightClickColumn : plugFileRightClickOutside);
    }
}
