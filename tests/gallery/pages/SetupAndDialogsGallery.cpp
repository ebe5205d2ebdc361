// The MIDI set-up page, the about box, the message box and the host program
// slot chooser, each opened over the editor window as its commands open them,
// the set-up page and the message box left open when the write window under
// them closes, and the message a bank file that cannot be read gives over the
// bank page.

#include "EditorWindowShots.h"
#include "BankFileMenu.h"
#include "support/MainCompTestSeam.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"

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

    // BANKS, FILE, a program bank chosen from a file that cannot be read.
    // The window's file dialogs are scripted from its start.
    PageGallery::Render unreadableBankFile (int width, int height)
    {
        return [=]
        {
            const auto folder = uniqueScratchFolder ("qv-gallery");
            ScopedMenuScript menus;
            ScopedFileDialogScript dialogs;
            menus->answers = { BankFileMenu::firstLoadProgramBankItem };
            dialogs->answers = { makeUnreadableFile (folder.getChildFile ("locked.t4b")) };

            auto image = window (width, height, [] (MainComp& m)
            {
                m.handleCommand (cmdBanks);
                m.showProgramBankFileMenu();
            })();

            folder.deleteRecursively();
            return image;
        };
    }

    const PageGallery::Picture setupPage ("midi-setup-1148x702", window (1148, 702, [] (MainComp& m) { midiSetup (m, false); }));
    const PageGallery::Picture setupSmall ("midi-setup-long-name-975x596", window (975, 596, [] (MainComp& m) { midiSetup (m, true); }));
    const PageGallery::Picture setupAfterSequencer ("midi-setup-after-sequencer-1148x702", window (1148, 702, midiSetupAfterSequencer));
    const PageGallery::Picture setupAfterWrite ("midi-setup-after-write-closes-1148x702", window (1148, 702, midiSetupAfterWriteCloses));
    const PageGallery::Picture messageAfterWrite ("message-box-after-write-closes-1148x702", window (1148, 702, offlineMessageAfterWriteCloses));
    const PageGallery::Picture about ("about-box-1148x702", window (1148, 702, aboutBox));
    const PageGallery::Picture message ("message-box-1148x702", window (1148, 702, messageBox));
    const PageGallery::Picture unreadable ("message-box-unreadable-over-banks-1148x702", unreadableBankFile (1148, 702));
    const PageGallery::Picture unreadableSmall ("message-box-unreadable-over-banks-975x596", unreadableBankFile (975, 596));
    const PageGallery::Picture chooser ("host-slot-chooser-1148x702", window (1148, 702, hostSlotChooser));
    const PageGallery::Picture chooserSmall ("host-slot-chooser-975x596", window (975, 596, hostSlotChooser));
}
