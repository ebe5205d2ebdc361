#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>

#include "files/MenuRunner.h"

#include "LibBut.h"
#include "LibListeners.h"
#include "TextMsgListener.h"

// The question and text-entry panel the library pages lay over themselves: a
// prompt, an optional one-line editor, an optional category field with the
// category picker, and up to three answer buttons whose captions change per
// question. It only reports which button was pressed; the asking page reads
// the editor's text and categoryIndex, acts, and hides the panel.
class TextInputCont : public juce::Component,
                      public LibButListener,
                      public juce::ChangeBroadcaster
{
public:
    TextInputCont();
    ~TextInputCont() override;

    void addListener (textmsgListener* listener);
    void removeListener (textmsgListener* listener);

    // An empty caption hides its button (which keeps its old caption); a
    // category index below 0 hides the category field.
    void showRequest (const juce::String& prompt, const juce::String& editorText,
                      const juce::String& cancelCaption, const juce::String& okCaption,
                      const juce::String& noCaption, int categoryIndex, int requestCode, int subCode);

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    bool keyPressed (const juce::KeyPress&) override    { return false; }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextEditor editor;
    juce::Colour backgroundColour { 0xff191919 };
    juce::Rectangle<int> categoryArea { 0, 0, 150, 30 };
    bool categoryShown = false;
    int categoryIndex = -1;
    juce::String categoryName;
    float categoryFontHeight = 15.0f;
    int requestCode = 0, subCode = 0;
    LibBut okButton { "OK", 1201, 12.0f };
    LibBut cancelButton { "Cancel", 1202, 12.0f };
    LibBut noButton { "NO", 1200, 12.0f };
    juce::Label promptLabel;

private:
    void layOut();
    void categoryPicked (int result);

    LibListeners<textmsgListener> listeners;

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};

// What both library panels share.
// The editor: one line, no wrap, return ends nothing, scroll bars, caret and
// pop-up menu, font height 16.
void setUpLibraryPanelEditor (juce::TextEditor& editor);
// A press on a field counts only strictly inside it, never on its edge.
bool isStrictlyInside (juce::Rectangle<int> area, juce::Point<int> p) noexcept;
// The answer buttons in a row at y, each 100 x 34, 120 apart, centred on the
// width, and repainted.
void layOutAnswerButtons (std::initializer_list<LibBut*> buttons, int width, int y);
