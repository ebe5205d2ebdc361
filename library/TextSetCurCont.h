#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/MenuRunner.h"

#include "LibBut.h"
#include "LibListeners.h"
#include "TextSetCurListener.h"

class ZentorAudioProcessor;

// The set-current panel of the preset bank page: a name editor and a host
// program slot chosen from a pop-up list of the 128 host programs. It only
// reports OK (with the slot) or CANCEL; the page reads the editor's text,
// acts, and hides the panel.
class TextSetCurCont : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int slotMenuFirstId = 1000;

    explicit TextSetCurCont (ZentorAudioProcessor& processor);
    ~TextSetCurCont() override;

    void addListener (textSetCurListener* listener);
    void removeListener (textSetCurListener* listener);

    // The name of the sound being edited ("Untitled" when empty or "---..."),
    // and the current host program as the slot.
    void setup();

    // The slot menu: item 1000 + i for host program i.
    juce::PopupMenu buildSlotMenu() const;
    // "n    name": the slot's number from 1 and its host program's name.
    juce::String slotTextOf (int slotIndex) const;

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    bool keyPressed (const juce::KeyPress&) override    { return false; }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

    ZentorAudioProcessor& processor;
    juce::TextEditor editor;
    juce::Colour backgroundColour { 0xff191919 };
    juce::Rectangle<int> slotArea { 0, 140, 280, 30 };
    int slot = 0;
    juce::String slotText;
    LibBut okButton { "OK", 1201, 12.0f };
    LibBut cancelButton { "CANCEL", 1202, 12.0f };

private:
    void slotPicked (int result);

    LibListeners<textSetCurListener> listeners;

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSetCurCont)
};
