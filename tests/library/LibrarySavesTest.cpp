#include <gtest/gtest.h>

#include "LibClass.h"
#include "LibraryTestSupport.h"
#include "LibraryWindowTestSupport.h"
#include "Plugin_Bank.h"
#include "plugin/StateChunks.h"
#include "sound/SoundName.h"
#include "support/HeldDialogRunner.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"

#include <functional>

namespace LibrarySavesTest
{
    // Both file pages of the library window on a processor, with scripted
    // menus and file dialogs that stay open until the test answers them.
    struct SaveRig
    {
        SaveRig()
        {
            folder.createDirectory();
            presets.setSize (1000, 528);
            library.setSize (1000, 528);
            library.loadDefaultLibrary();

            for (int n = 0; n < VirBank::numHostPrograms; ++n)
            {
                auto record = LibraryTest::makeRecord (n);
                record.setSize ((size_t) VirBank::editRecordSize, true);
                bank().putHostProgram (n, record);
                bank().setHostProgramName (n, "Host Sound " + juce::String (n));
            }
            rig.processor->setCurrentProgram (5);
        }

        ~SaveRig()      { folder.deleteRecursively(); }

        VirBank& bank() { return rig.bank(); }

        // A host parameter moved by the host, as automation would.
        void automate (int index, float value)
        {
            rig.processor->getParameters()[index]->setValue (value);
        }

        LibraryRig rig;
        ScopedMenuScript menus;
        ScopedDefaultRunner<HeldFileDialogRunner, FileDialogRunner> dialogs;
        Plugin_Bank presets { *rig.processor };
        LibClass library { *rig.processor };
        juce::File folder = uniqueScratchFolder ("quorvane-library-saves");
    };

    juce::MemoryBlock chunk (const char* magic, int magicLength, const juce::MemoryBlock& body)
    {
        juce::MemoryBlock b (magic, (size_t) magicLength);
        b.append (StateChunks::version, (size_t) StateChunks::versionLength);
        b.append (body.getData(), body.getSize());
        return b;
    }

    // A save of the library window: how its dialog is opened through the
    // menu or the button, what changes while it is open (the n-th change),
    // and the file as it must be made from what is there.
    struct SaveCase
    {
        const char* what;
        std::function<void (SaveRig&)> open;
        std::function<void (SaveRig&, int n)> change;
        std::function<juce::MemoryBlock (SaveRig&)> file;
    };

    const SaveCase saveCases[] = {
        { "Save <name> Preset as: the host renames the program, then automates it",
          [] (SaveRig& r)
          {
              r.menus->answers = { Plugin_Bank::savePresetId };
              r.presets.getButton (Plugin_Bank::saveIndex).press();
          },
          [] (SaveRig& r, int n)
          {
              r.rig.processor->changeProgramName (5, "Renamed " + juce::String (n));
              r.automate (10, 0.25f * (float) n);
          },
          [] (SaveRig& r)
          {
              return chunk (StateChunks::programMagic, StateChunks::programMagicLength, r.bank().getEditRecord());
          } },

        { "Save Preset Bank as: the host renames a program and loads another",
          [] (SaveRig& r)
          {
              r.menus->answers = { Plugin_Bank::savePresetBankId };
              r.presets.getButton (Plugin_Bank::saveIndex).press();
          },
          [] (SaveRig& r, int n)
          {
              r.rig.processor->changeProgramName (20 + n, "Renamed " + juce::String (n));
              r.rig.processor->setCurrentProgram (40 + n);
          },
          [] (SaveRig& r)
          {
              return chunk (StateChunks::bankMagic, StateChunks::bankMagicLength, r.bank().getHostBank());
          } },

        { "the library's SAVE: a program added",
          [] (SaveRig& r)
          {
              r.library.list.addRecord ("First", LibraryTest::makeRecord (300));
              r.library.getButton (LibClass::saveIndex).press();
          },
          [] (SaveRig& r, int n)
          {
              r.library.list.addRecord ("Added " + juce::String (n), LibraryTest::makeRecord (300 + n));
          },
          [] (SaveRig& r) { return r.library.list.buildLibraryFile(); } },
    };
}

// Every save of the library window writes what is there when the user
// confirms it (Save, and Yes where a file is replaced): the host and the
// other windows go on changing the host programs and the sound while its
// dialog is open.
TEST (LibrarySaves, EverySaveWritesWhatIsThereWhenTheSaveIsConfirmed)
{
    using namespace LibrarySavesTest;

    for (const bool replacing : { false, true })
    {
        for (const auto& c : saveCases)
        {
            SCOPED_TRACE (juce::String (c.what) + (replacing ? ", replacing a file" : ", a new file"));
            SaveRig rig;

            const auto target = rig.folder.getChildFile ("saved.fxb");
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
                ASSERT_TRUE (rig.dialogs->isQuestionOpen());
                EXPECT_EQ (LibraryTest::read (target).toString(), "an older file");
                c.change (rig, 2);
                rig.dialogs->answerQuestion (true);
            }

            const auto atAnswer = c.file (rig);
            ASSERT_NE (atAnswer, atMenu);
            EXPECT_EQ (bytesFrom (LibraryTest::read (target)), bytesFrom (atAnswer));
        }
    }

    // A preset is of the program its menu item named, with that program's
    // name and data as they are at the answer, even when the host has moved
    // to another program meanwhile.
    SaveRig rig;
    rig.menus->answers = { Plugin_Bank::savePresetId };
    rig.presets.getButton (Plugin_Bank::saveIndex).press();
    ASSERT_EQ (rig.dialogs->requests.size(), 1u);
    EXPECT_EQ (rig.dialogs->requests[0].initialFile.getFileNameWithoutExtension(), "Host Sound 5");
    rig.rig.processor->setCurrentProgram (7);
    rig.rig.processor->changeProgramName (5, "Five Pad");
    rig.rig.processor->setCurrentProgram (7);
    const auto target = rig.folder.getChildFile ("Host Sound 5.fxp");
    rig.dialogs->answer (target);
    const auto written = LibraryTest::read (target);
    ASSERT_EQ (written.getSize(), 30u + (size_t) VirBank::editRecordSize);
    EXPECT_EQ (SoundName::decode (static_cast<const juce::uint8*> (written.getData()) + 30 + VirBank::nameOffset).trimEnd(),
               "Five Pad");
    EXPECT_EQ (bytesFrom (written, 30), bytesFrom (rig.bank().getHostProgram (5)));
}
