#include "WindowMenu.h"
#include "MenuTexts.h"

#include "files/AtomicFile.h"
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

    juce::WeakReference<WindowMenu> self (this);

    MenuRunner::getDefault()->show (menu, options, [self, act = std::move (act)] (int id)
    {
        if (self != nullptr && id != 0 && act)
            act (id);
    });
}

void WindowMenu::saveToFile (int kind, const juce::String& name, const juce::String& fallback, const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty())
        return;

    juce::WeakReference<WindowMenu> self (this);

    files.chooseFile (FileMan::saveDialog, kind, MenuTexts::proposedFileName (name, fallback), [self, bytes] (bool chosen)
    {
        if (self != nullptr && chosen)
            AtomicFile::write (juce::File (self->files.chosenPath), bytes);
    });
}
