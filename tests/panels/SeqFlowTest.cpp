#include <gtest/gtest.h>

#include "SeqPanel.h"
#include "SeqTestSupport.h"
#include "support/HostLog.h"
#include "support/ProcessorRig.h"

#include <functional>
#include <memory>

namespace
{
    using Heard = HostLog::Entries;

    // The processor on the simulated synthesizer, and the sequencer page on it.
    struct Rig : ProcessorRig
    {
        Rig()
        {
            page = std::make_unique<SeqPanel> (*processor);
        }

        ~Rig()
        {
            page.reset();
        }

        // What the message loop does next: the grid's message reaches the
        // page, then the change channels' messages reach the processor.
        void runMessages (SeqClass& grid)
        {
            grid.dispatchPendingMessages();
            state().getGestureBeginChannel().dispatchPendingMessages();
            state().getValueChannel().dispatchPendingMessages();
            state().getGestureEndChannel().dispatchPendingMessages();
            synth.settle();
        }

        HostLog host { *processor };
        std::unique_ptr<SeqPanel> page;
    };

    Heard allSixteen (HostLog::Entry (*what) (int), int first)
    {
        Heard heard;
        for (int i = 0; i < 16; ++i)
            heard.push_back (what (first + i));
        return heard;
    }
}

TEST (SeqFlowTest, PenStrokeOnLayerBReachesTheSynthesizerAndTheHost)
{
    Rig rig;
    rig.state().pageBase = 200;
    for (int i = 0; i < 16; ++i)
        rig.state().setEditByte (336 + i, 0);

    auto& grid = *rig.page->grids[1];
    grid.drawMode = seqPen;

    // Steps 0 to 3 of track 2 (positions 136 to 139 of layer B).
    pressAt (grid, 16, 100);
    const int ys[] = { 40, 60, 80, 100 };     // 108, 88, 68, 48
    for (int i = 0; i < 4; ++i)
        dragTo (grid, i * 32 + 16, ys[i]);
    releaseAt (grid, 112, 100);
    rig.runMessages (grid);

    const auto edit = rig.synth.getProgramEditBuffer();
    const int expected[] = { 108, 88, 68, 48 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (rig.state().getEditByte (336 + i), expected[i]) << i;
        EXPECT_EQ ((int) edit[(size_t) (336 + i)], expected[i]) << i;
    }

    // The NRPN of the first step on the wire: 99, 98, 6, 38 on the synth's channel.
    const int number = 336;     // step 1 of track 2 on Layer B
    const SimulatedSynth::Bytes firstNrpn[] = { { 0xb0, 99, (juce::uint8) (number >> 7) }, { 0xb0, 98, (juce::uint8) (number & 0x7f) },
                                                { 0xb0, 6, 0 }, { 0xb0, 38, 108 } };
    const auto heard = rig.synth.getReceivedMessages();
    ASSERT_GE (heard.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (heard[k], firstNrpn[k]) << k;

    // Every step's gesture opens at the press, then the four values go out.
    auto told = allSixteen (heardBegin, 336);
    for (int i = 0; i < 4; ++i)
        told.push_back (heardValue (336 + i, expected[i]));
    EXPECT_EQ (rig.host.take(), told);

    // Thirty milliseconds after the release every gesture ends.
    grid.timerCallback();
    rig.runMessages (grid);
    EXPECT_EQ (rig.host.take(), allSixteen (heardEnd, 336));
}

TEST (SeqFlowTest, InputArrivingAllAtOnceKeepsEveryGesture)
{
    // Press, moves, release and the end's timer all before any delivery.
    Rig rig;
    rig.state().pageBase = 200;

    auto& tempo = *rig.page->controlForIndex (101);
    rig.page->showControlValue (&tempo, 100);
    tempo.mouseDown (mouseEventAt (tempo, 10, 10));
    tempo.mouseDrag (mouseEventAt (tempo, 10, 5));
    tempo.mouseDrag (mouseEventAt (tempo, 10, 0));
    tempo.mouseUp (mouseEventAt (tempo, 10, 0));
    tempo.timerCallback();

    auto& grid = *rig.page->grids[0];
    pressAt (grid, 16, 100);
    dragTo (grid, 16, 60);
    releaseAt (grid, 16, 60);
    grid.timerCallback();

    tempo.deliverReports();
    rig.runMessages (grid);

    // Tempo (301) and step 1 of track 1 (320), each begun, set and ended.
    EXPECT_EQ (rig.host.take(), (Heard { heardBegin (301), heardBegin (320), heardValue (301, 105), heardValue (301, 110), heardValue (320, 88),
                                         heardEnd (301), heardEnd (320) }));
}

TEST (SeqFlowTest, InputFasterThanTheLoopEndsWhereTheUserLeftTheStep)
{
    // Everything reaches the grid before the message loop turns; then it
    // turns. Step 1 of track 1 on Layer B (position 320) starts at 32.
    struct Case
    {
        const char* what;
        std::function<void (SeqClass&)> input;
        int end;
        Heard heard;
    };

    const Case cases[] =
    {
        { "dragged out and back", [] (SeqClass& grid)
            {
                pressAt (grid, 16, 116);     // the height of 32
                dragTo (grid, 16, 113);
                dragTo (grid, 16, 110);
                dragTo (grid, 16, 116);
                releaseAt (grid, 16, 116);
                grid.timerCallback();
            },
          32, { heardBegin (320), heardValue (320, 35), heardValue (320, 38), heardValue (320, 32), heardEnd (320) } },

        // From the value to the reset value, then on to the off value.
        { "reset cell pressed twice", [] (SeqClass& grid)
            {
                for (int click = 0; click < 2; ++click)
                {
                    pressAt (grid, 16, 5);
                    releaseAt (grid, 16, 5);
                }
                grid.timerCallback();
            },
          127, { heardBegin (320), heardValue (320, 126), heardValue (320, 127), heardEnd (320) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.state().pageBase = 200;
        rig.state().setEditByte (320, 32);

        juce::MemoryBlock bytes (200, true);
        bytes[120] = 32;
        rig.page->showProgram (bytes);

        auto& grid = *rig.page->grids[0];
        c.input (grid);
        rig.runMessages (grid);

        EXPECT_EQ (rig.host.take(), c.heard);
        EXPECT_EQ (rig.state().getEditByte (320), c.end);
        EXPECT_EQ (rig.host.lastValue (320), c.end);

        // Presses and drags move no bar: the value comes back from the synthesizer's side.
        EXPECT_EQ (grid.shownValues[0], 32);
        EXPECT_EQ (grid.latestValue (0), 32);
    }
}
