#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>
#include <memory>

#include "files/PopupPickers.h"
#include "MenuTexts.h"
#include "LibBut.h"
#include "TextInputCont.h"

class FileDialogRunner;
class FileMan;
class MidiCntrState;

// What the two pages of the library window (PRESET BANK and LIBRARY) both do
// with their buttons, question panels, menus and status line.
namespace LibraryPage
{
    struct ButtonDesc { const char* caption; int id; const char* tooltip; };

    // One visible 12-point LibBut for each description, in order, with its
    // tooltip and the page's listener.
    void addButtons (juce::Component& page, juce::OwnedArray<LibBut>& buttons,
                     std::initializer_list<ButtonDesc> descriptions, LibButListener& listener);

    // Shows button i when wanted[i], touching only the ones that change.
    void showButtons (const juce::OwnedArray<LibBut>& buttons, std::initializer_list<bool> wanted);

    // What a page's status line says when a save could not write its file,
    // and when a file chosen to load could not be read.
    constexpr const char* saveFailedText = MenuTexts::saveFailedText;
    constexpr const char* readFailedText = MenuTexts::readFailedText;

    // The status line while the mouse is over a button: its tooltip; an empty
    // text for no button (the mouse has left it).
    void showButtonTip (juce::Label& status, const LibBut* button);

    // The page's fill and the dark line along its top.
    void paintPage (juce::Graphics& g, int width, juce::Colour background);

    // A panel laid over the whole page and shown in front; hidden, it is
    // parked off the page.
    void showPanel (juce::Component& page, juce::Component& panel);
    void hidePanel (juce::Component& panel);

    // The page's question panel, made on first use (a hidden child with the
    // listener), with or without its editor and shown over the page.
    TextInputCont& openQuestionPanel (juce::Component& page, std::unique_ptr<TextInputCont>& panel,
                                      textmsgListener& listener, bool withText);

    // The page's one file utility: on the dialog runner of the window the page
    // is in, so the window's requests come one at a time; a page on its own
    // (null) has its dialogs laid over itself.
    std::unique_ptr<FileMan> makeFileMan (juce::Component& page, std::shared_ptr<FileDialogRunner> windowDialogs);

    void addMenuItem (MenuItemList& menu, int id, const juce::String& text);
    // "Load From <name>" for each program bank of the synth link, as firstId + its index.
    void addSynthBankItems (MenuItemList& menu, MidiCntrState& state, int firstId);

    // The menu at the button, one of the page's own menus; the chosen id goes
    // to the page's handler.
    template <typename Page>
    void showMenu (Page& page, const MenuItemList& menu, LibBut& button, void (Page::*chosen) (int))
    {
        juce::Component::SafePointer<Page> self (&page);
        showListMenu (page.menus, menu, &button, [self, chosen] (int id)
        {
            if (self != nullptr)
                (self.getComponent()->*chosen) (id);
        });
    }
}

// The status line of a library page: 15-point plain text in the pages' grey.
void setUpLibraryStatusLabel (juce::Label& label);
