/*
 * Checks the built-in factory image against the data-file layout: its size, the text markers
 * around each bank section, and the content of every program and combo record. A record counts as
 * playable when each parameter byte is within the range table's maximum and the layer would sound
 * when a key is played. Names must be printable and unique. ParameterRangeTables must be built
 * before its maximums are read, so each test calls build first.
 */
#include <gtest/gtest.h>

#include "sound/FactoryImage.h"
#include "sound/ParameterCatalogue.h"
#include "sound/SoundName.h"
#include "sound/TetraDataLayout.h"

#include <set>

namespace
{
    namespace L = TetraDataLayout;

    // Reads size raw bytes of the image at offset as text, so markers compare as strings.
    std::string textAt (size_t offset, int size)
    {
        return std::string (reinterpret_cast<const char*> (FactoryImage::data()) + offset, (size_t) size);
    }

    // Layer positions the checks below read.
    constexpr int osc1Shape = 2, osc1Kbd = 4, osc2Shape = 8, osc2Kbd = 10, oscMix = 16, cutoff = 20;
    constexpr int vcaLevel = 32, vcaEnvAmount = 33, ampDecay = 37, ampSustain = 38, volume = 41;
    constexpr int category = 117, name = 184;

    // Every parameter in range, and a layer that sounds when a key is played:
    // an oscillator on and tracking the keyboard, the filter open, the VCA
    // opened by its envelope or level, and some volume.
    void expectPlayableLayer (const juce::uint8* layer, int numPositions, const ParameterRangeTables& ranges, const std::string& where)
    {
        // ASSERT stops only this helper at the first out-of-range byte; the calling test goes on.
        for (int p = 0; p < numPositions; ++p)
            ASSERT_LE (layer[p], ranges.maximumOf (p)) << where << " position " << p;

        // An oscillator counts only if its shape is nonzero and the mix leaves it some level. In
        // this check a mix of 127 silences oscillator 1 and a mix of 0 silences oscillator 2.
        const bool osc1Sounds = layer[osc1Shape] > 0 && layer[oscMix] < 127;
        const bool osc2Sounds = layer[osc2Shape] > 0 && layer[oscMix] > 0;
        EXPECT_TRUE (osc1Sounds || osc2Sounds) << where;
        EXPECT_EQ (layer[osc1Kbd], 1) << where;
        EXPECT_EQ (layer[osc2Kbd], 1) << where;
        EXPECT_GT (layer[cutoff], 30) << where;
        EXPECT_TRUE (layer[vcaLevel] > 0 || (layer[vcaEnvAmount] > 0 && (layer[ampSustain] > 0 || layer[ampDecay] > 0))) << where;
        EXPECT_GT (layer[volume], 0) << where;
        EXPECT_LT (layer[category], 24) << where;   // the menus name only the first 24
    }

    std::string readableName (const juce::uint8* bytes)
    {
        std::string s;
        for (int i = 0; i < SoundName::length; ++i)
        {
            // Each name byte must be printable ASCII (32 to 126), and the name must hold at least
            // one non-space.
            EXPECT_TRUE (bytes[i] >= 32 && bytes[i] < 127) << (int) bytes[i];
            s += (char) bytes[i];
        }
        EXPECT_NE (s.find_first_not_of (' '), std::string::npos);
        return s;
    }
}

TEST (FactoryImageTest, HasTheDataFileLayout)
{
    ASSERT_EQ (FactoryImage::size(), (size_t) L::fileSize);
    EXPECT_EQ (FactoryImage::size(), 336019u);

    EXPECT_EQ (textAt (0, 14), "*Tetra  Data >");
    // Program sections start 51,224 bytes apart: 51,200 bytes of records, plus a 12-byte end
    // marker and the next 12-byte start marker. The first section starts at 26, after the 14-byte
    // header and its start marker.
    const size_t programStarts[] = { 26, 51250, 102474, 153698 };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (textAt (programStarts[k] - 12, 12), L::programBankStartMarkers[k]);
        EXPECT_EQ (textAt (programStarts[k] + 51200, 12), L::programBankEndMarkers[k]);
    }
    // The combo marker follows bank 3's end marker (153,698 + 51,200 + 12 = 204,910). The 13-byte
    // trailer after the combo end marker ends at 336,019, the file size.
    EXPECT_EQ (textAt (204910, 12), "T4 CmbBnk 0>");
    EXPECT_EQ (textAt (335994, 12), "<T4 CmbBnk 0");
    EXPECT_EQ (textAt (336006, 13), "< Tetra  Data");
}

TEST (FactoryImageTest, EveryProgramIsPlayableInRangeAndNamedApart)
{
    ParameterRangeTables ranges;
    ranges.build();
    std::set<std::string> names;

    for (int k = 0; k < 4; ++k)
    {
        for (int slot = 0; slot < 128; ++slot)
        {
            const auto* record = FactoryImage::data() + L::programBankOffset (k) + slot * L::programRecordSize;
            const auto where = "bank " + std::to_string (k) + " slot " + std::to_string (slot);

            // Layer B starts 200 bytes into the record and is checked over the same 184 positions.
            // The name is read at offset 184 of layer A.
            expectPlayableLayer (record, 184, ranges, where + " layer A");
            expectPlayableLayer (record + 200, 184, ranges, where + " layer B");
            names.insert (readableName (record + name));

            for (int i = 384; i < 400; ++i)
                ASSERT_EQ (record[i], 0) << where;
        }
    }

    // 512 = 4 banks × 128 programs, so no two programs share a name.
    EXPECT_EQ (names.size(), 512u);
}

TEST (FactoryImageTest, EveryComboHasFourPlayableVoicesAndItsOwnName)
{
    ParameterRangeTables ranges;
    ranges.build();
    std::set<std::string> names;

    for (int slot = 0; slot < 128; ++slot)
    {
        const auto* record = FactoryImage::data() + L::comboBankOffset + slot * L::comboRecordSize;

        for (int voice = 0; voice < 4; ++voice)
        {
            // Each combo record holds four 256-byte voice blocks. 200 positions are checked, name
            // bytes included, and bytes 200 to 255 must be zero.
            const auto* block = record + voice * 256;
            const auto where = "combo " + std::to_string (slot) + " voice " + std::to_string (voice);
            expectPlayableLayer (block, 200, ranges, where);
            readableName (block + name);

            for (int i = 200; i < 256; ++i)
                ASSERT_EQ (block[i], 0) << where;
        }

        // The combo's name is read from the same bytes as voice 0's name.
        names.insert (readableName (record + name));
    }

    EXPECT_EQ (names.size(), 128u);
}
