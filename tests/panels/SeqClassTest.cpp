/*
 * Drives a SeqClass step grid through presses, drags, releases, wheel turns and direct value
 * updates, then checks what comes out. The checks cover the triples the grid queues as edits, its
 * shown, drag and output values, its timer-driven gesture ends, and what it repaints and paints.
 * Most tests build a fresh Grid, act on it with the shared press, drag and release helpers, and
 * read the queue back with takeEdits. Because takeEdits also empties the queue, a test can first
 * discard the triples a press queued and then look only at what later events add.
 */
#include <gtest/gtest.h>

#include "SeqClass.h"
#include "SeqTestSupport.h"

namespace
{
    // An overview track at scale 1: 522 x 155, steps 32 pixels wide, one
    // design unit per pixel, the reset row above y 15.
    struct Grid
    {
        // A 522-pixel width over 16 steps gives the 32-pixel columns used throughout.
        Grid()
        {
            grid.setGeometry (0, 0, 522, 155);
            grid.setVisible (true);
        }

        // For example, step 3 is centred at 3 × 32 + 16 = 112, clear of both column edges.
        static int centreOf (int step)   { return step * 32 + 16; }

        SeqClass grid { 1 };
    };

    constexpr int below = 100;     // a y below the reset row
    constexpr int top = 8;         // a y inside it
}

//==============================================================================
TEST (SeqClassTest, GeometryFollowsScaleAndGeometry)
{
    SeqClass grid (0);
    // The geometry is given in design units and scaled: 98, 100, 976 and 522 at 0.5 become 49, 50,
    // 488 and 261.
    grid.setGeometry (98, 100, 976, 522);
    grid.setScale (0.5f);

    EXPECT_EQ (grid.getBounds(), juce::Rectangle<int> (49, 50, 488, 261));
    EXPECT_EQ (grid.stepWidth, 30);                      // int (488 / 16)
    // The units are the width over 522 and the height over 155, so the Grid fixture has one unit
    // per pixel.
    EXPECT_FLOAT_EQ (grid.xUnit, 488.0f / 522.0f);
    EXPECT_FLOAT_EQ (grid.yUnit, 261.0f / 155.0f);
    EXPECT_EQ (grid.cellWidth, 28);                      // int (30.5 - 1.87)
    EXPECT_EQ (grid.cellHeight, 21);                     // int (13 * 1.684)
}

TEST (SeqClassTest, APressFindsAStepOnlyStrictlyInsideItsColumn)
{
    struct Case { int x; int step; };
    // Multiples of 32 lie on a boundary and hit no step, as do x 512 and beyond (past 16 × 32) and
    // negative x.
    const Case cases[] = { { 0, -1 }, { 1, 0 }, { 31, 0 }, { 32, -1 }, { 33, 1 }, { 480, -1 },
                           { 481, 15 }, { 511, 15 }, { 512, -1 }, { 520, -1 }, { -3, -1 } };

    for (const auto& c : cases)
    {
        Grid g;
        pressAt (g.grid, c.x, below);
        SCOPED_TRACE (c.x);
        EXPECT_EQ (g.grid.pressedStep, c.step);

        // A missed press queues nothing; a hit queues the gesture begin for 120 plus the step,
        // twice.
        if (c.step < 0)
            EXPECT_TRUE (takeEdits (g.grid).empty());
        else
            EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureBegin, 120 + c.step, 0 }, { seqGestureBegin, 120 + c.step, 0 } }));
    }
}

// x 64 is the boundary between steps 1 and 2, so nothing is armed and the later drags, release and
// timer tick all stay silent.
TEST (SeqClassTest, APressOnABoundaryLeavesDragsAndReleaseSilent)
{
    Grid g;
    pressAt (g.grid, 64, below);
    dragTo (g.grid, 70, 40);
    dragTo (g.grid, 100, 30);
    releaseAt (g.grid, 100, 30);
    g.grid.timerCallback();

    EXPECT_TRUE (takeEdits (g.grid).empty());
    EXPECT_FALSE (g.grid.dragArmed);
}

TEST (SeqClassTest, SlidersDragHandsOutValuesForThePressedStepThenEndsAfterTheDelay)
{
    Grid g;
    pressAt (g.grid, Grid::centreOf (3), below);
    // The drag value drops one per unit below 23 units.
    dragTo (g.grid, Grid::centreOf (3), 40);      // 125 - (40 - 23) = 108
    dragTo (g.grid, Grid::centreOf (3), 40);      // same drag value: nothing
    dragTo (g.grid, Grid::centreOf (9), 41);      // Sliders: still step 3
    releaseAt (g.grid, Grid::centreOf (9), 41);

    // Only the begins and the two changed drag values reach the queue; the repeated 108 is
    // dropped.
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureBegin, 123, 0 }, { seqGestureBegin, 123, 0 },
                                              { seqValueOut, 123, 108 }, { seqValueOut, 123, 107 } }));

    // The end comes 30 ms after the release, from the timer.
    EXPECT_TRUE (g.grid.isTimerRunning());
    // The release does not queue the end itself but starts a 30 ms timer.
    EXPECT_EQ (g.grid.getTimerInterval(), 30);
    g.grid.timerCallback();
    EXPECT_FALSE (g.grid.isTimerRunning());
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureEnd, 123, 0 } }));

    // Presses and drags do not move the bar; the value comes back from outside.
    EXPECT_EQ (g.grid.shownValues[3], 0);
    // The last value handed out is kept as the output value, while the shown value waits for the
    // echo.
    EXPECT_EQ (g.grid.outputValues[3], 107);
}

// With height 522 a unit is about 3.37 pixels. y 77 is about 22.9 units and still gives 125; y 300
// is about 89.1 units, 66.1 below 23, which gives 58.
TEST (SeqClassTest, DragValueRunsFrom125At23UnitsTo0At148Units)
{
    struct Case { int height; int y; int value; };
    const Case cases[] = {
        { 155, 0, 125 }, { 155, 23, 125 }, { 155, 24, 124 }, { 155, 86, 62 },
        { 155, 147, 1 }, { 155, 148, 0 }, { 155, 154, 0 }, { 155, 400, 0 }, { 155, -50, 125 },
        { 522, 77, 125 }, { 522, 300, 58 }, { 522, 500, 0 },   // big view: 3.37 pixels a unit
    };

    for (const auto& c : cases)
    {
        SeqClass grid (0);
        grid.setGeometry (0, 0, 522, c.height);
        // A drag value of -1 can never equal a computed value, so the first drag always hands out.
        grid.dragValues.fill (-1);
        // 20 pixels above the bottom lies below the reset row at both heights.
        pressAt (grid, 16, c.height - 20);
        // Discards the press's begin triples so only the drag's output is compared.
        takeEdits (grid);
        dragTo (grid, 16, c.y);

        SCOPED_TRACE (juce::String (c.height) + " / " + juce::String (c.y));
        EXPECT_EQ (takeEdits (grid), (Triples { { seqValueOut, 120, c.value } }));
    }
}

TEST (SeqClassTest, ADragToTheLastDragValueQueuesNothingEvenWhenTheShownValueDiffers)
{
    Grid g;
    SeqClass::StepBytes steps {};
    steps[2] = 62;
    g.grid.setSteps (steps);
    // setSteps set both the drag value and the shown value, whereas setStepValue moves only the
    // shown one.
    g.grid.setStepValue (2, 90);                  // shown moves, drag value stays 62

    pressAt (g.grid, Grid::centreOf (2), below);
    takeEdits (g.grid);
    // At y 86 the value is 125 - (86 - 23) = 62, the same as the stored drag value, so nothing is
    // queued.
    dragTo (g.grid, Grid::centreOf (2), 86);      // 62
    EXPECT_TRUE (takeEdits (g.grid).empty());
    dragTo (g.grid, Grid::centreOf (2), 85);      // 63
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqValueOut, 122, 63 } }));
}

// Odd values are handed out as the even value below. A drag still queues whenever the unquantized
// drag value changes, even if the output repeats.
TEST (SeqClassTest, QuantizeHandsOutTheEvenValueBelow)
{
    Grid g;
    g.grid.quantize = true;
    pressAt (g.grid, Grid::centreOf (0), below);
    takeEdits (g.grid);

    dragTo (g.grid, Grid::centreOf (0), 87);      // 61 -> 60
    dragTo (g.grid, Grid::centreOf (0), 88);      // 60: the drag value changed, the output did not
    dragTo (g.grid, Grid::centreOf (0), 147);     // 1 -> 0
    dragTo (g.grid, Grid::centreOf (0), 148);     // 0

    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqValueOut, 120, 60 }, { seqValueOut, 120, 60 },
                                              { seqValueOut, 120, 0 }, { seqValueOut, 120, 0 } }));
}

// A reset-row press moves a value to 126, 126 to 127, and 127 back to the value saved before the
// reset. With Quantize on, 126 does not advance.
TEST (SeqClassTest, ResetRowPressCyclesValueResetOffAndBack)
{
    // Each press hands out u; the value then comes back as the synthesizer's
    // echo would bring it (setStepValue).
    struct Case { bool quantize; int start; std::vector<int> outputs; };
    const Case cases[] = {
        { false, 40, { 126, 127, 40, 126 } },
        { true,  40, { 126, 126, 126 } },                // with Quantize a reset step stays reset
        { false, 0,  { 126, 127, 0 } },
    };

    for (const auto& c : cases)
    {
        Grid g;
        g.grid.quantize = c.quantize;
        g.grid.setStepValue (5, c.start);

        for (int u : c.outputs)
        {
            // y 8 lies in the reset row, above y 15.
            pressAt (g.grid, Grid::centreOf (5), top);
            SCOPED_TRACE (juce::String (c.start) + (c.quantize ? " Q " : " ") + juce::String (u));
            // A reset-row press queues a begin, the toggle carrying u, another begin, and then u
            // as a value out.
            EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureBegin, 125, 0 }, { seqStepToggled, 125, u },
                                                      { seqGestureBegin, 125, 0 }, { seqValueOut, 125, u } }));
            // A reset-row press arms no drag, so moving afterwards would not edit the value.
            EXPECT_FALSE (g.grid.dragArmed);
            releaseAt (g.grid, Grid::centreOf (5), top);
            g.grid.timerCallback();
            EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureEnd, 125, 0 } }));
            // Feeds u back as the new shown value, which is what the next press in the cycle
            // starts from.
            g.grid.setStepValue (5, u);
        }
    }
}

// The saved value 41 is odd; with Quantize on when it comes back, it is handed out as 40.
TEST (SeqClassTest, ResetRowBringsBackAnOddSavedValueQuantized)
{
    Grid g;
    g.grid.setStepValue (7, 41);
    pressAt (g.grid, Grid::centreOf (7), top);     // saved 41, out 126
    g.grid.setStepValue (7, 126);
    pressAt (g.grid, Grid::centreOf (7), top);     // out 127
    g.grid.setStepValue (7, 127);
    takeEdits (g.grid);

    g.grid.quantize = true;
    pressAt (g.grid, Grid::centreOf (7), top);
    // Index 1 is the toggle triple, second after the first begin.
    EXPECT_EQ (takeEdits (g.grid)[1], (Triple { seqStepToggled, 127, 40 }));
}

TEST (SeqClassTest, LoadedStepsBringBackTheirOwnValues)
{
    // Layer A: step 5 at 40 pressed to reset (40 saved), step 6 at 30 likewise.
    Grid g;
    for (int step : { 5, 6 })
    {
        g.grid.setStepValue (step, step == 5 ? 40 : 30);
        pressAt (g.grid, Grid::centreOf (step), top);
        g.grid.setStepValue (step, 126);
    }
    takeEdits (g.grid);

    // Layer B's steps: step 5 off, step 6 at 90.
    SeqClass::StepBytes layerB {};
    layerB[5] = 127;
    layerB[6] = 90;
    // Loading steps also replaces each step's saved value, so the cycle returns to the loaded
    // value and not to one saved earlier.
    g.grid.setSteps (layerB);

    // Off stays off: the press brings back step 5's own value, not layer A's 40.
    pressAt (g.grid, Grid::centreOf (5), top);
    EXPECT_EQ (takeEdits (g.grid)[1], (Triple { seqStepToggled, 125, 127 }));

    // Step 6 cycles 90, reset, off and back to 90.
    for (int u : { 126, 127, 90 })
    {
        pressAt (g.grid, Grid::centreOf (6), top);
        EXPECT_EQ (takeEdits (g.grid)[1], (Triple { seqStepToggled, 126, u }));
        g.grid.setStepValue (6, u);
    }
}

// A wheel turn moves the shown value by one, or by two with Quantize, and any negative delta moves
// it down. A zero delta does nothing. A move that would leave 0..127 hands nothing out, but the
// begin and end are still queued.
TEST (SeqClassTest, WheelStepsTheShownValueWithinItsRange)
{
    struct Case { int shown; bool quantize; float delta; int after; bool handedOut; };
    const Case cases[] = {
        { 10,  false,  1.0f, 11,  true },
        { 10,  false, -0.5f, 9,   true },
        { 10,  true,   1.0f, 12,  true },
        { 61,  true,   1.0f, 62,  true },      // 63 is odd: the even value below
        { 126, false,  1.0f, 127, true },      // "OFF"
        { 126, true,   1.0f, 126, false },     // 128 would pass 127
        { 127, false,  1.0f, 127, false },
        { 0,   false, -1.0f, 0,   false },
        { 1,   true,  -1.0f, 1,   false },
        { 2,   true,  -1.0f, 0,   true },
        { 50,  false,  0.0f, 50,  false },
    };

    for (const auto& c : cases)
    {
        Grid g;
        g.grid.quantize = c.quantize;
        g.grid.setStepValue (4, c.shown);
        wheelAt (g.grid, Grid::centreOf (4), c.delta);

        Triples expected { { seqGestureBegin, 124, 0 } };
        if (c.handedOut)
            expected.push_back ({ seqValueOut, 124, c.after });
        expected.push_back ({ seqGestureEnd, 124, 0 });

        SCOPED_TRACE (juce::String (c.shown) + " " + juce::String (c.delta));
        EXPECT_EQ (g.grid.shownValues[4], c.after);
        EXPECT_EQ (takeEdits (g.grid), expected);
        // A wheel turn on a step makes that step the pressed one.
        EXPECT_EQ (g.grid.pressedStep, 4);
    }

    Grid g;
    wheelAt (g.grid, 32, 1.0f);                    // on a boundary: nothing
    EXPECT_TRUE (takeEdits (g.grid).empty());
    // On a boundary the wheel leaves the pressed step at -1 as well.
    EXPECT_EQ (g.grid.pressedStep, -1);
}

TEST (SeqClassTest, PenStrokeHandsOutOneValuePerStepWhoseDragValueChanges)
{
    Grid g;
    g.grid.drawMode = seqPen;
    // In pen mode the press queues a begin for the pressed step and then one for each of the 16
    // steps.
    pressAt (g.grid, Grid::centreOf (2), below);

    Triples expected { { seqGestureBegin, 122, 0 } };
    for (int i = 0; i < 16; ++i)
        expected.push_back ({ seqGestureBegin, 120 + i, 0 });
    EXPECT_EQ (takeEdits (g.grid), expected);

    dragTo (g.grid, Grid::centreOf (2), 40);      // 108
    dragTo (g.grid, Grid::centreOf (2) + 5, 40);  // same step, same value: nothing
    dragTo (g.grid, Grid::centreOf (3), 40);
    dragTo (g.grid, 128, 50);                     // on a boundary: nothing, no step
    // Dragging onto a boundary clears the pressed step rather than keeping the last one.
    EXPECT_EQ (g.grid.pressedStep, -1);
    dragTo (g.grid, Grid::centreOf (4), 60);
    dragTo (g.grid, 600, 70);                     // off the steps sideways
    dragTo (g.grid, Grid::centreOf (6), 148);     // 0: the step's drag value already
    // y 147 gives 1, a change from the stored 0, so step 6 hands it out.
    dragTo (g.grid, Grid::centreOf (6), 147);
    releaseAt (g.grid, Grid::centreOf (6), 147);

    // Step 4 at y 60 gives 125 - 37 = 88. The move off the steps sideways and the drag to step 6's
    // unchanged 0 queue nothing.
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqValueOut, 122, 108 }, { seqValueOut, 123, 108 },
                                              { seqValueOut, 124, 88 }, { seqValueOut, 126, 1 } }));

    // One timer tick ends the gestures of all 16 steps opened by the pen press.
    g.grid.timerCallback();
    Triples ends;
    for (int i = 0; i < 16; ++i)
        ends.push_back ({ seqGestureEnd, 120 + i, 0 });
    EXPECT_EQ (takeEdits (g.grid), ends);
}

// In the thumbnail view a press only asks to open the track. The queued triple carries 120
// whatever step is under the mouse, and the pressed step stays at 6.
TEST (SeqClassTest, ThumbnailClickAsksToOpenTheTrack)
{
    Grid g;
    g.grid.viewKind = seqThumbnail;
    g.grid.pressedStep = 6;
    pressAt (g.grid, Grid::centreOf (3), below);
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqOpenTrack, 120, 0 } }));
    EXPECT_EQ (g.grid.pressedStep, 6);

    releaseAt (g.grid, Grid::centreOf (3), below);
    g.grid.timerCallback();
    EXPECT_TRUE (takeEdits (g.grid).empty());
}

TEST (SeqClassTest, EveryQueuedTripleSendsAChangeMessage)
{
    Grid g;
    // The recorder reads the queue size at each delivered change message.
    ChangeRecorder heard (g.grid, [&g] { return g.grid.editQueue.size(); });
    g.grid.postGestureBegin (SeqClass::allSteps);
    // Sixteen triples queued in a row are picked up by one delivery that sees all 16.
    EXPECT_EQ (heard.deliver(), (Codes { 16 }));     // coalesced: one delivery finds all 16
    g.grid.postStepChange (9, 33);
    // For step 9, postStepChange queues a value out of 120 + 9 = 129 with the value 33.
    EXPECT_EQ (takeEdits (g.grid).back(), (Triple { seqValueOut, 129, 33 }));
}

// A press inside the release delay, or a wheel turn during a press, must
// not leave a host gesture open.
TEST (SeqClassTest, EveryPressGestureGetsItsEnd)
{
    Grid g;
    pressAt (g.grid, Grid::centreOf (3), below);
    releaseAt (g.grid, Grid::centreOf (3), below);
    takeEdits (g.grid);

    // The pending end for step 3 is queued before the new begins, and the timer is stopped so it
    // cannot end step 5's gesture early.
    pressAt (g.grid, Grid::centreOf (5), below);  // the delay has not passed yet
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureEnd, 123, 0 }, { seqGestureBegin, 125, 0 }, { seqGestureBegin, 125, 0 } }));
    EXPECT_FALSE (g.grid.isTimerRunning());

    // The wheel turn on step 8 gets its own begin, its value 1 (shown 0 plus one) and its end,
    // without touching the press on step 5.
    wheelAt (g.grid, Grid::centreOf (8), 1.0f);
    dragTo (g.grid, Grid::centreOf (8), 40);      // still edits the pressed step
    releaseAt (g.grid, Grid::centreOf (8), 40);
    g.grid.timerCallback();

    // The drag keeps editing step 5 (y 40 gives 108), and only the timer ends step 5's gesture.
    EXPECT_EQ (takeEdits (g.grid), (Triples { { seqGestureBegin, 128, 0 }, { seqValueOut, 128, 1 }, { seqGestureEnd, 128, 0 },
                                              { seqValueOut, 125, 108 }, { seqGestureEnd, 125, 0 } }));
}

TEST (SeqClassTest, StepsAreClampedAndNoteNamesFollowTheDestination)
{
    Grid g;
    SeqClass::StepBytes steps {};
    // Loaded bytes above 127 become 127 in both the shown and drag values.
    steps[0] = 128;
    steps[1] = 255;
    steps[2] = 126;
    steps[3] = 125;
    g.grid.setSteps (steps);
    EXPECT_EQ (g.grid.shownValues[0], 127);
    EXPECT_EQ (g.grid.shownValues[1], 127);
    EXPECT_EQ (g.grid.dragValues[1], 127);
    EXPECT_EQ (g.grid.shownValues[2], 126);
    // Loading steps leaves the output values as they were.
    EXPECT_EQ (g.grid.outputValues[0], 0);        // untouched

    g.grid.setStepValue (3, -4);
    EXPECT_EQ (g.grid.shownValues[3], 0);
    g.grid.setStepValue (3, 300);
    EXPECT_EQ (g.grid.shownValues[3], 127);
    // Index 16 is past the last step and is ignored.
    g.grid.setStepValue (16, 5);                  // no such step: nothing

    for (int destination : { -1, 0, 4, 47 })
    {
        g.grid.setNoteDisplay (destination);
        EXPECT_FALSE (g.grid.noteNames) << destination;
    }
    for (int destination : { 1, 2, 3 })
    {
        g.grid.setNoteDisplay (destination);
        EXPECT_TRUE (g.grid.noteNames) << destination;
    }

    struct Name { int value; const char* text; };
    // Two values per semitone and 24 per octave, with an odd value adding "+". So 60 is octave 2
    // plus 12, i.e. 6 semitones, F#2; 125 is octave 5 plus 5, i.e. D+5.
    for (const auto& n : { Name { 0, "C0" }, Name { 1, "C+0" }, Name { 23, "B+0" }, Name { 24, "C1" },
                           Name { 60, "F#2" }, Name { 125, "D+5" } })
        EXPECT_EQ (stepValueToNoteName (n.value), n.text);
}

TEST (SeqClassTest, SingleStepUpdatesRepaintOnlyTheirColumn)
{
    Grid g;
    RepaintRecorder painted (g.grid);

    // The first update repaints step 5's column, x 160 to 192.
    g.grid.setStepValue (5, 70);
    g.grid.setStepValue (5, 70);                   // unchanged: no repaint
    wheelAt (g.grid, Grid::centreOf (9), 1.0f);
    // The wheel on step 9 adds column 288 to 320; the repeated value added nothing.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ { 160, 0, 32, 155 }, { 288, 0, 32, 155 } })));

    g.grid.setNoteDisplay (2);
    // Switching to note names repaints the whole grid.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ g.grid.getLocalBounds() })));
    g.grid.setNoteDisplay (3);                     // still note names: no repaint
    EXPECT_TRUE (painted.take().isEmpty());
    // Loading steps repaints the whole grid.
    g.grid.setSteps ({});
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ g.grid.getLocalBounds() })));
}

TEST (SeqClassTest, ResetAndOffStepsShowTheirCellLitAndNoBar)
{
    Grid g;
    SeqClass::StepBytes steps {};
    steps[0] = 126;
    steps[1] = 127;
    steps[2] = 100;
    g.grid.setSteps (steps);

    // Paints into a cleared image the size of the grid.
    juce::Image image (juce::Image::ARGB, 522, 155, true);
    {
        juce::Graphics gr (image);
        g.grid.paint (gr);
    }

    const auto countIn = [&image] (juce::Rectangle<int> area, auto&& matches)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += matches (image.getPixelAt (x, y)) ? 1 : 0;
        return n;
    };

    const auto brightCyan = [] (juce::Colour c) { return c.getRed() < 60 && c.getGreen() > 200 && c.getBlue() > 200; };
    const auto labelFill = [] (juce::Colour c) { return c == juce::Colour (0xff133254); };

    // Top cells: lit text for 126 and 127, dim for a value.
    EXPECT_GT (countIn ({ 1, 2, 30, 13 }, brightCyan), 0);
    // The top cells of 126 and 127 show bright text, while the cell of 100 shows none.
    EXPECT_GT (countIn ({ 33, 2, 30, 13 }, brightCyan), 0);
    EXPECT_EQ (countIn ({ 65, 2, 30, 13 }, brightCyan), 0);

    // Value labels: none for 126 and 127; for 100 at y 17 + 25.
    EXPECT_EQ (countIn ({ 0, 16, 64, 139 }, labelFill), 0);
    // Only step 2's value has a label, filled with that colour near y 42.
    EXPECT_GT (countIn ({ 65, 42, 30, 13 }, labelFill), 0);
}

// Random presses, drags, wheel turns and sizes (zero included) must keep every
// value in range and never read outside the step lists.
TEST (SeqClassTest, RandomEventsAndSizesStayInRange)
{
    // A fixed seed makes every run replay the same events.
    juce::Random rng (15);
    SeqClass grid (3);
    juce::Image image (juce::Image::ARGB, 64, 32, true);

    for (int k = 0; k < 3000; ++k)
    {
        // Every 100 events the grid gets a new size, possibly zero, a new scale from 0 up to 2,
        // and a new view kind, draw mode and Quantize setting.
        if (k % 100 == 0)
        {
            grid.setGeometry (0, 0, rng.nextInt (1200), rng.nextInt (600));
            grid.setScale (rng.nextFloat() * 2.0f);
            grid.viewKind = rng.nextInt (3);
            grid.drawMode = rng.nextInt (2);
            grid.quantize = rng.nextBool();
        }

        // Positions reach 100 pixels beyond the grid on every side.
        const int x = rng.nextInt (1400) - 100, y = rng.nextInt (800) - 100;
        switch (rng.nextInt (6))
        {
            case 0:  pressAt (grid, x, y); break;
            case 1:  dragTo (grid, x, y); break;
            case 2:  releaseAt (grid, x, y); break;
            case 3:  grid.mouseWheelMove (mouseEventAt (grid, x, y), wheelDelta (rng.nextFloat() * 2.0f - 1.0f)); break;
            // Step indexes from -2 to 17 and values from -100 to 299 test both clamping and the
            // rejection of steps that do not exist.
            case 4:  grid.setStepValue (rng.nextInt (20) - 2, rng.nextInt (400) - 100); break;
            default: grid.timerCallback(); break;
        }

        for (int i = 0; i < SeqClass::numSteps; ++i)
        {
            ASSERT_GE (grid.shownValues[(size_t) i], 0);
            ASSERT_LE (grid.shownValues[(size_t) i], 127);
            // Output values are checked only from above.
            ASSERT_LE (grid.outputValues[(size_t) i], 127);
        }

        for (int v : grid.editQueue.values)
            ASSERT_TRUE (v >= 0 && v <= 127);
        // Clearing after each check keeps the queue from growing over 3000 events.
        grid.editQueue.clear();

        // Paints every 250 events into a small image, so that painting at whatever size was chosen
        // is exercised as well.
        if (k % 250 == 0)
        {
            juce::Graphics g (image);
            grid.paint (g);
        }
    }
}
