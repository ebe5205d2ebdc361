#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "KelBut.h"
#include "files/OverlayKeys.h"

// The progress panel of a bank transfer: a dimmed surface with a centred
// 400 x 40 box holding a bar for the 128 entries of a bank, the entry being
// transferred ("C:5", "B:017") and CANCEL. It only shows what it is told;
// the transfer's owner listens to CANCEL. Laid over the whole surface, it
// takes the surface's clicks and keys while it is open.
class ProgBar : public juce::Component
{
public:
    static constexpr int minStep = 0;
    static constexpr int maxStep = 127;
    static constexpr int boxWidth = 400;
    static constexpr int boxHeight = 40;
    static constexpr int trackWidth = 384;
    static constexpr int barHeight = 24;
    static constexpr int pixelsPerStep = 3;
    static constexpr int cancelId = 999;

    // W and H are the surface's size; the first argument is not read.
    ProgBar (int spare, int W, int H);

    // The bar moves to the step (kept within 0..127) and the label shows the text.
    void setProgress (int step, const juce::String& text);

    void paint (juce::Graphics& g) override;

    // The box stays centred in the panel when the window makes it smaller.
    void resized() override;

    int progressStep = 0;
    juce::String progressText;
    int boxX = 0, boxY = 0;

    // The surface's size when the panel was made: its size wherever that fits.
    const int openedWidth, openedHeight;

    std::unique_ptr<juce::TextButton> track, bar;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<KelBut> cancelButton;

private:
    OverlayKeys keys { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
