/*
 * Keeps the program library as one block of 400-byte records, plus a staging block filled from a
 * source before it is applied. A raw block, a program bank, a library file or program bank dumps
 * all end in stageRecords, which drops duplicates within the source. applyStaging, addRecord,
 * removeSelectedRecord and clearLibrary change the library and then call setFilter. setFilter
 * rebuilds the visible rows, clears the selection, calls the view hook and recounts categories,
 * sending the count notice.
 */
#include "ProgramLibrary.h"
#include "files/AtomicFile.h"
#include "files/FileReader.h"
#include "sound/Bank_Program.h"
#include "sound/ProgramRecord.h"
#include "sound/SynthDump.h"

#include <cstring>
#include <vector>

namespace
{
    bool isUsablePath (const juce::String& path)
    {
        // A relative path is refused rather than resolved against the working directory.
        return path.isNotEmpty() && juce::File::isAbsolutePath (path);
    }
}

ProgramLibrary::ProgramLibrary() = default;
ProgramLibrary::~ProgramLibrary() = default;

//==============================================================================
void ProgramLibrary::addListener (KelFileListener* listener)
{
    listeners.add (listener);
}

void ProgramLibrary::removeListener (KelFileListener* listener)
{
    listeners.remove (listener);
}

void ProgramLibrary::notifyListeners (int event, int value)
{
    listeners.call ([event, value] (KelFileListener& l) { l.kelFileChanged (event, value); });
}

void ProgramLibrary::notifyDoubleClick()
{
    listeners.call ([] (KelFileListener& l) { l.kelFileDoubleClicked (0, 0); });
}

//==============================================================================
void ProgramLibrary::stageRecords (const juce::MemoryBlock& block, int start)
{
    // Copied before staging is emptied: the block may be staging itself.
    stageRecords (juce::MemoryBlock (block), start);
}

void ProgramLibrary::stageRecords (juce::MemoryBlock&& block, int start)
{
    // Counted before the move, while the block still holds its bytes.
    const auto n = wholeRecordsFrom (block, start);
    // staging.reset on the next line would otherwise empty the source along with staging.
    juce::MemoryBlock records (std::move (block));   // also when the block is staging itself
    staging.reset();

    // A source with no whole record leaves staging empty.
    if (n == 0)
        return;

    keepFirstOfEach (records, (size_t) start, n);
    staging = std::move (records);
}

size_t ProgramLibrary::wholeRecordsFrom (const juce::MemoryBlock& block, int start) noexcept
{
    if (start < 0 || (size_t) start >= block.getSize())
        return 0;

    // Trailing bytes that make no whole record are dropped: from start 13 in an 813-byte block,
    // (813 - 13) / 400 = 2 records.
    return (block.getSize() - (size_t) start) / (size_t) recordSize;
}

void ProgramLibrary::keepFirstOfEach (juce::MemoryBlock& block, size_t start, size_t n)
{
    // Record k comes from start + 400 k and, when it is the first of its kind,
    // moves down to the next kept place, never above its own: the block is
    // compacted in place. Each record is looked up among the ones kept so far
    // in an open-addressed table of their hashes, so a large source costs one
    // pass instead of a comparison with every record before it.
    size_t capacity = 16;
    // A power of two at least twice n, so the mask works as a modulo and probing always reaches an
    // empty slot: n 20 gives 16, 32, then 64.
    while (capacity < 2 * n)
        capacity <<= 1;

    struct Slot { juce::uint32 hash; juce::int32 kept; };
    std::vector<Slot> table (capacity, Slot { 0, -1 });
    const auto mask = capacity - 1;

    auto* data = static_cast<juce::uint8*> (block.getData());
    size_t kept = 0;

    for (size_t k = 0; k < n; ++k)
    {
        const auto* record = data + start + k * (size_t) recordSize;
        const auto hash = LibraryRecords::hashRecord (record);
        // Only 32 bits are stored; a match on them is confirmed by sameBytes, so a hash collision
        // never drops a record that differs.
        const auto shortHash = (juce::uint32) hash;

        for (auto i = hash & mask;; i = (i + 1) & mask)
        {
            auto& slot = table[i];

            if (slot.kept < 0)
            {
                // kept is the record's place after compaction, which is also where later records
                // are compared against it.
                slot = { shortHash, (juce::int32) kept };
                auto* place = data + (kept++) * (size_t) recordSize;
                // memmove because the two ranges may overlap, for example when start is 13 and the
                // record moves to offset 0.
                if (place != record)
                    std::memmove (place, record, (size_t) recordSize);
                break;
            }

            // An identical record is already kept: this one is skipped, and a later record may
            // overwrite its bytes.
            if (slot.hash == shortHash && LibraryRecords::sameBytes (data + (size_t) slot.kept * (size_t) recordSize, record))
                break;
        }
    }

    // Bytes before start, such as a file's marker, are overwritten or cut away here.
    block.setSize (kept * (size_t) recordSize);
}

void ProgramLibrary::stageProgramBank (const Bank_Program& bank, int count)
{
    // A count below 1 clears staging rather than staging an empty bank.
    if (count < 1)
    {
        staging.reset();
        return;
    }

    const auto bankData = bank.getBlock();
    // When count reaches past the bank's bytes the extra slots stay zero, and identical zero slots
    // then shrink to one record in stageRecords.
    juce::MemoryBlock slots ((size_t) count * (size_t) recordSize, true);
    slots.copyFrom (bankData.getData(), 0, juce::jmin (slots.getSize(), bankData.getSize()));
    stageRecords (std::move (slots), 0);
}

ProgramLibrary::StageOutcome ProgramLibrary::stageLibraryFile (const juce::String& path)
{
    // No usable path counts as staged with nothing, not as a failure.
    if (! isUsablePath (path))
    {
        staging.reset();
        return StageOutcome::staged;
    }

    auto file = FileReader::read (juce::File (path));

    if (file.outcome == FileReader::Outcome::unreadable)
    {
        staging.reset();
        return StageOutcome::unreadable;
    }

    // Anything else picked in the dialog (a program bank file is offered
    // there too) would be read as garbage records.
    if (file.outcome == FileReader::Outcome::read && ! LibraryFile::hasStartMarker (file.bytes))
    {
        staging.reset();
        return StageOutcome::notALibrary;
    }

    // Records begin after the marker; a file holding only the marker stages nothing.
    stageRecords (std::move (file.bytes), LibraryFile::markerSize);
    return StageOutcome::staged;
}

void ProgramLibrary::stageProgramBankDumps (const juce::MemoryBlock& dumps)
{
    // Exactly the dumps the file holds (at most a bank's worth), never the
    // empty slots after them.
    const int count = (int) juce::jmin ((size_t) Bank_Program::numSlots,
                                        dumps.getSize() / (size_t) SynthDump::programDumpSize);
    Bank_Program bank ({});
    bank.loadBankDump (dumps);
    stageProgramBank (bank, count);
}

//==============================================================================
void ProgramLibrary::applyStaging (bool append)
{
    // An empty staging never clears the library, even when replacing.
    if (getNumStagedRecords() < 1)
        return;

    if (! append)
        library.reset();

    library.append (staging.getData(), (size_t) getNumStagedRecords() * (size_t) recordSize);
    setFilter (allRecords);
}

void ProgramLibrary::addRecord (const juce::String& name, const juce::MemoryBlock& record)
{
    auto named = ProgramRecord::fromBlock (record);
    named.setName (name);
    const int category = named.getCategory();

    // The name is set before the duplicate check, so the same program under a new name is added as
    // a new record.
    LibraryRecords::addRecordIfNew (library, named.toBlock());
    setFilter (filterMode);

    // The last visible row is selected even when the record was a duplicate and nothing was added.
    if (filterMode == allRecords || (filterMode == oneCategory && category == filterCategory))
        selectRow (visibleRowCount - 1);
}

void ProgramLibrary::removeSelectedRecord()
{
    // Removes only when the selection indexes a real record; setFilter runs in any case and clears
    // the selection.
    if (visibleRowCount >= 1 && selectedRecord >= 0 && selectedRecord < getNumRecords())
        LibraryRecords::removeRecord (library, selectedRecord);

    setFilter (filterMode);
}

void ProgramLibrary::clearLibrary()
{
    library.reset();
    setFilter (allRecords);
}

void ProgramLibrary::setFilter (int mode)
{
    filterMode = mode;
    selectedRecord = -1;
    selectedRow = -1;
    visibleRecords.clear();

    const int n = getNumRecords();
    const auto* bytes = static_cast<const juce::uint8*> (library.getData());
    visibleRecords.reserve ((size_t) n);

    // Under oneCategory a record passes when its category byte equals filterCategory; any other
    // mode lets every record through.
    for (int i = 0; i < n; ++i)
        if (mode != oneCategory || (int) bytes[(size_t) i * recordSize + LibraryRecords::categoryOffset] == filterCategory)
            visibleRecords.push_back (i);

    visibleRowCount = (int) visibleRecords.size();
    listRefiltered();
    countCategories();
}

void ProgramLibrary::countCategories()
{
    categoryCounts.fill (0);

    const int n = getNumRecords();
    const auto* bytes = static_cast<const juce::uint8*> (library.getData());

    for (int i = 0; i < n; ++i)
    {
        const int c = bytes[(size_t) i * recordSize + LibraryRecords::categoryOffset];
        // Category bytes of 30 and above are not counted, so the counts may add up to less than N.
        if (c < numCategoryCounters)
            ++categoryCounts[(size_t) c];
    }

    notifyListeners (kelFileCountsChanged, 100);
}

void ProgramLibrary::selectRow (int row)
{
    // Checked against both counts, so a row beyond visibleRecords is ignored.
    if (row < 0 || row >= visibleRowCount || row >= (int) visibleRecords.size())
        return;

    const int previous = selectedRow;
    selectedRow = row;
    selectedRecord = visibleRecords[(size_t) row];
    selectionMoved (previous, row);
    notifyListeners (kelFileRowSelected, selectedRecord);
}

//==============================================================================
juce::MemoryBlock ProgramLibrary::buildLibraryFile() const
{
    return LibraryFile::build (library);
}

bool ProgramLibrary::writeLibraryFile (const juce::String& path) const
{
    // Nothing is written for an empty library, so the file on disk stays as it was.
    if (getNumRecords() < 1 || ! isUsablePath (path))
        return false;

    // Written whole or not at all: a failed write keeps the old file.
    return AtomicFile::write (juce::File (path), buildLibraryFile());
}
