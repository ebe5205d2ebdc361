/*
 * One parameter control, drawn as a list box, a switch, a centred switch or a knob; other styles
 * such as the fader or the press areas draw nothing but an optional background. setup stores the
 * range and the unscaled geometry and loads the images the style needs. Mouse and wheel actions
 * never set value themselves. They post a report holding a code and a proposed value, which the
 * owner reads back from changeCode and pendingValue, and the value changes only when setValueText
 * is called. latestValue lets consecutive drags, wheel notches and toggles build on proposals that
 * are still queued. An edit reports its start on the press and its end 100 ms after the release.
 */
#include "KelCont.h"
#include "EmbeddedImages.h"
#include "sound/ParameterText.h"
#include "files/PopupPickers.h"
#include "WidgetDrawing.h"

#include <cmath>

namespace
{
    using namespace WidgetDrawing;

    // Unscaled height of a list box's top strip; a press and a release both inside it ask for the
    // value menu.
    constexpr int listBoxTopStrip = 18;
    // A switch toggles only for presses on its left 25 unscaled pixels.
    constexpr int switchPressWidth = 25;
    // Width of the centred switch's pressable zone, centred in the control.
    constexpr int centreZoneWidth = 20;
    constexpr int switchImageWidth = 37;
    constexpr int listBoxArrowGap = 2;       // between a list box's value text and its arrow

    const juce::Colour valueTextColour { 0xffb6fffd };
    const juce::Colour switchOnTint { 0x33814141 };
}

KelCont::KelCont (ZentorAudioProcessor* owningProcessor)
    : owner (owningProcessor)
{
}

KelCont::~KelCont()
{
    stopTimer();
}

void KelCont::setup (int parameterIndex, const juce::String& caption, int x, int y, int w, int h,
                     int minimumValue, int maximumValue, int controlStyle, int displayType, int groupValue)
{
    index = parameterIndex;
    label = caption;
    minimum = minimumValue;
    maximum = maximumValue;
    style = controlStyle;
    formatCode = displayType;
    group = groupValue;

    baseX = (float) x;
    // Stored 16 pixels above the given y; setPosition applies the same shift.
    baseY = (float) (y - 16);
    baseWidth = (float) w;
    baseHeight = (float) h;
    // width and height stay unscaled; paint multiplies them by scale.
    width = w;
    height = h;
    value = 0;

    setBounds (x, y - 16, w, h);

    switch (style)
    {
        case kelListBox:
            listBoxBodyImage = EmbeddedImages::get (EmbeddedImages::listBoxBodyImage);
            listBoxArrowImage = EmbeddedImages::get (EmbeddedImages::listBoxArrowImage);
            listBoxFrameImage = EmbeddedImages::get (EmbeddedImages::listBoxFrameImage);
            break;

        case kelSwitch:
        case kelCentredSwitch:
            switchImage = EmbeddedImages::get (EmbeddedImages::switchImage);
            break;

        case kelKnob:
            knobFrame = 0;
            knobRange = maximum - minimum;
            knobStripImage = EmbeddedImages::get (EmbeddedImages::knobStripImage);
            break;

        case kelFader:
            faderThumb = 31;
            // A range below 61 still moves one unit per pixel instead of dividing by zero.
            faderStep = juce::jmax (1, (maximum - minimum) / 61);
            faderPosition = (maximum - minimum) / faderStep + 1;
            break;

        default:
            break;
    }
}

void KelCont::applyScaledBounds()
{
    // The unscaled rectangle times scale, truncated: a base x of 101 at scale 1.5 lands at 151.
    setBounds (trunc (scale * baseX), trunc (scale * baseY), trunc (scale * baseWidth), trunc (scale * baseHeight));
}

void KelCont::setScale (float s)
{
    scale = s;
    applyScaledBounds();
}

void KelCont::setPosition (int x, int y)
{
    baseX = (float) x;
    baseY = (float) (y - 16);
    applyScaledBounds();
}

void KelCont::setDarkBackground()
{
    fillBackground = true;
    // Opaque is correct here because paint then fills the whole area.
    setOpaque (true);
    fillColour = juce::Colour (0xff232323);
}

int KelCont::knobFrameFor (int v, int minimumValue, int range) noexcept
{
    if (range <= 0)
        return 0;

    const double step = 290.0 / (double) range;
    // This reduces to (v - minimum) * 290 / range / 5.35. With a range of 127, the minimum gives
    // frame 0, 63.5 above it gives about 27.1, so 27, and the maximum gives 54.2, so 54.
    const double raw = (290.0 - (double) (range - (v - minimumValue)) * step) / 5.35;
    const double frame = std::nearbyint (juce::jlimit (0.0, 56.0, raw));

    // The strip holds frames 0..54; 290 / 5.35 rounds to 54 at the maximum.
    return juce::jlimit (0, 54, (int) frame);
}

void KelCont::setValueText (int v, const juce::String& text)
{
    // Clamped first, so an out-of-range value that clamps to the current one changes nothing.
    v = juce::jmin (v, maximum);
    v = juce::jmax (v, minimum);

    if (v == value)
        return;

    value = v;

    if (style == kelKnob)
        knobFrame = knobFrameFor (v, minimum, knobRange);
    else if (style == kelFader)
        faderPosition = (maximum - v) / faderStep + 1;

    valueText = text;

    // When live repainting is off, the repaint is only flagged in repaintPending.
    if (liveRepaint)
        repaint();
    else
        repaintPending = true;
}

void KelCont::proposeValue (int v, int code)
{
    int proposed = v;

    if (maximum < v)
        proposed = maximum;

    if (proposed < minimum)
        proposed = minimum;

    // A proposal equal to the newest one still queued, or to value when none is queued, posts
    // nothing.
    if (proposed == latestValue())
        return;

    postChange (code, proposed);
}

int KelCont::latestValue() const noexcept
{
    const auto* proposal = newestQueuedReport ([] (const KelContReport& r)
    {
        // Only these three codes count as proposals; the other codes carry a value but never set
        // one.
        return r.code == kelValueDragged || r.code == kelWheelStepped || r.code == kelSwitchToggled;
    });

    return proposal != nullptr ? proposal->pendingValue : value;
}

void KelCont::postChange (int code)
{
    // A report without a value of its own carries the newest proposal on.
    const auto* newest = lastQueuedReport();
    // Codes without a value of their own (start, end, right press, menu request) pass on the
    // proposal the owner last saw. That is the newest queued one, or pendingValue when the queue
    // is empty.
    postChange (code, newest != nullptr ? newest->pendingValue : pendingValue);
}

void KelCont::postChange (int code, int proposed)
{
    postReport ({ code, proposed });
}

void KelCont::restoreReport (const KelContReport& report)
{
    changeCode = report.code;
    pendingValue = report.pendingValue;
}

void KelCont::setValueAndNotify (int v)
{
    proposeValue (v, kelValueDragged);
}

void KelCont::setValueFromWheel (int v)
{
    proposeValue (v, kelWheelStepped);
}

void KelCont::toggleValue()
{
    // Works from latestValue, so two quick presses queue 1 and then 0; any nonzero value toggles
    // to 0.
    postChange (kelSwitchToggled, latestValue() == 0 ? 1 : 0);
    // The cursor stays hidden until mouseUp restores it; list boxes keep theirs.
    setMouseCursor (juce::MouseCursor::NoCursor);
}

void KelCont::notifyDragStart()
{
    postChange (kelEditBegan);
}

MenuItemList KelCont::buildValueMenuItems (int displayType, int maximumValue)
{
    MenuItemList items;

    // From 0, not from the minimum; values the formatter cannot name are left out.
    for (int v = 0; v <= maximumValue; ++v)
    {
        // Items carry id v + 1, so value 0 gets a nonzero id: value 5 has id 6.
        const auto text = formatParameterValue (displayType, v);

        if (text != "*/*")
        {
            items.texts.add (text);
            items.ids.add (v + 1);
        }
    }

    return items;
}

void KelCont::showValueMenu (std::function<void (int)> onChosen)
{
    // The menu outlives the call, so the callback checks that the control still exists before
    // calling onChosen.
    juce::Component::SafePointer<KelCont> self (this);

    showListMenu (valueMenu, buildValueMenuItems (formatCode, maximum), this,
                  [self, onChosen] (int itemId)
                  {
                      if (self != nullptr && onChosen != nullptr)
                          onChosen (itemId > 0 ? itemId - 1 : -1);
                  });
}

void KelCont::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // A right press ends any drag and reports 100 with the current proposal.
        dragging = false;
        postChange (kelRightPressed);
        return;
    }

    // Grabbed again before the last edit's end went out: that edit goes on,
    // so its end must not fire in the middle of this one, and the owner,
    // whose gesture is still open, hears no second start.
    const bool continuesEdit = isTimerRunning();
    stopTimer();

    const int x = e.x, y = e.y;
    pressX = x;
    pressY = y;

    switch (style)
    {
        case kelListBox:
            if ((float) y < (float) listBoxTopStrip * scale)
                topZonePressed = true;
            break;

        case kelSwitch:
            // At scale 2 the pressable part is the left 50 pixels.
            if ((float) x < (float) switchPressWidth * scale)
                toggleValue();
            break;

        case kelCentredSwitch:
        {
            // With a width of 100, half is 40, so presses between 40 and 60 times scale toggle.
            const int half = (width - centreZoneWidth) / 2;

            if ((float) x > (float) half * scale && (float) x < (float) (half + centreZoneWidth) * scale)
                toggleValue();
            break;
        }

        case kelKnob:
        case kelFader:
        case kelPressArea:
            dragging = true;
            // The drag starts from the newest proposal, not from the last confirmed value.
            dragStartValue = latestValue();

            if (! continuesEdit)
                notifyDragStart();
            break;

        case kelPressToggle:
            toggleValue();
            break;

        default:
            break;
    }

    if (style != kelListBox)
        setMouseCursor (juce::MouseCursor::NoCursor);
}

void KelCont::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    if (style == kelKnob)
    {
        // Small ranges need 15 pixels per unit; right and up raise the value.
        const int k = (maximum < 15) ? 15 : 1;
        setValueAndNotify (dragStartValue + (e.x - pressX) / k - (e.y - pressY) / k);
    }
    else if (style == kelFader)
    {
        // An absolute position, not a movement: with a maximum of 127 and a step of 2, y = 15
        // gives 127 and y = 25 gives 107.
        setValueAndNotify (maximum - (e.y - faderThumb / 2) * faderStep);
    }
}

void KelCont::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // The menu is asked for only when the press and the release both fall in the top strip.
    if (style == kelListBox && topZonePressed && (float) e.y < (float) listBoxTopStrip * scale)
    {
        postChange (kelValueMenuRequested);
    }

    dragging = false;
    topZonePressed = false;

    // List boxes report no start on a press, so they start no end timer.
    if (style != kelListBox)
    {
        startTimer (endOfEditDelayMs);
        setMouseCursor (juce::MouseCursor::NormalCursor);
    }
}

void KelCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each notch moves on from the one before, heard or not.
    if (wheel.deltaY > 0.0f)
        setValueFromWheel (latestValue() + 1);
    else if (wheel.deltaY < 0.0f)
        setValueFromWheel (latestValue() - 1);
}

void KelCont::timerCallback()
{
    stopTimer();
    postChange (kelEditEnded);
}

void KelCont::paint (juce::Graphics& g)
{
    if (fillBackground)
        g.fillAll (fillColour);

    switch (style)
    {
        case kelListBox:        paintListBox (g); break;
        case kelSwitch:         paintSwitch (g); break;
        case kelKnob:           paintKnob (g); break;
        case kelCentredSwitch:  paintCentreSwitch (g); break;
        default:                break;
    }
}

void KelCont::paintListBox (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colours::black);
    // The body is always 200 units wide and the arrow sits at the right end, while the frame
    // stretches its 100 by 17 source across the width.
    g.drawImage (listBoxBodyImage, 0, 0, trunc (200 * s), trunc (18 * s), 0, 0, 200, 18);
    g.drawImage (listBoxArrowImage, trunc ((float) (width - 14) * s), 0, trunc (14 * s), trunc (18 * s), 0, 0, 14, 18);
    g.drawImage (listBoxFrameImage, 0, 0, trunc ((float) width * s), trunc (18 * s), 0, 0, 100, 17);

    // The value sits inside the box's frame, centred left of the arrow; the
    // caption below the box.
    const int textLeft = trunc (4 * s);
    // With a width of 100 at scale 1, the value text spans from 4 to 84.
    const int textRight = trunc ((float) (width - 14 - listBoxArrowGap) * s);
    const juce::Rectangle<int> valueArea (textLeft, 0, textRight - textLeft, trunc (20 * s));
    const auto valueRoom = valueArea.withY (trunc (2 * s)).withBottom (trunc (16 * s));

    g.setFont (arial (12.0f * s));
    g.setColour (valueTextColour);
    drawTextInRoom (g, valueText, valueArea, valueRoom, juce::Justification::centred);
    g.setColour (juce::Colours::white);
    drawTextInRoom (g, label, { 0, trunc (10 * s), trunc ((float) width * s), trunc ((float) height * s) },
                    getLocalBounds().withTop (trunc (18 * s)), juce::Justification::centred);
}

void KelCont::paintSwitchAt (juce::Graphics& g, int imageX, float tintX)
{
    const float s = scale;
    g.setColour (juce::Colours::black);

    // Value 0 uses the image from source x 0 and value 1 from x 36; any other value draws no
    // switch.
    if (value == 0)
    {
        g.drawImage (switchImage, imageX, 0, trunc (37 * s), trunc (20 * s), 0, 0, switchImageWidth, 20);
    }
    else if (value == 1)
    {
        g.drawImage (switchImage, imageX, 0, trunc (37 * s), trunc (20 * s), 36, 0, switchImageWidth, 20);
        g.setColour (switchOnTint);
        g.fillRect (tintX, 0.0f, 37.0f * s, 20.0f * s);
    }
}

void KelCont::paintSwitch (juce::Graphics& g)
{
    const float s = scale;
    paintSwitchAt (g, 0, 0.0f);

    g.setFont (arial (12.0f * s));
    g.setColour (juce::Colours::white);
    drawTextInRoom (g, label, { trunc (36 * s), 0, trunc ((float) width * s), trunc ((float) height * s) },
                    getLocalBounds(), juce::Justification::left);
}

void KelCont::paintCentreSwitch (juce::Graphics& g)
{
    const float s = scale;
    // With a width of 100 the image starts at (100 - 37) / 2 = 31, times scale.
    const float left = (float) ((width - switchImageWidth) / 2) * s;
    paintSwitchAt (g, trunc (left), left);

    g.setFont (arial (12.0f * s));
    g.setColour (juce::Colours::white);
    drawTextInRoom (g, label, { 0, trunc (10 * s), trunc ((float) width * s), trunc (30 * s) },
                    getLocalBounds().withTop (trunc (20 * s)), juce::Justification::centred);
}

void KelCont::paintKnob (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colours::black);
    // The source x steps through the strip by knobFrame times the frame pitch; the image is drawn
    // from width / 2 - 15.
    g.drawImage (knobStripImage, trunc ((float) (width / 2 - 15) * s), 0, trunc (50 * s), trunc (50 * s),
                 knobFrame * EmbeddedImages::knobFramePitch, 0,
                 EmbeddedImages::knobFrameSize, EmbeddedImages::knobFrameSize);

    const auto bounds = getLocalBounds();
    g.setColour (juce::Colours::white);
    g.setFont (arial (11.0f * s));
    drawTextInRoom (g, valueText, { 0, trunc (10 * s), trunc ((float) width * s), trunc ((float) height * s) },
                    bounds, juce::Justification::centred);
    g.setFont (arial (12.0f * s));
    drawTextInRoom (g, label, { 0, trunc (22 * s), trunc ((float) width * s), trunc ((float) height * s) },
                    bounds, juce::Justification::centred);
}
