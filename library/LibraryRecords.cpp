/*
 * Implements the record operations and the library file layout declared in the header, all on
 * plain byte blocks with no state of their own. Every record access goes through recordAt, which
 * turns an index into a pointer only when the block holds that record whole, so each reader
 * returns its empty value and each writer does nothing for an index out of range. Identity tests
 * end in sameBytes, and hashRecord lets a caller group likely duplicates before comparing them.
 * The file side wraps a record block in start and end markers, reads whole records back out of an
 * image, and places the default library in the data folder.
 */
#include "LibraryRecords.h"
#include "files/DataFolder.h"
#include "sound/SoundName.h"

#include <cstring>
#include <limits>

namespace LibraryRecords
{
    namespace
    {
        // Also the whole length sameRecordName compares, so that test needs a record of at least
        // 201 bytes (184 + 17), not a whole 400-byte one.
        constexpr int nameCompareLength = 17;   // the name and the byte after it

        // Reuses recordAt's bounds check for the setters; casting away const is sound because the
        // block itself came in non-const.
        juce::uint8* writableRecordAt (juce::MemoryBlock& block, int index) noexcept
        {
            return const_cast<juce::uint8*> (LibraryRecords::recordAt (static_cast<const juce::MemoryBlock&> (block), index));
        }

        // Only a block of exactly 400 bytes counts as a record: a 399- or 401-byte block gives
        // null, which callers treat as absent.
        const juce::uint8* wholeRecord (const juce::MemoryBlock& record) noexcept
        {
            return record.getSize() == (size_t) recordSize ? static_cast<const juce::uint8*> (record.getData()) : nullptr;
        }
    }

    int countRecords (const juce::MemoryBlock& block) noexcept
    {
        // Integer division drops a trailing partial record: an 850-byte block holds 2.
        return (int) (block.getSize() / (size_t) recordSize);
    }

    const juce::uint8* recordAt (const juce::MemoryBlock& block, int index) noexcept
    {
        // Negative and past-the-end indexes both give null, so callers need no bounds check of
        // their own.
        if (index < 0 || index >= countRecords (block))
            return nullptr;

        return static_cast<const juce::uint8*> (block.getData()) + (size_t) index * (size_t) recordSize;
    }

    bool sameBytes (const juce::uint8* a, const juce::uint8* b) noexcept
    {
        // The final memcmp over all 400 bytes alone decides the result; the single-byte and name
        // compares before it only end the test early for records that differ there.
        return a[categoryOffset] == b[categoryOffset]
            && a[nameOffset] == b[nameOffset]
            && a[nameOffset + 3] == b[nameOffset + 3]
            && std::memcmp (a + nameOffset, b + nameOffset, (size_t) nameCompareLength) == 0
            && std::memcmp (a, b, (size_t) recordSize) == 0;
    }

    size_t hashRecord (const juce::uint8* record) noexcept
    {
        // 64-bit words folded into four independent lanes (so the multiplies
        // overlap), then the lanes mixed together.
        constexpr juce::uint64 k = 0xff51afd7ed558ccdull;
        // Each lane starts from its own seed, so equal words landing in different lanes do not
        // give equal lane values.
        juce::uint64 lane[4] = { 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull, 0x27d4eb2f165667c5ull };

        // XOR the word in, multiply, then rotate left by 31 bits.
        auto fold = [] (juce::uint64 h, juce::uint64 word) noexcept
        {
            h = (h ^ word) * k;
            return (h << 31) | (h >> 33);
        };

        constexpr int numWords = recordSize / 8;
        juce::uint64 words[numWords];
        // Copying into a word array lets the 64-bit reads work whatever the alignment of record.
        std::memcpy (words, record, (size_t) recordSize);

        int w = 0;
        // With 50 words per record this runs 12 times, covering words 0 to 47.
        for (; w + 4 <= numWords; w += 4)
        {
            lane[0] = fold (lane[0], words[w]);
            lane[1] = fold (lane[1], words[w + 1]);
            lane[2] = fold (lane[2], words[w + 2]);
            lane[3] = fold (lane[3], words[w + 3]);
        }

        // The words left over (48 and 49 for a 400-byte record) go into lanes 0 and 1.
        for (int i = 0; w < numWords; ++w, ++i)
            lane[i] = fold (lane[i], words[w]);

        // The lanes are combined in a fixed order, so equal records always hash equal; the shifts
        // and multiply after it mix the high bits into the low ones.
        auto h = fold (fold (fold (lane[0], lane[1]), lane[2]), lane[3]);
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return (size_t) h;
    }

    // A linear scan with one full compare per stored record; a record of any size but 400 is never
    // found.
    bool containsRecord (const juce::MemoryBlock& block, const juce::MemoryBlock& record)
    {
        const auto* wanted = wholeRecord (record);
        if (wanted == nullptr)
            return false;

        const int n = countRecords (block);
        for (int i = 0; i < n; ++i)
            if (sameBytes (recordAt (block, i), wanted))
                return true;

        return false;
    }

    bool sameRecord (const juce::MemoryBlock& block, int index, const juce::MemoryBlock& record)
    {
        const auto* stored = recordAt (block, index);
        const auto* wanted = wholeRecord (record);
        // False when either record is missing or the given one is not exactly 400 bytes.
        return stored != nullptr && wanted != nullptr && sameBytes (stored, wanted);
    }

    bool sameRecordName (const juce::MemoryBlock& block, int index, const juce::MemoryBlock& record)
    {
        const auto* stored = recordAt (block, index);
        if (stored == nullptr || record.getSize() < (size_t) (nameOffset + nameCompareLength))
            return false;

        // Raw bytes are compared, so two names recordName shows alike (different odd bytes both
        // shown as "A") still differ here.
        return std::memcmp (stored + nameOffset, static_cast<const juce::uint8*> (record.getData()) + nameOffset,
                            (size_t) nameCompareLength) == 0;
    }

    juce::MemoryBlock copyRecord (const juce::MemoryBlock& block, int index)
    {
        const auto* stored = recordAt (block, index);
        return stored != nullptr ? juce::MemoryBlock (stored, (size_t) recordSize) : juce::MemoryBlock();
    }

    juce::String recordName (const juce::MemoryBlock& block, int index)
    {
        const auto* stored = recordAt (block, index);
        if (stored == nullptr)
            return {};

        // One longer than the name and zero-filled so the buffer is terminated; the String still
        // takes exactly 16 characters, blanks included.
        char name[nameLength + 1] {};
        for (int i = 0; i < nameLength; ++i)
        {
            const auto c = stored[nameOffset + i];
            name[i] = (c >= 32 && c <= 127) ? (char) c : 'A';
        }

        return juce::String (name, (size_t) nameLength);
    }

    void setRecordName (juce::MemoryBlock& block, int index, const juce::String& text)
    {
        // An index the block does not hold is ignored.
        if (auto* stored = writableRecordAt (block, index))
            SoundName::encode (text, stored + nameOffset);
    }

    int recordCategory (const juce::MemoryBlock& block, int index)
    {
        const auto* stored = recordAt (block, index);
        return stored != nullptr ? (int) stored[categoryOffset] : 0;
    }

    void setRecordCategory (juce::MemoryBlock& block, int index, int value)
    {
        // Only the low 8 bits of value are kept: 300 is stored as 44.
        if (auto* stored = writableRecordAt (block, index))
            stored[categoryOffset] = (juce::uint8) value;
    }

    void removeRecord (juce::MemoryBlock& block, int index)
    {
        // Later records move down one place, so each index above the removed one now names the
        // next record.
        if (recordAt (block, index) != nullptr)
            block.removeSection ((size_t) index * (size_t) recordSize, (size_t) recordSize);
    }

    void addRecordIfNew (juce::MemoryBlock& block, const juce::MemoryBlock& record)
    {
        // Records of any other size are dropped; each add scans the whole block, so adding n
        // records one by one costs on the order of n squared compares.
        if (record.getSize() == (size_t) recordSize && ! containsRecord (block, record))
            block.append (record.getData(), record.getSize());
    }

    void loadLibraryImage (juce::MemoryBlock& block, const juce::MemoryBlock& image)
    {
        const int n = LibraryFile::recordsInImage (image.getSize());
        // With no whole record after the marker the block is left as it was. A trailing end marker
        // or partial record is not copied: an 826-byte image holds (826 - 13) / 400 = 2 records.
        if (n >= 1)
            block = juce::MemoryBlock (static_cast<const char*> (image.getData()) + LibraryFile::markerSize,
                                       (size_t) n * (size_t) recordSize);
    }
}

namespace LibraryFile
{
    bool hasStartMarker (const juce::MemoryBlock& image) noexcept
    {
        return image.getSize() >= (size_t) markerSize && std::memcmp (image.getData(), startMarker, (size_t) markerSize) == 0;
    }

    int recordsInImage (size_t imageSize) noexcept
    {
        // A file shorter than its start marker holds nothing (and must not wrap).
        if (imageSize < (size_t) markerSize)
            return 0;

        // Capped at the largest int so the cast cannot overflow for an enormous size.
        return (int) juce::jmin ((size_t) std::numeric_limits<int>::max(),
                                 (imageSize - (size_t) markerSize) / (size_t) LibraryRecords::recordSize);
    }

    juce::MemoryBlock build (const juce::MemoryBlock& records)
    {
        const int n = LibraryRecords::countRecords (records);
        if (n < 1)
            return {};

        const auto recordBytes = (size_t) n * (size_t) LibraryRecords::recordSize;
        // Two records give 800 bytes plus two 13-byte markers: an 826-byte image, which
        // recordsInImage reads back as 2 records.
        juce::MemoryBlock image (recordBytes + 2 * (size_t) markerSize);
        auto* bytes = static_cast<char*> (image.getData());
        std::memcpy (bytes, startMarker, (size_t) markerSize);
        std::memcpy (bytes + markerSize, records.getData(), recordBytes);
        std::memcpy (bytes + markerSize + recordBytes, endMarker, (size_t) markerSize);
        return image;
    }
}

juce::File libraryFileLocation()
{
    const auto folder = DataFolder::get();
    // The folder is compared with a default File so a child is never built from an unknown folder.
    return folder == juce::File() ? juce::File() : folder.getChildFile (LibraryFile::defaultFileName);
}
