#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibButListener.h"
#include "LibButtonId.h"
#include "LibListeners.h"

// The skinned push button of the library window: it reports the press to its
// listeners (last registered first) and keeps no pressed or toggled state.
// The owner writes the tooltip that its status line shows while the mouse is
// over the button. Fields are public on purpose: owners read and write them.
class LibBut : public juce::Component
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 40;

    LibBut (const juce::String& caption, int id, float fontHeight);
    ~LibBut() override;

    // Adds under the lock unless already there.
    void addListener (LibButListener* listener);
    void removeListener (LibButListener* listener);

    // Calls libButClicked on every listener, as a press on the button does.
    void press();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    juce::String tooltip;
    juce::String caption;
    int buttonId;
    float fontHeight;

private:
    template <typename Call>
    void notify (Call call);

    juce::Image body, cap;
    LibListeners<LibButListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
