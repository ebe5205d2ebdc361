#pragma once

#include <gtest/gtest.h>

#include "WindowMenus.h"
#include "support/MidiTestRig.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"
#include "sound/SoundName.h"

#include <vector>

// One item of a built menu as a test reads it.
struct MenuItemSeen
{
    int id = 0;
    juce::String text;
    bool ticked = false;
    bool separator = false;
    int subMenuItems = 0;
};

inline std::vector<MenuItemSeen> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItemSeen> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int subItems = 0;
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                ++subItems;

        items.push_back ({ item.itemID, item.text, item.isTicked, item.isSeparator, subItems });
    }

    return items;
}

// The ids and texts of a menu's items, a separator as { 0, "-" }.
inline std::vector<std::pair<int, juce::String>> idsAndTexts (const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, juce::String>> out;
    for (const auto& item : itemsOf (menu))
        out.emplace_back (item.id, item.separator ? juce::String ("-") : item.text);
    return out;
}

// Codes and fields of the events a synth link posted, in order.
struct EventSeen
{
    int code, c, d;
    bool operator== (const EventSeen& o) const     { return code == o.code && c == o.c && d == o.d; }
};

inline std::ostream& operator<< (std::ostream& os, const EventSeen& e)
{
    return os << "{" << e.code << ", " << e.c << ", " << e.d << "}";
}

// The synth link on the simulated synthesizer, the window's menus on it with
// scripted menu answers and file dialogs, hooks that record what the window
// was asked, and a scratch folder for files.
class MenuTestRig : public ::testing::Test
{
protected:
    MenuTestRig()
    {
        folder.createDirectory();
        state().takeEvents();

        auto& hooks = menus.hooks;
        hooks.toggleAboutBox = [this] { calls.push_back ("about"); };
        hooks.channelChanged = [this] (int m) { calls.push_back ("channel " + juce::String (m)); };
        hooks.categoryChosen = [this] (int origin, bool combo, int k)
        {
            calls.push_back ("category " + juce::String (origin) + (combo ? " combo " : " program ") + juce::String (k));
        };
        hooks.bankChanged = [this] (bool combo) { calls.push_back (combo ? "combo bank changed" : "program bank changed"); };
        hooks.gridListsCategory = [this] (bool) { return gridShowsCategory; };
        hooks.closeBankPage = [this] { calls.push_back ("close bank page"); };
        hooks.showMessage = [this] (const juce::String& text) { calls.push_back ("message " + text); };
    }

    ~MenuTestRig() override     { folder.deleteRecursively(); }

    MidiCntrState& state()      { return *rig.state; }

    std::vector<EventSeen> takeEvents()
    {
        std::vector<EventSeen> seen;
        for (auto e : state().takeEvents())
            seen.push_back ({ MidiStateEvent::code (e), MidiStateEvent::c (e), MidiStateEvent::d (e) });
        return seen;
    }

    // The next menu shown answers id; the next file dialog answers file.
    void answerMenu (int id)                    { menuScript->answers.push_back (id); }
    void answerDialog (const juce::File& file)  { dialogs->answers.push_back (file); }

    juce::File file (const char* name) const    { return folder.getChildFile (name); }

    // The edit buffer filled with recognisable bytes (names kept legal).
    void fillEditBuffer (int seed)
    {
        juce::MemoryBlock record (VirBank::editRecordSize);
        juce::Random random (seed);
        for (size_t i = 0; i < record.getSize(); ++i)
            record[i] = (char) random.nextInt (128);
        state().virBank.setEditRecord (record);
        for (int v = 0; v < 4; ++v)
            state().virBank.setVoiceLayer (v, layerNamed (state().virBank.getEditRecord(), v, "Edit Voice " + juce::String (v + 1)));
    }

    static juce::MemoryBlock layerNamed (const juce::MemoryBlock& record, int v, const juce::String& name)
    {
        juce::MemoryBlock layer (static_cast<const char*> (record.getData()) + v * VirBank::layerSize, (size_t) VirBank::layerSize);
        SoundName::encode (name, static_cast<juce::uint8*> (layer.getData()) + VirBank::nameOffset);
        return layer;
    }

    static juce::MemoryBlock slice (const juce::MemoryBlock& b, size_t start, size_t n)
    {
        return { static_cast<const char*> (b.getData()) + start, n };
    }

    MidiRig rig;
    ScopedMenuScript menuScript;
    std::shared_ptr<ScriptedFileDialogRunner> dialogs = std::make_shared<ScriptedFileDialogRunner>();
    FileMan files { dialogs };
    WindowMenus menus { state(), files };
    juce::File folder = uniqueScratchFolder ("quorvane-menus");
    std::vector<juce::String> calls;
    bool gridShowsCategory = false;
};
