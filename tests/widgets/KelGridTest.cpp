/*
 * Tests KelGrid, the scrolling list of program or combo entries, mostly through GridRig, which
 * loads the factory banks into a MidiCntrState and sets the grid up the way the bank browser does.
 * A test fills the grid with fillProgramList or fillComboList, then drives it with presses, drags,
 * wheel events and scroll or selection calls. It checks the public fields: the listed (bank, slot)
 * pairs, firstVisibleRow, scrollValue and the selection. It also checks the change codes that
 * owner hears and the painted pixels. In these tests each fill resets the selection and the view,
 * so every case starts from a known state.
 */
#include <gtest/gtest.h>

#include "ChangeRecorder.h"
#include "KelCont.h"
#include "KelGrid.h"
#include "link/MidiCntrState.h"
#include "WidgetTestSupport.h"

#include <utility>
#include <vector>

namespace
{
    using Rows = std::vector<std::pair<int, int>>;   // (bank, slot)

    // The category that markPrograms gives to chosen rows; every other slot carrying it is first
    // moved to category 1.
    constexpr int markedCategory = 25;

    // A grid as the bank browser sets it up (see setUpBrowserGrid).
    struct GridRig
    {
        explicit GridRig (int kind = KelGrid::programList)
            : grid (state, kind)
        {
            // MidiCntrState keeps its banks in a data file shared across tests, so each rig
            // reloads the factory banks before setting up the grid.
            state.loadFactoryBanks();   // whatever an earlier test left in the data file
            setUpBrowserGrid (grid);
        }

        // Category 25 only where given, written in an order unlike the list's.
        void markPrograms (const Rows& rows)
        {
            // First clears every existing holder of the category in all 4 banks of 128 slots, so
            // that only the given rows carry it afterwards.
            for (int bank = 0; bank < 4; ++bank)
                for (int slot = 0; slot < 128; ++slot)
                    if (state.getProgramBank (bank)->getCategory (slot) == markedCategory)
                        state.getProgramBank (bank)->setCategory (slot, 1);

            // Writing in reverse means a list that comes out in bank-then-slot order shows the
            // grid sorted it, rather than keeping the order of the writes.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                state.getProgramBank (it->first)->setCategory (it->second, markedCategory);
        }

        Rows listed() const
        {
            Rows rows;
            // Reads the parallel arrays entryBanks and entryNumbers up to rowCount as (bank, slot)
            // pairs, for comparing with Rows.
            for (int r = 0; r < grid.rowCount; ++r)
                rows.push_back ({ grid.entryBanks[r], grid.entryNumbers[r] });
            return rows;
        }

        void press (int x, int y, juce::ModifierKeys mods = leftButton)  { grid.mouseDown (mouseEventAt (grid, x, y, mods)); }
        void drag (int x, int y)                                   { grid.mouseDrag (mouseEventAt (grid, x, y)); }
        void wheel (float deltaY, int y = 5)                       { grid.mouseWheelMove (mouseEventAt (grid, 100, y), wheelDelta (deltaY)); }

        MidiCntrState state;
        KelGrid grid;
        // The recorder reads grid.changeCode through this lambda, so what it hears is the code the
        // grid set when it notified.
        ChangeRecorder owner { grid, [this] { return grid.changeCode; } };
    };

    // Seven rows, with five in bank B (index 1) and two in bank D (index 3), including both ends
    // of a bank, slots 0 and 127.
    const Rows spreadOverBAndD = { { 1, 3 }, { 1, 10 }, { 1, 40 }, { 1, 90 }, { 1, 127 }, { 3, 0 }, { 3, 64 } };
}

TEST (KelGrid, ConstructionHasUsableMetrics)
{
    MidiCntrState state;
    KelGrid grid (state, KelGrid::comboList);
    EXPECT_EQ (grid.listKind, KelGrid::comboList);
    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (grid.thumbHeight, 31);
    EXPECT_EQ (grid.scrollBarWidth, 18);
    EXPECT_GT (grid.rowHeight, 0);
    EXPECT_GT (grid.fontHeight, 0.0f);
    EXPECT_EQ (grid.rowCount, 0);
    EXPECT_TRUE (grid.gridBackgroundImage.isValid());
    EXPECT_TRUE (grid.gridScrollThumbImage.isValid());
    // The grid does not consume key presses.
    EXPECT_FALSE (grid.keyPressed (juce::KeyPress ('a')));

    // Before an owner sets anything: pressed, dragged, wheeled and painted
    // at sizes with no room for rows or thumb, nothing divides by zero.
    for (auto size : { juce::Rectangle<int> (0, 0, 0, 0), juce::Rectangle<int> (0, 0, 200, 20), juce::Rectangle<int> (0, 0, 200, 100) })
    {
        // With no rows or a height below one row, the position arithmetic has zero visible rows to
        // work with, and the loop checks that this stays harmless.
        grid.setBounds (size);
        grid.fillComboList (0, 0);
        grid.mouseDown (mouseEventAt (grid, 100, 10));
        grid.mouseDown (mouseEventAt (grid, 195, 10));
        grid.mouseDrag (mouseEventAt (grid, 195, 500));
        grid.mouseWheelMove (mouseEventAt (grid, 10, 10), wheelDelta (-1.0f));
        EXPECT_GE (grid.firstVisibleRow, 0);

        juce::Image image (juce::Image::ARGB, 200, 100, true);
        juce::Graphics g (image);
        grid.paintEntireComponent (g, false);
    }
}

TEST (KelGrid, FillingProgramLists)
{
    struct Case { int mode, value; Rows expected; };

    Rows wholeBankC;
    for (int slot = 0; slot < 128; ++slot)
        wholeBankC.push_back ({ 2, slot });

    // Mode 7 is neither wholeBank nor oneCategory and yields an empty list, as does category 200,
    // which no slot holds.
    const Case cases[] = {
        { KelGrid::wholeBank, 2, wholeBankC },
        // A category spread over B and D: bank then slot order.
        { KelGrid::oneCategory, markedCategory, spreadOverBAndD },
        { KelGrid::oneCategory, 200, {} },
        { 7, 0, {} },
    };

    GridRig rig;
    rig.markPrograms (spreadOverBAndD);

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.mode) + "/" + juce::String (k.value));
        // A selection made before each fill shows that filling clears it and returns the view and
        // thumb to the top.
        rig.grid.setSelectedRow (3);
        rig.grid.fillProgramList (k.mode, k.value);

        EXPECT_EQ (rig.listed(), k.expected);
        EXPECT_EQ (rig.grid.rowCount, (int) k.expected.size());
        EXPECT_EQ (rig.grid.programFilterMode, k.mode);
        EXPECT_EQ (rig.grid.programFilterValue, k.value);
        EXPECT_EQ (rig.grid.selectedRow, -1);
        EXPECT_EQ (rig.grid.firstVisibleRow, 0);
        EXPECT_EQ (rig.grid.scrollValue, 0);
    }
}

TEST (KelGrid, FillingComboLists)
{
    GridRig rig (KelGrid::comboList);
    auto& combos = rig.state.getComboBank();

    for (int slot = 0; slot < 128; ++slot)
        if (combos.getCategory (slot) == markedCategory)
            combos.setCategory (slot, 1);

    for (int slot : { 100, 5, 6 })
        combos.setCategory (slot, markedCategory);

    rig.grid.fillComboList (KelGrid::oneCategory, markedCategory);
    // Slots written as 100, 5, 6 come back sorted by slot.
    EXPECT_EQ (rig.listed(), (Rows { { 0, 5 }, { 0, 6 }, { 0, 100 } }));
    EXPECT_EQ (rig.grid.comboFilterMode, 1);
    EXPECT_EQ (rig.grid.comboFilterValue, markedCategory);
    // Number texts are 1-based and padded to three digits: slot 100 shows "101".
    EXPECT_EQ (rig.grid.getNumberText (2), "101");

    rig.grid.fillComboList (KelGrid::wholeBank, 3);
    ASSERT_EQ (rig.grid.rowCount, 128);
    EXPECT_EQ (rig.grid.entryNumbers[127], 127);
    // For a whole combo bank the requested bank index is stored in entryBanks, even though combos
    // have one bank.
    EXPECT_EQ (rig.grid.entryBanks[0], 3);   // kept, not used
    EXPECT_EQ (rig.grid.getNumberText (0), "001");
    EXPECT_EQ (rig.grid.getNumberText (127), "128");
}

TEST (KelGrid, RowTexts)
{
    GridRig rig;
    rig.markPrograms (spreadOverBAndD);

    struct Case { int mode, value, row; const char* bankNumber; const char* number; };
    // Bank text is a letter for the bank index and the 1-based slot: bank 3, row 9 gives "D:010".
    // Rows outside 0..rowCount-1 fall back to "A:001".
    const Case cases[] = {
        { 0, 3, 0,   "D:001", "001" },
        { 0, 3, 9,   "D:010", "010" },
        { 0, 3, 127, "D:128", "128" },
        { 0, 0, 99,  "A:100", "100" },
        { 0, 3, -1,  "A:001", "001" },   // outside the list
        { 0, 3, 128, "A:001", "001" },
        { 1, markedCategory, 4, "B:128", "128" },
        { 1, markedCategory, 5, "D:001", "001" },
        { 1, markedCategory, 7, "A:001", "001" },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.bankNumber);
        rig.grid.fillProgramList (k.mode, k.value);
        EXPECT_EQ (rig.grid.getBankNumberText (k.row), k.bankNumber);
        EXPECT_EQ (rig.grid.getNumberText (k.row), k.number);
    }
}

TEST (KelGrid, PressesSelectAndRightClicksAsk)
{
    struct Case { const char* what; int x, y; juce::ModifierKeys mods; int row; Codes heard; bool bar; };
    // With the view at row 10 and 26-pixel rows, y 83 is view row 3 (83/26), so list row 13, and y
    // 337 is view row 12, so list row 22. A right click inside the number or name column asks
    // about the slot, while one on a column boundary or further right asks about the category.
    // Presses at x 0 or at x 296, where the list ends, select nothing, and x 300 grabs the bar.
    const Case cases[] = {
        { "row 3 of the view",         100,  83, leftButton,  13, { kelGridRowSelected }, false },
        { "bottom pixel row",           30, 337, leftButton,  22, { kelGridRowSelected }, false },
        { "right on the name",         100,  83, rightButton, 13, { kelGridSlotClick }, false },
        { "right on the number",        10,   5, rightButton, 10, { kelGridSlotClick }, false },
        { "right past the two columns",200,  83, rightButton, 13, { kelGridCategoryClick }, false },
        { "right on a boundary (190)", 190,   5, rightButton, 10, { kelGridCategoryClick }, false },
        { "right on a boundary (50)",   50,   5, rightButton, 10, { kelGridCategoryClick }, false },
        { "left edge",                   0,   5, leftButton,  -1, {}, false },
        { "between list and bar",      296,   5, leftButton,  -1, {}, false },
        { "scroll bar",                300,   5, leftButton,  -1, {}, true },
    };

    GridRig rig;
    rig.grid.fillProgramList (KelGrid::wholeBank, 1);

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        rig.grid.setScrollPosition (10);
        rig.grid.selectedRow = -1;
        // Drains what owner has heard so far, so that each case compares only the codes from its
        // own press.
        rig.owner.deliver();

        rig.press (k.x, k.y, k.mods);
        EXPECT_EQ (rig.grid.selectedRow, k.row);
        EXPECT_EQ (rig.owner.deliver(), k.heard);
        EXPECT_EQ (rig.grid.barDragging, k.bar);
        // A press that selects or asks also starts a list drag; one that produced no code does
        // not.
        EXPECT_EQ (rig.grid.listDragging, ! k.heard.empty());

        if (k.row >= 0)
        {
            EXPECT_EQ (rig.grid.selectedNumber, k.row);
            EXPECT_EQ (rig.grid.selectedBank, 1);
        }
    }
}

TEST (KelGrid, PressesInShortAndEmptyLists)
{
    GridRig rig;
    rig.markPrograms (spreadOverBAndD);
    rig.grid.fillProgramList (KelGrid::oneCategory, markedCategory);

    // Below the last of seven rows: the last row.
    rig.press (100, 300);
    EXPECT_EQ (rig.grid.selectedRow, 6);
    EXPECT_EQ (rig.grid.selectedBank, 3);
    EXPECT_EQ (rig.grid.selectedNumber, 64);
    EXPECT_EQ (rig.owner.deliver(), Codes { kelGridRowSelected });

    // An empty list selects nothing; a right click still asks, with the old fields.
    rig.grid.fillProgramList (KelGrid::oneCategory, 200);
    rig.press (100, 5);
    EXPECT_EQ (rig.grid.selectedRow, -1);
    EXPECT_TRUE (rig.owner.deliver().empty());

    // The slot request is still sent with the bank and number left from the earlier selection,
    // while the row stays -1.
    rig.press (100, 5, rightButton);
    EXPECT_EQ (rig.owner.deliver(), Codes { kelGridSlotClick });
    EXPECT_EQ (rig.grid.selectedRow, -1);
    EXPECT_EQ (rig.grid.selectedNumber, 64);
    EXPECT_EQ (rig.grid.selectedBank, 3);
}

TEST (KelGrid, ScrollLimitsOfAFullBank)
{
    GridRig rig;
    rig.grid.fillProgramList (KelGrid::wholeBank, 0);
    // 338 / 26 = 13 rows fit, so the last valid first row is 128 - 13 = 115.
    ASSERT_EQ (rig.grid.getVisibleRows(), 13);

    struct Step { const char* what; std::function<void (GridRig&)> act; int first; };
    // The steps run in order on one rig, each starting where the one before left the view. The
    // wheel moves one row per event whatever the delta's size, does not move for 0 or for a
    // position above the grid, and stops at 0. Selecting a row scrolls only if the row is out of
    // view. Each list drag past an edge moves one row, so three drags from 57 reach 60, and a drag
    // inside the list does not move the view.
    const Step steps[] = {
        { "request past the end",    [] (GridRig& r) { r.grid.setScrollPosition (200); },    115 },
        { "request before the top",  [] (GridRig& r) { r.grid.setScrollPosition (-5); },     0 },
        { "request inside",          [] (GridRig& r) { r.grid.setScrollPosition (57); },     57 },
        { "select the last row",     [] (GridRig& r) { r.grid.setSelectedRow (127); },       115 },
        { "select row 3",            [] (GridRig& r) { r.grid.setSelectedRow (3); },         3 },
        { "select none",             [] (GridRig& r) { r.grid.setSelectedRow (-1); },        3 },
        { "wheel down from there",   [] (GridRig& r) { r.wheel (-1.0f); },                   4 },
        { "wheel up",                [] (GridRig& r) { r.wheel (0.5f); },                    3 },
        { "wheel without movement",  [] (GridRig& r) { r.wheel (0.0f); },                    3 },
        { "wheel above the grid",    [] (GridRig& r) { r.wheel (-1.0f, -1); },               3 },
        { "wheel up to the top",     [] (GridRig& r) { for (int i = 0; i < 6; ++i) r.wheel (1.0f); }, 0 },
        { "wheel down once more",    [] (GridRig& r) { r.wheel (-1.0f); },                   1 },
        { "bar dragged far below",   [] (GridRig& r) { r.press (310, 5); r.drag (310, 5000); }, 115 },
        { "bar dragged to the top",  [] (GridRig& r) { r.press (310, 5); r.drag (310, 31); }, 0 },
        { "bar dragged half way",    [] (GridRig& r) { r.press (310, 5); r.drag (310, 184); }, 57 },   // 153 * 115 / 307
        { "list dragged below, x3",  [] (GridRig& r) { r.press (100, 5); for (int i = 0; i < 3; ++i) r.drag (100, 400); }, 60 },
        { "list dragged above",      [] (GridRig& r) { r.press (100, 5); r.drag (100, -5); }, 59 },
        { "list dragged inside",     [] (GridRig& r) { r.press (100, 5); r.drag (100, 200); }, 59 },
        { "wheel after the drag",    [] (GridRig& r) { r.wheel (-1.0f); },                   60 },
        { "list dragged at the end", [] (GridRig& r) { r.grid.setScrollPosition (115); r.press (100, 5); r.drag (100, 400); }, 115 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act (rig);
        EXPECT_EQ (rig.grid.firstVisibleRow, step.first);
        // Every step also leaves scrollValue equal to firstVisibleRow, so the thumb position
        // follows the view whichever way it moved.
        EXPECT_EQ (rig.grid.scrollValue, step.first);   // the thumb shows where the view is
    }
}

TEST (KelGrid, AShortListStaysAtTheTop)
{
    GridRig rig;
    rig.markPrograms (spreadOverBAndD);
    rig.grid.fillProgramList (KelGrid::oneCategory, markedCategory);
    // Seven rows fit in the 13 visible rows, so the wheel, the bar, a selection and a list drag
    // all leave the view at row 0.
    ASSERT_EQ (rig.grid.rowCount, 7);

    rig.wheel (-1.0f);
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    rig.press (310, 5);
    rig.drag (310, 5000);
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    rig.grid.setSelectedRow (6);
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    EXPECT_EQ (rig.grid.selectedRow, 6);
    rig.press (100, 5);
    rig.drag (100, 400);
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    EXPECT_EQ (rig.grid.scrollValue, 0);
}

TEST (KelGrid, ARefillLetsTheSameRequestMoveTheViewAgain)
{
    GridRig rig;
    rig.grid.fillProgramList (KelGrid::wholeBank, 0);
    rig.grid.setScrollPosition (50);
    EXPECT_EQ (rig.grid.firstVisibleRow, 50);

    // Each refill, and each setColumnWidths call, returns the view to row 0, so a second request
    // for 50 must move the view again. setColumnWidths also clears the selection and sets
    // columnCount to the number of widths given.
    rig.grid.fillProgramList (KelGrid::wholeBank, 1);
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    rig.grid.setScrollPosition (50);
    EXPECT_EQ (rig.grid.firstVisibleRow, 50);

    rig.grid.setColumnWidths ({ 50, 140, 100, 0 });
    EXPECT_EQ (rig.grid.firstVisibleRow, 0);
    EXPECT_EQ (rig.grid.selectedRow, -1);
    EXPECT_EQ (rig.grid.columnCount, 4);
    rig.grid.setScrollPosition (50);
    EXPECT_EQ (rig.grid.firstVisibleRow, 50);
}

TEST (KelGrid, PaintsFactoryRowsAtEveryPosition)
{
    GridRig rig;
    rig.grid.fillProgramList (KelGrid::wholeBank, 0);
    rig.grid.setSelectedRow (2);

    auto renderAt = [&] (int first)
    {
        rig.grid.setScrollPosition (first);
        return renderComponent (rig.grid);
    };

    const auto top = renderAt (0);
    const auto middle = renderAt (60);
    const auto bottom = renderAt (115);

    // The thumb sits at the top of the bar at first, at the bottom at the end.
    EXPECT_NE (top.getPixelAt (305, 15), bottom.getPixelAt (305, 15));
    EXPECT_NE (top.getPixelAt (305, 322), bottom.getPixelAt (305, 322));
    EXPECT_EQ (top.getPixelAt (305, 322), middle.getPixelAt (305, 322));
    EXPECT_EQ (bottom.getPixelAt (305, 15), middle.getPixelAt (305, 15));
}

TEST (KelGrid, ThumbAndDragShareTheBarAtEveryHeight)
{
    // The bar is as tall as the whole visible rows; the thumb, painted or
    // dragged, travels inside it, and the bar's bottom is the list's end.
    // A plain red thumb makes it easy to find.
    juce::Image red (juce::Image::ARGB, 14, 31, false);
    red.clear (red.getBounds(), juce::Colours::red);

    for (int height : { 338, 339, 350, 363, 364, 380, 400, 517 })
    {
        SCOPED_TRACE (height);
        GridRig rig;
        rig.grid.setBounds (0, 0, 328, height);
        rig.grid.fillProgramList (KelGrid::wholeBank, 0);
        rig.grid.gridScrollThumbImage = red;

        // For example, height 363 fits 13 rows, so the bar is 338 and the last first row is 115.
        // Height 364 fits 14 rows, so the bar is 364 and the last first row is 114.
        const int visible = height / 26, bar = visible * 26, last = 128 - visible;
        EXPECT_EQ (rig.grid.getBarHeight(), bar);

        // The rows the thumb covers in the middle of the bar.
        auto thumbRows = [&]
        {
            const auto image = renderComponent (rig.grid);
            juce::Range<int> rows;
            for (int y = 0; y < height; ++y)
            {
                const auto pixel = image.getPixelAt (310, y);
                // Only the red thumb passes this test in the bar column, and the range grows to
                // cover every red pixel row.
                if (pixel.getRed() > 150 && pixel.getGreen() < 80)
                    rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith ({ y, y + 1 });
            }
            return rows;
        };

        rig.press (310, 5);
        // Dragging to the bar's bottom puts the thumb's lower edge there and scrolls to the end.
        rig.drag (310, bar);
        EXPECT_EQ (rig.grid.firstVisibleRow, last);
        EXPECT_EQ (thumbRows(), juce::Range<int> (bar - 31, bar));

        rig.drag (310, height + 200);
        EXPECT_EQ (rig.grid.firstVisibleRow, last);

        // A drag to y 31, the thumb's own height, puts the thumb at the top.
        rig.drag (310, 31);
        EXPECT_EQ (rig.grid.firstVisibleRow, 0);
        EXPECT_EQ (thumbRows(), juce::Range<int> (0, 31));

        // In between, the thumb's bottom stays with the mouse, within one row's step.
        const int step = (bar - 31) / last + 1;
        for (int y = 40; y < bar; y += 37)
        {
            SCOPED_TRACE (y);
            rig.drag (310, y);
            const auto rows = thumbRows();
            EXPECT_LE (rows.getEnd(), y);
            EXPECT_GE (rows.getEnd(), y - step);
        }

        // Scrolled there another way, the thumb is where a drag would put it.
        rig.grid.setSelectedRow (127);
        EXPECT_EQ (thumbRows(), juce::Range<int> (bar - 31, bar));
    }
}
