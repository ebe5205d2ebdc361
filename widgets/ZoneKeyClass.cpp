/*
 * Draws the mini keyboard image at the current scale, darkens the keys on one side of the note's
 * x, and broadcasts releases inside its bounds. setScale sets both the bounds and the scale that
 * paint reads, so it must run before the control is painted at a scale other than 1. setNote and
 * setZoneMode only store their value and repaint.
 */
#include "ZoneKeyClass.h"
#include "EmbeddedImages.h"
#include "KelCont.h"
#include "WidgetDrawing.h"

namespace
{
    using namespace WidgetDrawing;

    // x offset of each note within its octave on the mini keyboard image.
    constexpr int keyOffsets[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };

    // Its place on the program editor page at scale 1.
    constexpr int editorX = 598, editorY = 142;
}

ZoneKeyClass::ZoneKeyClass()
    : miniKeyboardImage (EmbeddedImages::get (EmbeddedImages::miniKeyboardImage))
{
    setSize (designWidth, designHeight);
}

int ZoneKeyClass::noteX (int n) noexcept
{
    n = juce::jlimit (0, 127, n);
    // The octave's start plus the key's offset within it. For note 61: 61 % 12 = 1 gives offset 4,
    // 61 / 12 = 5 gives 5 * 25 = 125, so x is 129.
    return keyOffsets[n % 12] + octaveWidth * (n / 12);
}

void ZoneKeyClass::setNote (int newNote)
{
    note = juce::jlimit (0, 127, newNote);
    repaint();
}

void ZoneKeyClass::setZoneMode (int mode)
{
    zoneMode = mode;
    repaint();
}

void ZoneKeyClass::setScale (float s)
{
    scale = s;
    setBounds (trunc ((float) editorX * s), trunc ((float) editorY * s),
               trunc ((float) designWidth * s), trunc ((float) designHeight * s));
}

void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)
{
    // The borders count as inside.
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight())
    {
        // changeCode is set before broadcasting so listeners that read it see the release code.
        changeCode = kelZoneKeyReleased;
        sendChangeMessage();
    }
}

void ZoneKeyClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const int x = trunc ((float) noteX (note) * s);
    const int h = trunc ((float) designHeight * s);

    g.setColour (juce::Colours::black);
    g.drawImage (miniKeyboardImage, 0, 0, trunc ((float) designWidth * s), h, 0, 0, designWidth, designHeight);

    g.setColour (juce::Colour (0x66000000));

    // Zone modes other than these two leave the keyboard unshaded.
    if (zoneMode == shadeFromNoteUp)
        g.fillRect (x, 0, getWidth() - x, h);
    else if (zoneMode == shadeBelowNote)
        g.fillRect (0, 0, x, h);
}
