#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KelChangeQueue.h"

// One four-stage envelope (attack, decay, sustain, release, 0..127) drawn as
// a filled shape. Dragging the peak changes the attack, the sustain segment
// the decay (sideways) and the sustain (up and down), the end point the
// release. Reports through changeCode: 67 grabbed, 1 a value changed, 66
// 100 ms after the release, 100 right press. A moved point carries no value
// of its own: the owner reads the four stages as they stand.
class Envel : public juce::Component,
              public KelChangeQueue<int>,
              public juce::Timer
{
public:
    enum GrabbedPoint : int
    {
        noPoint = -1,
        peakPoint = 0,
        sustainSegment = 1,
        releaseEnd = 2
    };

    static constexpr int endOfEditDelayMs = 100;
    static constexpr float pixelsPerUnit = 1.5f;     // mouse movement per value unit, at every scale
    static constexpr float hitHalfSize = 7.0f;       // half the side of a point's hit box, unscaled
    static constexpr float sustainStageWidth = 100.0f;

    Envel();
    ~Envel() override;

    // Recomputes the points P0 start, P1 peak, P2 decay end, P3 sustain end
    // and P4 release end (unscaled) from the four values, and the path from them.
    void rebuildPath();

    // The point under (x, y): peak, release end, then sustain segment; -1 for none.
    int hitTestPoint (int x, int y) const noexcept;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    int changeCode = 0;
    float attack = 30.0f, decay = 30.0f, sustain = 30.0f, release = 30.0f;
    int envelopeIndex = 0;
    float scale = 1.0f;
    bool liveRepaint = true;
    bool repaintPending = false;
    juce::Image envelopeBackgroundImage, glassOverlayImage;
    juce::Path path;
    float pointX[5] {};
    float pointY[5] {};
    float valuesAtPress[4] {};
    float xScale = 0.37795f;          // 48 pixels over 127 units
    float graphHeight = 54.0f, originX = 16.0f, originY = 16.0f;
    juce::String readout;
    bool grabbed = false;
    int grabbedPoint = noPoint;
    int sustainMaximum = 127, valueMaximum = 127;
    int pressY = 0, pressX = 0;
    int lastDragX = 0, lastDragY = 0;

protected:
    void restoreReport (const int& code) override    { changeCode = code; }

private:
    // Queues the code through postReport, which stores it only outside a
    // delivery; moves queued back to back are one report, since each reads
    // the same stages.
    void postChange (int code);

    // A grab was reported (67) and its end (66) has not gone out yet.
    bool editBegun = false;

    // Where the read-out is drawn beside the pointer.
    juce::Rectangle<int> readoutArea() const noexcept;

    // Index into valuesAtPress, and the value, that a horizontal drag of the point moves.
    static int horizontalValueIndex (int point) noexcept;
    float* horizontalValue (int point) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envel)
};
