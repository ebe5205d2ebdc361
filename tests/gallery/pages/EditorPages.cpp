// The program editor page on Layer A, Layer B and a combo voice, and every
// section of it in the pop-up over the page, filled from the factory banks.

#include "EditorWindowShots.h"
#include "PageGallery.h"

#include "EditorPanel.h"
#include "FlashPanel.h"
#include "sound/ParameterText.h"
#include "support/MainCompTestSeam.h"

namespace EditorPages
{
    using PageGallery::GalleryProcessor;

    // Shows the edit buffer's page for the given page base the way the main
    // component does: LCD, page letter, tabs, split key, then the bytes.
    void fillPage (EditorPanel& page, MidiCntrState& state, int pageBase, int pageIndex, const juce::String& letter)
    {
        state.pageBase = pageBase;

        const bool combo = state.mode == comboMode;
        const auto record = state.virBank.getEditRecord();
        const int offset = pageIndex * VirBank::layerSize;
        const int category = state.virBank.getVoiceCategory (0);

        page.lcd->showEntry (combo, 0, combo ? state.currentComboSlot.load() : 0, category,
                             state.virBank.getVoiceName (0), getCategoryName (category));
        page.layerLetter->setText (letter);

        for (int k = 0; k < 4; ++k)
        {
            page.tabs[k]->text = combo ? "Voice " + juce::String (k + 1) : k == 0 ? "Layer A" : k == 1 ? "Layer B" : page.tabs[k]->text;
            page.tabs[k]->setVisible (combo || k < 2);
        }

        page.splitKey->setVisible (! combo);
        page.controls[EditorControlTable::splitPoint]->setVisible (! combo);
        page.controls[EditorControlTable::keyMode]->setVisible (! combo);
        page.splitKey->setZoneMode (pageIndex == 0 ? ZoneKeyClass::shadeFromNoteUp : ZoneKeyClass::shadeBelowNote);

        page.showProgram (static_cast<const juce::uint8*> (record.getData()) + offset, VirBank::layerSize);
    }

    // The page of the first factory program, or of the fourth factory combo.
    juce::Image editorPage (bool combo, int pageBase, int pageIndex, const juce::String& letter)
    {
        GalleryProcessor p;
        auto& state = p->getMidiState();
        if (combo)
            state.mode = comboMode;
        state.selectProgram (0, combo ? 3 : 0, false);

        EditorPanel page (*p);
        page.setScale (1.0f);
        fillPage (page, state, pageBase, pageIndex, letter);
        return PageGallery::snapshot (page);
    }

    // The pop-up over the page, as the main component opens it at width 1148.
    juce::Image popupOver (int section)
    {
        GalleryProcessor p;
        auto& state = p->getMidiState();
        state.selectProgram (0, 0, false);

        juce::Component window;
        window.setSize (1148, 684);

        EditorPanel page (*p);
        FlashPanel popup (*p);
        window.addAndMakeVisible (page);
        window.addChildComponent (popup);

        page.setScale (1.0f);
        fillPage (page, state, 0, 0, "A");

        popup.showSection (section, window.getWidth());
        for (auto* twin : popup.controls)
        {
            if (twin->sectionId != section)
                continue;

            twin->value = -1;
            popup.updateControlValue (twin, page.controls[twin->index]->value);
        }

        popup.setBounds (window.getLocalBounds());
        popup.setVisible (true);
        return PageGallery::snapshot (window);
    }

    // Layer B as the editor window shows it once a program was loaded on it.
    juce::Image layerBInTheWindow()
    {
        GalleryProcessor p;
        p->editorWidth = 1148;
        p->editorHeight = 702;

        ZentorAudioProcessorEditor editor (*p);
        auto& main = *editor.mainComp;
        main.handleUpdateNowIfNeeded();
        main.handleCommand (cmdFirstPageButton + 1);
        p->getMidiState().selectProgram (0, 0, false);
        main.handleUpdateNowIfNeeded();
        return PageGallery::snapshot (*MainCompTestSeam::editorPanel (main));
    }

    // A section opened in the pop-up in a window of the given size.
    EditorWindowShots::Setup openSection (int section)
    {
        return [section] (MainComp& m) { m.openSectionPopup (section); };
    }

    const PageGallery::Picture layerA ("editor-page-layer-a", [] { return editorPage (false, 0, 0, "A"); });
    const PageGallery::Picture layerB ("editor-page-layer-b", [] { return editorPage (false, 200, 1, "B"); });
    const PageGallery::Picture layerBInWindow ("editor-page-layer-b-in-window", [] { return layerBInTheWindow(); });
    const PageGallery::Picture comboVoice ("editor-page-combo-voice-2", [] { return editorPage (true, 768, 1, "V-2"); });

    const PageGallery::Picture popups[] =
    {
        { "editor-popup-section-00", [] { return popupOver (0); } },
        { "editor-popup-section-01", [] { return popupOver (1); } },
        { "editor-popup-section-02", [] { return popupOver (2); } },
        { "editor-popup-section-03", [] { return popupOver (3); } },
        { "editor-popup-section-04", [] { return popupOver (4); } },
        { "editor-popup-section-05", [] { return popupOver (5); } },
        { "editor-popup-section-06", [] { return popupOver (6); } },
        { "editor-popup-section-07", [] { return popupOver (7); } },
        { "editor-popup-section-08", [] { return popupOver (8); } },
        { "editor-popup-section-09", [] { return popupOver (9); } },
        { "editor-popup-section-10", [] { return popupOver (10); } },
    };

    // The smallest window: the section shrinks and leaves room round it where a press closes it.
    const PageGallery::Picture popupSmallest ("editor-popup-section-00-452x150", EditorWindowShots::window (452, 150, openSection (0)));
    const PageGallery::Picture popupSmallestTall ("editor-popup-section-04-452x150", EditorWindowShots::window (452, 150, openSection (4)));
}
