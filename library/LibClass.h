#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "CatContainer.h"
#include "CatListener.h"
#include "KelFile.h"
#include "KelFileListener.h"
#include "LibBut.h"
#include "SimpleLabel.h"
#include "TextInputCont.h"
#include "files/MenuRunner.h"
#include "files/PopupPickers.h"

class FileDialogRunner;
class FileMan;
class ZentorAudioProcessor;

// The LIBRARY page of the library window: the program library list on the
// left, the category chooser on the right under its caption, a column of
// buttons, a status line, and the question panel laid over the page when a
// question is asked. It turns presses, menu choices and answers into the
// library's operations and runs their file dialogs, reads the default library
// file when it is made and writes it back when it goes.
class LibClass : public juce::Component,
                 public LibButListener,
                 public textmsgListener,
                 public KelFileListener,
                 public CatListener
{
public:
    enum ButtonIndex { loadIndex, saveIndex, clearIndex, applyIndex, renameIndex, deleteIndex, addCurrentIndex,
                       doneIndex, numButtons };

    // Load menu ids: program bank 0..3 of the synth link as 100 + its index.
    enum LoadMenuId { loadSynthBankFirstId = 100, loadLibraryFileId = 200, loadProgramBankFileId = 300,
                      importPresetBankId = 777 };

    // dialogs: the library window's dialog runner (null: the page's own).
    explicit LibClass (ZentorAudioProcessor& processor, std::shared_ptr<FileDialogRunner> dialogs = {});
    ~LibClass() override;

    LibBut& getButton (int index) const             { return *buttons[index]; }
    LibBut& getDoneButton() const                   { return getButton (doneIndex); }

    void updateButtons();
    bool hasSelection() const noexcept;

    void askQuestion (const juce::String& prompt, const juce::String& cancelCaption, const juce::String& okCaption,
                      const juce::String& noCaption, int requestCode, int subCode);
    void askText (const juce::String& prompt, const juce::String& text, int category,
                  const juce::String& cancelCaption, const juce::String& okCaption, int requestCode);

    MenuItemList buildLoadMenu() const;
    void showLoadMenu();
    void loadMenuChosen (int id);
    // Asks for a library file and stages it; then (true) when one was chosen
    // and is a library file. The status line says when the file chosen could
    // not be read or is no library file.
    void loadLibraryFileIntoStaging (std::function<void (bool chosen)> then);
    // Asks for a program bank file, stages its programs and offers them.
    void loadProgramBankFile();
    // Asks for a file name and writes the library there. A write that fails
    // is shown in the status line and ends there; otherwise, also when the
    // dialog was cancelled, then is called.
    void saveLibraryAs (std::function<void()> then = {});
    void importFromProgramBank (int bankIndex);
    void importFromPresetBank();
    void offerStaged();
    void clearAll();
    void addCurrentProgram();
    void addCurrentProgramNamed (const juce::String& name, int category);
    void renameSelected();
    void applyRename();
    void deleteSelected();
    void applySelectedRecord();
    void loadDefaultLibrary();
    // Writes a library that holds records over the default library file; a
    // file that was there but could not be read is first kept aside, and
    // when that fails nothing is written. False when nothing was written.
    bool writeDefaultLibrary();

    static constexpr const char* notALibraryText = "Not a library file.";

    // "Rix1ZentorSettings", "Version100", then the record in 1000 data bytes.
    static juce::MemoryBlock buildLibraryProgramChunk (const juce::MemoryBlock& record);

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;

    void textMsgAccepted (int requestCode, int subCode) override;
    void textMsgDeclined (int requestCode, int subCode) override;
    void textMsgCancelled (int requestCode, int subCode) override;

    void kelFileChanged (int event, int value) override;
    void kelFileDoubleClicked (int, int) override;

    void categorySelected (int index) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    ZentorAudioProcessor& processor;
    juce::Colour backgroundColour { 0xff373535 };
    juce::OwnedArray<LibBut> buttons;
    KelFile list;
    CatContainer categories;
    SimpleLabel caption { 16.0f, juce::Colour (0xff373535), 0, juce::Font::bold, juce::Justification::left };
    juce::Label statusLabel;
    std::unique_ptr<TextInputCont> questionPanel;
    // The page's pop-up menus, closed with it.
    MenuOwner menus;

private:
    void hidePanel();
    void showStatus (const juce::String& text);
    void answered (int requestCode, int subCode, bool accepted);
    void saveThen (std::function<void()> then);

    // What the answers do.
    void appendStaged();
    void replaceByStaged();
    void askSaveBeforeReplacing();
    void saveThenReplace();
    void clearNow();
    void saveThenClear();
    void removeSelected();
    void addCurrentFromPanel();

    bool keepDefaultLibraryAside = false;
    // The page's file dialogs, one at a time.
    std::unique_ptr<FileMan> fileMan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
