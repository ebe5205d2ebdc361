#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "files/FileMan.h"
#include "link/MidiCntrStateListener.h"
#include "plugin/ZentorAudioProcessor.h"

#include "AboutPanel.h"
#include "AppBar.h"
#include "BankComp.h"
#include "BankTransfer.h"
#include "EditorPanel.h"
#include "FlashPanel.h"
#include "KeyBrd.h"
#include "LibraryWindowSeam.h"
#include "MIDI_Setup.h"
#include "MainCommandId.h"
#include "MsgCont.h"
#include "RetiredComponents.h"
#include "SeqPanel.h"
#include "UpdHostCont.h"
#include "WindowMenus.h"
#include "WriteWIN.h"

// The whole editor surface: it builds every panel of the main window, lays
// them out by one scale factor (width / 1148), takes the synth link's events
// on the message thread and dispatches the change messages of all its
// children. Children and flags are private: the dispatcher's senders are
// compared with them, and only the test seam reads them from outside.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public MidiCntrStateListener,
                 public winToolListener,
                 public juce::Timer,
                 public juce::AsyncUpdater
{
public:
    explicit MainComp (ZentorAudioProcessor& p);
    ~MainComp() override;

    // The library window's factory; until one is installed the library
    // command does nothing.
    static void setLibraryWindowFactory (LibraryWindowFactory factory);

    //==============================================================================
    // Construction, layout and event intake
    void buildChildren();
    void connectPanelListeners();
    void layoutChildren();
    void resized() override;
    void storeWindowGeometry();
    void midiStateChanged (MidiCntrState& state) override;
    void handleAsyncUpdate() override;
    void sendWidgetChangeMessage (juce::ChangeBroadcaster& widget);
    float getScale() const noexcept;

    //==============================================================================
    // Dispatch, modes and pages
    void changeListenerCallback (juce::ChangeBroadcaster* sender) override;
    void handleCommand (int commandId);
    void handleStateEvent (juce::uint64 event);
    void setMode (int mode, bool notify);
    void updateVoiceLabels (int mode, bool notify);
    void selectLayerPage (int page);
    void refreshEditPage();
    void showParameterValue (int address, int value);
    void showPanel (int request, bool show, int value);
    void handleSequencerMessage (int code, int value);
    void bringKeyboardToFront();

    // Docks the keyboard strip at the current scale, which brings it to the
    // front, and puts the open overlays back above it.
    void dockKeyboard();

    void openSectionPopup (int section);
    void closeSectionPopup();

    // The pop-up covers the page between the command bar and the drawer.
    void placeSectionPopup();

    // The top edge of the keyboard strip: the bottom of the pages above it.
    int keyboardTop() const;

    // The category texts of the main window's menus and LCDs: 0 to 23, else empty.
    static juce::String categoryText (int category);

    // "A:001" .. "D:128": bank letter and one-based slot.
    static juce::String slotLabel (int bank, int slot);

    //==============================================================================
    // Bank page, transfers and write window.
    void buildBankPage();
    void showBankPage (bool show);
    void showWriteWindow (bool show);
    void layoutBankPage (int width, int keyboardTopEdge);
    void layoutWriteWindow (int width, int keyboardTopEdge);
    void showTransferMenu();
    void startTransfer (int kind, int bank);
    void endTransfer();
    // CANCEL, or the window closing while a transfer runs.
    void cancelTransfer();
    void timerCallback() override;
    void showTransferProgress (int bank, int slot);
    void refreshBankGrid (bool comboGrid);
    bool handleBankPageMessage (juce::ChangeBroadcaster* sender);
    void handleProgramGridMessage (KelGrid& grid);
    void handleComboGridMessage (KelGrid& grid);
    void handleBankBrowserMessage (int code);
    void handleWriteGridMessage (int code);
    void handleWriteWindowLcdClick (int zone);
    void writeProgram (const juce::String& name, int category, int bank, int number);
    void writeCombo (const juce::String& name, int category, int number);

    //==============================================================================
    // Program and combo menus. Each returns at once; the choice is acted on
    // when the menu closes. FILE and EDIT open the menu of the current mode.
    void showFileMenu();
    void showEditMenu();
    void showSendMenu();
    void showChannelMenu();
    void handleEditorLcdClick (int zone);
    void showProgramCategoryMenu (int origin, int bank, int slot);
    void showComboCategoryMenu (int origin, int bank, int slot);
    void showProgramSlotMenu (int bank, int slot);
    void showComboSlotMenu (int bank, int slot);
    void showProgramPresetsMenu();
    void showComboPresetsMenu();
    void showProgramBankFileMenu();
    void showComboBankFileMenu();

    // Shows a category chosen from a category menu where its origin says
    // (CategoryMenuOrigin: 86 the bank page's program grid lists it, 87 the
    // editor page's LCD and 89 the write window's LCD show it, 88 a bank page
    // entry took it, 90 the write window's list lists it). The menu has
    // already changed the data.
    void showChosenCategory (int origin, bool combo, int category);

    //==============================================================================
    // MIDI set-up page and small dialogs (about box, host program slot
    // chooser, message box).
    void openMidiSetup();
    void closeMidiSetup();
    void handleMidiSetupMessage (int code, int index);
    void showAboutBox (bool show, int closeAfterMs);
    void showHostSlotChooser (bool show, int hostProgram);
    void showHostProgramSelected (int hostProgram);
    void applyHostSlotUpdate (int slot);
    void showMessage (const juce::String& text);
    void closeMessageBox();
    void showSetupStatus (const juce::String& text);
    void layoutDialogs (int width, int height);
    bool handleDialogMessage (juce::ChangeBroadcaster* sender);

    //==============================================================================
    // Library window
    void openLibraryWindow();
    void windowToolClicked (juce::Component* sender, int code) override;

    // An overlay is open exactly while it exists: it is created when shown
    // and given away when closed.
    bool isWriteWindowOpen() const noexcept     { return writeWindow != nullptr; }
    bool isMidiSetupOpen() const noexcept       { return midiSetup != nullptr; }
    bool isMessageBoxOpen() const noexcept      { return messageBox != nullptr; }
    bool isAboutShown() const noexcept          { return aboutPanel != nullptr; }
    bool isHostSlotChooserOpen() const noexcept { return hostSlotChooser != nullptr; }

    // Puts every open overlay above the pages and the keyboard strip, in
    // their fixed order; called whenever a page or the strip came forward.
    void restackOverlays();

private:
    // Ends everything that must not outlive the window (a transfer, the set-up
    // page, the slot chooser's hold on host program changes); the first step
    // of destruction, where every overlay group ends its own.
    void closeForTeardown();
    void releaseChildren();

    // What the menus ask of the window: labels, the LCD, the bank page.
    void connectMenuHooks();

    // The page buttons' texts by the page table; a button whose text stays
    // is not repainted.
    void nameLayerButtons (int mode, bool multi, int channel);
    void closeHostSlotChooser();

    //==============================================================================
    ZentorAudioProcessor& zentorProcessor;
    MidiCntrState& midiState;
    FileMan fileDialogs { FileDialogRunner::forOwner (*this) };
    WindowMenus menus { midiState, fileDialogs };

    std::unique_ptr<EditorPanel> editorPanel;
    std::unique_ptr<SeqPanel> seqPanel;
    std::unique_ptr<FlashPanel> flashPanel;
    std::unique_ptr<KeyBrd> keyBrd;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<BankComp> bankComp;
    std::unique_ptr<WriteWIN> writeWindow;
    std::unique_ptr<BankTransfer> transfers;
    std::unique_ptr<MIDI_Setup> midiSetup;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<UpdHostCont> hostSlotChooser;
    std::unique_ptr<MsgCont> messageBox;
    LibraryWindow libraryWindow;

    // Closed overlays wait here until their own callback has returned.
    RetiredComponents retired;

    bool bankPageShown = false;
    int currentPage = editorPage;
    bool built = false;

    // Tests, the gallery and the benchmarks reach the parts through this one seam.
    friend struct MainCompTestSeam;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
