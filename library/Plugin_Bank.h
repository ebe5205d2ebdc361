#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "files/MenuRunner.h"
#include "files/PopupPickers.h"
#include "LibBut.h"
#include "PlugFileListener.h"
#include "Plugin_File.h"
#include "TextInputCont.h"
#include "TextSetCurCont.h"

class Bank_Program;
class FileDialogRunner;
class FileMan;
class ZentorAudioProcessor;

// The PRESET BANK page of the library window: the 128 host programs in a
// list (a click makes a program current), LOAD (a preset, a preset bank, a
// program bank file or one of the synth link's program banks), SAVE (a preset
// or a preset bank), RENAME, SET CURRENT and DONE. Preset files are the
// processor's program chunk and preset bank files its bank chunk, byte for
// byte. The page keeps no copy of the host programs.
class Plugin_Bank : public juce::Component,
                    public LibButListener,
                    public textmsgListener,
                    public PlugFileListener,
                    public textSetCurListener
{
public:
    enum ButtonIndex { loadIndex, saveIndex, applyIndex, renameIndex, setCurrentIndex, doneIndex, numButtons };

    // Load menu ids: a preset, a preset bank, a program bank file, then
    // program bank 0..3 of the synth link as 100 + its index.
    enum LoadMenuId { loadPresetBankId = 10, loadPresetId = 11, loadProgramBankFileId = 14, loadSynthBankFirstId = 100 };
    enum SaveMenuId { savePresetBankId = 20, savePresetId = 21 };

    // dialogs: the library window's dialog runner (null: the page's own).
    explicit Plugin_Bank (ZentorAudioProcessor& processor, std::shared_ptr<FileDialogRunner> dialogs = {});
    ~Plugin_Bank() override;

    LibBut& getButton (int index) const             { return *buttons[index]; }
    LibBut& getDoneButton() const                   { return getButton (doneIndex); }

    // Shows and hides the buttons by what the list holds and selects.
    void updateButtons();

    MenuItemList buildLoadMenu() const;
    MenuItemList buildSaveMenu() const;
    void showLoadMenu();
    void showSaveMenu();
    void loadMenuChosen (int id);
    void saveMenuChosen (int id);

    // Bytes 0..399 of every host program become the bank's slot of the same number.
    void copyProgramBankIntoHostPrograms (const Bank_Program& bank, int count);

    void startRename();
    void openSetCurrentPanel();

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;

    void textMsgAccepted (int requestCode, int subCode) override;
    void textMsgDeclined (int requestCode, int subCode) override;
    void textMsgCancelled (int requestCode, int subCode) override;

    void plugFileChanged (int code, int value) override;
    void plugFileDoubleClicked (int, int) override;

    void setCurrentAccepted (int slot) override;
    void setCurrentCancelled() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    ZentorAudioProcessor& processor;
    std::unique_ptr<TextSetCurCont> setCurrentPanel;
    juce::Label statusLabel;
    std::unique_ptr<TextInputCont> questionPanel;
    juce::OwnedArray<LibBut> buttons;
    Plugin_File list;
    // The page's pop-up menus, closed with it.
    MenuOwner menus;

private:
    bool hasSelection() const noexcept;
    void applyRename (int slot);
    void loadChunkFile (int kind);
    // program: the host program a preset file is of (the one the menu named);
    // a preset bank file holds them all.
    void saveChunkFile (int kind, const juce::String& defaultName, int program = -1);
    void loadProgramBankFile();

    // The page's file dialogs, one at a time.
    std::unique_ptr<FileMan> fileMan;
    // The host program the save menu was opened for, as its item names it.
    int saveMenuProgram = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
