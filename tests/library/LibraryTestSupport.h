/*
 * Shared helpers for the library tests: seeded 400-byte records, blocks built from pieces or C
 * strings, whole-file reads and writes, and Owner, which collects each KelFileListener notice so a
 * test can take them in batches.
 */
#pragma once

#include <juce_core/juce_core.h>

#include "KelFileListener.h"
#include "files/FileReader.h"
#include "support/ScratchFolder.h"

#include <utility>
#include <vector>

// Records, files and a listening owner for the library tests.
namespace LibraryTest
{
    // 400 bytes that differ with the seed, with the given category and name.
    inline juce::MemoryBlock makeRecord (int seed, int category = 0, const char* name = "Sound")
    {
        // A fixed seed gives the same bytes on each run, so equal seeds give equal records.
        juce::MemoryBlock record (400);
        juce::Random random (seed);
        random.fillBitsRandomly (record.getData(), record.getSize());
        auto* bytes = static_cast<juce::uint8*> (record.getData());
        // Written after the fill so the random bytes do not replace the category.
        bytes[117] = (juce::uint8) category;

        // Exactly 16 characters: "Sound" gains 11 spaces, and a longer name is cut at 16.
        const juce::String text = juce::String (name).paddedRight (' ', 16).substring (0, 16);
        for (int i = 0; i < 16; ++i)
            bytes[184 + i] = (juce::uint8) text[i];
        return record;
    }

    inline juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> pieces)
    {
        juce::MemoryBlock b;
        for (const auto& p : pieces)
            b.append (p.getData(), p.getSize());
        return b;
    }

    inline juce::MemoryBlock text (const char* s)
    {
        // No terminating zero, so text ("ab") is 2 bytes.
        return { s, std::strlen (s) };
    }

    inline juce::MemoryBlock read (const juce::File& f)     { return FileReader::readWhole (f); }

    inline void put (const juce::File& f, const juce::MemoryBlock& content)
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithData (content.getData(), content.getSize());
    }

    inline juce::File makeUnreadable (const juce::File& f)    { return makeUnreadableFile (f); }

    // Keeps every notice as (event, value); double clicks as (-1, -1).
    struct Owner : KelFileListener
    {
        void kelFileChanged (int event, int value) override      { heard.push_back ({ event, value }); }
        void kelFileDoubleClicked (int, int) override             { heard.push_back ({ -1, -1 }); }

        std::vector<std::pair<int, int>> take()
        {
            // Clearing after the move leaves heard empty for the next batch, since a moved-from
            // vector is only valid, not necessarily empty.
            auto h = std::move (heard);
            heard.clear();
            return h;
        }

        std::vector<std::pair<int, int>> heard;
    };

    using Notices = std::vector<std::pair<int, int>>;
}
