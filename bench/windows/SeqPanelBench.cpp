// The sequencer page: a pen stroke across one track beside a full paint.

#include "WindowBench.h"

#include "SeqPanel.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/TempDataFolder.h"
#include "widgets/WidgetTestSupport.h"

namespace SeqPanelBench
{
    void discardQueuedChanges (MidiCntrState& state)
    {
        state.getGestureBeginChannel().takeGestureBegins();
        state.getValueChannel().takeValues();
        state.getGestureEndChannel().takeGestureEnds();
    }

    void report()
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;
        auto& state = processor.getMidiState();

        SeqPanel page (processor);
        page.setScale (1.0f);
        page.showAllTracks();
        page.showProgram (state.virBank.getEditRecord().getData(), VirBank::layerSize);
        page.setVisible (true);

        auto* cache = page.getCachedComponentImage();
        juce::Image screen (juce::Image::RGB, page.getWidth(), page.getHeight(), true);

        // The whole page drawn afresh: background, four tracks, controls.
        const double full = WindowBench::medianMicroseconds (200, [&]
        {
            cache->invalidateAll();
            juce::Graphics g (screen);
            cache->paint (g);
        });

        // A pen stroke over all 16 steps of track 2: the mouse events, the
        // page turning the queue into host changes, the values coming back
        // to the grid as the main component shows them, and the repaint of
        // what that invalidated (the track's area on screen).
        auto& grid = *page.grids[1];
        grid.drawMode = seqPen;
        int round = 0;

        const double stroke = WindowBench::medianMicroseconds (200, [&]
        {
            const int lift = (round++ % 2) * 30;
            grid.mouseDown (mouseEventAt (grid, 16, 100));
            for (int i = 0; i < SeqClass::numSteps; ++i)
                grid.mouseDrag (mouseEventAt (grid, i * 32 + 16, 30 + lift + i * 5));
            grid.mouseUp (mouseEventAt (grid, 16 * 32 - 16, 100));
            grid.timerCallback();
            grid.dispatchPendingMessages();

            for (int i = 0; i < SeqClass::numSteps; ++i)
                grid.setStepValue (i, grid.outputValues[(size_t) i]);

            juce::Graphics g (screen);
            g.reduceClipRegion (grid.getBounds());
            cache->paint (g);
            discardQueuedChanges (state);
        });

        WindowBench::print ("full paint of the page", full);
        WindowBench::print ("pen stroke over 16 steps, queued and repainted", stroke, full);
    }

    const WindowBench::Registration registration ("sequencer page", report);
}
