#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// Every pop-up menu of the program is shown through this seam: the plug-in
// shows it on screen in the shared pop-up look, tests answer with a scripted
// item id. show returns at once and calls done exactly once, later, on the
// message thread, with the chosen item id or 0 when the menu was dismissed.
class MenuRunner
{
public:
    virtual ~MenuRunner() = default;

    virtual void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                       std::function<void (int)> done) = 0;

    // The runner the pickers and menu owners use: the screen unless another
    // was installed (tests install a scripted one; null restores the screen).
    static std::shared_ptr<MenuRunner> getDefault();
    static void setDefault (std::shared_ptr<MenuRunner> runner);
};

// Shows menus with juce::PopupMenu::showMenuAsync, each with a pop-up look of
// its own that lives until the menu has closed.
class JuceMenuRunner : public MenuRunner
{
public:
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
               std::function<void (int)> done) override;
};
