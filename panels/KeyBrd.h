#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/MenuRunner.h"

#include "KeyboardRules.h"
#include "OctaveKeyClass.h"
#include "PianoPad.h"
#include "VelIndClass.h"
#include "WheelCnt.h"
#include "auxCont.h"

#include <functional>
#include <memory>

class ZentorAudioProcessor;

// The keyboard drawer along the bottom of the editor. Docked, only its title
// strip with the link status shows; dragged up by the title it opens on a
// small performance panel: the playable keyboard, the velocity meter, the
// octave picker, the pitch and modulation wheels and the channel box. After
// every release it snaps (docked, open, or where it is) and broadcasts, so the
// owner can bring it to the front.
class KeyBrd : public juce::Component,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int designX = 0, designY = KeyboardRules::drawerDockedTop, designWidth = 1148,
                         designHeight = KeyboardRules::drawerHeight;
    static constexpr int titleHeight = 20;

    explicit KeyBrd (ZentorAudioProcessor& processor);
    ~KeyBrd() override;

    // Lays the drawer out at a scale and docks it.
    void setScale (float s);

    // Back to the docked place, in front, with nothing left sounding.
    void dock();

    void setStatusText (const juce::String& text);

    // The channel menu ("Global", "Chn: 1" .. "Chn: 16"); onChosen gets the
    // channel 0..16, or -1 when the menu was dismissed. Not called once the
    // drawer is gone.
    void showChannelMenu (std::function<void (int)> onChosen);

    // Note-off for every key still sounding.
    void endHeldNotes();

    // What the user holds ends with the drawer: the keys, and a pitch wheel
    // left away from its centre goes back to it (synthesizer and host).
    void releaseHeldInput();

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void visibilityChanged() override;

    // The area the status text is drawn in.
    juce::Rectangle<int> statusArea() const;

    ZentorAudioProcessor& processor;
    MidiCntrState& state;
    float scale = 1.0f;

    std::unique_ptr<VelIndClass> velocityIndicator;
    std::unique_ptr<PianoPad> pianoPad;
    std::unique_ptr<OctaveKeyClass> octavePicker;
    std::unique_ptr<WheelCnt> pitchWheel;
    std::unique_ptr<WheelCnt> modWheel;
    std::unique_ptr<auxCont> channelSelector;

    juce::String statusText;
    juce::Image drawerTitleBarImage, wheelHousingImage;
    bool dragging = false;
    int pressHeight = 0;

private:
    void bringToFront();
    void commitChannel (int channel);
    bool isInTitle (int y) const;

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
