#pragma once

#include "LibListeners.h"
#include "LibListView.h"
#include "PlugFileListener.h"

#include <vector>

class ZentorAudioProcessor;

// The list of the 128 host programs on the PRESET BANK page: the rows read
// names and categories from the processor's host programs whenever they
// paint. A press on a row selects it (code 65); a right press then also
// reports whether it hit the number or name column (90) or not (88).
class Plugin_File : public LibListView
{
public:
    static constexpr int numRows = 128;

    // The name is kept and never read.
    Plugin_File (ZentorAudioProcessor& processor, const juce::String& listName);
    ~Plugin_File() override;

    void addListener (PlugFileListener* listener);
    void removeListener (PlugFileListener* listener);

    // Clears the selection and the scroll, keeps the widths and lists the
    // host programs 0 to 127.
    void setColumnsAndFill (const juce::Array<int>& widths);

    // Shows a row selected and in view without telling anyone.
    void showRow (int row);

    ZentorAudioProcessor& processor;
    juce::String name;
    std::vector<int> visibleRecords;
    int visibleRowCount = 0;
    int selectedRow = -1;
    int selectedSlot = -1;
    juce::Array<int> columnWidths;
    int columnCount = 0;

protected:
    int getRowCount() const override                    { return visibleRowCount; }
    int getSelectedListRow() const override             { return selectedRow; }
    juce::String getRowName (int row) const override;
    int getRowCategory (int row) const override;
    void rowPressed (int row, const juce::MouseEvent& e) override;
    void listDoubleClicked() override;

private:
    int slotOfRow (int row) const noexcept;
    // Column under x: 0 or 1 inside, columnCount when in none (or on a boundary).
    int columnAt (int x) const noexcept;
    void notify (int code);

    LibListeners<PlugFileListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
