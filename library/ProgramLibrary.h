#pragma once

#include <juce_core/juce_core.h>

#include "KelFileListener.h"
#include "LibListeners.h"
#include "LibraryRecords.h"

#include <array>
#include <vector>

class Bank_Program;

// The program library: 400-byte program records in the order they were
// added, a staging block for a source waiting to be appended or to replace
// them, a category filter with the list rows it lets through, per-category
// counts and the selected row. Plain data: the list view that shows it
// (KelFile) follows its changes through the two hooks at the end, and the
// page that owns it runs the file dialogs. Message thread only. Fields are public on purpose: the library page reads them.
class ProgramLibrary
{
public:
    static constexpr int recordSize = LibraryRecords::recordSize;
    static constexpr int numCategoryCounters = 30;

    enum FilterMode : int
    {
        allRecords = 0,
        oneCategory = 1
    };

    ProgramLibrary();
    virtual ~ProgramLibrary();

    // N, the records in the library.
    int getNumRecords() const noexcept                  { return LibraryRecords::countRecords (library); }
    int getNumStagedRecords() const noexcept            { return LibraryRecords::countRecords (staging); }

    // Adds under the lock unless already there; notices go last added first.
    void addListener (KelFileListener* listener);
    void removeListener (KelFileListener* listener);

    // staging := every whole record from the start offset on, each once.
    void stageRecords (const juce::MemoryBlock& block, int start);
    // The same, taking over the block's memory instead of copying it.
    void stageRecords (juce::MemoryBlock&& block, int start);
    // The first count slots of the bank (slots beyond the bank read as zeros).
    void stageProgramBank (const Bank_Program& bank, int count);

    enum class StageOutcome
    {
        staged,         // the file's records, or nothing for no file at the path
        notALibrary,    // read, but without the library's start marker
        unreadable      // a file that could not be read
    };

    // The records of a library file (from byte 13); nothing for a path that
    // is empty, relative, or no existing file. A file refused (not a library,
    // or not readable) leaves staging empty.
    StageOutcome stageLibraryFile (const juce::String& path);
    // The programs of the dumps a program bank file holds (back to back, as
    // FileMan collects them), at most a bank's worth.
    void stageProgramBankDumps (const juce::MemoryBlock& dumps);

    // Appends staging to the library (also records it holds already) or
    // replaces the library by it, then lists every record. Nothing when
    // staging holds no record.
    void applyStaging (bool append);
    // Names the record, appends it unless the library holds it already, and
    // selects the last row when the filter lets the record's category through.
    void addRecord (const juce::String& name, const juce::MemoryBlock& record);
    void removeSelectedRecord();
    void clearLibrary();

    // Rebuilds the rows for mode 0 (all) or 1 (filterCategory only), clears
    // the selection, recounts and sends notice 202.
    void setFilter (int mode);
    void countCategories();
    // A visible row: selects it and sends notice 201 with its record index.
    void selectRow (int row);

    // The library file image; empty for an empty library.
    juce::MemoryBlock buildLibraryFile() const;
    // Replaces the file at the path as a whole; an empty library, an empty or
    // relative path write nothing. False when nothing was written.
    bool writeLibraryFile (const juce::String& path) const;

    juce::MemoryBlock library;
    juce::MemoryBlock staging;
    std::array<int, numCategoryCounters> categoryCounts {};
    int filterMode = allRecords;
    int filterCategory = 0;
    std::vector<int> visibleRecords;
    int visibleRowCount = 0;
    int selectedRow = -1;
    int selectedRecord = -1;

protected:
    // The rows were rebuilt: the view goes back to its first row and repaints.
    virtual void listRefiltered() {}
    // The selected row moved (rows are -1 when there was or is none).
    virtual void selectionMoved (int /*previousRow*/, int /*newRow*/) {}

    void notifyListeners (int event, int value);
    void notifyDoubleClick();

private:
    static size_t wholeRecordsFrom (const juce::MemoryBlock& block, int start) noexcept;
    // Keeps the first of identical records among the n from start, moved to the
    // block's beginning in their order; the block is cut to them.
    static void keepFirstOfEach (juce::MemoryBlock& block, size_t start, size_t n);

    LibListeners<KelFileListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramLibrary)
};
