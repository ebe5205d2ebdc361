// The MIDI set-up page and the menus: what the on-line text and a port choice
// cost to show, and building the biggest menus, beside painting the whole
// page over the window.

#include "WindowBench.h"
#include "MidiSetupLink.h"
#include "WindowMenus.h"
#include "panels/RepaintRecorder.h"
#include "support/MidiTestRig.h"
#include "support/ScriptedRunners.h"

namespace SetupAndMenusBench
{
    // Fixture for the set-up page: a virtual MIDI backend with one input and two outputs, a state
    // built on that backend, and the page filled from the state and laid out at 1148 x 676. A
    // recorder follows what the page invalidates, and an ARGB canvas of the same size takes the
    // repaints.
    struct SetupOnWindow
    {
        SetupOnWindow()
        {
            // The devices are added before the state is made from the backend, so they are already
            // listed when the state and page first look.
            backend->addInputDevice ("Tetra Out");
            backend->addOutputDevice ("Desk Synth");
            backend->addOutputDevice ("Tetra In");
            state = std::make_unique<MidiCntrState> (backend);
            page = std::make_unique<MIDI_Setup> (*state);
            MidiSetupLink::fill (*page, *state);
            page->placeInEditor();
            page->setBounds (0, 0, 1148, 676);
            // The recorder is attached last, after the page has been filled, placed and sized.
            recorder = std::make_unique<RepaintRecorder> (*page);
            canvas = juce::Image (juce::Image::ARGB, 1148, 676, true);
        }

        ScopedDataFolder data;
        // The state gets a shared pointer to this same backend, so both hold the one device list.
        std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<MIDI_Setup> page;
        std::unique_ptr<RepaintRecorder> recorder;
        juce::Image canvas;
    };

    void report()
    {
        SetupOnWindow s;
        auto& page = *s.page;
        // The denominator for printPixels, taken from the page's bounds (1148 x 676 once the
        // fixture has run).
        const int allPixels = page.getWidth() * page.getHeight();

        // Baseline: a snapshot of the whole page. Every figure below is printed as a ratio to this
        // one.
        const double full = WindowBench::medianMicroseconds (30, [&] { page.createComponentSnapshot (page.getLocalBounds()); });
        WindowBench::print ("whole set-up page over the window (baseline)", full);

        int n = 0;
        juce::RectangleList<int> painted;
        const double status = WindowBench::medianMicroseconds (200, [&]
        {
            // The counter alternates the two texts, so each run sets a text different from the one
            // already shown.
            page.statusLabel.setText ((++n % 2) == 0 ? "DSI:  TETRA ON-LINE" : "OFF-LINE");
            // Only the last run's dirty area survives in painted, and that area is what
            // printPixels reports.
            painted = s.recorder->paintDirty (s.canvas);
        });
        WindowBench::print ("on-line text on the set-up page", status, full);
        WindowBench::printPixels (painted, allPixels);

        const double choice = WindowBench::medianMicroseconds (50, [&]
        {
            // Swapping between output positions 1 and 2 makes each run choose a port other than
            // the current one.
            page.changeIndex = page.changeIndex == 1 ? 2 : 1;
            MidiSetupLink::apply (page, *s.state, midiSetupOutputChosen, page.changeIndex);
            painted = s.recorder->paintDirty (s.canvas);
        });
        WindowBench::print ("an output port chosen and shown (port opened, globals asked, settings saved)", choice, full);
        WindowBench::printPixels (painted, allPixels);

        // WindowMenus needs a FileMan, and this one is built on a scripted dialog runner.
        FileMan files { std::make_shared<ScriptedFileDialogRunner>() };
        WindowMenus menus (*s.state, files);

        const double list = WindowBench::medianMicroseconds (100, [&] { menus.list.buildProgram(); });
        WindowBench::print ("building the program list menu (4 banks, 128 programs)", list, full);

        const double slot = WindowBench::medianMicroseconds (100, [&] { menus.slot.buildProgram (1, 7); });
        WindowBench::print ("building a slot menu", slot, full);
    }

    // Registered during static initialisation under this name. main runs the report only when the
    // name passes the filter.
    const WindowBench::Registration registration ("set-up page and menus", report);
}
