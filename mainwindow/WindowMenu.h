#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "files/ConfirmedSave.h"
#include "files/FileMan.h"
#include "files/MenuRunner.h"
#include "link/MidiCntrState.h"

// What the menus ask of the window around them. The menus change the sound
// data themselves; what shows it (labels, grids, pages, boxes) belongs to the
// window, which sets these. A hook that is not set does nothing (its default).
struct MenuHooks
{
    // FILE's "About": open the about box, or close it when it is open.
    std::function<void()> toggleAboutBox = [] {};

    // The synthesizer's channel is now m (1..16): the labels that show it.
    std::function<void (int channel)> channelChanged = [] (int) {};

    // A category k (0..23) was chosen from a category menu of that origin
    // (CategoryMenuOrigin); the data part is already done.
    std::function<void (int origin, bool combo, int category)> categoryChosen = [] (int, bool, int) {};

    // A bank's slots changed under the bank page: refill the grid of the kind
    // with its own filter when the page is shown.
    std::function<void (bool combo)> bankChanged = [] (bool) {};

    // Whether the bank page's grid of the kind lists a category (not a bank).
    std::function<bool (bool combo)> gridListsCategory = [] (bool) { return false; };

    // The bank page's "Close": close the page unless the write window is open.
    std::function<void()> closeBankPage = [] {};

    // A file chosen to load could not be read, or a save could not write its
    // file: tell the user so.
    std::function<void (const juce::String& text)> showMessage = [] (const juce::String&) {};
};

// What every menu of the main window shares: the synth link it acts on, the
// file utility of its load and save items, and the menu seam. Menus are built
// on the spot; a choice is acted on only while this object still exists.
class WindowMenu
{
public:
    WindowMenu (MidiCntrState& state, FileMan& files, const MenuHooks& hooks);
    virtual ~WindowMenu();

protected:
    // Shows the menu below target (at the mouse when null) through the menu
    // seam; act gets the chosen id, never 0 (a dismissed menu does nothing).
    void run (const juce::PopupMenu& menu, juce::Component* target, std::function<void (int)> act);

    // A load dialog's callback: act runs once a file was loaded, and only
    // while this menu still exists (the window may close under the dialog);
    // a chosen file that could not be read is told, and act does not run.
    FileMan::Done whenLoaded (std::function<void()> act);

    // The save dialog of the kind, proposing the name (fallback when it gives
    // no file name); once the user has confirmed it, take makes the file's
    // bytes (while this menu still exists), which are written to the chosen
    // file; a write that fails is told.
    void saveToFile (int kind, const juce::String& name, const juce::String& fallback, ConfirmedSave::Take take);

    MidiCntrState& state;
    FileMan& files;
    const MenuHooks& hooks;

private:
    // The menus shown, closed with this object.
    MenuOwner menus;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WindowMenu)
    JUCE_DECLARE_NON_COPYABLE (WindowMenu)
};

// A menu with a program form and a combo form, each built when it is shown
// and acted on by its own choice.
class ModeMenu : public WindowMenu
{
public:
    using WindowMenu::WindowMenu;

    virtual juce::PopupMenu buildProgram() const = 0;
    virtual juce::PopupMenu buildCombo() const = 0;

    virtual void chooseProgram (int id) = 0;
    virtual void chooseCombo (int id) = 0;

    virtual void showProgram (juce::Component* target = nullptr);
    virtual void showCombo (juce::Component* target = nullptr);

    // The form of the mode.
    void show (bool combo, juce::Component* target = nullptr);
};
