// The editor window: opening it, and an automation storm through the real
// road, each beside one full paint of the window at 1148 x 702.
#include "WindowBench.h"

#include "MainComp.h"
#include "ZentorAudioProcessorEditor.h"
#include "support/TempDataFolder.h"

#include <random>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace
{
    constexpr int width = 1148, height = 702;

   #if JUCE_LINUX
    // JUCE installs its lenient X error handler only inside a JUCEApplication.
    int ignoreXErrors (Display*, XErrorEvent*)  { return 0; }
   #endif

    void paintWhole (juce::Component& c, juce::Image& target)
    {
        juce::Graphics g (target);
        c.paintEntireComponent (g, false);
    }

    // One full paint of the window, the baseline of both figures.
    double fullPaint (ZentorAudioProcessor& processor)
    {
        ZentorAudioProcessorEditor editor (processor);
        editor.mainComp->handleUpdateNowIfNeeded();
        juce::Image target (juce::Image::RGB, width, height, true);
        return WindowBench::medianMicroseconds (20, [&] { paintWhole (editor, target); });
    }

    void opening()
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;
        processor.editorWidth = width;
        processor.editorHeight = height;

        const double paint = fullPaint (processor);
        juce::Image target (juce::Image::RGB, width, height, true);

        const double open = WindowBench::medianMicroseconds (20, [&]
        {
            ZentorAudioProcessorEditor editor (processor);
            editor.mainComp->handleUpdateNowIfNeeded();
            paintWhole (editor, target);
        });

        WindowBench::print ("one full paint at 1148 x 702", paint);
        WindowBench::print ("opening: construction, layout, first paint (goal <= 3)", open, paint);
    }

    // The host moves all 800 parameters once; the events are handled by one
    // update, and what that update marked dirty is painted on a real window.
    void automationStorm()
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;
        processor.editorWidth = width;
        processor.editorHeight = height;

        const double paint = fullPaint (processor);

       #if JUCE_LINUX
        XSetErrorHandler (ignoreXErrors);
       #endif

        ZentorAudioProcessorEditor editor (processor);
        editor.addToDesktop (0);
        editor.setVisible (true);
        auto& main = *editor.mainComp;
        main.handleUpdateNowIfNeeded();
        auto* peer = editor.getPeer();
        if (peer != nullptr)
            peer->performAnyPendingRepaintsNow();

        auto& params = processor.getParameters();
        std::mt19937 random (7);
        const double storm = WindowBench::medianMicroseconds (10, [&]
        {
            for (auto* p : params)
                p->setValue ((float) (random() % 1000) / 999.0f);

            main.handleUpdateNowIfNeeded();
            if (peer != nullptr)
                peer->performAnyPendingRepaintsNow();
        });

        WindowBench::print ("one full paint at 1148 x 702", paint);
        WindowBench::print ("automation storm: 800 host values, update, repaint (goal <= 1)", storm, paint);
        if (peer == nullptr)
            WindowBench::print ("(no display: the storm's repaint was not painted)", 0.0);
    }

    const WindowBench::Registration openingReport ("main window: opening", opening);
    const WindowBench::Registration stormReport ("main window: automation storm", automationStorm);
}
