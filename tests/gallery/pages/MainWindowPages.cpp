// The whole editor window, as a host shows it, at both opening sizes.
#include "EditorWindowShots.h"
#include "support/MainCompTestSeam.h"

namespace MainWindowPages
{
    // The window as it opens, with no command run.
    void programMode (MainComp&) {}
    void comboMode (MainComp& m)
    {
        // Switches to combo mode, then makes a program selection on the shared MIDI state.
        m.handleCommand (cmdComboMode);
        MainCompTestSeam::midiState (m).selectProgram (0, 0, false);
    }

    void multiMode (MainComp& m)        { m.handleCommand (cmdMulti); }
    void layerB (MainComp& m)           { m.handleCommand (cmdFirstPageButton + 1); }
    void sequencerPage (MainComp& m)    { m.handleCommand (cmdSequencerPage); }

    // Each entry names a picture and the setup that runs before it. EditorWindowShots draws each
    // one at both opening sizes.
    const EditorWindowShots::AtBothSizes registrations {
        { "program", programMode },
        { "combo", comboMode },
        { "multi", multiMode },
        { "layer-b", layerB },
        { "sequencer", sequencerPage },
    };
}
