#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class MenuOwner;

// The shared look of every pop-up menu (black, white text, grey highlight)
// and three small pickers. Each picker's menu is built apart from showing it,
// so its items can be checked without a window; showing goes through the
// caller's MenuOwner and answers once the menu has closed.

// A new look each call; whoever shows a menu with it keeps it until the menu closes.
std::unique_ptr<juce::LookAndFeel_V2> createPopupLookAndFeel();

// The list picker's input: entry i is an item with id ids[i] when that id is
// above 0; an id of 0 or less, or a missing id, makes the entry a separator.
struct MenuItemList
{
    juce::StringArray texts;
    juce::Array<int> ids;
};

// The 26 category names with ids 1..26 (category + 1).
juce::PopupMenu buildCategoryMenu();

juce::PopupMenu buildListMenu (const MenuItemList& list);

// The 128 note names "C0" .. "G10" with ids 1..128 (note + 1).
juce::PopupMenu buildNoteMenu();

// Attached to the component (at the mouse when it is null); done gets the
// chosen id, or 0 when the menu is dismissed.
void showCategoryMenu (MenuOwner& owner, juce::Component* target, std::function<void (int)> done);
void showListMenu (MenuOwner& owner, const MenuItemList& list, juce::Component* target, std::function<void (int)> done);

// At the mouse position; done gets the chosen note (0..127), or -1 when dismissed.
void showNoteMenu (MenuOwner& owner, std::function<void (int)> done);
