// The MIDI set-up page, the about box, the message box and the host program
// slot chooser, each over the editor page as the main window lays them over
// it at 1148 x 676.

#include "PageGallery.h"

#include "AboutPanel.h"
#include "EditorPanel.h"
#include "MIDI_Setup.h"
#include "MsgCont.h"
#include "UpdHostCont.h"
#include "sound/ParameterText.h"

namespace
{
    using PageGallery::GalleryProcessor;

    constexpr int windowWidth = 1148, windowHeight = 676, barHeight = 23;

    // The window with the editor page showing the first factory program.
    struct WindowUnder
    {
        explicit WindowUnder (GalleryProcessor& p)
            : page (*p)
        {
            auto& state = p->getMidiState();
            state.selectProgram (0, 0, false);

            window.setSize (windowWidth, windowHeight);
            window.setOpaque (true);
            window.addAndMakeVisible (page);
            page.setBounds (0, barHeight, windowWidth, windowHeight - barHeight);
            page.setScale (1.0f);

            const int category = state.virBank.getVoiceCategory (0);
            page.lcd->showEntry (false, 0, 0, category, state.virBank.getVoiceName (0), getCategoryName (category));
            page.layerLetter->setText ("A");
            page.showProgram (state.virBank.editData(), 200);
        }

        juce::Image over (juce::Component& overlay)
        {
            window.addAndMakeVisible (overlay);
            overlay.setBounds (0, 0, windowWidth, windowHeight);
            return PageGallery::snapshot (window);
        }

        juce::Component window;
        EditorPanel page;
    };

    juce::Image midiSetup (bool long_names)
    {
        GalleryProcessor p;
        WindowUnder window (p);

        MIDI_Setup setup (p->getMidiState());
        if (long_names)
        {
            setup.setPortLists ({ "Tetra Out" }, { "USB MIDI Interface with a very long device name, port 2", "Tetra In" });
            setup.chosenInput = 1;
            setup.chosenOutput = 1;
            setup.inputOpen = 1;
            setup.outputOpen = 0;
            setup.statusLabel.setText ("OFF-LINE");
        }
        else
        {
            setup.setPortLists ({ "Tetra Out", "Desk Keyboard" }, { "Desk Synth", "Tetra In" });
            setup.chosenInput = 1;
            setup.chosenOutput = 2;
            setup.inputOpen = 1;
            setup.outputOpen = 1;
            setup.statusLabel.setText ("DSI:  TETRA ON-LINE");
        }

        setup.placeInEditor();
        return window.over (setup);
    }

    juce::Image aboutBox()
    {
        GalleryProcessor p;
        WindowUnder window (p);
        AboutPanel about ("3.1.0", 0);
        return window.over (about);
    }

    juce::Image messageBox()
    {
        GalleryProcessor p;
        WindowUnder window (p);
        MsgCont box ("Program Bank B received: 128 programs", windowWidth, windowHeight);
        return window.over (box);
    }

    juce::Image hostSlotChooser()
    {
        GalleryProcessor p;
        WindowUnder window (p);
        auto& bank = p->getMidiState().virBank;
        bank.setHostProgramName (9, "Glass Pad");
        UpdHostCont chooser (9, bank.getHostProgramName (9), windowWidth, windowHeight);
        return window.over (chooser);
    }

    const PageGallery::Picture setupPage ("midi-setup", [] { return midiSetup (false); });
    const PageGallery::Picture setupLong ("midi-setup-long-name", [] { return midiSetup (true); });
    const PageGallery::Picture about ("about-box", aboutBox);
    const PageGallery::Picture message ("message-box", messageBox);
    const PageGallery::Picture chooser ("host-slot-chooser", hostSlotChooser);
}
