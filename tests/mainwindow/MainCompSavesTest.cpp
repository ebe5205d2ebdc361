#include "WindowRig.h"

#include "WindowMenus.h"
#include "SynthWrite.h"
#include "files/FileReader.h"
#include "link/TransferKind.h"
#include "support/HeldDialogRunner.h"
#include "support/MainCompTestSeam.h"
#include "support/ScriptedRunners.h"
#include "widgets/WidgetTestSupport.h"

#include <functional>

namespace MainCompSavesTest
{
    // The main window on the simulated synthesizer, with scripted menus and
    // file dialogs that stay open until the test answers them.
    struct SaveRig : public WindowRig
    {
        SaveRig()
        {
            openMainComp();
            deliver();
            forgetSent();
        }

        MainComp& window()          { return *mainComp; }

        // One step of the editor's knob at p, delivered as the message loop
        // would: to the page, to the processor, into the sound being edited.
        void turnEditorKnob (int p)
        {
            auto& knob = *MainCompTestSeam::editorPanel (window())->controls[p];
            knob.mouseWheelMove (mouseEventAt (knob, 5, 5), wheelDelta (1.0f));
            knob.deliverReports();
            deliver();
        }

        // The synthesizer's banks filled anew and received into the plug-in's.
        void receive (int kind, int bank, unsigned int seed)
        {
            synth.fillWithPattern (seed);
            window().startTransfer (kind, bank);
            exchange();
            ASSERT_EQ (state().transferKind.load(), (int) noTransfer);
        }

        ScopedMenuScript menus;
        ScopedDefaultRunner<HeldFileDialogRunner, FileDialogRunner> dialogs;
    };

    juce::MemoryBlock programBankFile (MidiCntrState& s, int bank)
    {
        juce::MemoryBlock file;
        for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        {
            const auto dump = s.getProgramBank (bank)->buildSlotDump (bank, slot);
            file.append (dump.getData(), dump.getSize());
        }
        return file;
    }

    juce::MemoryBlock comboBankFile (MidiCntrState& s)
    {
        juce::MemoryBlock file;
        for (int slot = 0; slot < Bank_Combo::numSlots; ++slot)
        {
            const auto dump = s.getComboBank().buildComboDump (true, slot);
            file.append (dump.getData(), dump.getSize());
        }
        return file;
    }

    constexpr int knob = 5;

    // A save of the main window: how its dialog is opened through the menu,
    // what changes while it is open (the n-th change), and the file as it
    // must be made from what is there.
    struct SaveCase
    {
        const char* what;
        std::function<void (SaveRig&)> open;
        std::function<void (SaveRig&, int n)> change;
        std::function<juce::MemoryBlock (SaveRig&)> file;
    };

    const SaveCase saveCases[] = {
        { "FILE > Save: a knob and the name",
          [] (SaveRig& r) { r.menus->answers = { FileMenu::saveItem }; r.window().handleCommand (cmdFileMenu); },
          [] (SaveRig& r, int n) { r.turnEditorKnob (knob); r.state().virBank.setEditName ("Edited " + juce::String (n)); },
          [] (SaveRig& r) { return SynthWrite::editBufferDump (r.state().virBank, false); } },

        { "FILE > Save in combo mode: a knob and the name",
          [] (SaveRig& r)
          {
              r.window().handleCommand (cmdComboMode);
              r.exchange();
              r.menus->answers = { FileMenu::saveItem };
              r.window().handleCommand (cmdFileMenu);
          },
          [] (SaveRig& r, int n) { r.turnEditorKnob (knob); r.state().virBank.setEditName ("Combo Edit " + juce::String (n)); },
          [] (SaveRig& r) { return SynthWrite::editBufferDump (r.state().virBank, true); } },

        { "a bank page row's Save: its bank received",
          [] (SaveRig& r)
          {
              r.window().handleCommand (cmdBanks);
              r.menus->answers = { SlotMenu::saveItem };
              pressGridRow (*MainCompTestSeam::bankComp (r.window())->programGrid, 3, juce::ModifierKeys::rightButtonModifier, 40);
          },
          [] (SaveRig& r, int n) { r.receive (receiveProgramBank, 0, 60u + (unsigned) n); },
          [] (SaveRig& r) { return r.state().getProgramBank (0)->buildProgramDump (3); } },

        { "a combo row's Save: the combo bank received",
          [] (SaveRig& r)
          {
              r.window().handleCommand (cmdComboMode);
              r.exchange();
              r.window().handleCommand (cmdBanks);
              r.menus->answers = { SlotMenu::saveItem };
              pressGridRow (*MainCompTestSeam::bankComp (r.window())->comboGrid, 4, juce::ModifierKeys::rightButtonModifier, 40);
          },
          [] (SaveRig& r, int n) { r.receive (receiveComboBank, 0, 70u + (unsigned) n); },
          [] (SaveRig& r) { return r.state().getComboBank().buildComboDump (false, 4); } },

        { "Save Program Bank C: bank C received",
          [] (SaveRig& r)
          {
              r.window().handleCommand (cmdBanks);
              r.menus->answers = { BankFileMenu::firstSaveProgramBankItem + 2 };
              r.window().showProgramBankFileMenu();
          },
          [] (SaveRig& r, int n) { r.receive (receiveProgramBank, 2, 80u + (unsigned) n); },
          [] (SaveRig& r) { return programBankFile (r.state(), 2); } },

        { "Save Combo Bank: the combo bank received",
          [] (SaveRig& r)
          {
              r.window().handleCommand (cmdComboMode);
              r.exchange();
              r.window().handleCommand (cmdBanks);
              r.menus->answers = { BankFileMenu::saveComboBankItem };
              r.window().showComboBankFileMenu();
          },
          [] (SaveRig& r, int n) { r.receive (receiveComboBank, 0, 90u + (unsigned) n); },
          [] (SaveRig& r) { return comboBankFile (r.state()); } },
    };
}

// Every save of the main window writes what is there when the user confirms
// it (Save, and Yes where a file is replaced), not what was there when the
// menu item was chosen: the dialogs are not modal, and the sound, its name
// and the banks go on changing under them.
TEST (MainCompSaves, EverySaveWritesWhatIsThereWhenTheSaveIsConfirmed)
{
    using namespace MainCompSavesTest;

    for (const bool replacing : { false, true })
    {
        for (const auto& c : saveCases)
        {
            SCOPED_TRACE (juce::String (c.what) + (replacing ? ", replacing a file" : ", a new file"));
            SaveRig rig;
            rig.state().setEditByte (knob, 40);
            rig.state().setEditByte (VirBank::layerSize + knob, 40);

            const auto target = rig.data.folder.getChildFile ("saved.syx");
            ASSERT_TRUE (target.getParentDirectory().createDirectory().wasOk());
            if (replacing)
            {
                ASSERT_TRUE (target.replaceWithText ("an older file"));
            }

            c.open (rig);
            ASSERT_TRUE (rig.dialogs->isDialogOpen());
            const auto atMenu = c.file (rig);

            c.change (rig, 1);
            rig.dialogs->answer (target);

            if (replacing)
            {
                // Asked whether to replace it: what changes until Yes is in the file too.
                ASSERT_TRUE (rig.dialogs->isQuestionOpen());
                EXPECT_EQ (FileReader::readWhole (target).toString(), "an older file");
                c.change (rig, 2);
                rig.dialogs->answerQuestion (true);
            }

            const auto atAnswer = c.file (rig);
            ASSERT_NE (atAnswer, atMenu);
            EXPECT_EQ (bytesOf (FileReader::readWhole (target)), bytesOf (atAnswer));
        }
    }
}
