#include "sound/ParameterText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// One formatting case: display type, raw value and expected text.
struct ValueCase
{
    int displayType;
    int value;
    const char* text;
};

// Byte-exact comparison with a readable failure message.
std::string str (const juce::String& s)
{
    return s.toStdString();
}
} // namespace

TEST (ParameterText, ValueTextsByDisplayType)
{
    // Type 2 names values 0 to 3, then counts pulse widths from PW 00 at value 4, so value v reads
    // PW (v - 4). Type 37 prints numbers except for 151..166, which give fractions of a semitone.
    // Types 40108 and 40110 are type 40 with one more entry at 48. Types 555 and 888 subtract 127
    // and 50, and type 333 shows OFF only at 0. Types with no table print the number.
    const ValueCase cases[] = {
        { 2, 0, "OFF" }, { 2, 3, "SAW/TRI" }, { 2, 4, "PW 00" }, { 2, 13, "PW 09" }, { 2, 14, "PW 10" },
        { 2, 103, "PW 99" }, { 2, 104, "PW 100" },

        { 11, 0, "Fixed Rate" }, { 11, 3, "Fixed Tm Auto" }, { 11, 4, "*/*" }, { 11, -1, "*/*" },

        { 37, 150, "150" }, { 37, 151, "32 st" }, { 37, 158, "1.5 st" }, { 37, 166, "1/16 st" }, { 37, 167, "167" },

        { 38, 0, "Triangle" }, { 38, 3, "Pulse (square)" }, { 38, 5, "*/*" },

        { 40, 0, "Off" }, { 40, 19, "LFO 1 Amt" }, { 40, 22, "LFO 4 Amt" }, { 40, 47, "Feedback Gain" },
        { 40, 48, "" }, { 40, -1, "" },
        { 40108, 48, "Seq 1 Stew" }, { 40108, 47, "Feedback Gain" }, { 40108, 49, "" },
        { 40110, 48, "Seq 3 Stew" }, { 40110, 9, "Low Pass" },

        { 65, 0, "Off" }, { 65, 22, "Peak Hold" }, { 65, 23, "*/*" },
        { 92, 0, "Half Note" }, { 92, 12, "64th N T" }, { 92, 13, "*/*" },
        { 93, 12, "Semitones 12" }, { 93, 0, "Semitones 0" },
        { 94, 5, "Feedback Vol" }, { 94, 6, "*/*" },
        { 95, 4, "All Detune 3" }, { 95, 5, "*/*" },
        { 96, 0, "Low Note " }, { 96, 2, "High Note " }, { 96, 5, "Last Note Hit RT" }, { 96, 6, "*/*" },
        { 97, 0, "Up" }, { 97, 14, "3 Oct Random" }, { 97, 15, "*/*" },

        { 105, 0, "OSC1 FREQ" }, { 105, 120, "Seq 1 Step 1" }, { 105, 200, "" }, { 105, -1, "" },

        { 111, 0, "C0" }, { 111, 61, "C#5" }, { 111, 127, "G10" },
        { 777, 0, "C0" }, { 777, 60, "C5" }, { 777, 61, "C#5" }, { 777, 120, "C10" }, { 777, 127, "G10" },
        { 777, -1, "0" }, { 777, -12, "C-1" }, { 777, -13, "-1" },

        { 113, 0, "Normal" }, { 113, 1, "Toggle" }, { 113, 2, "*/*" },
        { 119, 2, "Split" }, { 119, 3, "*/*" },
        { 333, 0, "OFF" }, { 333, 1, "ON" }, { 333, 2, "ON" }, { 333, -1, "ON" },
        { 444, 120, "120 bpm" },
        { 555, 0, "-127" }, { 555, 127, "0" }, { 555, 254, "127" },
        { 888, 0, "-50" }, { 888, 100, "50" },

        { 0, 77, "77" }, { 222, 77, "77" }, { 567, 77, "77" }, { 1190, 77, "77" }, { 8888, 77, "77" },
        { 1, -5, "-5" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (str (formatParameterValue (c.displayType, c.value)), c.text)
            << "type " << c.displayType << " value " << c.value;
}

TEST (ParameterText, DisplayTypeIsReadAsUnsigned16Bit)
{
    // The range table stores 40108 in a signed 16-bit slot.
    EXPECT_EQ (str (formatParameterValue (40108 - 65536, 48)), "Seq 1 Stew");
    // 65536 + 333 wraps to 333. -1 becomes 65535, a type with no table, so the value prints as a
    // number.
    EXPECT_EQ (str (formatParameterValue (65536 + 333, 0)), "OFF");
    EXPECT_EQ (str (formatParameterValue (-1, 5)), "5");
}

TEST (ParameterText, ExtremeValuesNeitherOverflowNorIndexOutOfRange)
{
    // INT_MIN - 127 prints as -2147483775, so offsets are applied in a type wider than int. PW
    // 2147483643 is INT_MAX - 4.
    const ValueCase cases[] = {
        { 555, INT_MIN, "-2147483775" }, { 888, INT_MIN, "-2147483698" },
        { 2, INT_MAX, "PW 2147483643" }, { 2, INT_MIN, "-2147483648" },
        { 777, INT_MIN, "-178956970" }, { 777, INT_MAX, "G178956970" },
        { 37, INT_MIN, "-2147483648" }, { 40, INT_MAX, "" }, { 105, INT_MIN, "" },
        { 97, INT_MAX, "*/*" }, { 65, INT_MIN, "*/*" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (str (formatParameterValue (c.displayType, c.value)), c.text)
            << "type " << c.displayType << " value " << c.value;
}

TEST (ParameterText, NamesByPosition)
{
    struct Case { int position; const char* longName; const char* shortName; };
    // Reserved positions 111 to 119 have a long name but no short one, and the name characters 184
    // to 199 have no short name either.
    const Case cases[] = {
        { 0, "OSC1 FREQ", "OSC1 Freq" },
        { 20, "Filter Frequency", "Filter Freq" },
        { 45, "LFO 1 Mod  Destin", "LFO 1 Mod Dst" },
        { 50, "LFO 2 Mod  Destin", "LFO 2 Mod Dest" },
        { 84, "Mod Wheel  Dest", "Mod Wh. Dest" },
        { 88, "Breath  Destin", "Breath Dest" },
        { 110, "Sequence 4 Dest", "Sequen 4 Dest" },
        { 111, "  Reserved", "" }, { 119, "  Reserved", "" },
        { 120, "Seq 1 Step 1", "Seq 1 Stp 1" }, { 135, "Seq 1 Step 16", "Seq 1 Stp 16" },
        { 136, "Seq 2 Step 1", "Seq 2 Stp 1" }, { 167, "Seq 3 Step 16", "Seq 3 Stp 16" },
        { 183, "Seq 4 Step 16", "Seq 4 Stp 16" },
        { 184, "Name Character 1", "" }, { 199, "Name Character 16", "" },
        { 200, "", "" }, { -1, "", "" }, { INT_MIN, "", "" }, { INT_MAX, "", "" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (str (getParameterLongName (c.position)), c.longName) << c.position;
        EXPECT_EQ (str (getParameterShortName (c.position)), c.shortName) << c.position;
    }

    // Every sound parameter and sequencer step has both names.
    for (int position = 0; position < 184; ++position)
    {
        EXPECT_FALSE (getParameterLongName (position).isEmpty()) << position;
        // The reserved block 111 to 119 is skipped for short names because it has none.
        if (position < 111 || position >= 120)
        {
            EXPECT_FALSE (getParameterShortName (position).isEmpty()) << position;
        }
    }
}

TEST (ParameterText, CategoriesAndChannels)
{
    struct Case { int index; const char* name; const char* libraryName; };
    const Case cases[] = {
        { 0, "- Not Assigned -", "- Not Assigned -" }, { 13, "Instruments", "Instruments" },
        { 25, "Arpeggiator", "Arpeggiator" }, { 26, "", "*/*" }, { -1, "", "*/*" },
        { INT_MIN, "", "*/*" }, { INT_MAX, "", "*/*" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (str (getCategoryName (c.index)), c.name) << c.index;
        EXPECT_EQ (str (getLibraryCategoryName (c.index)), c.libraryName) << c.index;
    }

    // Channel 0 is the global setting; channels 1 to 16 are numbered.
    EXPECT_EQ (str (getChannelText (0)), "Global");
    EXPECT_EQ (str (getChannelText (1)), "Chn: 1");
    EXPECT_EQ (str (getChannelText (16)), "Chn: 16");
}
