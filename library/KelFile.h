#pragma once

#include "LibListView.h"
#include "ProgramLibrary.h"

// The program library list of the LIBRARY page: the library's data and its
// operations (ProgramLibrary) shown as a scrollable list of records. A press
// on a row selects it (notice 201), a double click sends the double-click
// notice; every change of the library's content rebuilds the rows (notice 202).
class KelFile : public LibListView,
                public ProgramLibrary
{
public:
    KelFile();
    ~KelFile() override;

protected:
    int getRowCount() const override                    { return visibleRowCount; }
    int getSelectedListRow() const override             { return selectedRow; }
    juce::String getRowName (int row) const override;
    int getRowCategory (int row) const override;
    void rowPressed (int row, const juce::MouseEvent& e) override;
    void listDoubleClicked() override                   { notifyDoubleClick(); }

    void listRefiltered() override;
    void selectionMoved (int previousRow, int newRow) override;

private:
    // The record a row shows, or -1.
    int recordOfRow (int row) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelFile)
};
