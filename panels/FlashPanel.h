#pragma once

#include "EditorSurface.h"

// The section pop-up: one section of the editor page alone, enlarged to a
// fixed 1.2 whatever the window's scale (less where the window is too small
// for the section at 1.2 with a margin round it), over a translucent dark
// overlay. It is a complete second copy of the page (its own controls, graphs
// and split key on the same parameters and the same road); a press outside
// the section's frame asks the main component, by a change message, to close it.
class FlashPanel : public EditorSurface
{
public:
    static constexpr float popupScale = 1.2f;
    static constexpr int topMargin = 100;

    // Room left beside the section on every side, in pixels: a press there
    // closes the pop-up, so it can be closed at any window size.
    static constexpr int closeMargin = 10;

    // 1.2, or less: just small enough for a section to fit the area with
    // closeMargin to spare on every side.
    static float fittedScale (int sectionWidth, int sectionHeight, int availableWidth, int availableHeight) noexcept;

    explicit FlashPanel (ZentorAudioProcessor& owner);

    // Lays out section a centred in the available width, inside the part of
    // the pop-up that the window shows, and leaves the pop-up hidden; the main
    // component shows it. Sections 11 and up, and negative ones, change nothing.
    void showSection (int section, int availableWidth);

    // Shows a value on one of the pop-up's controls when it is in the shown
    // section; any other control is left alone.
    void updateControlValue (KelCont* control, int value);

    // Live repaint off for every control and graph (the pop-up closed);
    // what was held back is drawn now.
    void suspendLiveRepaint();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;

    // The frame of the shown section in the pop-up's own pixels.
    juce::Rectangle<float> shownFrame() const;

    int shownSection = 0;
    juce::Array<int> shownControls;      // indexes, in index order
    int xOffset = 0, yOffset = 0;

protected:
    void controlRightClicked (KelCont&) override    {}
    void graphRightClicked (int) override           {}

private:
    void prepareSections();
    void layOutShownSection (int availableWidth);
    int visibleHeight() const;

    bool sectionShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlashPanel)
};
