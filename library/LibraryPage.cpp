/*
 * Helpers that the library pages share: they build tab-style buttons in a fixed order, show or
 * hide them by position, put a button's tooltip into a status label, and lay panels over or off a
 * page. They also create the question panel once, give a FileMan the window's dialog runner or one
 * of the page's own, and fill menu lists of parallel ids and texts.
 */
#include "LibraryPage.h"
#include "files/FileMan.h"
#include "link/MidiCntrState.h"

namespace LibraryPage
{
    void addButtons (juce::Component& page, juce::OwnedArray<LibBut>& buttons,
                     std::initializer_list<ButtonDesc> descriptions, LibButListener& listener)
    {
        for (const auto& d : descriptions)
        {
            // The array owns each button. The order of the descriptions becomes the index that
            // showButtons uses.
            auto* b = buttons.add (std::make_unique<LibBut> (d.caption, d.id, 12.0f));
            b->tooltip = d.tooltip;
            page.addAndMakeVisible (b);
            b->addListener (&listener);
        }
    }

    void showButtons (const juce::OwnedArray<LibBut>& buttons, std::initializer_list<bool> wanted)
    {
        // In release builds, missing entries leave the remaining buttons as they are. Extra
        // entries find no button and are skipped.
        jassert ((int) wanted.size() == buttons.size());

        int i = 0;
        for (const bool show : wanted)
        {
            auto* b = buttons[i++];
            if (b != nullptr && b->isVisible() != show)
                b->setVisible (show);
        }
    }

    void showButtonTip (juce::Label& status, const LibBut* button)
    {
        // A null button clears the status line.
        status.setText (button != nullptr ? button->tooltip : juce::String(), juce::dontSendNotification);
    }

    void paintPage (juce::Graphics& g, int width, juce::Colour background)
    {
        g.fillAll (background);
        g.setColour (juce::Colour (0xff0a0a0a));
        g.fillRect (0, 4, width, 2);
    }

    void showPanel (juce::Component& page, juce::Component& panel)
    {
        // The panel covers the whole page and comes to the front without taking focus.
        panel.setBounds (page.getLocalBounds());
        panel.setVisible (true);
        panel.toFront (false);
    }

    void hidePanel (juce::Component& panel)
    {
        panel.setVisible (false);
        // This moves the panel off the page as well as hiding it.
        panel.setBounds (-100, -100, 50, 50);
    }

    TextInputCont& openQuestionPanel (juce::Component& page, std::unique_ptr<TextInputCont>& panel,
                                      textmsgListener& listener, bool withText)
    {
        if (panel == nullptr)
        {
            // The panel is created once and stays a hidden child until showPanel. Later calls
            // reuse it and only switch the text editor on or off.
            panel = std::make_unique<TextInputCont>();
            panel->addListener (&listener);
            page.addChildComponent (panel.get());
        }

        panel->editor.setVisible (withText);
        showPanel (page, *panel);
        return *panel;
    }

    std::unique_ptr<FileMan> makeFileMan (juce::Component& page, std::shared_ptr<FileDialogRunner> windowDialogs)
    {
        // A page outside the window, with no runner passed in, gets a runner of its own.
        return std::make_unique<FileMan> (windowDialogs != nullptr ? std::move (windowDialogs)
                                                                    : FileDialogRunner::forOwner (page));
    }

    void addMenuItem (MenuItemList& menu, int id, const juce::String& text)
    {
        // ids and texts stay parallel: an item's id and its text share one index.
        menu.ids.add (id);
        menu.texts.add (text);
    }

    // Item ids are firstId plus the bank index, so a missing bank leaves a gap, and the chosen id
    // still gives the bank back.
    void addSynthBankItems (MenuItemList& menu, MidiCntrState& state, int firstId)
    {
        // Only the synth link's banks: there are no others to offer.
        for (int i = 0; i < MidiCntrState::numProgramBanks; ++i)
            if (auto* bank = state.getProgramBank (i))
                addMenuItem (menu, firstId + i, "Load From " + bank->getName());
    }
}

// This sets only the size; the caller places the label.
void setUpLibraryStatusLabel (juce::Label& label)
{
    label.setFont (juce::Font (15.0f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffcebdbd));
    label.setSize (400, 24);
}
