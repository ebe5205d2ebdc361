#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "files/FileDialogRunner.h"
#include "KeyPlayClass.h"
#include "KeyPlayListener.h"
#include "LibBut.h"
#include "WinMovCan.h"

class LibClass;
class Lib_Manager_Win;
class Plugin_Bank;
class ZentorAudioProcessor;

// The content of the library window: a title bar with the page title and the
// test-note strip, the two page tabs, the close tool, a status line, and one
// page at a time (PRESET BANK or LIBRARY, each made the first time it is
// shown and then only hidden). The window moves by presses in its top strip
// or on the test-note strip. Both pages' file dialogs go through the
// window's one dialog runner, laid over the whole window.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public KeyPlayListener
{
public:
    static constexpr int dragStripHeight = 20;
    static constexpr const char* titlePrefix = "Quorvane Lib : ";

    explicit Lib_Manager_Comp (ZentorAudioProcessor& processor);
    ~Lib_Manager_Comp() override;

    void showPresetBankPage();
    void showLibraryPage();

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;

    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int x, int y) override;
    void keyPlayMouseDrag (int x, int y) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    ZentorAudioProcessor& processor;
    juce::Label statusLabel;
    juce::String title;
    bool dragArmed = false;
    juce::Point<int> dragPosition, pressPosition;
    Lib_Manager_Win* ownerWindow = nullptr;
    // Declared before the pages, which use it to the end.
    std::shared_ptr<FileDialogRunner> dialogs { FileDialogRunner::forOwner (*this) };
    std::unique_ptr<KeyPlayClass> testStrip;
    std::unique_ptr<WinMovCan> toolStrip;
    std::unique_ptr<Plugin_Bank> presetBankPage;
    juce::OwnedArray<LibBut> tabButtons;
    std::unique_ptr<LibClass> libraryPage;

private:
    void moveWindowBy (juce::Point<int> delta);
    void parkPage (juce::Component& page);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
