/*
 * Holds the layout of every editor control and section frame as constant tables, in a page form
 * and a pop-up form. Each control row gives its index, label, bounds, value range, style code,
 * format code and the section frame it sits in. The section number indexes sectionRows and
 * popupSectionRows, which share one order. The pop-up form reuses the page rows with one row moved
 * and has its own split point and key mode rows. envelopeRows ties four stage controls to each
 * envelope so envelopeOf and envelopeStageOf can look a control up.
 */
#include "EditorControlTable.h"

namespace
{
    using Rows = std::array<EditorControlRow, EditorControlTable::numControls>;
    // Rows 107 to 110 use this in place of a section number: they lie in no frame, while every
    // other row's section is 0 to 10. Each row's index equals its position in pageRows, 0 to 116
    // in order; makePopupRows relies on that when it edits rows[59] as control 59. A row's x and y
    // fall inside its section's frame: for example, Osc 1 Freq at 20, 49 lies in the oscillator
    // frame spanning 13, 11 to 575, 165. The range runs from min to max, mostly 0 to 127, with
    // Tempo at 30 to 250.
    constexpr int none = EditorControlTable::noSection;

    // index, label, x, y, w, h, min, max, style, format, section
    constexpr Rows pageRows
    {{
        {   0, "Osc 1 Freq",                 20,    49,    65,    64,     0,   120,     3,   777,     0 },
        {   1, "Fine",                       85,    49,    65,    64,     0,   100,     3,   888,     0 },
        {   2, "Shape/PW",                  150,    49,    65,    64,     0,   103,     3,     2,     0 },
        {   3, "Glide",                     215,    49,    65,    64,     0,   127,     3,   222,     0 },
        {   4, "Keyboard",                  336,    78,    54,    30,     0,     1,   101,   333,     0 },
        {   5, "Sub Osc 1",                 450,    49,    65,    64,     0,   127,     3,   222,     0 },
        {   6, "Osc 2 Freq",                 20,   113,    65,    64,     0,   120,     3,   777,     0 },
        {   7, "Fine",                       85,   113,    65,    64,     0,   100,     3,   888,     0 },
        {   8, "Shape/PW",                  150,   113,    65,    64,     0,   103,     3,     2,     0 },
        {   9, "Glide",                     215,   113,    65,    64,     0,   127,     3,   222,     0 },
        {  10, "Keyboard",                  336,   142,    54,    30,     0,     1,   101,   333,     0 },
        {  11, "Sub Osc 2",                 450,   113,    65,    64,     0,   127,     3,   222,     0 },
        {  12, "Sync 2->1",                 130,    30,   110,    20,     0,     1,     1,   333,     0 },
        {  13, "Glide Mode",                382,    32,    80,    32,     0,     3,     0,    11,     0 },
        {  14, "Osc Slop",                  387,   113,    65,    64,     0,     5,     3,   222,     0 },
        {  15, "Pitch Bend Range",         1023,   140,   100,    32,     0,    12,     0,    93,     8 },
        {  16, "Mix",                       280,    49,    56,    64,     0,   127,     3,   222,     0 },
        {  17, "Noise",                     280,   113,    56,    64,     0,   127,     3,   222,     0 },
        {  18, "Fbk Vol",                   515,    49,    60,    64,     0,   127,     3,   222,     0 },
        {  19, "Fbk Gain",                  515,   113,    60,    64,     0,   127,     3,   222,     0 },
        {  20, "Frequency",                  20,   209,    65,    64,     0,   164,     3,   222,     1 },
        {  21, "Resonance",                  85,   209,    65,    64,     0,   127,     3,   222,     1 },
        {  22, "Key Amount",                280,   209,    65,    64,     0,   127,     3,   222,     1 },
        {  23, "Audio Mod",                 501,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  24, "4 Pole",                     15,   282,    65,    45,     0,     1,   101,   333,     1 },
        {  25, "Env Amount",                150,   209,    65,    64,     0,   254,     3,   555,     1 },
        {  26, "Velocity",                  215,   209,    65,    64,     0,   127,     3,   222,     1 },
        {  27, "Delay",                      85,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  28, "Attack",                    150,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  29, "Decay",                     215,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  30, "Sustain",                   280,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  31, "Release",                   343,   273,    65,    64,     0,   127,     3,   222,     1 },
        {  32, "VCA Level",                  20,   372,    65,    64,     0,   127,     3,   222,     2 },
        {  33, "Env Amount",                 85,   372,    65,    64,     0,   127,     3,   222,     2 },
        {  34, "Velocity",                  150,   372,    65,    64,     0,   127,     3,   222,     2 },
        {  35, "Delay",                      20,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  36, "Attack",                     85,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  37, "Decay",                     150,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  38, "Sustain",                   215,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  39, "Release",                   280,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  40, "Pan Spread",                501,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  41, "Volume",                    438,   436,    65,    64,     0,   127,     3,   222,     2 },
        {  42, "Frequency",                 594,   535,    65,    64,     0,   166,     3,    37,     7 },
        {  43, "Shape",                     596,   597,   115,    32,     0,     4,     0,    38,     7 },
        {  44, "Amount",                    659,   535,    65,    64,     0,   127,     3,   222,     7 },
        {  45, "Destination",               596,   631,   115,    32,     0,    47,     0,    40,     7 },
        {  46, "Sync",                      638,   518,    66,    18,     0,     1,     1,   333,     7 },
        {  47, "Frequency",                 732,   535,    65,    64,     0,   166,     3,    37,     7 },
        {  48, "Shape",                     734,   597,   115,    32,     0,     4,     0,    38,     7 },
        {  49, "Amount",                    797,   535,    65,    64,     0,   127,     3,   222,     7 },
        {  50, "Destination",               734,   631,   115,    32,     0,    47,     0,    40,     7 },
        {  51, "Sync",                      775,   518,    65,    18,     0,     1,     1,   333,     7 },
        {  52, "Frequency",                 870,   535,    65,    64,     0,   166,     3,    37,     7 },
        {  53, "Shape",                     872,   597,   115,    32,     0,     4,     0,    38,     7 },
        {  54, "Amount",                    935,   535,    65,    64,     0,   127,     3,   222,     7 },
        {  55, "Destination",               872,   631,   115,    32,     0,    47,     0,    40,     7 },
        {  56, "Sync",                      913,   518,    65,    18,     0,     1,     1,   333,     7 },
        {  57, "Frequency",                1008,   535,    65,    64,     0,   166,     3,    37,     7 },
        {  58, "Shape",                    1010,   597,   115,    32,     0,     4,     0,    38,     7 },
        {  59, "Amount",                   1075,   535,    60,    64,     0,   127,     3,   222,     7 },
        {  60, "Destination",              1010,   631,   115,    32,     0,    47,     0,    40,     7 },
        {  61, "Sync",                     1052,   518,    65,    18,     0,     1,     1,   333,     7 },
        {  62, "Destination",                30,   548,   110,    32,     0,    47,     0,    40,     3 },
        {  63, "Amount",                    150,   535,    65,    64,     0,   254,     3,   555,     3 },
        {  64, "Velocity",                  215,   535,    65,    64,     0,   127,     3,   222,     3 },
        {  65, "Delay",                     280,   535,    65,    64,     0,   127,     3,   222,     3 },
        {  66, "Attack",                     85,   599,    65,    64,     0,   127,     3,   222,     3 },
        {  67, "Decay",                     150,   599,    65,    64,     0,   127,     3,   222,     3 },
        {  68, "Sustain",                   215,   599,    65,    64,     0,   127,     3,   222,     3 },
        {  69, "Release",                   280,   599,    65,    64,     0,   127,     3,   222,     3 },
        {  70, "Repeat Mode ",               15,   605,    72,    45,     0,     1,   101,   333,     3 },
        {  71, "Mod Source",                600,   209,   110,    32,     0,    22,     0,    65,     4 },
        {  72, "Amount",                    722,   209,    60,    64,     0,   254,     3,   555,     4 },
        {  73, "Mod Dest",                  600,   241,   110,    32,     0,    47,     0,    40,     4 },
        {  74, "Mod Source",                600,   284,   110,    32,     0,    22,     0,    65,     4 },
        {  75, "Amount",                    722,   284,    60,    64,     0,   254,     3,   555,     4 },
        {  76, "Mod Dest",                  600,   316,   110,    32,     0,    47,     0,    40,     4 },
        {  77, "Mod Source",                600,   358,   110,    32,     0,    22,     0,    65,     4 },
        {  78, "Amount",                    722,   358,    60,    64,     0,   254,     3,   555,     4 },
        {  79, "Mod Dest",                  600,   390,   110,    32,     0,    47,     0,    40,     4 },
        {  80, "Mod Source",                600,   432,   110,    32,     0,    22,     0,    65,     4 },
        {  81, "Amount",                    722,   432,    60,    64,     0,   254,     3,   555,     4 },
        {  82, "Mod Dest",                  600,   464,   110,    32,     0,    47,     0,    40,     4 },
        {  83, "Amount",                    931,   195,    60,    62,     0,   254,     3,   555,     5 },
        {  84, "Mod Wheel Destination",     810,   216,   110,    32,     0,    47,     0,    40,     5 },
        {  85, "Amount",                    931,   256,    60,    62,     0,   254,     3,   555,     5 },
        {  86, "Pressure Destination",      810,   278,   110,    32,     0,    47,     0,    40,     5 },
        {  87, "Amount",                    931,   317,    60,    62,     0,   254,     3,   555,     5 },
        {  88, "Breath Destination",        810,   339,   110,    32,     0,    47,     0,    40,     5 },
        {  89, "Amount",                    931,   378,    60,    62,     0,   254,     3,   555,     5 },
        {  90, "Velocity Destination",      810,   400,   110,    32,     0,    47,     0,    40,     5 },
        {  91, "Amount",                    931,   439,    60,    62,     0,   254,     3,   555,     5 },
        {  92, "Foot Destination",          810,   461,   110,    32,     0,    47,     0,    40,     5 },
        {  93, "Mode",                     1020,   425,   105,    32,     0,     4,     0,    95,     6 },
        {  94, "Assign",                   1020,   461,   105,    32,     0,     5,     0,    96,     6 },
        {  95, "",                         1020,   404,   107,    16,     0,     1,     1,   333,     6 },
        {  96, "",                         1084,   218,    45,    32,     0,   127,     0,   111,     9 },
        {  97, "Note Vel",                 1019,   212,    65,    60,     0,   127,     3,   222,     9 },
        {  98, "Play Sw Mode",             1024,   276,    95,    32,     0,     1,     0,   113,     9 },
        {  99, "S/P",                       816,   122,    50,    32,     0,   120,     0,   777,    10 },
        { 100, "Stack A/B",                 740,   122,    66,    32,     0,     2,     0,   119,    10 },
        { 101, "Tempo",                    1040,    34,    65,    64,    30,   250,     3,   444,     8 },
        { 102, "Clock Divide",              904,    99,   102,    32,     0,    12,     0,    92,     8 },
        { 103, "Arpeggiator",               921,   140,    85,    32,     0,    14,     0,    97,     8 },
        { 104, "",                          890,   141,    28,    16,     0,     1,     1,   333,     8 },
        { 105, "Sequencer Trigger",        1023,    99,   100,    32,     0,     5,     0,    94,     8 },
        { 106, "Sequencer",                 890,    76,   110,    18,     0,     1,     1,   333,     8 },
        { 107, "Sequence 1 Dest",         -1160,    38,   110,    32,     0,    47,     0,    40,    none },
        { 108, "Sequence 2 Dest",         -1160,    73,   110,    32,     0,    48,     0, 40108,    none },
        { 109, "Sequence 3 Dest",         -1160,   103,   110,    32,     0,    47,     0,    40,    none },
        { 110, "Sequence 4 Dest",         -1160,   144,   110,    32,     0,    48,     0, 40110,    none },
        { 111, "Knob 1",                   1017,   209,   115,    32,     0,   200,     0,   105,     9 },
        { 112, "Knob 2",                   1017,   243,   115,    32,     0,   200,     0,   105,     9 },
        { 113, "Knob 3",                   1017,   275,   115,    32,     0,   200,     0,   105,     9 },
        { 114, "Knob 4",                   1017,   305,   115,    32,     0,   200,     0,   105,     9 },
        { 115, "Wav1 Reset",                336,    48,    54,    30,     0,     1,   101,   333,     0 },
        { 116, "Wav2 Reset",                336,   112,    54,    30,     0,     1,   101,   333,     0 },
    }};

    // Builds the pop-up form as a copy of the page rows that differs only in control 59, the
    // fourth LFO's Amount. On the page, x 1075 plus width 60 ends the row at 1135. In the pop-up,
    // 1073 plus 65 ends it at 1138, where the LFO frame is 565 wide instead of the page's 549.
    Rows makePopupRows() noexcept
    {
        // A copy: pageRows itself, which rows() returns, is never changed.
        auto rows = pageRows;

        // Ends at 1138 in the pop-up's wider LFO frame, not at 1135.
        rows[59].x = 1073;
        rows[59].w = 65;
        // Returned by value; popupRows keeps the one copy it makes.
        return rows;
    }

    // Same index, range 0..120 and format as page row 99, but labelled "Split" and moved from 816,
    // 122 to 1056, -76. The negative y puts it inside the band of frame 10, which spans y -98 to
    // -36.
    const EditorControlRow popupSplitPoint { 99, "Split", 1056, -76, 50, 32, 0, 120, 0, 777, 10 };
    // Identical to page row 100 except for its position, 940, -76 instead of 740, 122, again
    // inside frame 10's band.
    const EditorControlRow popupKeyMode { 100, "Stack A/B", 940, -76, 66, 32, 0, 2, 0, 119, 10 };

    // Frames in section-number order: position k is the frame of every row whose section is k.
    // Each gives a title and x, y, width and height. Frames 8 and 10 have empty titles; frame 8
    // holds rows 15 and 101 to 106, and frame 10 holds the split point and key mode. At y -98,
    // frame 10 lies above every other frame, all of which start at y 11 or below.
    constexpr std::array<EditorSectionRow, EditorControlTable::numSections> sectionRows
    {{
        { "OSCILLATORS",     13,   11, 562, 154 },
        { "LOW PASS FILTER", 13,  174, 562, 154 },
        { "AMP",             13,  337, 562, 154 },
        { "ENVELOPE 3",      13,  500, 562, 154 },
        { "MODULATORS",     587,  174, 200, 317 },
        { "CONTROLS",       798,  174, 200, 317 },
        { "UNISON",        1008,  366, 128, 124 },
        { "LFO",            587,  500, 549, 154 },
        { "",               885,   11, 250, 154 },
        { "PUSH IT!",      1008,  174, 128, 183 },
        { "",               885,  -98, 282,  62 },   // above the page: reached only through 99 and 100
    }};

    // Every frame 5 wider and higher; the LFO, the Push It frame (which shows
    // its knobs beside the Push It controls) and the split frame wider still.
    constexpr std::array<PopupSectionRow, EditorControlTable::numSections> popupSectionRows
    {{
        { "OSCILLATORS",                567, 159 },
        { "LOW PASS FILTER",            567, 159 },
        { "AMP",                        567, 159 },
        { "ENVELOPE 3",                 567, 159 },
        { "MODULATORS",                 205, 322 },
        { "CONTROLS",                   205, 322 },
        { "UNISON",                     133, 129 },
        { "LFO",                        565, 159 },
        { "SEQUENCER",                  255, 159 },
        { "PUSH IT!  &  ASSIGN PARAMS", 285, 188 },
        { "",                           487,  97 },
    }};

    // Three envelopes, each with its number and the control indices of its Attack, Decay, Sustain
    // and Release stages: the filter (28 to 31), the amp (36 to 39) and envelope 3 (66 to 69). The
    // Delay before each, controls 27, 35 and 65, is not listed as a stage.
    constexpr std::array<EnvelopeStageRow, EditorControlTable::numEnvelopes> envelopeRows
    {{
        { 1, { 28, 29, 30, 31 } },
        { 2, { 36, 37, 38, 39 } },
        { 3, { 66, 67, 68, 69 } },
    }};
}

// The page form, straight from the constant table; the reference stays valid for the whole run.
const std::array<EditorControlRow, EditorControlTable::numControls>& EditorControlTable::rows() noexcept
{
    return pageRows;
}

const std::array<EditorControlRow, EditorControlTable::numControls>& EditorControlTable::popupRows() noexcept
{
    // A function-local static: makePopupRows runs once, on the first call, and C++ guarantees that
    // initialisation happens once even when threads race; later calls return the same array.
    static const Rows rows = makePopupRows();
    return rows;
}

// Kept apart from popupRows, whose rows 99 and 100 still hold the page positions; the pop-up's
// split point and key mode come from these two.
const EditorControlRow& EditorControlTable::popupSplitPointRow() noexcept     { return popupSplitPoint; }
const EditorControlRow& EditorControlTable::popupKeyModeRow() noexcept        { return popupKeyMode; }

const std::array<EditorSectionRow, EditorControlTable::numSections>& EditorControlTable::sections() noexcept
{
    return sectionRows;
}

// Titles and sizes only, no position. Each pop-up frame is 5 wider and 5 higher than its page
// frame: the oscillators' 562 x 154 becomes 567 x 159. The exceptions are the LFO, 16 wider (549
// to 565); the Push It frame, 157 wider (128 to 285) and retitled to include the assign params;
// and frame 10, 205 wider and 35 higher (282 x 62 to 487 x 97). Frame 8 gains the title SEQUENCER.
const std::array<PopupSectionRow, EditorControlTable::numSections>& EditorControlTable::popupSections() noexcept
{
    return popupSectionRows;
}

const std::array<EnvelopeStageRow, EditorControlTable::numEnvelopes>& EditorControlTable::envelopes() noexcept
{
    return envelopeRows;
}

// A linear search over the twelve stage indices that returns the position 0..2 in envelopeRows,
// not the envelope's number 1..3: control 37 gives 1, though its envelope is numbered 2.
int EditorControlTable::envelopeOf (int controlIndex) noexcept
{
    for (int k = 0; k < numEnvelopes; ++k)
        for (int stage : envelopeRows[(size_t) k].stages)
            if (stage == controlIndex)
                return k;

    // -1 for any control that is not a stage, such as a Delay or any control outside the three
    // envelopes.
    return -1;
}

// The same search, returning the stage 0..3 within the envelope: 37, the amp Decay, gives 1, and
// 69, envelope 3's Release, gives 3.
int EditorControlTable::envelopeStageOf (int controlIndex) noexcept
{
    for (const auto& envelope : envelopeRows)
        for (int s = 0; s < 4; ++s)
            if (envelope.stages[(size_t) s] == controlIndex)
                return s;

    // -1 when no envelope lists the control; no index appears twice in envelopeRows, so the first
    // match is the only one.
    return -1;
}
