/*
 * Checks the static control table behind the editor page and its pop-up copy against values
 * written out here. The checks cover each row's index, style, label, format and section, the set
 * of controls in each section, the pop-up's enlarged frames and its one moved knob, and the lookup
 * from envelope controls to graph and stage. A change to any of these tables has to be matched in
 * these expectations.
 */
#include <gtest/gtest.h>

#include "EditorControlTable.h"
#include "KelCont.h"

#include <map>
#include <set>

namespace
{
    using namespace EditorControlTable;

    // Expands inclusive ranges into one set; overlapping ranges collapse, and { 15, 15 } gives the
    // single index 15.
    std::set<int> indexes (std::initializer_list<std::pair<int, int>> ranges)
    {
        std::set<int> all;
        for (auto [first, last] : ranges)
            for (int i = first; i <= last; ++i)
                all.insert (i);
        return all;
    }
}

TEST (EditorControlTableTest, RowsAreInIndexOrderWithTheStatedStyleCounts)
{
    std::map<int, int> styles;

    // Row i must carry index i, so the table is sorted with no gaps; the counts 62 + 41 + 8 + 6
    // make 117, and the size check rejects any fifth style.
    for (int i = 0; i < numControls; ++i)
    {
        EXPECT_EQ (rows()[(size_t) i].index, i);
        ++styles[rows()[(size_t) i].style];
    }

    EXPECT_EQ (styles[kelKnob], 62);
    EXPECT_EQ (styles[kelListBox], 41);
    EXPECT_EQ (styles[kelSwitch], 8);
    EXPECT_EQ (styles[kelCentredSwitch], 6);
    EXPECT_EQ (styles.size(), 4u);
}

TEST (EditorControlTableTest, LabelsKeepTheirExactText)
{
    // The trailing space in "Repeat Mode " and the empty labels are part of the expected text, so
    // trimming labels fails here.
    EXPECT_STREQ (rows()[70].label, "Repeat Mode ");
    EXPECT_STREQ (rows()[95].label, "");
    EXPECT_STREQ (rows()[96].label, "");
    EXPECT_STREQ (rows()[104].label, "");
    EXPECT_STREQ (rows()[15].label, "Pitch Bend Range");
    EXPECT_STREQ (rows()[108].label, "Sequence 2 Dest");
    EXPECT_EQ (rows()[108].format, 40108);
    EXPECT_EQ (rows()[110].format, 40110);
}

TEST (EditorControlTableTest, EverySectionHoldsItsStatedControls)
{
    const std::map<int, std::set<int>> expected
    {
        { 0, indexes ({ { 0, 14 }, { 16, 19 }, { 115, 116 } }) },
        { 1, indexes ({ { 20, 31 } }) },
        { 2, indexes ({ { 32, 41 } }) },
        { 3, indexes ({ { 62, 70 } }) },
        { 4, indexes ({ { 71, 82 } }) },
        { 5, indexes ({ { 83, 92 } }) },
        { 6, indexes ({ { 93, 95 } }) },
        { 7, indexes ({ { 42, 61 } }) },
        { 8, indexes ({ { 15, 15 }, { 101, 106 } }) },
        { 9, indexes ({ { 96, 98 }, { 111, 114 } }) },
        { 10, indexes ({ { 99, 100 } }) },
        { noSection, indexes ({ { 107, 110 } }) },
    };

    // Grouping the rows by their own section turns a row filed under the wrong section into a
    // difference between the two maps.
    std::map<int, std::set<int>> actual;
    for (const auto& row : rows())
        actual[row.section].insert (row.index);

    EXPECT_EQ (actual, expected);
}

TEST (EditorControlTableTest, PopupCopyDiffersOnlyInTheFourthLfoAmount)
{
    for (int i = 0; i < numControls; ++i)
    {
        const auto& page = rows()[(size_t) i];
        const auto& popup = popupRows()[(size_t) i];

        // Row 59 is the only row whose pop-up copy is moved and widened: the page row ends at
        // 1135, the pop-up one at 1073 + 65 = 1138.
        if (i == 59)
        {
            EXPECT_EQ (page.x + page.w, 1135);     // inside the LFO frame that ends at 1136
            EXPECT_EQ (popup.x, 1073);
            EXPECT_EQ (popup.w, 65);
            continue;
        }

        EXPECT_EQ (popup.x, page.x) << i;
        EXPECT_EQ (popup.w, page.w) << i;
        EXPECT_EQ (popup.y, page.y) << i;
        EXPECT_STREQ (popup.label, page.label) << i;
    }

    EXPECT_EQ (sections()[7].x + sections()[7].w, 1136);

    // Rows of the pop-up copy written out, apart from the page's table.
    const struct { int index; const char* label; int x, y, w, h, maximum, section; } literal[] =
    {
        { 0,  "Osc 1 Freq", 20,   49,  65, 64, 120, 0 },
        { 22, "Key Amount", 280,  209, 65, 64, 127, 1 },
        { 41, "Volume",     438,  436, 65, 64, 127, 2 },
        { 59, "Amount",     1073, 535, 65, 64, 127, 7 },
        { 70, "Repeat Mode ", 15, 605, 72, 45, 1,   3 },
    };

    // Fixed literals catch an edit that changed the page and pop-up rows together, which the
    // comparison loop above cannot.
    for (const auto& row : literal)
    {
        const auto& popup = popupRows()[(size_t) row.index];
        SCOPED_TRACE (row.index);
        EXPECT_STREQ (popup.label, row.label);
        EXPECT_EQ (juce::Rectangle<int> (popup.x, popup.y, popup.w, popup.h), juce::Rectangle<int> (row.x, row.y, row.w, row.h));
        EXPECT_EQ (popup.maximum, row.maximum);
        EXPECT_EQ (popup.section, row.section);
    }
}

TEST (EditorControlTableTest, PopupSectionsAreTheFramesEnlarged)
{
    for (int i = 0; i < numSections; ++i)
    {
        const auto& page = sections()[(size_t) i];
        const auto& popup = popupSections()[(size_t) i];

        // Each pop-up frame is 5 larger both ways than its page frame, except that sections 7 and
        // 9 start from fixed widths of 560 and 280, and section 10 also grows by 200 across and 30
        // down.
        int w = page.w + 5, h = page.h + 5;
        if (i == 7)   w = 560 + 5;
        if (i == 9)   w = 280 + 5;
        if (i == 10)  { w += 200; h += 30; }

        EXPECT_EQ (popup.w, w) << i;
        EXPECT_EQ (popup.h, h) << i;

        // Sections 8 and 9 get their own pop-up headings, checked below; on the page section 8 has
        // none.
        if (i != 8 && i != 9)
        {
            EXPECT_STREQ (popup.heading, page.heading) << i;
        }
    }

    EXPECT_STREQ (popupSections()[8].heading, "SEQUENCER");
    EXPECT_STREQ (popupSections()[9].heading, "PUSH IT!  &  ASSIGN PARAMS");
    EXPECT_STREQ (sections()[8].heading, "");
    // A negative y puts section 10 above the page's top edge.
    EXPECT_EQ (sections()[10].y, -98);
}

TEST (EditorControlTableTest, EnvelopeStagesAreFoundFromTheirControls)
{
    // Controls 28 to 31 are the stages of graph 0, 36 starts graph 1 and 66 to 69 are graph 2;
    // neighbours outside those runs give -1 for both graph and stage.
    const struct { int control, graph, stage; } cases[] =
    {
        { 28, 0, 0 }, { 31, 0, 3 }, { 36, 1, 0 }, { 38, 1, 2 }, { 66, 2, 0 }, { 69, 2, 3 },
        { 27, -1, -1 }, { 32, -1, -1 }, { 70, -1, -1 }, { 99, -1, -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (envelopeOf (c.control), c.graph) << c.control;
        EXPECT_EQ (envelopeStageOf (c.control), c.stage) << c.control;
    }

    // Every stage control of an envelope must lie in that envelope's section.
    for (int k = 0; k < numEnvelopes; ++k)
        for (int stage : envelopes()[(size_t) k].stages)
            EXPECT_EQ (rows()[(size_t) stage].section, envelopes()[(size_t) k].section);
}
