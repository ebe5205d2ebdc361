/*
 * Maps LibListView's rows onto ProgramLibrary's filtered records through visibleRecords. Names and
 * categories are looked up per record, a press selects the row, and refiltering jumps back to the
 * top.
 */
#include "KelFile.h"

KelFile::KelFile() = default;

KelFile::~KelFile() = default;

int KelFile::recordOfRow (int row) const noexcept
{
    // Rows outside the visible list map to -1.
    return row >= 0 && row < (int) visibleRecords.size() ? visibleRecords[(size_t) row] : -1;
}

juce::String KelFile::getRowName (int row) const
{
    return LibraryRecords::recordName (library, recordOfRow (row));
}

int KelFile::getRowCategory (int row) const
{
    return LibraryRecords::recordCategory (library, recordOfRow (row));
}

void KelFile::rowPressed (int row, const juce::MouseEvent&)
{
    selectRow (row);
}

void KelFile::listRefiltered()
{
    topRow = 0;
    // Both the top row and the scroll position reset, so the new list shows from its start.
    scrollValue = 0;
    repaint();
}

void KelFile::selectionMoved (int previousRow, int newRow)
{
    repaintRow (previousRow);
    repaintRow (newRow);
}
