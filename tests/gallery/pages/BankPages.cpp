// The bank page (program bank, combo bank, one category), the transfer
// progress panel and the write window, each over the editor page as the main
// window lays them out at its design width.

#include "PageGallery.h"

#include "BankComp.h"
#include "BankTransfer.h"
#include "EditorPanel.h"
#include "WriteWIN.h"
#include "sound/ParameterText.h"

namespace BankPages
{
    using PageGallery::GalleryProcessor;

    // The main window's design width; every picture in this namespace is laid out and snapshotted
    // at it.
    constexpr int width = 1148;
    // Height of the surface above the keyboard strip; the bank page gets keyboardTop - 24 of it
    // and the editor pages below the command bar get keyboardTop - 23.
    constexpr int keyboardTop = 682;

    // The editor window's own background.
    struct Backdrop : public juce::Component
    {
        void paint (juce::Graphics& g) override     { g.fillAll (juce::Colour (0xff2e3335)); }
    };

    // The editor surface down to the keyboard strip, with the editor page on
    // it showing the first factory program (or combo).
    struct Surface
    {
        explicit Surface (bool combo)
        {
            auto& state = p->getMidiState();
            state.scaleFactor = 1.0f;
            // Combos start on slot 3 and programs on slot 0; bankPage and writeWindow later select
            // the same rows, so the grid highlight matches the LCD entry.
            if (combo)
                state.mode = comboMode;
            state.selectProgram (0, combo ? 3 : 0, false);

            window.setSize (width, keyboardTop);
            window.addAndMakeVisible (editor);
            editor.setScale (1.0f);
            const auto record = state.virBank.getEditRecord();
            // Only the first layerSize bytes of the edit record are shown, which is Layer A or the
            // first combo voice.
            editor.showProgram (static_cast<const juce::uint8*> (record.getData()), VirBank::layerSize);
            editor.lcd->showEntry (combo, 0, combo ? 3 : 0, state.virBank.getVoiceCategory (0),
                                   state.virBank.getVoiceName (0), getCategoryName (state.virBank.getVoiceCategory (0)));
        }

        MidiCntrState& state()      { return p->getMidiState(); }

        // Declared before window and editor, so the processor is built before editor takes *p and
        // is destroyed after both.
        GalleryProcessor p;
        Backdrop window;
        EditorPanel editor { *p };
    };

    // The bank page as the main component shows it: the editor page keeps a
    // strip under the command bar, the page fills the rest.
    juce::Image bankPage (bool combo, int category)
    {
        Surface s (combo);
        // The editor keeps a 170-pixel strip under the 23-pixel command bar, and the bank page is
        // laid out over the rest of the surface.
        s.editor.setBounds (0, 23, width, 170);

        BankComp page (s.state());
        s.window.addAndMakeVisible (page);
        page.setLayout (width, keyboardTop - 24);

        // A negative category means the whole bank, and jmax turns the value into 0 then: -1 gives
        // wholeBank with 0, while 8 gives oneCategory with 8.
        const int mode = category < 0 ? KelGrid::wholeBank : KelGrid::oneCategory;
        const int value = juce::jmax (0, category);
        if (combo)
        {
            page.comboGrid->fillComboList (mode, value);
            page.comboGrid->setSelectedRow (3);
        }
        else
        {
            page.programGrid->fillProgramList (mode, value);
            page.programGrid->setSelectedRow (0);
        }

        return PageGallery::snapshot (s.window);
    }

    juce::Image progressPanel (int kind)
    {
        Surface s (false);
        s.editor.setBounds (0, 23, width, keyboardTop - 23);
        s.window.setSize (width, 676);

        BankTransfer transfer (s.state(), s.window);
        transfer.start (kind, 2);
        // Receiving shows a mid-transfer step (2, 56); transmitting shows the panel's final step,
        // 127 labelled A:128.
        if (kind == receiveProgramBank)
            transfer.showProgress (2, 56);
        else
            transfer.getPanel()->setProgress (127, "A:128");

        // The snapshot is taken before end(), so the panel is still on the window when drawn.
        auto image = PageGallery::snapshot (s.window);
        transfer.end();
        return image;
    }

    juce::Image writeWindow (bool combo, bool renaming)
    {
        Surface s (combo);
        s.editor.setBounds (0, 23, width, keyboardTop - 23);
        auto& state = s.state();

        WriteWIN window (state);
        s.window.addAndMakeVisible (window);
        const int category = state.virBank.getVoiceCategory (0);
        window.display->showEntry (combo, 0, combo ? 3 : 0, category, state.virBank.getVoiceName (0), getCategoryName (category));
        // Both grids are filled whatever the mode, but only the one matching it gets a selected
        // row.
        window.programList->fillProgramList (KelGrid::wholeBank, 0);
        window.comboList->fillComboList (KelGrid::wholeBank, 0);
        (combo ? window.comboList : window.programList)->setSelectedRow (combo ? 3 : 0);
        window.setLayout (width, keyboardTop - 23);

        if (renaming)
            window.openRenameBox (window.display->nameText);

        return PageGallery::snapshot (s.window);
    }

    // Each entry pairs a picture name with a lambda that builds and draws its page only when
    // called.
    const PageGallery::Picture pictures[] =
    {
        { "bank-page-program-bank-a", [] { return bankPage (false, -1); } },
        { "bank-page-combo-bank", [] { return bankPage (true, -1); } },
        { "bank-page-program-category-soft-bass", [] { return bankPage (false, 8); } },
        { "transfer-progress-receive-c-57", [] { return progressPanel (receiveProgramBank); } },
        { "transfer-progress-transmit-combos-end", [] { return progressPanel (transmitComboBank); } },
        { "write-window-program", [] { return writeWindow (false, false); } },
        { "write-window-combo", [] { return writeWindow (true, false); } },
        { "write-window-rename", [] { return writeWindow (false, true); } },
    };
}
