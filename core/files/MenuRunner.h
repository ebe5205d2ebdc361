#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// Every pop-up menu of the program is shown through this seam: the plug-in
// shows it on screen in the shared pop-up look, tests answer with a scripted
// item id. show returns at once and calls done at most once, later, on the
// message thread, with the chosen item id or 0 when the menu was dismissed.
class MenuRunner
{
public:
    virtual ~MenuRunner() = default;

    virtual void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                       std::function<void (int)> done) = 0;

    // The runner a test installed for every owner, or null when menus go to
    // the screen (each MenuOwner then has a screen runner of its own).
    static std::shared_ptr<MenuRunner> getInstalled();

    // Installs a runner for every owner (tests script their answers); null
    // restores the screen.
    static void setDefault (std::shared_ptr<MenuRunner> runner);
};

// Shows menus with juce::PopupMenu::showMenuAsync, each with a pop-up look of
// its own that lives until the menu has closed. The menus it opened that are
// still open close with it, unanswered: nothing of a window that is gone is
// called back.
class JuceMenuRunner : public MenuRunner
{
public:
    JuceMenuRunner() = default;
    ~JuceMenuRunner() override;

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
               std::function<void (int)> done) override;

private:
    juce::Array<juce::Component::SafePointer<juce::Component>> openMenus;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JuceMenuRunner)
    JUCE_DECLARE_NON_COPYABLE (JuceMenuRunner)
};

// The pop-up menus one component (or menu object) opens. Each goes through
// the runner a test installed or, on screen, through a runner of this
// owner's alone, so the menus still open when the owner goes close with it
// and their callbacks never reach it.
class MenuOwner
{
public:
    MenuOwner() = default;

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
               std::function<void (int)> done);

private:
    std::unique_ptr<JuceMenuRunner> screen;

    JUCE_DECLARE_NON_COPYABLE (MenuOwner)
};
