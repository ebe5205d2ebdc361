#pragma once

#include <juce_core/juce_core.h>

// Operations on a byte block of 400-byte program records (record i at bytes
// 400 i .. 400 i + 399). Two records are the same only when all 400 bytes
// are equal; a record the block does not hold whole reads as absent.
namespace LibraryRecords
{
    constexpr int recordSize = 400;
    constexpr int categoryOffset = 117;
    constexpr int nameOffset = 184;
    constexpr int nameLength = 16;

    // Whole records in the block.
    int countRecords (const juce::MemoryBlock& block) noexcept;

    // Pointer to record index, or null when the block does not hold it whole.
    const juce::uint8* recordAt (const juce::MemoryBlock& block, int index) noexcept;

    // The full identity test, cheap bytes first so most differing records
    // are rejected after a few compares.
    bool sameBytes (const juce::uint8* a, const juce::uint8* b) noexcept;

    // A hash of all 400 bytes, for finding duplicates without comparing every pair.
    size_t hashRecord (const juce::uint8* record) noexcept;

    // record must be 400 bytes; any other size is never contained.
    bool containsRecord (const juce::MemoryBlock& block, const juce::MemoryBlock& record);
    bool sameRecord (const juce::MemoryBlock& block, int index, const juce::MemoryBlock& record);

    // Bytes 184..200 (the name and the byte after it) of both records.
    bool sameRecordName (const juce::MemoryBlock& block, int index, const juce::MemoryBlock& record);

    // A 400-byte copy of record index; empty when the block does not hold it.
    juce::MemoryBlock copyRecord (const juce::MemoryBlock& block, int index);

    // Sixteen characters from bytes 184..199: 32..127 as themselves, any
    // other byte as "A"; trailing blanks are kept. Empty for a missing record.
    juce::String recordName (const juce::MemoryBlock& block, int index);

    // Cut or blank-padded to 16 characters; codes 20..159 stored as
    // themselves, others as blanks.
    void setRecordName (juce::MemoryBlock& block, int index, const juce::String& text);

    // Byte 117; 0 for a missing record.
    int recordCategory (const juce::MemoryBlock& block, int index);
    void setRecordCategory (juce::MemoryBlock& block, int index, int value);

    void removeRecord (juce::MemoryBlock& block, int index);

    // Appends a 400-byte record the block does not hold yet.
    void addRecordIfNew (juce::MemoryBlock& block, const juce::MemoryBlock& record);

    // The default library reader: when the file image holds at least one whole
    // record after its 13-byte start marker, the block becomes those records.
    void loadLibraryImage (juce::MemoryBlock& block, const juce::MemoryBlock& image);
}

// The library file ("*.t4l"): "PX______Libr>", the records, "<PX______Libr".
// Whole records from byte 13 on count; a file the user picks must also start
// with the start marker, the default library is read without looking.
namespace LibraryFile
{
    constexpr const char* startMarker = "PX______Libr>";
    constexpr const char* endMarker = "<PX______Libr";
    constexpr int markerSize = 13;
    constexpr const char* defaultFileName = "default_Lib.t4l";
    // A default library that could not be read is kept aside under this name
    // (numbered when taken) before the page writes its own.
    constexpr const char* keptAsideName = "default_Lib-kept.t4l";

    // Whether the image begins with the start marker (every file we write does).
    bool hasStartMarker (const juce::MemoryBlock& image) noexcept;

    // Whole records in a file image of that size (0 below 413 bytes).
    int recordsInImage (size_t imageSize) noexcept;

    // Markers around the records; empty when the block holds no whole record.
    juce::MemoryBlock build (const juce::MemoryBlock& records);
}

// The library page's own file in the data folder; juce::File() when the data
// folder is unknown, so nothing is ever written elsewhere.
juce::File libraryFileLocation();
