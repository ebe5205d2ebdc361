// The program editor page: building it and painting it whole at 1148 x 684,
// beside an automation storm (800 host parameter values in one message-loop
// turn, the page brought up to date and its changed parts repainted), which
// must cost no more than one whole paint.

#include "WindowBench.h"

#include "EditorPanel.h"
#include "link/MidiStateEvent.h"
#include "panels/RepaintRecorder.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/TempDataFolder.h"

namespace EditorPageBench
{
    constexpr int runs = 21;

    // The main component's share of the storm: every parameter event of the
    // shown page reaches the control of its position.
    void showParameterEvents (EditorPanel& page, MidiCntrState& state)
    {
        for (auto event : state.takeEvents())
        {
            if (MidiStateEvent::code (event) != evParameterValue)
                continue;

            const int position = MidiStateEvent::c (event) - state.pageBase;
            if (position >= 0 && position < EditorControlTable::numControls)
                page.showControlValue (page.controls[position], MidiStateEvent::d (event) & 0xff);
        }
    }

    void report()
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;
        auto& state = processor.getMidiState();
        state.selectProgram (0, 0, false);

        auto pageBytes = [&state]
        {
            const auto record = state.virBank.getEditRecord();
            return juce::MemoryBlock (record.getData(), VirBank::layerSize);
        };

        const double build = WindowBench::medianMicroseconds (runs, [&]
        {
            EditorPanel page (processor);
            page.setScale (1.0f);
            page.showProgram (pageBytes());
        });

        EditorPanel page (processor);
        page.setScale (1.0f);
        page.showProgram (pageBytes());
        juce::Image canvas (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);

        const double fullPaint = WindowBench::medianMicroseconds (runs, [&]
        {
            juce::Graphics g (canvas);
            page.paintEntireComponent (g, false);
        });

        RepaintRecorder repaints (page);
        state.takeEvents();
        int round = 0;

        const double storm = WindowBench::medianMicroseconds (runs, [&]
        {
            ++round;
            for (int i = 0; i < ZentorAudioProcessor::numParameters; ++i)
                processor.setParameter (i, (float) ((i * 7 + round) % 100) / 100.0f);

            showParameterEvents (page, state);
            repaints.paintDirty (canvas);
        });

        WindowBench::print ("build and show a page", build);
        WindowBench::print ("paint the whole page (baseline)", fullPaint);
        WindowBench::print ("storm of 800 values, shown and repainted", storm, fullPaint);
    }

    const WindowBench::Registration registration ("editor page 1148 x 684", report);
}
