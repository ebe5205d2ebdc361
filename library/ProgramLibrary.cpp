#include "ProgramLibrary.h"
#include "files/AtomicFile.h"
#include "files/FileReader.h"
#include "sound/Bank_Program.h"
#include "sound/ProgramRecord.h"
#include "sound/SynthDump.h"

#include <cstring>
#include <unordered_set>

namespace
{
    // A record seen while staging, found again by its hash.
    struct StagedRecord
    {
        const juce::uint8* bytes;
        size_t hash;

        bool operator== (const StagedRecord& other) const noexcept
        {
            return hash == other.hash && LibraryRecords::sameBytes (bytes, other.bytes);
        }
    };

    struct StagedRecordHash
    {
        size_t operator() (const StagedRecord& r) const noexcept     { return r.hash; }
    };

    bool isUsablePath (const juce::String& path)
    {
        return path.isNotEmpty() && juce::File::isAbsolutePath (path);
    }
}

ProgramLibrary::ProgramLibrary() = default;
ProgramLibrary::~ProgramLibrary() = default;

//==============================================================================
void ProgramLibrary::addListener (KelFileListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void ProgramLibrary::removeListener (KelFileListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

juce::Array<KelFileListener*> ProgramLibrary::copyListeners() const
{
    const juce::ScopedLock sl (listenerLock);
    return listeners;
}

void ProgramLibrary::notifyListeners (int event, int value)
{
    const auto current = copyListeners();
    for (int i = current.size(); --i >= 0;)
        current.getUnchecked (i)->kelFileChanged (event, value);
}

void ProgramLibrary::notifyDoubleClick()
{
    const auto current = copyListeners();
    for (int i = current.size(); --i >= 0;)
        current.getUnchecked (i)->kelFileDoubleClicked (0, 0);
}

//==============================================================================
void ProgramLibrary::stageRecords (const juce::MemoryBlock& block, int start)
{
    // Staging the staging block itself reads the records before emptying it.
    const juce::MemoryBlock source = &block == &staging ? juce::MemoryBlock (block) : juce::MemoryBlock();
    const auto& from = &block == &staging ? source : block;

    staging.reset();

    if (start < 0 || (size_t) start >= from.getSize())
        return;

    const auto n = (from.getSize() - (size_t) start) / (size_t) recordSize;
    if (n < 1)
        return;

    const auto* first = static_cast<const juce::uint8*> (from.getData()) + start;

    // Each record is looked up among the ones kept so far by its hash, so a
    // large source costs one pass instead of a comparison with every record
    // before it.
    std::unordered_set<StagedRecord, StagedRecordHash> seen;
    seen.reserve (n);

    staging.setSize (n * (size_t) recordSize);
    auto* out = static_cast<juce::uint8*> (staging.getData());
    size_t kept = 0;

    for (size_t k = 0; k < n; ++k)
    {
        const auto* record = first + k * (size_t) recordSize;

        if (seen.insert ({ record, LibraryRecords::hashRecord (record) }).second)
            std::memcpy (out + (kept++) * (size_t) recordSize, record, (size_t) recordSize);
    }

    staging.setSize (kept * (size_t) recordSize);
}

void ProgramLibrary::stageProgramBank (const Bank_Program& bank, int count)
{
    if (count < 1)
    {
        staging.reset();
        return;
    }

    const auto bankData = bank.getBlock();
    juce::MemoryBlock slots ((size_t) count * (size_t) recordSize, true);
    slots.copyFrom (bankData.getData(), 0, juce::jmin (slots.getSize(), bankData.getSize()));
    stageRecords (slots, 0);
}

void ProgramLibrary::stageLibraryFile (const juce::String& path)
{
    if (! isUsablePath (path))
        return;

    stageRecords (FileReader::readWhole (juce::File (path)), LibraryFile::markerSize);
}

void ProgramLibrary::loadProgramBankFile (std::function<void()> then)
{
    staging.reset();

    fileMan.chooseAndLoadProgram ([this, then] (bool loaded)
    {
        if (loaded)
        {
            // Exactly the dumps the file holds (at most a bank's worth), never
            // the empty slots after them.
            const int dumps = (int) juce::jmin ((size_t) Bank_Program::numSlots,
                                                fileMan.fileData.getSize() / (size_t) SynthDump::programDumpSize);
            Bank_Program bank ({});
            bank.loadBankDump (fileMan.fileData);
            stageProgramBank (bank, dumps);
        }

        if (then)
            then();
    });
}

//==============================================================================
void ProgramLibrary::applyStaging (bool append)
{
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

    LibraryRecords::addRecordIfNew (library, named.toBlock());
    setFilter (filterMode);

    if (filterMode == allRecords || (filterMode == oneCategory && category == filterCategory))
        selectRow (visibleRowCount - 1);
}

void ProgramLibrary::removeSelectedRecord()
{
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
        if (c < numCategoryCounters)
            ++categoryCounts[(size_t) c];
    }

    notifyListeners (kelFileCountsChanged, 100);
}

void ProgramLibrary::selectRow (int row)
{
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
    if (getNumRecords() < 1 || ! isUsablePath (path))
        return false;

    // Written whole or not at all: a failed write keeps the old file.
    return AtomicFile::write (juce::File (path), buildLibraryFile());
}

void ProgramLibrary::saveLibraryAs (std::function<void()> then)
{
    fileMan.chooseFile (FileMan::saveDialog, fkSaveProgramLibrary, "Untitled", [this, then] (bool chosen)
    {
        if (chosen)
            writeLibraryFile (fileMan.chosenPath);

        if (then)
            then();
    });
}
