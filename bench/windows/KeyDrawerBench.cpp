// The keyboard drawer: what one wheel value, one key's picture and one status
// text cost to show, beside painting the whole drawer.

#include "WindowBench.h"
#include "KeyBrd.h"
#include "panels/KeyDrawerTestSupport.h"

#include <iostream>

namespace
{
    struct DrawerOnWindow
    {
        DrawerOnWindow()
        {
            window.setSize (1148, 702);
            window.setVisible (true);
            window.addAndMakeVisible (drawer);
            drawer.setScale (1.0f);
            drawer.setTopLeftPosition (0, 530);
            log = &RepaintLog::attachTo (window);
        }

        // Paints what the last changes asked for; returns the pixels painted.
        int paintAsked()
        {
            int pixels = 0;
            for (auto area : log->take())
            {
                area = area.getIntersection (drawer.getBounds()) - drawer.getPosition();
                if (area.isEmpty())
                    continue;
                drawer.createComponentSnapshot (area);
                pixels += area.getWidth() * area.getHeight();
            }
            return pixels;
        }

        ProcessorMidiRig rig;
        juce::Component window;
        KeyBrd drawer { *rig.processor };
        RepaintLog* log = nullptr;
    };

    void report()
    {
        DrawerOnWindow d;
        auto& drawer = d.drawer;
        const int allPixels = drawer.getWidth() * drawer.getHeight();

        const double full = WindowBench::medianMicroseconds (50, [&] { drawer.createComponentSnapshot (drawer.getLocalBounds()); });
        WindowBench::print ("whole drawer painted (baseline)", full);

        int v = 0, pixels = 0;
        const double wheel = WindowBench::medianMicroseconds (200, [&]
        {
            v = (v + 1) % 128;
            drawer.modWheel->setValue ((float) v, false);
            pixels = d.paintAsked();
        });
        WindowBench::print ("one modulation-wheel value from the synthesizer", wheel, full);
        std::cout << "    pixels painted: " << pixels << " of " << allPixels << "\n";

        auto& key = *drawer.pianoPad->keys[13];
        const double keyPicture = WindowBench::medianMicroseconds (200, [&]
        {
            key.sounding = ! key.sounding;
            key.timerCallback();
            pixels = d.paintAsked();
        });
        WindowBench::print ("one key's picture after its note", keyPicture, full);
        std::cout << "    pixels painted: " << pixels << " of " << allPixels << "\n";
        key.sounding = false;

        int n = 0;
        const double status = WindowBench::medianMicroseconds (200, [&]
        {
            drawer.setStatusText ((++n % 2) == 0 ? "DSI:  TETRA ON-LINE" : "OFF-LINE");
            pixels = d.paintAsked();
        });
        WindowBench::print ("status text", status, full);
        std::cout << "    pixels painted: " << pixels << " of " << allPixels << "\n";

        const double build = WindowBench::medianMicroseconds (20, [&]
        {
            KeyBrd another (*d.rig.processor);
            another.setScale (1.0f);
        });
        WindowBench::print ("building the drawer", build, full);
    }

    const WindowBench::Registration registration ("keyboard drawer", report);
}
