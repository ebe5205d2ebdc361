// The MIDI set-up page, the about box, the message box and the host program
// slot chooser, each opened over the editor window as its commands open them,
// and the set-up page and the message box left open when the write window
// under them closes.

#include "EditorWindowShots.h"
#include "support/MainCompTestSeam.h"

namespace SetupAndDialogsGallery
{
    using EditorWindowShots::window;

    // The gallery has no MIDI devices: the page shows a set as a studio has.
    void midiSetup (MainComp& m, bool longName)
    {
        m.handleCommand (cmdMidiSetup);
        m.handleUpdateNowIfNeeded();
        auto& page = *MainCompTestSeam::midiSetup (m);

        if (longName)
            page.setPortLists ({ "Tetra Out" }, { "USB MIDI Interface with a very long device name, port 2", "Tetra In" });
        else
            page.setPortLists ({ "Tetra Out", "Desk Keyboard" }, { "Desk Synth", "Tetra In" });

        page.chosenInput = 1;
        page.chosenOutput = longName ? 1 : 2;
        page.inputOpen = 1;
        page.outputOpen = longName ? 0 : 1;
        if (! longName)
            page.statusLabel.setText ("DSI:  TETRA ON-LINE");
    }

    // MIDI after a visit to the sequencer page.
    void midiSetupAfterSequencer (MainComp& m)
    {
        m.changeListenerCallback (MainCompTestSeam::editorPanel (m)->sequencerButton.get());
        m.changeListenerCallback (MainCompTestSeam::seqPanel (m)->programButton.get());
        midiSetup (m, false);
    }

    void aboutBox (MainComp& m)
    {
        m.showPanel (panelAbout, true, 0);
    }

    void messageBox (MainComp& m)
    {
        m.showMessage ("Program Bank B received: 128 programs");
    }

    void hostSlotChooser (MainComp& m)
    {
        MainCompTestSeam::midiState (m).virBank.setHostProgramName (9, "Glass Pad");
        MainCompTestSeam::midiState (m).currentHostProgram = 9;
        m.handleCommand (cmdHostSlot);
    }

    // WRITE, MIDI over the write window, then WRITE again: the page stays
    // above the keyboard drawer that the closing docks.
    void midiSetupAfterWriteCloses (MainComp& m)
    {
        m.handleCommand (cmdWrite);
        midiSetup (m, false);
        m.handleCommand (cmdWrite);
    }

    // WRITE with no output open says so; a mode report then closes the write
    // window under the message.
    void offlineMessageAfterWriteCloses (MainComp& m)
    {
        m.handleCommand (cmdWrite);
        m.changeListenerCallback (MainCompTestSeam::writeWindow (m)->writeButton.get());
        MainCompTestSeam::midiState (m).postEvent (evModeReport, 0, 0, comboMode);
    }

    const PageGallery::Picture setupPage ("midi-setup-1148x702", window (1148, 702, [] (MainComp& m) { midiSetup (m, false); }));
    const PageGallery::Picture setupSmall ("midi-setup-long-name-975x596", window (975, 596, [] (MainComp& m) { midiSetup (m, true); }));
    const PageGallery::Picture setupAfterSequencer ("midi-setup-after-sequencer-1148x702", window (1148, 702, midiSetupAfterSequencer));
    const PageGallery::Picture setupAfterWrite ("midi-setup-after-write-closes-1148x702", window (1148, 702, midiSetupAfterWriteCloses));
    const PageGallery::Picture messageAfterWrite ("message-box-after-write-closes-1148x702", window (1148, 702, offlineMessageAfterWriteCloses));
    const PageGallery::Picture about ("about-box-1148x702", window (1148, 702, aboutBox));
    const PageGallery::Picture message ("message-box-1148x702", window (1148, 702, messageBox));
    const PageGallery::Picture chooser ("host-slot-chooser-1148x702", window (1148, 702, hostSlotChooser));
    const PageGallery::Picture chooserSmall ("host-slot-chooser-975x596", window (975, 596, hostSlotChooser));
}
