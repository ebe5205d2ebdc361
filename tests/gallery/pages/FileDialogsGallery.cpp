// The file dialog, its New Folder prompt and the overwrite question as the
// plug-in shows them where the system has no file dialog of its own: JUCE's
// boxes, over a folder of sound files.

#include "PageGallery.h"

#include "files/DialogWindows.h"
#include "files/FileDialogRunner.h"
#include "support/OpenWindows.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"

namespace FileDialogsGallery
{
    // Every window of a kind on the desktop, drawn; an empty image when none.
    template <typename Window>
    juce::Image shotOfTheOnly()
    {
        const auto windows = desktopWindows<Window>();
        return windows.size() == 1 ? PageGallery::snapshot (*windows.front()) : juce::Image();
    }

    struct SoundFolder
    {
        SoundFolder()
        {
            folder.createDirectory();
            for (auto* name : { "Brass Stab.t4p", "Glass Pad.t4p", "Night Bass.t4p", "Sync Lead.syx", "notes.txt" })
                folder.getChildFile (name).replaceWithText ("sound");
        }

        ~SoundFolder()      { folder.deleteRecursively(); }

        juce::File folder = uniqueScratchFolder ("qv-gallery-files");
    };

    // The browser lists the folder on a thread of its own.
    void waitForTheListing()
    {
        for (auto* box : desktopWindows<juce::FileChooserDialogBox>())
            if (auto* list = firstInside<juce::FileListComponent> (*box))
                for (int i = 0; i < 2000 && list->directoryContentsList.isStillLoading(); ++i)
                {
                    pumpMessages();
                    juce::Thread::yield();
                }

        pumpMessages();
    }

    juce::Image fileDialog (bool save)
    {
        SoundFolder sounds;
        FileDialogWindow window (programDialogRequest (save, save ? sounds.folder.getChildFile ("Glass Pad 2") : sounds.folder),
                                 [] (const juce::File&) {});
        waitForTheListing();
        return shotOfTheOnly<juce::FileChooserDialogBox>();
    }

    juce::Image newFolderPrompt()
    {
        SoundFolder sounds;
        FileDialogWindow window (programDialogRequest (true, sounds.folder.getChildFile ("Glass Pad 2")),
                                 [] (const juce::File&) {});
        for (auto* box : desktopWindows<juce::FileChooserDialogBox>())
            if (auto* newFolder = buttonInside (*box, "New Folder"))
                newFolder->triggerClick();
        pumpMessages();
        return shotOfTheOnly<juce::AlertWindow>();
    }

    juce::Image overwriteQuestion()
    {
        const juce::File file ("/home/user/Glass Pad.t4p");
        QuestionWindow window ("Save Tetra Program", JuceFileDialogRunner::overwriteQuestion (file), [] (bool) {});
        return shotOfTheOnly<juce::AlertWindow>();
    }

    using Needs = PageGallery::Picture::Needs;

    const PageGallery::Picture load ("file-dialog-load", [] { return fileDialog (false); });
    const PageGallery::Picture save ("file-dialog-save", [] { return fileDialog (true); });
    const PageGallery::Picture folder ("file-dialog-new-folder", newFolderPrompt, Needs::screen);
    const PageGallery::Picture question ("file-dialog-overwrite-question", overwriteQuestion, Needs::screen);
}
