/*
 * Checks the popup pickers: the colours of the look and feel they share, how the category, list
 * and note menus are built, and how each show function passes a chosen id to its callback. The
 * entries helper flattens a built menu into plain records, so the tests compare ids, text and
 * flags without showing anything. Under a ScopedMenuScript each show call takes the next id from
 * script->answers and records the component it was shown for in script->targets, as the
 * expectations show, so the tests run without a real menu on screen.
 */
#include <gtest/gtest.h>

#include "files/PopupPickers.h"
#include "support/ScriptedRunners.h"

namespace
{
    // The parts of a menu item these tests compare, copied out of juce::PopupMenu::Item.
    struct Entry
    {
        int id;
        juce::String text;
        bool separator, enabled, ticked;
    };

    // Walks the menu's items in order; MenuItemIterator built this way does not step into
    // submenus, so only top-level items appear in the result.
    std::vector<Entry> entries (const juce::PopupMenu& menu)
    {
        std::vector<Entry> result;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            result.push_back ({ item.itemID, item.text, item.isSeparator, item.isEnabled, item.isTicked });
        }
        return result;
    }
}

// The colours are compared as ARGB words with alpha 0xff, so each one must also be fully opaque;
// the last check shows that every call makes a new object rather than handing out a shared one.
TEST (PopupPickersTest, LookIsBlackWithWhiteTextAndGreyHighlight)
{
    const auto look = createPopupLookAndFeel();
    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff808080u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffffffffu);
    EXPECT_NE (createPopupLookAndFeel().get(), look.get());
}

// Each id is its index plus one, so 0 stays free for a dismissed menu: the answer 2 picks the
// second entry, "Keys", and the answer 0 reaches the callback as 0.
TEST (PopupPickersTest, CategoryMenuListsTheNamesWithIdsFromOne)
{
    const auto items = entries (buildCategoryMenu());
    ASSERT_EQ (items.size(), 26u);
    EXPECT_EQ (items[0].text, "- Not Assigned -");
    EXPECT_EQ (items[1].text, "Keys");
    for (int i = 0; i < 26; ++i)
    {
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_TRUE (items[(size_t) i].enabled && ! items[(size_t) i].ticked && ! items[(size_t) i].separator);
    }

    ScopedMenuScript script;
    script->answers = { 2, 0 };
    juce::Component target;
    MenuOwner owner;
    std::vector<int> results;
    showCategoryMenu (owner, &target, [&] (int id) { results.push_back (id); });   // "Keys"
    showCategoryMenu (owner, &target, [&] (int id) { results.push_back (id); });   // dismissed
    EXPECT_EQ (results, (std::vector<int> { 2, 0 }));
    EXPECT_EQ (script->targets[0], &target);
}

// A text of "-" with id 0, a text past the end of the ids and a negative id each become a
// separator: with ids { 5, 7 } the third text has no id, and with { 1, -4, 3 } the second one is
// cut out.
TEST (PopupPickersTest, ListMenuTurnsMissingAndNonPositiveIdsIntoSeparators)
{
    MenuItemList list;
    list.texts = { "A", "-", "B" };
    list.ids = { 5, 0, 7 };

    auto items = entries (buildListMenu (list));
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].id, 5);
    EXPECT_EQ (items[0].text, "A");
    EXPECT_TRUE (items[1].separator);
    EXPECT_EQ (items[2].id, 7);
    EXPECT_EQ (items[2].text, "B");

    list.ids = { 5, 7 };
    list.texts = { "A", "B", "C" };
    items = entries (buildListMenu (list));
    ASSERT_EQ (items.size(), 3u);
    EXPECT_TRUE (items[2].separator);

    list.ids = { 1, -4, 3 };
    items = entries (buildListMenu (list));
    EXPECT_TRUE (items[1].separator);

    // The scripted 7 is not among the ids { 1, -4, 3 } of the list now shown, yet it reaches the
    // callback as it is, and a null target is accepted.
    ScopedMenuScript script;
    script->answers = { 7 };
    int result = -1;
    MenuOwner owner;
    showListMenu (owner, list, nullptr, [&] (int id) { result = id; });
    EXPECT_EQ (result, 7);
}

// There are 128 notes, numbered from 0, with each id one more than its note: index 60 is "C5" with
// id 61, so the answers 61, 0 and 1 give the notes 60, -1 for a dismissal and 0.
TEST (PopupPickersTest, NoteMenuGivesTheNoteOrMinusOne)
{
    const auto items = entries (buildNoteMenu());
    ASSERT_EQ (items.size(), 128u);
    EXPECT_EQ (items[0].text, "C0");
    EXPECT_EQ (items[1].text, "C#0");
    EXPECT_EQ (items[60].text, "C5");
    EXPECT_EQ (items[60].id, 61);
    EXPECT_EQ (items[127].text, "G10");

    ScopedMenuScript script;
    script->answers = { 61, 0, 1 };
    std::vector<int> notes;
    MenuOwner owner;
    for (int i = 0; i < 3; ++i)
        showNoteMenu (owner, [&] (int note) { notes.push_back (note); });
    EXPECT_EQ (notes, (std::vector<int> { 60, -1, 0 }));
    // showNoteMenu takes no target, so the script records a null one.
    EXPECT_EQ (script->targets[0], nullptr);
}
