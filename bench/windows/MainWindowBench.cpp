// The editor window: opening it, and an automation storm through the real
// road, each beside one full paint of the window at 1148 x 702.
#include "WindowBench.h"

#include "MainComp.h"
#include "ZentorAudioProcessorEditor.h"
#include "panels/RepaintRecorder.h"
#include "support/TempDataFolder.h"

#include <random>

namespace MainWindowBench
{
    constexpr int width = 1148, height = 702;

    void paintWhole (juce::Component& c, juce::Image& target)
    {
        juce::Graphics g (target);
        c.paintEntireComponent (g, false);
    }

    // A processor whose editor opens at 1148 x 702, and one full paint of
    // that window: the baseline of both figures.
    struct WindowAtDesignSize
    {
        WindowAtDesignSize()
        {
            processor.editorWidth = width;
            processor.editorHeight = height;

            ZentorAudioProcessorEditor editor (processor);
            editor.mainComp->handleUpdateNowIfNeeded();
            fullPaint = WindowBench::medianMicroseconds (20, [&] { paintWhole (editor, target); });
            WindowBench::print ("one full paint at 1148 x 702", fullPaint);
        }

        TempDataFolder data;
        ZentorAudioProcessor processor;
        juce::Image target { juce::Image::RGB, width, height, true };
        double fullPaint = 0.0;
    };

    void opening()
    {
        WindowAtDesignSize w;

        const double open = WindowBench::medianMicroseconds (20, [&]
        {
            ZentorAudioProcessorEditor editor (w.processor);
            editor.mainComp->handleUpdateNowIfNeeded();
            paintWhole (editor, w.target);
        });

        WindowBench::print ("opening: construction, layout, first paint (goal <= 3)", open, w.fullPaint);
    }

    // The host moves all 800 parameters once; the events are handled by one
    // update, and what that update marked dirty is painted, as a window would.
    void automationStorm()
    {
        WindowAtDesignSize w;

        ZentorAudioProcessorEditor editor (w.processor);
        auto& main = *editor.mainComp;
        main.handleUpdateNowIfNeeded();

        RepaintRecorder repaints (editor);

        auto& params = w.processor.getParameters();
        std::mt19937 random (7);
        const double storm = WindowBench::medianMicroseconds (10, [&]
        {
            for (auto* p : params)
                p->setValue ((float) (random() % 1000) / 999.0f);

            main.handleUpdateNowIfNeeded();
            repaints.paintDirty (w.target);
        });

        WindowBench::print ("automation storm: 800 host values, update, repaint (goal <= 1)", storm, w.fullPaint);
    }

    const WindowBench::Registration openingReport ("main window: opening", opening);
    const WindowBench::Registration stormReport ("main window: automation storm", automationStorm);
}
