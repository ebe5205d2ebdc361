// The keyboard drawer: what one wheel value, one key's picture and one status
// text cost to show, beside painting the whole drawer.

#include "WindowBench.h"
#include "KeyBrd.h"
#include "panels/KeyDrawerTestSupport.h"
#include "panels/RepaintRecorder.h"

namespace KeyDrawerBench
{
    // Puts the drawer at y 530 in a visible 1148 × 702 window, so it is laid out and painted as it
    // would be inside the main window.
    struct DrawerOnWindow
    {
        DrawerOnWindow()
        {
            window.setSize (1148, 702);
            window.setVisible (true);
            window.addAndMakeVisible (drawer);
            drawer.setScale (1.0f);
            drawer.setTopLeftPosition (0, 530);
        }

        // Declaration order matters: the rig is built before the drawer, which takes its
        // processor.
        ProcessorMidiRig rig;
        juce::Component window;
        KeyBrd drawer { *rig.processor };
    };

    void report()
    {
        DrawerOnWindow d;
        auto& drawer = d.drawer;
        // The drawer's full area, against which printPixels sets the painted pixels.
        const int allPixels = drawer.getWidth() * drawer.getHeight();
        RepaintRecorder repaints (drawer);
        juce::Image canvas (juce::Image::ARGB, drawer.getWidth(), drawer.getHeight(), true);

        // A snapshot paints the whole drawer on each run, which makes it the baseline.
        const double full = WindowBench::medianMicroseconds (50, [&] { drawer.createComponentSnapshot (drawer.getLocalBounds()); });
        WindowBench::print ("whole drawer painted (baseline)", full);

        int v = 0;
        juce::RectangleList<int> painted;
        const double wheel = WindowBench::medianMicroseconds (200, [&]
        {
            // Cycling through 0 to 127 means every call changes the value, so there is always a
            // region to repaint.
            v = (v + 1) % 128;
            drawer.modWheel->setValue ((float) v, false);
            painted = repaints.paintDirty (canvas);
        });
        WindowBench::print ("one modulation-wheel value from the synthesizer", wheel, full);
        WindowBench::printPixels (painted, allPixels);

        auto& key = *drawer.pianoPad->keys[13];
        const double keyPicture = WindowBench::medianMicroseconds (200, [&]
        {
            // Toggling sounding and calling the timer callback directly times the key's update
            // without waiting for its timer.
            key.sounding = ! key.sounding;
            key.timerCallback();
            painted = repaints.paintDirty (canvas);
        });
        WindowBench::print ("one key's picture after its note", keyPicture, full);
        WindowBench::printPixels (painted, allPixels);
        // Leaves the key silent after the timed runs.
        key.sounding = false;

        int n = 0;
        const double status = WindowBench::medianMicroseconds (200, [&]
        {
            // Alternating between two texts makes every call a real change.
            drawer.setStatusText ((++n % 2) == 0 ? "DSI:  TETRA ON-LINE" : "OFF-LINE");
            painted = repaints.paintDirty (canvas);
        });
        WindowBench::print ("status text", status, full);
        WindowBench::printPixels (painted, allPixels);

        const double build = WindowBench::medianMicroseconds (20, [&]
        {
            // A second drawer on the same processor, never added to the window, so only its
            // construction is timed.
            KeyBrd another (*d.rig.processor);
            another.setScale (1.0f);
        });
        WindowBench::print ("building the drawer", build, full);
    }

    const WindowBench::Registration registration ("keyboard drawer", report);
}
