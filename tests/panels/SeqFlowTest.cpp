#include <gtest/gtest.h>

#include "SeqPanel.h"
#include "SeqTestSupport.h"
#include "support/ProcessorRig.h"

#include <memory>

namespace
{
    // The host's side of the processor: every gesture and value it is told of.
    struct HostRecorder : juce::AudioProcessorListener
    {
        std::vector<int> begins, ends, valueIndices;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override    { valueIndices.push_back (i); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { begins.push_back (i); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override   { ends.push_back (i); }
    };

    // The processor on the simulated synthesizer, and the sequencer page on it.
    struct Rig : ProcessorRig
    {
        Rig()
        {
            processor->addListener (&host);
            page = std::make_unique<SeqPanel> (*processor);
        }

        ~Rig()
        {
            page.reset();
            processor->removeListener (&host);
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

        HostRecorder host;
        std::unique_ptr<SeqPanel> page;
    };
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

    std::vector<int> all16;
    for (int i = 0; i < 16; ++i)
        all16.push_back (336 + i);
    EXPECT_EQ (rig.host.begins, all16);
    EXPECT_EQ (rig.host.valueIndices, (std::vector<int> { 336, 337, 338, 339 }));
    EXPECT_TRUE (rig.host.ends.empty());

    // Thirty milliseconds after the release every gesture ends.
    grid.timerCallback();
    rig.runMessages (grid);
    EXPECT_EQ (rig.host.ends, all16);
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
    EXPECT_EQ (rig.host.begins, (std::vector<int> { 301, 320 }));
    EXPECT_EQ (rig.host.valueIndices, (std::vector<int> { 301, 301, 320 }));
    EXPECT_EQ (rig.host.ends, (std::vector<int> { 301, 320 }));
}
