/*
 * Drives the library window's two list views with synthetic mouse, wheel and timer calls. KelFile
 * shows library records staged from a block of 400-byte records and filtered by category, and
 * Plugin_File lists the processor's 128 host programs. setUpAsPage gives both the page's row
 * metrics and bounds, and each rig pairs a list with a listener whose take() empties its log
 * between steps. The tests check the selected row, the notices sent, the first row shown, the
 * scroll value that places the thumb, drawn pixels and the areas a selection repaints.
 */
#include <gtest/gtest.h>

#include "KelFile.h"
#include "LibraryTestSupport.h"
#include "Plugin_File.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"
#include "support/TempDataFolder.h"
#include "widgets/WidgetTestSupport.h"

using namespace LibraryTest;

namespace
{
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;

    // Metrics, colours and bounds as the library page gives them: 15 rows of
    // 34 in a 334 x 510 list whose rows end at 302 (row clicks below x 272).
    template <typename List>
    void setUpAsPage (List& list)
    {
        // Rows are 34 high, so 15 rows fill the 510-pixel list set by setListBounds (15 * 34).
        list.setRowMetrics (34, 14, 15, 12);
        list.setDefaultColours();
        list.backgroundColour = juce::Colour (0xff373535);
        list.setListBounds (15 * 34);
    }

    struct KelFileRig
    {
        explicit KelFileRig (int records)
        {
            setUpAsPage (list);
            list.addListener (&owner);
            fill (records);
        }

        void fill (int records)
        {
            // Seeds run from 1 and categories cycle 0, 1, 2; the block is staged at 0 and then
            // applied.
            juce::MemoryBlock block;
            for (int i = 0; i < records; ++i)
                block.append (makeRecord (i + 1, i % 3).getData(), 400);
            list.stageRecords (block, 0);
            list.applyStaging (false);
            // A zero fill also clears the library, which takes the rig from any earlier rows to
            // none.
            if (records == 0)
                list.clearLibrary();
            // Notices from filling are dropped so each test starts with an empty log.
            owner.take();
        }

        Notices selections()
        {
            Notices s;
            for (auto n : owner.take())
                if (n.first != 202)
                    s.push_back (n);
            return s;
        }

        void press (int x, int y, juce::ModifierKeys mods = left)  { list.mouseDown (mouseEventAt (list, x, y, mods)); }
        void drag (int x, int y)                                   { list.mouseDrag (mouseEventAt (list, x, y)); }
        void release (int x, int y)                                { list.mouseUp (mouseEventAt (list, x, y)); }
        void wheel (float deltaY)                                  { list.mouseWheelMove (mouseEventAt (list, 100, 100), wheelDelta (deltaY)); }

        KelFile list;
        Owner owner;
    };

    juce::Colour pixel (const juce::Image& image, int x, int y)     { return image.getPixelAt (x, y); }
}

//==============================================================================
TEST (KelFileView, LaidOutAsThePageSaysWithAThumbImage)
{
    KelFile list;
    // The strip edge is 242 until the page setup moves it to 302.
    EXPECT_EQ (list.stripRight, 242);
    EXPECT_TRUE (list.isOpaque());
    EXPECT_FALSE (list.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (list.listScrollThumbImage.getWidth(), 25);
    EXPECT_EQ (list.listScrollThumbImage.getHeight(), 43);

    setUpAsPage (list);
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (20, 10, 334, 510));
    EXPECT_EQ (list.stripRight, 302);
    EXPECT_EQ (list.getViewRows(), 15);

    const auto row = list.drawRow (0);
    EXPECT_EQ (row.getWidth(), 298);
    EXPECT_EQ (row.getHeight(), 34);
}

TEST (KelFileView, RowClicksSelectInsideTheirZoneOnly)
{
    KelFileRig rig (40);

    struct Case { int x, y; int row; };
    // Clicks at x 0 and x 272 miss the row zone; y 33 is row 0, y 34 starts row 1, and y 509, the
    // last pixel, is row 14.
    for (const auto c : { Case { 0, 40, -1 }, Case { 272, 40, -1 }, Case { 1, 40, 1 }, Case { 271, 509, 14 },
                          Case { 100, 0, 0 }, Case { 100, 33, 0 }, Case { 100, 34, 1 } })
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        // setFilter returns the view to the top, so each case counts from row 0.
        rig.list.setFilter (ProgramLibrary::allRecords);
        rig.owner.take();
        rig.press (c.x, c.y);
        EXPECT_EQ (rig.list.selectedRow, c.row);
        EXPECT_EQ (rig.selections(), (c.row < 0 ? Notices() : Notices { { 201, c.row } }));
    }

    // A click counts from the first row shown; below the last row picks the last.
    rig.list.setScroll (10);
    // Scrolled by 10, y 40 is the second row shown, which is row 11.
    rig.press (100, 40);
    EXPECT_EQ (rig.selections(), (Notices { { 201, 11 } }));

    rig.fill (3);
    // y 400 lies below the last of three rows, so row 2 is picked.
    rig.press (100, 400);
    EXPECT_EQ (rig.selections(), (Notices { { 201, 2 } }));

    rig.fill (0);
    rig.press (100, 10);
    EXPECT_TRUE (rig.owner.take().empty());
    EXPECT_EQ (rig.list.selectedRow, -1);
}

TEST (KelFileView, ARowShowsTheRecordOfItsFilteredPosition)
{
    // Category 2 holds records 2, 5 and 8, so the third filtered row, at y 73, is record 8, and
    // the notice names 8 too.
    KelFileRig rig (9);     // categories 0, 1, 2, 0, 1, 2, ...
    rig.list.filterCategory = 2;
    rig.list.setFilter (ProgramLibrary::oneCategory);
    rig.press (100, 34 * 2 + 5);
    EXPECT_EQ (rig.selections(), (Notices { { 201, 8 } }));
    EXPECT_EQ (rig.list.selectedRecord, 8);
}

TEST (KelFileView, TheStripScrollsOnlyAListLongerThanTheView)
{
    KelFileRig rig (15);
    // 15 records exactly fill 15 rows, so nothing is hidden and the strip press and the wheel
    // below do nothing.
    EXPECT_FALSE (rig.list.isLongerThanView());

    rig.press (320, 200);
    rig.wheel (-1.0f);
    EXPECT_EQ (rig.list.scrollValue, 0);
    EXPECT_FALSE (rig.list.isTimerRunning());
    EXPECT_TRUE (rig.owner.take().empty());

    // Without a scroll bar the strip is background only.
    const auto image = rig.list.createComponentSnapshot (rig.list.getLocalBounds());
    // (318, 300) is in the strip, which shows the background set by setUpAsPage until a bar is
    // drawn.
    EXPECT_EQ (pixel (image, 318, 300), juce::Colour (0xff373535));

    rig.fill (40);
    ASSERT_TRUE (rig.list.isLongerThanView());
    const auto withBar = rig.list.createComponentSnapshot (rig.list.getLocalBounds());
    EXPECT_NE (pixel (withBar, 318, 300), juce::Colour (0xff373535));
}

TEST (KelFileView, PressingBesideTheThumbRepeatsUntilRelease)
{
    KelFileRig rig (40);     // 25 rows hidden, thumb travel 467

    // Each step beside the thumb moves one row and repeats every 200 ms; 30 ticks stop at 25, the
    // most a 40-row list shown 15 rows at a time can scroll.
    rig.press (320, 200);   // below the thumb at 0
    EXPECT_EQ (rig.list.scrollValue, 1);
    EXPECT_EQ (rig.list.topRow, 1);
    EXPECT_TRUE (rig.list.isTimerRunning());
    EXPECT_EQ (rig.list.getTimerInterval(), 200);

    for (int i = 0; i < 30; ++i)
        rig.list.timerCallback();
    EXPECT_EQ (rig.list.scrollValue, 25);
    EXPECT_EQ (rig.list.topRow, 25);
    rig.release (320, 200);
    EXPECT_FALSE (rig.list.isTimerRunning());

    // The thumb is now at the bottom, so y 10 is above it: 25 goes to 24, then one row per tick
    // down to 0.
    rig.press (320, 10);    // above the thumb, now at the bottom
    EXPECT_EQ (rig.list.scrollValue, 24);
    rig.list.timerCallback();
    EXPECT_EQ (rig.list.scrollValue, 23);
    for (int i = 0; i < 30; ++i)
        rig.list.timerCallback();
    EXPECT_EQ (rig.list.topRow, 0);
    rig.release (0, 0);
    EXPECT_FALSE (rig.list.isTimerRunning());
    // Strip presses select nothing.
    EXPECT_TRUE (rig.selections().empty());
}

TEST (KelFileView, DraggingTheThumbMapsItsTravelOntoTheHiddenRows)
{
    KelFileRig rig (40);

    rig.press (320, 20);    // on the thumb
    EXPECT_TRUE (rig.list.thumbDrag);
    EXPECT_FALSE (rig.list.isTimerRunning());

    struct Case { int y, scroll; };
    // Drags past either end clamp to 0 and 25.
    for (const auto c : { Case { 490, 25 }, Case { 1000, 25 }, Case { 23, 0 }, Case { -50, 0 }, Case { 23 + 187, 10 } })
    {
        rig.drag (320, c.y);
        EXPECT_EQ (rig.list.scrollValue, c.scroll) << c.y;
        EXPECT_EQ (rig.list.topRow, c.scroll) << c.y;
    }

    // The thumb follows the scroll value.
    EXPECT_EQ (rig.list.thumbPosition(), 186);
    // At scroll 10 the thumb sits at 10 / (25 / 467) = 186.8, truncated to 186, the same formula
    // checked on the host list below.
    rig.press (320, 186);   // exactly its top edge: neither on it nor beside it
    EXPECT_FALSE (rig.list.thumbDrag);
    EXPECT_EQ (rig.list.scrollValue, 10);
}

TEST (KelFileView, TheWheelMovesOneRowPerEvent)
{
    KelFileRig rig (40);

    // Each event moves one row whatever its size, so these three steps give 3; zero moves nothing,
    // a positive delta moves up one, and forty steps down clamp at 25.
    for (float delta : { -0.01f, -7.0f, -1.0f })
        rig.wheel (delta);
    EXPECT_EQ (rig.list.scrollValue, 3);

    rig.wheel (0.0f);
    EXPECT_EQ (rig.list.scrollValue, 3);
    rig.wheel (20.0f);
    EXPECT_EQ (rig.list.scrollValue, 2);

    for (int i = 0; i < 40; ++i)
        rig.wheel (-1.0f);
    EXPECT_EQ (rig.list.scrollValue, 25);
}

TEST (KelFileView, DraggingARowPastAnEdgeMovesTheViewNotTheThumb)
{
    KelFileRig rig (20);    // 5 rows hidden

    rig.press (100, 100);
    rig.owner.take();
    // Each drag below the list shows one more row, up to the 5 hidden, while the scroll value, and
    // with it the thumb, stays at 0.
    for (int i = 0; i < 8; ++i)
        rig.drag (100, 600);
    EXPECT_EQ (rig.list.topRow, 5);
    EXPECT_EQ (rig.list.scrollValue, 0);

    // A drag above the top steps back one row, and a drag inside the list moves nothing and sends
    // no notice.
    rig.drag (100, -3);
    EXPECT_EQ (rig.list.topRow, 4);
    rig.drag (100, 200);
    EXPECT_EQ (rig.list.topRow, 4);
    EXPECT_TRUE (rig.owner.take().empty());

    // A list that fits never moves its first row.
    rig.fill (3);
    rig.press (100, 10);
    rig.drag (100, 600);
    EXPECT_EQ (rig.list.topRow, 0);
    // With three records nothing is hidden, so row 2 clamps to 0, and a snapshot still throws
    // nothing.
    rig.list.setTopRow (2);
    EXPECT_EQ (rig.list.topRow, 0);
    EXPECT_NO_THROW (rig.list.createComponentSnapshot (rig.list.getLocalBounds()));
}

TEST (KelFileView, SetTopRowAndFilterKeepTheViewInRange)
{
    KelFileRig rig (40);
    // setTopRow clamps to 0..25 for 40 records, and setScroll clamps below at 0.
    rig.list.setTopRow (-1);
    EXPECT_EQ (rig.list.topRow, 0);
    rig.list.setTopRow (7);
    EXPECT_EQ (rig.list.topRow, 7);
    rig.list.setTopRow (100);
    EXPECT_EQ (rig.list.topRow, 25);

    rig.list.setScroll (-4);
    EXPECT_EQ (rig.list.scrollValue, 0);
    rig.list.setScroll (12);
    rig.list.setFilter (ProgramLibrary::allRecords);
    EXPECT_EQ (rig.list.topRow, 0);
    EXPECT_EQ (rig.list.scrollValue, 0);
}

TEST (KelFileView, ADoubleClickFirstSelectsThenTells)
{
    KelFileRig rig (5);
    rig.press (100, 70);
    // y 70 is row 2: the press sends (201, 2) and the double click adds only (-1, -1).
    rig.list.mouseDoubleClick (mouseEventAt (rig.list, 100, 70));
    EXPECT_EQ (rig.owner.take(), (Notices { { 201, 2 }, { -1, -1 } }));
}

TEST (KelFileView, TheSelectedRowIsDrawnInItsOwnColour)
{
    KelFileRig rig (5);
    rig.list.selectRow (1);

    // Right of the category text, inside the rounded row.
    EXPECT_EQ (pixel (rig.list.drawRow (0), 290, 17), juce::Colour (0xff3b3b43));
    EXPECT_EQ (pixel (rig.list.drawRow (1), 290, 17), juce::Colour (0xff7b7f95));
    // y 1 is outside the rounded row, so the background shows there.
    EXPECT_EQ (pixel (rig.list.drawRow (0), 150, 1), juce::Colour (0xff373535));
}

//==============================================================================
namespace
{
    struct PlugOwner : PlugFileListener
    {
        void plugFileChanged (int code, int value) override     { heard.push_back ({ code, value }); }
        void plugFileDoubleClicked (int, int) override           { heard.push_back ({ -1, -1 }); }
        Notices take()                                           { auto h = std::move (heard); heard.clear(); return h; }
        Notices heard;
    };

    struct ExposedPluginFile : Plugin_File
    {
        using Plugin_File::Plugin_File;
        using Plugin_File::getRowName;
        using Plugin_File::getRowCategory;
    };

    struct PluginFileRig
    {
        PluginFileRig()
        {
            // Calling this again clears the selection and the view (see
            // ShowRowSelectsAndScrollsWithoutTelling).
            list.setColumnsAndFill ({ 50, 180, 0, 0 });
            list.columnCount = 2;
            setUpAsPage (list);
            list.addListener (&owner);
        }

        void press (int x, int y, juce::ModifierKeys mods = left)  { list.mouseDown (mouseEventAt (list, x, y, mods)); }

        TempDataFolder data;
        ZentorAudioProcessor processor;
        ExposedPluginFile list { processor, "Host programs" };
        PlugOwner owner;
    };
}

TEST (PluginFileView, ListsTheHostProgramsFromTheProcessor)
{
    PluginFileRig rig;
    EXPECT_EQ (rig.list.visibleRowCount, 128);
    EXPECT_EQ (rig.list.selectedSlot, -1);
    EXPECT_EQ (rig.list.name, "Host programs");

    auto& programs = rig.processor.getMidiState().virBank;
    programs.setHostProgramName (3, "Warm Pad");
    programs.renameHostProgram (3, {}, 4, false);
    programs.renameHostProgram (4, {}, 200, false);

    EXPECT_EQ (rig.list.getRowName (3), "Warm Pad        ");
    EXPECT_EQ (rig.list.getRowCategory (3), 4);
    EXPECT_EQ (rig.list.getRowCategory (4), -56);
    EXPECT_EQ (getLibraryCategoryName (rig.list.getRowCategory (4)), "*/*");
}

TEST (PluginFileView, ClicksAndRightClicksReportTheirCodes)
{
    PluginFileRig rig;

    struct Case { int x; juce::ModifierKeys mods; Notices heard; };
    // Every press is on row 5 at y 173. A left press gives (65, 0); a right press adds (90, 0) at
    // x 20 or 100 and (88, 0) at x 50 or 250; x 272 is outside the rows and gives nothing.
    for (const auto& c : { Case { 100, left, { { 65, 0 } } },
                           Case { 100, right, { { 65, 0 }, { 90, 0 } } },
                           Case { 20, right, { { 65, 0 }, { 90, 0 } } },
                           Case { 250, right, { { 65, 0 }, { 88, 0 } } },
                           Case { 50, right, { { 65, 0 }, { 88, 0 } } },
                           Case { 272, right, {} } })
    {
        SCOPED_TRACE (c.x);
        rig.press (c.x, 5 * 34 + 3, c.mods);
        EXPECT_EQ (rig.owner.take(), c.heard);
    }

    // The last press missed the rows, so row 5 stays selected.
    EXPECT_EQ (rig.list.selectedRow, 5);
    EXPECT_EQ (rig.list.selectedSlot, 5);

    rig.list.mouseDoubleClick (mouseEventAt (rig.list, 100, 10));
    EXPECT_EQ (rig.owner.take(), (Notices { { -1, -1 } }));
}

TEST (PluginFileView, ShowRowSelectsAndScrollsWithoutTelling)
{
    PluginFileRig rig;

    // showRow puts the row at the top where it can: 120 stops at 113, the last top row for 128
    // rows shown 15 at a time.
    rig.list.showRow (5);
    EXPECT_EQ (rig.list.selectedRow, 5);
    EXPECT_EQ (rig.list.selectedSlot, 5);
    EXPECT_EQ (rig.list.topRow, 5);

    rig.list.showRow (120);
    EXPECT_EQ (rig.list.topRow, 113);

    for (int row : { -1, 128, 120 })
        rig.list.showRow (row);
    EXPECT_EQ (rig.list.selectedRow, 120);
    // No call sent a notice, not even those for the out-of-range rows -1 and 128.
    EXPECT_TRUE (rig.owner.take().empty());

    rig.list.setColumnsAndFill ({ 50, 180, 0, 0 });
    EXPECT_EQ (rig.list.selectedRow, -1);
    EXPECT_EQ (rig.list.topRow, 0);
}

TEST (LibraryListViews, AViewMovedToARowGoesOnFromThereWithTheThumb)
{
    // The host programs list as the window opens with program 61 current:
    // 113 rows hidden over a thumb travel of 467 pixels.
    PluginFileRig rig;
    rig.list.showRow (61);
    EXPECT_EQ (rig.list.topRow, 61);
    EXPECT_EQ (rig.list.scrollValue, 61);
    // 61 / (113 / 467) is about 252.1, so the thumb sits at 252.
    EXPECT_EQ (rig.list.thumbPosition(), (int) (61.0f / (113.0f / 467.0f)));

    // Wheel steps delivered in one go continue from row 61.
    const auto at = mouseEventAt (rig.list, 100, 100);
    rig.list.mouseWheelMove (at, wheelDelta (-1.0f));
    rig.list.mouseWheelMove (at, wheelDelta (-1.0f));
    rig.list.mouseWheelMove (at, wheelDelta (1.0f));
    // Two steps down and one up leave row 62.
    EXPECT_EQ (rig.list.topRow, 62);

    // So does a press on the strip below the thumb.
    rig.list.showRow (30);
    // From row 30, a press below the thumb moves one row, and the scroll value follows.
    rig.press (320, 500);
    rig.list.mouseUp (at);
    EXPECT_EQ (rig.list.topRow, 31);
    EXPECT_EQ (rig.list.scrollValue, 31);

    // The library list the same way.
    KelFileRig library (40);
    library.list.setTopRow (7);
    // setTopRow carries the scroll value along and clamps 100 to 25.
    EXPECT_EQ (library.list.scrollValue, 7);
    library.wheel (-1.0f);
    EXPECT_EQ (library.list.topRow, 8);
    library.list.setTopRow (100);
    EXPECT_EQ (library.list.scrollValue, 25);
    library.wheel (1.0f);
    EXPECT_EQ (library.list.topRow, 24);
}

TEST (LibraryListViews, AfterARowDragTheViewGoesOnFromTheRowShownAndTheThumbFollows)
{
    // Each step is a burst of events delivered in one go, as a busy window gets them.
    enum Step { down, up, release, wheelDown, wheelUp, stripAbove, stripBelow };

    struct Case { std::vector<Step> steps; int topRow; int scrollValue; };
    const Case cases[] = {
        { { down, down, down, down, down }, 5, 0 },                         // the thumb stays still during the drag
        { { down, down, down, down, down, release }, 5, 5 },                // and catches up when it ends
        { { down, down, down, down, down, release, wheelDown }, 6, 6 },
        { { down, down, down, down, down, release, wheelUp }, 4, 4 },
        { { down, down, down, down, down, up, up, release, stripBelow }, 4, 4 },
        { { down, down, down, down, down, release, stripAbove }, 4, 4 },
        { { down, down, down, down, down, wheelDown }, 6, 6 },              // a wheel step during the drag too
    };

    // One generic lambda runs each case on both list types, which holds KelFile and Plugin_File to
    // the same rules.
    auto run = [] (auto& list, const Case& c)
    {
        auto event = [&list] (int x, int y)     { return mouseEventAt (list, x, y); };
        list.mouseDown (event (100, 100));
        for (const auto step : c.steps)
        {
            switch (step)
            {
                // y 600 is below the list and y -3 above it, so each drag steps the view one row;
                // strip presses are at x 320.
                case down:          list.mouseDrag (event (100, 600)); break;
                case up:            list.mouseDrag (event (100, -3)); break;
                case release:       list.mouseUp (event (100, 600)); break;
                case wheelDown:     list.mouseWheelMove (event (100, 100), wheelDelta (-1.0f)); break;
                case wheelUp:       list.mouseWheelMove (event (100, 100), wheelDelta (1.0f)); break;
                case stripAbove:    list.mouseDown (event (320, 5)); list.mouseUp (event (320, 5)); break;
                case stripBelow:    list.mouseDown (event (320, 505)); list.mouseUp (event (320, 505)); break;
            }
        }
        // For example, five downs and two ups show row 3, the release sets the scroll to 3, and a
        // press below the thumb goes on to 4.
        EXPECT_EQ (list.topRow, c.topRow);
        EXPECT_EQ (list.scrollValue, c.scrollValue);   // which places the thumb
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (i);
        // Fresh rigs for each case, so no case inherits another's scroll.
        KelFileRig library (40);    // 25 rows hidden
        run (library.list, cases[i]);

        PluginFileRig hostPrograms;
        run (hostPrograms.list, cases[i]);
    }
}

//==============================================================================
namespace
{
    // Stands in for a component's cached image to see which areas a change repaints.
    struct RepaintRecorder : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override                           {}
        // Both calls log the area; a full invalidation logs the marker (-1, -1, -1, -1).
        bool invalidateAll() override                                   { areas.push_back ({ -1, -1, -1, -1 }); return false; }
        bool invalidate (const juce::Rectangle<int>& area) override     { areas.push_back (area); return false; }
        void releaseResources() override                                {}
        std::vector<juce::Rectangle<int>> areas;
    };
}

TEST (KelFileView, ASelectionRepaintsOnlyTheRowsItChanges)
{
    KelFileRig rig (40);
    rig.list.setScroll (2);
    rig.list.selectRow (3);
    rig.list.setVisible (true);

    // setCachedComponentImage takes ownership, so the raw new is deleted when nullptr replaces it.
    auto* recorder = new RepaintRecorder();
    rig.list.setCachedComponentImage (recorder);
    recorder->areas.clear();

    rig.press (100, 34 * 4 + 5);        // row 6, two rows below the first shown
    EXPECT_EQ (rig.list.selectedRow, 6);
    // With scroll 2, the old row 3 is drawn at y 34 and the new row 6 at y 136, each as a 298 x 34
    // rectangle.
    EXPECT_EQ (recorder->areas, (std::vector<juce::Rectangle<int>> { { 0, 34, 298, 34 }, { 0, 136, 298, 34 } }));

    // A selection out of view repaints nothing of it.
    recorder->areas.clear();
    rig.list.selectRow (30);
    // Row 30 is out of view, so only row 6 at y 136 is repainted.
    EXPECT_EQ (recorder->areas, (std::vector<juce::Rectangle<int>> { { 0, 136, 298, 34 } }));
    rig.list.setCachedComponentImage (nullptr);
}
