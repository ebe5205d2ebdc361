/*
 * Drives a pitch-bend or modulation wheel. A drag, a mouse-wheel step or a value from elsewhere
 * goes through setValue, which clamps the value, picks a strip frame and sends it through the
 * MidiCntrState when asked. paint draws that frame from the strip image. returnToCentre recentres
 * the pitch wheel based on the last value sent.
 */
#include "WheelCnt.h"
#include "EmbeddedImages.h"
#include "KeyboardRules.h"
#include "link/MidiCntrState.h"
#include "WidgetDrawing.h"

using namespace WidgetDrawing;

namespace
{
    constexpr int modulationController = 1;
    constexpr int designHeight = 112;
}

WheelCnt::WheelCnt (MidiCntrState& owningState, float startValue, int wheelKind)
    : owner (owningState),
      kind (wheelKind),
      wheelStripImage (EmbeddedImages::get (EmbeddedImages::wheelStripImage))
{
    // value starts at -1, outside 0..127, so this call always sets the frame, and it sends
    // nothing.
    setValue (startValue, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void WheelCnt::setValue (float v, bool shouldSend)
{
    v = juce::jlimit ((float) minimum, (float) maximum, v);
    if (v == value)
        return;

    value = v;
    frame = KeyboardRules::wheelFrameFor (v);

    if (shouldSend)
        send (v);

    repaint();
}

void WheelCnt::returnToCentre()
{
    // Compares against the last sent value rather than the shown one, so a value shown from
    // elsewhere does not cause a send.
    if (kind != pitchWheel || sentValue == (float) pitchCentre)
        return;

    value = (float) pitchCentre;
    frame = KeyboardRules::wheelFrameFor (value);
    send (value);
    repaint();
}

void WheelCnt::send (float v)
{
    sentValue = v;

    if (kind == pitchWheel)
    {
        // The centre, 64, for example, sends 8192.
        owner.sendPitchBend (owner.baseChannel, (int) (v * 128.0f));
        return;
    }

    // A keyboard channel below 1 falls back to the base channel.
    const int channel = owner.keyboardChannel < 1 ? owner.baseChannel.load() : owner.keyboardChannel;
    owner.sendModWheel (channel, (int) v);
}

void WheelCnt::setBaseBounds (juce::Rectangle<int> bounds)
{
    baseBounds = bounds;
    setScale (scale);
}

void WheelCnt::setScale (float s)
{
    scale = s;
    setBounds (trunc ((float) baseBounds.getX() * s), trunc ((float) baseBounds.getY() * s),
               trunc ((float) baseBounds.getWidth() * s), trunc ((float) baseBounds.getHeight() * s));
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    pressHeight = e.y;
    valueAtPress = value;
}

// Pressed at y 50 with value 64 and dragged to y 30, the wheel shows and sends 84.
void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    // One unit per pixel; up raises the value. An unchanged value sends nothing.
    setValue (valueAtPress + (float) (pressHeight - e.y), true);
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    if (kind == pitchWheel)
        setValue ((float) pitchCentre, true);
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Moves one step per event, whatever the size of the delta.
    if (wheel.deltaY > 0.0f)
        setValue (value + 1.0f, true);
    else if (wheel.deltaY < 0.0f)
        setValue (value - 1.0f, true);
}

void WheelCnt::paint (juce::Graphics& g)
{
    using namespace EmbeddedImages;

    g.setColour (juce::Colours::black);
    // The source x advances by wheelFramePitch per frame, and the frame is drawn at the scaled
    // design height.
    g.drawImage (wheelStripImage, 0, 0, trunc ((float) baseBounds.getWidth() * scale), trunc ((float) designHeight * scale),
                 wheelFramePitch * frame, 0, wheelFrameWidth, 200);
}
