/*
 * Draws one attack, decay, sustain and release envelope as a filled shape and lets the mouse edit
 * it. rebuildPath turns the four stages into five points and a path, and hitTestPoint finds which
 * point a press lands on. A press takes a snapshot of the stages and reports the start of an edit.
 * Each drag sets the grabbed stage from that snapshot plus the pointer's total movement, rebuilds
 * the path and reports a change. A release starts a timer whose firing reports the end; each code
 * reaches changeCode through the inherited queue's restoreReport.
 */
#include "Envel.h"
#include "EmbeddedImages.h"
#include "KelCont.h"
#include "WidgetDrawing.h"

#include <cmath>

namespace
{
    using namespace WidgetDrawing;

    // Mouse movement in value units, rounded to the nearest whole unit.
    int unitsFor (int pixels) noexcept
    {
        // Both signs round to the nearest unit: 10 pixels gives 6.67, so 7 units; -10 pixels gives
        // -7.
        return (int) std::lround ((float) pixels / Envel::pixelsPerUnit);
    }

    // Strict on both sides, so a value exactly on an edge counts as outside.
    bool inside (float lo, float v, float hi) noexcept    { return lo < v && v < hi; }
}

Envel::Envel()
    : envelopeBackgroundImage (EmbeddedImages::get (EmbeddedImages::envelopeBackgroundImage)),
      glassOverlayImage (EmbeddedImages::get (EmbeddedImages::glassOverlayImage))
{
    // Built here so the first paint has a shape even before any resize.
    rebuildPath();
}

Envel::~Envel()
{
    stopTimer();
}

void Envel::rebuildPath()
{
    // One factor serves both axes: at 0.37795, a stage of 30 takes about 11.3 unscaled pixels
    // across, and a sustain of 30 lifts its line about 11.3 pixels above the bottom.
    const float a = xScale;
    const float bottom = originY + graphHeight;

    pointX[0] = originX;                        pointY[0] = bottom;
    // Each x adds its stage's width to the one before, so lengthening the attack shifts every
    // later point right; the peak always sits at the top.
    pointX[1] = a * attack + pointX[0];         pointY[1] = originY;
    pointX[2] = a * decay + pointX[1];          pointY[2] = bottom - a * sustain;
    pointX[3] = a * sustainStageWidth + pointX[2];  pointY[3] = bottom - a * sustain;
    pointX[4] = a * release + pointX[3];        pointY[4] = bottom;

    const float s = scale;
    path.clear();
    // pointY[4] and pointY[0] are both the bottom, so this is the start point P0.
    path.startNewSubPath (s * pointX[0], s * pointY[4]);

    for (int i = 1; i < 5; ++i)
        path.lineTo (s * pointX[i], s * pointY[i]);

    // Closing runs along the bottom from P4 back to P0, so the fill covers the area under the
    // envelope.
    path.closeSubPath();
}

int Envel::hitTestPoint (int x, int y) const noexcept
{
    // Boxes are sized in unscaled units and then scaled: at scale 1 a press within 7 pixels of a
    // point on both axes hits it.
    const float s = scale, r = hitHalfSize;
    const auto fx = (float) x, fy = (float) y;

    auto nearPoint = [&] (int i)
    {
        return inside ((pointX[i] - r) * s, fx, (pointX[i] + r) * s)
            && inside ((pointY[i] - r) * s, fy, (pointY[i] + r) * s);
    };

    // Where boxes overlap, the earlier check wins: the peak, then the release end, then the
    // sustain segment.
    if (nearPoint (1))
        return peakPoint;

    if (nearPoint (4))
        return releaseEnd;

    // One box spans P2 to P3 across, padded by r, at P2's height, which P3 shares.
    if (inside ((pointX[2] - r) * s, fx, (pointX[3] + r) * s)
        && inside ((pointY[2] - r) * s, fy, (pointY[2] + r) * s))
        return sustainSegment;

    return noPoint;
}

int Envel::horizontalValueIndex (int point) noexcept
{
    // Dragging the sustain segment sideways moves the decay (index 1); the sustain (index 2) is
    // reached only by a vertical drag.
    switch (point)
    {
        case peakPoint:       return 0;
        case sustainSegment:  return 1;
        case releaseEnd:      return 3;
        default:              return -1;
    }
}

float* Envel::horizontalValue (int point) noexcept
{
    // Same order as valuesAtPress, so one index picks both the live value and its snapshot.
    float* values[] = { &attack, &decay, &sustain, &release };
    const int index = horizontalValueIndex (point);
    return index >= 0 ? values[index] : nullptr;
}

void Envel::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (hitTestPoint (e.x, e.y) != noPoint ? juce::MouseCursor::CrosshairCursor
                                                       : juce::MouseCursor::NormalCursor);
}

juce::Rectangle<int> Envel::readoutArea() const noexcept
{
    // Five pixels right of the pointer and never less than 15 from the top; at scale 1.5 it is 300
    // by 30.
    return { lastDragX + 5, juce::jmax (lastDragY, 15), trunc (200 * scale), trunc (20 * scale) };
}

void Envel::postChange (int code)
{
    // A drag report right behind another drag report is dropped; every other code is always
    // queued.
    if (auto* last = lastQueuedReport(); last != nullptr && *last == kelValueDragged && code == kelValueDragged)
        return;

    postReport (code);
}

void Envel::mouseDown (const juce::MouseEvent& e)
{
    // Any press takes the last read-out off the screen.
    if (grabbed)
        repaint (readoutArea());

    grabbed = false;

    // A right press grabs nothing and reports 100; a pending end-of-edit timer keeps running.
    if (e.mods.isRightButtonDown())
    {
        postChange (kelRightPressed);
        return;
    }

    // Grabbed again before the last edit's end went out: that edit goes on,
    // so its end must not fire in the middle of this one, and the owner,
    // whose gestures are still open, hears no second start.
    const bool continuesEdit = isTimerRunning() && editBegun;
    stopTimer();

    grabbedPoint = hitTestPoint (e.x, e.y);

    if (grabbedPoint == noPoint)
        return;

    pressX = e.x;
    pressY = e.y;

    // The first drag event is then measured against the press, not against
    // wherever the previous drag ended.
    lastDragX = e.x;
    lastDragY = e.y;

    // The read-out belongs to the point just grabbed: nothing until it moves.
    readout = {};

    // Drags work from this snapshot, so the total movement is rounded once and rounding errors
    // never add up.
    valuesAtPress[0] = attack;
    valuesAtPress[1] = decay;
    valuesAtPress[2] = sustain;
    valuesAtPress[3] = release;
    grabbed = true;

    if (! continuesEdit)
    {
        editBegun = true;
        postChange (kelEditBegan);
    }
}

void Envel::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || ! grabbed)
        return;

    // If only the sustain changes, the text starts with this blank: " , 50".
    readout = " ";
    bool changed = false;

    if (e.x != lastDragX)
    {
        lastDragX = e.x;

        if (auto* target = horizontalValue (grabbedPoint))
        {
            const int index = horizontalValueIndex (grabbedPoint);
            // Decay 30 at the press and the pointer 15 pixels right gives 10 units, so 40, clamped
            // to 0..valueMaximum.
            const float v = juce::jlimit (0.0f, (float) valueMaximum, valuesAtPress[index] + (float) unitsFor (e.x - pressX));

            if (v != *target)
            {
                *target = v;
                readout = juce::String ((int) v);
                changed = true;
            }
        }
    }

    if (e.y != lastDragY)
    {
        lastDragY = e.y;

        if (grabbedPoint == sustainSegment)
        {
            // Up raises the sustain.
            const float v = juce::jlimit (0.0f, (float) sustainMaximum, valuesAtPress[2] + (float) unitsFor (pressY - e.y));

            if (v != sustain)
            {
                sustain = v;
                // Both axes changed in one event gives "40 , 50".
                readout = readout + " , " + juce::String ((int) v);
                changed = true;
            }
        }
    }

    if (! changed)
        return;

    // All four stages are cut to whole numbers, including those not dragged, before the path is
    // rebuilt.
    attack = std::trunc (attack);
    decay = std::trunc (decay);
    sustain = std::trunc (sustain);
    release = std::trunc (release);
    rebuildPath();
    repaint();
    postChange (kelValueDragged);
}

void Envel::mouseUp (const juce::MouseEvent& e)
{
    // The end goes out 100 ms later; a new press within that time stops the timer and carries on
    // the same edit.
    if (e.mods.isLeftButtonDown())
        startTimer (endOfEditDelayMs);
}

void Envel::timerCallback()
{
    stopTimer();
    // Cleared before posting, so the next press begins a new edit and reports 67 again.
    editBegun = false;
    postChange (kelEditEnded);
}

void Envel::resized()
{
    rebuildPath();
}

void Envel::paint (juce::Graphics& g)
{
    const float s = scale;

    // Layers from bottom to top: background, envelope image, filled and outlined path, read-out,
    // and finally the half-transparent glass overlay.
    g.fillAll (juce::Colour (0xff232323));

    g.setColour (juce::Colours::black);
    g.drawImage (envelopeBackgroundImage, trunc (4 * s), trunc (5 * s), trunc (218 * s), trunc (73 * s), 0, 0, 218, 73);

    g.setColour (juce::Colour (0xff5f4405));
    g.fillPath (path);
    g.setColour (juce::Colour (0xffc9910e));
    g.strokePath (path, juce::PathStrokeType (1.1f));

    if (grabbed)
    {
        // The read-out stays after the release until the next press.
        g.setFont (arial (11.0f));
        g.setColour (juce::Colour (0xffffffff));
        g.drawText (readout, readoutArea(), juce::Justification::left, false);
    }

    // Source height 73 on a 65-pixel image: JUCE clips the source and scales by 78 / 73.
    g.setColour (juce::Colour (0x80000000));
    g.drawImage (glassOverlayImage, trunc (4 * s), trunc (5 * s), trunc (216 * s), trunc (78 * s), 0, 0, 208, 73);
}
