// The file dialogs, their New Folder prompt and the overwrite question as the
// plug-in shows them where the system has no file dialog of its own: boxes of
// the window's own over the page that opened them, in the editor window and
// in the library window, over a folder of sound files.

#include "EditorWindowShots.h"
#include "LibraryPageShots.h"

#include "FileMenu.h"
#include "LibClass.h"
#include "Lib_Manager_Comp.h"
#include "Plugin_Bank.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"
#include "support/WindowDialogs.h"

namespace FileDialogsGallery
{
    // One folder for every picture, for as long as the gallery runs.
    const juce::File& soundFolder()
    {
        static const struct Folder
        {
            Folder()
            {
                folder.createDirectory();
                for (auto* name : { "Brass Stab.t4p", "Glass Pad.t4p", "Night Bass.t4p", "Sync Lead.syx", "notes.txt",
                                    "Pads.t4l", "Factory A.t4b", "Tetra Preset Bank.fxb" })
                    folder.getChildFile (name).replaceWithText ("sound");
            }

            ~Folder()       { folder.deleteRecursively(); }

            juce::File folder = uniqueScratchFolder ("qv-gallery-files");
        } sounds;

        return sounds.folder;
    }

    // The dialog open in the window, turned to the sound folder, with a name typed.
    FileDialogBox* showFolder (juce::Component& window, const juce::String& typedName = {})
    {
        auto boxes = shownBoxesIn<FileDialogBox> (window);
        if (boxes.empty())
            return nullptr;

        auto& box = *boxes.back();
        box.getBrowser().setRoot (soundFolder());
        if (typedName.isNotEmpty())
            box.getBrowser().setFileName (typedName);
        waitForTheListing (box);
        return &box;
    }

    void newFolderPrompt (juce::Component& window)
    {
        if (auto* box = showFolder (window, "Glass Pad 2"))
            box->getNewFolderButton().triggerClick();
        pumpMessages();
    }

    // Saved onto a file that is there: the question comes.
    void overwriteQuestion (juce::Component& window, const juce::String& existing)
    {
        if (auto* box = showFolder (window, existing))
            box->getActionButton().triggerClick();
        pumpMessages();
    }

    //==========================================================================
    // The editor window: FILE's items as a user picks them.
    void fromFileMenu (MainComp& m, int item)
    {
        ScopedMenuScript menus;
        menus->answers = { item };
        m.showFileMenu();
    }

    EditorWindowShots::Setup editorWindow (int item, std::function<void (MainComp&)> then)
    {
        return [=] (MainComp& m)
        {
            fromFileMenu (m, item);
            then (m);
        };
    }

    using Needs = PageGallery::Picture::Needs;

    // Each at both opening sizes, as main-window-<name>-<width>x<height>.
    const struct EditorShots
    {
        EditorShots()
        {
            const std::pair<const char*, EditorWindowShots::Setup> shots[] = {
                { "load-dialog", editorWindow (FileMenu::loadItem, [] (MainComp& m) { showFolder (m); }) },
                { "save-dialog", editorWindow (FileMenu::saveItem, [] (MainComp& m) { showFolder (m, "Glass Pad 2"); }) },
                { "save-dialog-new-folder", editorWindow (FileMenu::saveItem, [] (MainComp& m) { newFolderPrompt (m); }) },
                { "save-overwrite-question", editorWindow (FileMenu::saveItem, [] (MainComp& m) { overwriteQuestion (m, "Glass Pad.t4p"); }) },
            };

            for (const auto& [name, setup] : shots)
                for (auto size : { juce::Point<int> (1148, 702), juce::Point<int> (975, 596) })
                {
                    const auto fullName = juce::String ("main-window-") + name + "-" + juce::String (size.x) + "x" + juce::String (size.y);
                    pictures.push_back (std::make_unique<PageGallery::Picture> (fullName.toRawUTF8(),
                                                                                EditorWindowShots::window (size.x, size.y, setup),
                                                                                Needs::fileDialogBox));
                }
        }

        std::vector<std::unique_ptr<PageGallery::Picture>> pictures;
    } editorShots;

    //==========================================================================
    // The library window, as its pages open them.
    using LibrarySetup = std::function<void (Lib_Manager_Comp&)>;

    PageGallery::Render libraryWindow (LibrarySetup setup)
    {
        return [=]
        {
            PageGallery::GalleryProcessor processor;
            Lib_Manager_Comp content (*processor);
            content.setSize (1000, 620);
            setup (content);
            return PageGallery::snapshot (content);
        };
    }

    const PageGallery::Picture libraryPictures[] = {
        { "library-window-library-load-dialog", libraryWindow ([] (Lib_Manager_Comp& c)
          {
              LibraryPageShots::filledLibraryPage (c).loadMenuChosen (LibClass::loadLibraryFileId);
              showFolder (c);
          }), Needs::fileDialogBox },
        { "library-window-library-save-dialog", libraryWindow ([] (Lib_Manager_Comp& c)
          {
              LibraryPageShots::filledLibraryPage (c).saveLibraryAs();
              showFolder (c, "Untitled");
          }), Needs::fileDialogBox },
        { "library-window-library-save-new-folder", libraryWindow ([] (Lib_Manager_Comp& c)
          {
              LibraryPageShots::filledLibraryPage (c).saveLibraryAs();
              newFolderPrompt (c);
          }), Needs::fileDialogBox },
        { "library-window-library-overwrite-question", libraryWindow ([] (Lib_Manager_Comp& c)
          {
              LibraryPageShots::filledLibraryPage (c).saveLibraryAs();
              overwriteQuestion (c, "Pads.t4l");
          }), Needs::fileDialogBox },
        { "library-window-preset-save-dialog", libraryWindow ([] (Lib_Manager_Comp& c)
          {
              c.presetBankPage->copyProgramBankIntoHostPrograms (*c.processor.getMidiState().getProgramBank (1), 128);
              c.presetBankPage->saveMenuChosen (Plugin_Bank::savePresetBankId);
              showFolder (c, "Tetra Preset Bank");
          }), Needs::fileDialogBox },
    };
}
