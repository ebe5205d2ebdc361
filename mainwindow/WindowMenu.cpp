/*
 * Carries the mechanics every menu shares: showing a menu and handing on the choice, wrapping load
 * callbacks, and running a confirmed save. Each callback holds a weak reference to the menu, so an
 * answer that arrives after the menu is destroyed is dropped. ModeMenu's show picks the program or
 * combo form and passes the derived class's build and choose functions to run.
 */
#include "WindowMenu.h"
#include "MenuTexts.h"

#include "files/MenuRunner.h"

WindowMenu::WindowMenu (MidiCntrState& s, FileMan& f, const MenuHooks& h)
    : state (s), files (f), hooks (h)
{
}

WindowMenu::~WindowMenu() = default;

void WindowMenu::run (const juce::PopupMenu& menu, juce::Component* target, std::function<void (int)> act)
{
    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent (target);

    // The menu may be answered after this object is gone; the weak reference turns null then and
    // the choice is dropped.
    juce::WeakReference<WindowMenu> self (this);

    menus.show (menu, options, [self, act = std::move (act)] (int id)
    {
        // An id of 0 is the dismissed menu, so act only ever sees real item ids.
        if (self != nullptr && id != 0 && act)
            act (id);
    });
}

FileMan::Done WindowMenu::whenLoaded (std::function<void()> act)
{
    juce::WeakReference<WindowMenu> self (this);

    return [self, act = std::move (act)] (bool loaded)
    {
        if (self == nullptr)
            return;

        // A failed load is reported only when the reader marked the file unreadable; every other
        // failed outcome stays silent.
        if (loaded)
            act();
        else if (self->files.lastRead == FileReader::Outcome::unreadable)
            self->hooks.showMessage (MenuTexts::readFailedText);
    };
}

void WindowMenu::saveToFile (int kind, const juce::String& name, const juce::String& fallback, ConfirmedSave::Take take)
{
    juce::WeakReference<WindowMenu> self (this);

    ConfirmedSave::run (files, kind, MenuTexts::proposedFileName (name, fallback),
                        [self, take = std::move (take)]
                        {
                            // An empty block is handed back when the menu is gone or no take was
                            // given.
                            return self != nullptr && take ? take() : juce::MemoryBlock();
                        },
                        [self] (ConfirmedSave::Outcome outcome)
                        {
                            if (self != nullptr && outcome == ConfirmedSave::Outcome::failed)
                                self->hooks.showMessage (MenuTexts::saveFailedText);
                        });
}

//==============================================================================
void ModeMenu::showProgram (juce::Component* target)
{
    // The raw this in the lambda is reached only through run's wrapper, which first checks the
    // weak reference.
    run (buildProgram(), target, [this] (int id) { chooseProgram (id); });
}

void ModeMenu::showCombo (juce::Component* target)
{
    run (buildCombo(), target, [this] (int id) { chooseCombo (id); });
}

void ModeMenu::show (bool combo, juce::Component* target)
{
    if (combo)
        showCombo (target);
    else
        showProgram (target);
}
