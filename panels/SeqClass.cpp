/*
 * Paints one sequencer track and turns mouse input on it into queued edit triples.
 * recomputeGeometry derives the pixel sizes that every other method uses, so setGeometry or
 * setScale must run before drawing or hit-testing gives useful results. Presses, drags and the
 * wheel post triples through postEdit, which broadcasts a change. The page drains editQueue and
 * sends the values back through setStepValue. Four per-step arrays keep apart what is shown, what
 * was handed out, the last drag value and the value restored after a reset.
 */
#include "SeqClass.h"
#include "WidgetDrawing.h"
#include "EmbeddedImages.h"

namespace
{
    const juce::Colour gridLineColour { 0xff404040 };
    const juce::Colour barFillColour { 0x252287a0 };
    const juce::Colour barOutlineColour { 0xff000000 };
    const juce::Colour cellOuterColour { 0xff0d0d0d };
    const juce::Colour topCellInnerColour { 0xff565656 };
    const juce::Colour topCellShadeColour { 0xff4e4e4e };
    const juce::Colour resetLitColour { 0xff00ffff };
    const juce::Colour resetDimColour { 0xff007777 };
    const juce::Colour labelInnerColour { 0xff4797ee };
    const juce::Colour labelShadeColour { 0xff0000ff };
    const juce::Colour labelFillColour { 0xff133254 };

    // Below this unit a label is too small for text: a plain blue cell.
    constexpr float smallestTextUnit = 0.2f;

    juce::Font cellFont (float xUnit)
    {
        // The text is 11 design units high, so it scales with the width unit.
        return WidgetDrawing::arial (11.0f * xUnit);
    }

    // The edge both kinds of cell share: a dark outline, an inner outline and
    // a shade along the bottom (at shadeRow) and the right.
    void paintCellFrame (juce::Graphics& g, int w, int h, juce::Colour inner, juce::Colour shade, int shadeRow)
    {
        g.setColour (cellOuterColour);
        g.drawRect (0, 0, w, h, 1);
        g.setColour (inner);
        g.drawRect (1, 1, w - 2, h - 2, 1);
        g.setColour (shade);
        // The bottom shade row is a parameter: the top cell uses its last row, the label one row
        // higher.
        g.drawHorizontalLine (shadeRow, 2.0f, (float) (w - 1));
        g.drawVerticalLine (w - 2, 2.0f, (float) (h - 1));
    }
}

juce::String stepValueToNoteName (int value)
{
    static const char* const names[24] = { "C", "C+", "C#", "C#+", "D", "D+", "D#", "D#+", "E", "E+", "F", "F+",
                                           "F#", "F#+", "G", "G+", "G#", "G#+", "A", "A+", "A#", "A#+", "B", "B+" };
    const int v = juce::jlimit (0, 127, value);
    // Each octave has 24 names: 49 gives 49 % 24 = 1, "C+", in octave 2, so "C+2"; 127 gives
    // "D#+5".
    return juce::String (names[v % 24]) + juce::String (v / 24);
}

SeqClass::SeqClass (int track)
    : trackIndex (track),
      backgroundImage (EmbeddedImages::get (EmbeddedImages::trackPanelImage))
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    // With zero geometry the bounds stay empty until setGeometry runs.
    recomputeGeometry();
}

SeqClass::~SeqClass()
{
    stopTimer();
}

//==============================================================================
void SeqClass::recomputeGeometry()
{
    scaledWidth = (float) geometryWidth * scale;
    scaledHeight = (float) geometryHeight * scale;
    // With geometry 522 x 155 at scale 1: stepWidth is int (32.625) = 32, both units are 1,
    // cellWidth is int (30.625) = 30 and cellHeight is 13.
    stepWidth = (int) (scaledWidth * 0.0625f);
    xUnit = scaledWidth / (float) designWidth;
    yUnit = scaledHeight / (float) designHeight;
    cellWidth = (int) (scaledWidth * 0.0625f - 2.0f * xUnit);
    cellHeight = (int) (13.0f * yUnit);

    setBounds ((int) ((float) geometryX * scale), (int) ((float) geometryY * scale),
               (int) scaledWidth, (int) scaledHeight);
}

void SeqClass::setGeometry (int x, int y, int w, int h)
{
    geometryX = x;
    geometryY = y;
    geometryWidth = w;
    geometryHeight = h;
    recomputeGeometry();
}

void SeqClass::setScale (float s)
{
    scale = s;
    recomputeGeometry();
}

void SeqClass::setSteps (const StepBytes& bytes)
{
    for (int i = 0; i < numSteps; ++i)
    {
        const int v = juce::jmin ((int) bytes[(size_t) i], (int) offValue);
        dragValues[(size_t) i] = v;
        shownValues[(size_t) i] = v;

        // A value saved on another page or program is not this step's.
        savedValues[(size_t) i] = v;
    }

    repaint();
}

void SeqClass::setStepValue (int step, int value)
{
    if (step < 0 || step >= numSteps)
        return;

    const int v = juce::jlimit (0, (int) offValue, value);

    // An unchanged value costs no repaint.
    if (v != shownValues[(size_t) step])
    {
        shownValues[(size_t) step] = v;
        repaintStep (step);
    }
}

void SeqClass::setNoteDisplay (int destination)
{
    const bool pitch = destination >= 1 && destination <= 3;

    if (pitch != noteNames)
    {
        noteNames = pitch;
        repaint();
    }
}

juce::Rectangle<int> SeqClass::stepColumn (int step) const noexcept
{
    // This uses the same truncation as stepWidth, so the column matches the hit test. It spans the
    // full height, covering the bar and both cells.
    const int columnWidth = (int) (scaledWidth / (float) numSteps);
    return { step * columnWidth, 0, columnWidth, (int) scaledHeight };
}

void SeqClass::repaintStep (int step)
{
    repaint (stepColumn (step));
}

//==============================================================================
void SeqClass::postEdit (int code, int step, int value)
{
    editQueue.codes.add (code);
    // Steps go out offset by 120, so step 0 is position 120.
    editQueue.steps.add (step + firstStepPosition);
    editQueue.values.add (value);
    // JUCE delivers the change message asynchronously, so several triples may queue before the
    // page reads them.
    sendChangeMessage();
}

void SeqClass::postGesture (int code, int step)
{
    if (step != allSteps)
    {
        postEdit (code, step, 0);
        return;
    }

    // allSteps expands to one triple for each of the 16 steps, each with value 0.
    for (int i = 0; i < numSteps; ++i)
        postEdit (code, i, 0);
}

void SeqClass::postGestureBegin (int step)    { postGesture (seqGestureBegin, step); }
void SeqClass::postGestureEnd (int step)      { postGesture (seqGestureEnd, step); }

void SeqClass::postStepChange (int step, int value)
{
    // The order is fixed: the toggle, then the step's gesture begin, then the value.
    postEdit (seqStepToggled, step, value);
    postEdit (seqGestureBegin, step, 0);
    postEdit (seqValueOut, step, value);
}

bool SeqClass::applyStepRule (int& stored, int a) const noexcept
{
    int c = juce::jlimit (0, (int) offValue, a);

    // The comparison happens before quantizing. With Quantize on and 40 stored, an a of 41 is
    // stored again as 40 and still returns true.
    if (c == stored)
        return false;

    // Quantize hands out semitones: even values of the quarter-tone scale.
    if (quantize && a >= 1 && (c & 1) != 0)
        --c;

    stored = c;
    return true;
}

void SeqClass::setOutputValue (int step, int a)
{
    // The result is not needed: outputValues keeps its old value when nothing changes.
    applyStepRule (outputValues[(size_t) step], a);
}

void SeqClass::stepByWheel (int step, int a)
{
    if (applyStepRule (shownValues[(size_t) step], a))
        repaintStep (step);
}

int SeqClass::latestValue (int step) const noexcept
{
    // The queue is read newest first, so the last queued value wins; gesture codes carry no value
    // and are passed over.
    for (int k = editQueue.size(); --k >= 0;)
    {
        const int code = editQueue.codes.getUnchecked (k);

        if ((code == seqStepToggled || code == seqValueOut) && editQueue.steps.getUnchecked (k) == step + firstStepPosition)
            return editQueue.values.getUnchecked (k);
    }

    // With an empty queue, or nothing queued for this step, this is the shown value.
    return shownValues[(size_t) step];
}

int SeqClass::stepAt (int x) const noexcept
{
    // Column edges belong to no step. With stepWidth 32, x 64 gives -1 and x 65 gives 2; x at 16 x
    // stepWidth or beyond also gives -1.
    for (int i = 0; i < numSteps; ++i)
        if (i * stepWidth < x && x < (i + 1) * stepWidth)
            return i;

    return -1;
}

//==============================================================================
void SeqClass::mouseDown (const juce::MouseEvent& e)
{
    // A press inside the release delay first ends the last press's gesture,
    // so no begin is left without its end.
    if (isTimerRunning())
        timerCallback();

    // Stays disarmed unless this press turns out to start a drag on the bars.
    dragArmed = false;

    if (viewKind == seqThumbnail)
    {
        gestureStep = -1;
        // A thumbnail press only queues the open request: no step and no gesture begin.
        postEdit (seqOpenTrack, 0, 0);
        return;
    }

    const int i = stepAt (e.x);
    // Kept even when -1, so in slider mode the delayed end posts nothing for a press between
    // columns.
    gestureStep = i;

    if (i < 0)
    {
        pressedStep = -1;
        return;
    }

    pressedStep = i;
    postEdit (seqGestureBegin, i, 0);

    // The top 15 design units are the reset row. A press there cycles the step instead of arming a
    // drag.
    if ((float) e.y < 15.0f * yUnit)
    {
        const auto s = (size_t) i;
        const int v = latestValue (i);
        int u;

        // A reset step turns off; with Quantize on it stays reset unless its handed-out value is
        // already off. An off step gets its saved value back through the Quantize rule. Any other
        // value is saved, and the step is reset.
        if (v == resetValue)
        {
            u = (outputValues[s] == offValue || ! quantize) ? (int) offValue : (int) resetValue;
            outputValues[s] = u;
        }
        else if (v == offValue)
        {
            // If the saved value equals what outputValues already holds, setOutputValue leaves it
            // unchanged and that value goes out.
            setOutputValue (i, savedValues[s]);
            u = outputValues[s];
        }
        else
        {
            savedValues[s] = v;
            outputValues[s] = resetValue;
            u = resetValue;
        }

        // The press's gesture begin was posted above; its end comes from the delayed release.
        postStepChange (i, u);
        return;
    }

    // Pen mode opens a gesture on every step, since the drag may reach any of them.
    postGestureBegin (drawMode == seqPen ? (int) allSteps : i);
    dragArmed = true;
}

void SeqClass::mouseDrag (const juce::MouseEvent& e)
{
    // A yUnit of 0 would divide by zero below.
    if (! dragArmed || yUnit <= 0.0f)
        return;

    // 23 design units from the top give 125, 148 units give 0.
    const int v = juce::jlimit (0, 125, (int) (125.0f - ((float) e.y / yUnit - 23.0f)));

    int step;

    if (drawMode == seqPen)
    {
        step = stepAt (e.x);
        // Pen mode follows the pointer across steps.
        pressedStep = step;
    }
    else
    {
        // Slider mode stays on the pressed step, whichever column the pointer is over.
        step = gestureStep;
    }

    if (step < 0)
        return;

    const auto s = (size_t) step;

    // dragValues skips repeats of the same pointer value. What goes out is outputValues after the
    // Quantize rule, which may still be the previous value.
    if (v != dragValues[s])
    {
        dragValues[s] = v;
        setOutputValue (step, v);
        postEdit (seqValueOut, step, outputValues[s]);
    }
}

void SeqClass::mouseUp (const juce::MouseEvent&)
{
    // The end is delayed by 30 ms; a press within that time flushes it in mouseDown.
    startTimer (gestureEndDelayMs);
}

void SeqClass::timerCallback()
{
    stopTimer();

    // Pen mode ends all 16 steps, matching the begin it posted for all of them.
    if (drawMode == seqPen)
        postGestureEnd (allSteps);
    else if (gestureStep >= 0)
        postGestureEnd (gestureStep);
}

void SeqClass::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int i = stepAt (e.x);

    if (i < 0)
    {
        pressedStep = -1;
        return;
    }

    pressedStep = i;
    // Each wheel notch is a whole gesture: a begin, at most one value, then an end.
    postEdit (seqGestureBegin, i, 0);

    // With Quantize on, one notch moves two quarter-tones, which is one semitone.
    const int d = quantize ? 2 : 1;
    const int v = latestValue (i);

    // At the ends of 0..127 no value goes out, but the begin and end still do. With Quantize on,
    // 41 turned up gives 43, which is stored as 42.
    if (wheel.deltaY > 0.0f && v + d <= offValue)
    {
        stepByWheel (i, v + d);
        postEdit (seqValueOut, i, shownValues[(size_t) i]);
    }
    else if (wheel.deltaY < 0.0f && v - d >= 0)
    {
        stepByWheel (i, v - d);
        postEdit (seqValueOut, i, shownValues[(size_t) i]);
    }

    postEdit (seqGestureEnd, i, 0);
}

//==============================================================================
void SeqClass::paint (juce::Graphics& g)
{
    const int w = (int) scaledWidth, h = (int) scaledHeight;
    // The background image's 458 x 155 source is stretched to the scaled size.
    g.drawImage (backgroundImage, 0, 0, w, h, 0, 0, 458, 155);

    paintGridLines (g);

    // A single-step repaint clips to one column: the other steps are skipped.
    const auto clip = g.getClipBounds();
    // This is pixels per value between the top (125) and the bottom (0); at height 155 and yUnit 1
    // it is one pixel.
    const float unit = (scaledHeight - 30.0f * yUnit) / 125.0f;

    for (int i = 0; i < numSteps; ++i)
    {
        const int columnX = i * stepWidth;

        if (columnX > clip.getRight() || columnX + stepWidth + cellWidth < clip.getX())
            continue;

        paintTopCell (g, i);

        const int v = shownValues[(size_t) i];

        // Reset and off steps show only their top cell: no bar and no label.
        if (v == resetValue || v == offValue)
            continue;

        // At height 155 and yUnit 1: v 100 gives labelTop 42, barTop 55 and barHeight 95. v 0
        // gives barTop 155 and a negative height, so only the label is drawn.
        const int labelTop = (int) ((float) (int) ((float) (125 - v) * unit) + 17.0f * yUnit);
        const int barX = (int) ((float) columnX + xUnit);
        const int barTop = (int) (13.0f * yUnit) + labelTop;
        const int barHeight = (int) (scaledHeight - (float) barTop - (float) (int) (5.0f * yUnit));

        if (barHeight > 0 && cellWidth > 0)
        {
            g.setColour (barFillColour);
            g.fillRect (barX, barTop, cellWidth, barHeight);
            g.setColour (barOutlineColour);
            g.drawRect (barX, barTop, cellWidth, barHeight, 1);
        }

        paintValueLabel (g, barX, labelTop, v);
    }
}

void SeqClass::paintGridLines (juce::Graphics& g) const
{
    g.setColour (gridLineColour);

    // No lines are drawn when the width is 9 units or less.
    if (scaledWidth - 6.0f * xUnit > 3.0f * xUnit)
    {
        const bool big = viewKind == seqBig;
        const float lineWidth = scaledWidth - 9.0f * xUnit;

        // The big view gets a line every 3 units from 12 to 177, the other views six lines at 24,
        // 48, .. 144; each line is drawn 4 units lower.
        for (int k = big ? 12 : 24; k <= (big ? 177 : 144); k += big ? 3 : 24)
            g.fillRect (3.0f * xUnit, (float) (int ((float) k * yUnit + 4.0f * yUnit)), lineWidth, 1.0f);
    }

    if (viewKind == seqBig && scaledWidth - 6.0f * xUnit > 30.0f * xUnit)
    {
        for (int i = 0; i < numSteps; ++i)
        {
            // One vertical line per column, 2 units right of its middle, starting 30 x-units down.
            const int x = (int) ((float) (i * stepWidth + stepWidth / 2) + 2.0f * xUnit);
            g.fillRect ((float) x, 30.0f * xUnit, 1.0f, scaledHeight - 30.0f * xUnit);
        }
    }
}

void SeqClass::paintTopCell (juce::Graphics& g, int step) const
{
    // Drawn as the cell image would be: its top-left cellWidth x cellHeight.
    const int iw = (int) (30.0f * xUnit), ih = (int) (13.0f * yUnit);

    // At tiny scales a size rounds to zero and nothing is drawn.
    if (iw <= 0 || ih <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return;

    const int v = shownValues[(size_t) step];
    const juce::Graphics::ScopedSaveState save (g);
    // The clip is the smaller of the cell and the image size. The origin is at the column's left
    // plus one pixel and 2 units down, so the frame draws from 0,0.
    g.reduceClipRegion (step * stepWidth + 1, (int) (2.0f * yUnit), juce::jmin (cellWidth, iw), juce::jmin (cellHeight, ih));
    g.setOrigin (step * stepWidth + 1, (int) (2.0f * yUnit));

    paintCellFrame (g, iw, ih, topCellInnerColour, topCellShadeColour, ih - 1);

    // The text is bright for reset and off; a plain value shows a dim "RST".
    const bool lit = v == resetValue || v == offValue;
    g.setColour (lit ? resetLitColour : resetDimColour);
    g.setFont (cellFont (xUnit));
    g.drawText (v == offValue ? "OFF" : "RST", 0, 0, iw, ih, juce::Justification::centred, false);
}

void SeqClass::paintValueLabel (juce::Graphics& g, int x, int y, int value) const
{
    const int w = cellWidth, h = cellHeight;

    if (w <= 0 || h <= 0)
        return;

    if (xUnit < smallestTextUnit)
    {
        g.setColour (labelInnerColour);
        g.fillRect (x, y, w, h);
        return;
    }

    const juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (x, y, w, h);
    g.setOrigin (x, y);

    // The shade sits one row above the bottom, and the fill then covers everything except two
    // pixels round the edge.
    paintCellFrame (g, w, h, labelInnerColour, labelShadeColour, h - 2);
    g.setColour (labelFillColour);
    g.fillRect (2, 2, w - 4, h - 4);

    g.setColour (juce::Colours::white);
    g.setFont (cellFont (xUnit));
    // A value of 60 shows "F#2" with note names and "60" without.
    g.drawText (noteNames ? stepValueToNoteName (value) : juce::String (value), 0, 0, w, h,
                juce::Justification::centred, false);
}
