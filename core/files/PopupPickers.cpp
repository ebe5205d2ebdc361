/*
 * Builds the menus for three pickers and shows them through the caller's MenuOwner: a fixed
 * category list, a caller-given list with separators, and a list of note names. Building is kept
 * apart from showing, so the show functions only combine a built menu with options and pass the
 * done callback to owner.show. The category and list menus are attached to a target component,
 * while the note menu uses default options. For the note menu, the chosen id is mapped back to a
 * 0-based note.
 */
#include "files/PopupPickers.h"
#include "files/MenuRunner.h"
#include "sound/ParameterText.h"

namespace
{
    constexpr int numCategories = 26;
    constexpr int numNotes = 128;
    constexpr int noteDisplayType = 777;

    // Shared by the category and list pickers so both anchor their menu in the same way.
    juce::PopupMenu::Options attachedTo (juce::Component* target)
    {
        return juce::PopupMenu::Options().withTargetComponent (target);
    }
}

std::unique_ptr<juce::LookAndFeel_V2> createPopupLookAndFeel()
{
    auto look = std::make_unique<juce::LookAndFeel_V2>();
    look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    return look;
}

juce::PopupMenu buildCategoryMenu()
{
    juce::PopupMenu menu;

    // Ids start at 1 because a JUCE PopupMenu reserves id 0 for a dismissal, so category 0 gets id
    // 1 and category 25 gets id 26.
    for (int category = 0; category < numCategories; ++category)
        menu.addItem (category + 1, getLibraryCategoryName (category));

    return menu;
}

juce::PopupMenu buildListMenu (const MenuItemList& list)
{
    juce::PopupMenu menu;

    for (int i = 0; i < list.texts.size(); ++i)
    {
        // A text with no matching id gets 0 and becomes a separator: texts {"A","B","C"} with ids
        // {5,0} give item 5, a separator, then another separator.
        const int id = i < list.ids.size() ? list.ids.getUnchecked (i) : 0;

        if (id > 0)
            menu.addItem (id, list.texts[i]);
        else
            menu.addSeparator();
    }

    return menu;
}

juce::PopupMenu buildNoteMenu()
{
    juce::PopupMenu menu;

    // Note n gets id n + 1 so that note 0 stays clear of the dismissal id; showNoteMenu subtracts
    // the 1 again.
    for (int note = 0; note < numNotes; ++note)
        menu.addItem (note + 1, formatParameterValue (noteDisplayType, note));

    return menu;
}

void showCategoryMenu (MenuOwner& owner, juce::Component* target, std::function<void (int)> done)
{
    owner.show (buildCategoryMenu(), attachedTo (target), std::move (done));
}

void showListMenu (MenuOwner& owner, const MenuItemList& list, juce::Component* target, std::function<void (int)> done)
{
    owner.show (buildListMenu (list), attachedTo (target), std::move (done));
}

void showNoteMenu (MenuOwner& owner, std::function<void (int)> done)
{
    owner.show (buildNoteMenu(), juce::PopupMenu::Options(),
                [done] (int id)
                {
                    // An empty done is skipped rather than called.
                    if (done)
                        done (id >= 1 && id <= numNotes ? id - 1 : -1);
                });
}
