#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "files/MenuRunner.h"
#include "files/PopupPickers.h"
#include "KelChangeQueue.h"

class ZentorAudioProcessor;

// KelContStyle: the look and the mouse handling of a parameter control.
enum KelContStyle : int
{
    kelListBox = 0,
    kelSwitch = 1,
    kelKnob = 3,
    kelFader = 4,
    kelPressToggle = 5,
    kelPressArea = 9,
    kelCentredSwitch = 101
};

// KelChangeCode: what a widget of the kit stores in its change code just
// before it broadcasts. The owner compares the sender with its children and
// reads the code and the other public fields.
enum KelChangeCode : int
{
    kelZoneKeyReleased = 0,
    kelValueDragged = 1,
    kelSwitchToggled = 64,
    kelWheelStepped = 65,
    kelEditEnded = 66,
    kelEditBegan = 67,
    kelGridCategoryClick = 88,
    kelGridSlotClick = 90,
    kelGridRowSelected = 91,
    kelValueMenuRequested = 99,
    kelRightPressed = 100,
    kelLibraryOpenerReleased = 128
};

// A skinned control for one synthesizer parameter: list box, switch, centred
// switch or knob (fader, press toggle and press area draw nothing). It never
// commits a value itself: it proposes one in pendingValue, stores a change
// code and broadcasts; the owner formats the value and calls setValueText.
// Fields are public on purpose: owners read and write them directly.
// Each change code goes out with the pending value it was posted with.
struct KelContReport
{
    int code;
    int pendingValue;
};

class KelCont : public juce::Component,
                public KelChangeQueue<KelContReport>,
                public juce::Timer
{
public:
    static constexpr int endOfEditDelayMs = 100;

    explicit KelCont (ZentorAudioProcessor* owningProcessor);
    ~KelCont() override;

    void setup (int parameterIndex, const juce::String& caption, int x, int y, int w, int h,
                int minimumValue, int maximumValue, int controlStyle, int displayType, int groupValue);
    void setScale (float s);
    void setPosition (int x, int y);
    void setDarkBackground();

    // Makes v (clamped) the shown value with its text; no broadcast.
    void setValueText (int v, const juce::String& text);

    // Proposes v (clamped) with code 1, unless the control already stands
    // there (see latestValue).
    void setValueAndNotify (int v);

    // Where the control stands once its queued proposals are heard: the
    // newest one not yet delivered, else the shown value. Every proposal is
    // measured against it, so input that reaches the control faster than the
    // owner hears it ends where the user left it.
    int latestValue() const noexcept;

    // The value menu's entries: every value from 0 to the maximum that the
    // formatter names, with item id value + 1.
    static MenuItemList buildValueMenuItems (int displayType, int maximumValue);

    // Opens the value menu attached to this control. onChosen gets the chosen
    // value, or -1 when the menu was dismissed; it is not called when the
    // control is gone by then. The control itself changes nothing.
    void showValueMenu (std::function<void (int)> onChosen);

    void toggleValue();
    void setValueFromWheel (int v);
    void notifyDragStart();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    void paintListBox (juce::Graphics& g);
    void paintSwitch (juce::Graphics& g);
    void paintCentreSwitch (juce::Graphics& g);
    void paintKnob (juce::Graphics& g);

    // Knob frame (0..54) of a value; a range of 0 or less shows frame 0.
    static int knobFrameFor (int v, int minimumValue, int range) noexcept;

    ZentorAudioProcessor* owner = nullptr;
    bool fillBackground = false;
    juce::Colour fillColour;
    int changeCode = 0;
    int formatCode = 0;
    int value = -1;
    int index = 0;
    int pendingValue = 0;
    int minimum = 0;
    int maximum = 0;
    int sectionId = 0;
    juce::String label;
    float baseX = 0.0f, baseY = 0.0f, baseWidth = 0.0f, baseHeight = 0.0f;
    bool liveRepaint = true;
    bool repaintPending = false;
    juce::Image knobStripImage, listBoxBodyImage, listBoxArrowImage, listBoxFrameImage, switchImage;
    int dragStartValue = 0;
    int width = 0;
    int height = 0;
    int style = 0;
    int group = 0;
    juce::String valueText;
    bool dragging = false;
    bool topZonePressed = false;
    int knobFrame = 0;
    int pressY = 0, pressX = 0;
    int faderPosition = 0;
    int knobRange = 0;
    int faderStep = 1;
    int faderThumb = 31;
    float scale = 1.0f;

protected:
    void restoreReport (const KelContReport& report) override;

private:
    // Queues the code with the newest proposed value, or with the given one.
    void postChange (int code);
    void postChange (int code, int proposed);
    void proposeValue (int v, int code);
    void applyScaledBounds();
    void paintSwitchAt (juce::Graphics& g, int imageX, float tintX);

    // The value menu, closed with the control.
    MenuOwner valueMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelCont)
};
