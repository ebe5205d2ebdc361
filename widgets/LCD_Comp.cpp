/*
 * Shows one program or combo entry on a skinned display: a location and an info text on the upper
 * line and a bold name below. All of it is drawn at the scale set by setPositionAndScale, with a
 * glass image over it. showEntry sets everything, while setLocation and setInfo each change one
 * part, and each repaints. A press stores which of three zones it hit in zone, then broadcasts for
 * the owner to read.
 */
#include "LCD_Comp.h"
#include "EmbeddedImages.h"
#include "EntryText.h"
#include "WidgetDrawing.h"

namespace
{
    using namespace WidgetDrawing;

    // Design pixels, multiplied by the scale when a press is tested.
    constexpr int upperLineBottom = 20;
    constexpr int locationRight = 62;

    const juce::Colour lcdTextColour { 0xffbaddff };
}

LCD_Comp::LCD_Comp()
    : glassOverlayImage (EmbeddedImages::get (EmbeddedImages::glassOverlayImage)),
      lcdBackgroundImage (EmbeddedImages::get (EmbeddedImages::lcdBackgroundImage))
{
    setSize (designWidth, designHeight);
}

void LCD_Comp::showEntry (bool isCombo, int entryBank, int entryNumber, int infoValue,
                          const juce::String& name, const juce::String& info)
{
    number = entryNumber;
    bank = entryBank;
    value = infoValue;
    locationText = EntryText::location (isCombo, entryBank, entryNumber);
    nameText = name;
    infoText = info;
    repaint();
}

void LCD_Comp::setLocation (bool isCombo, int entryBank, int entryNumber)
{
    number = entryNumber;
    bank = entryBank;
    locationText = EntryText::location (isCombo, entryBank, entryNumber);
    repaint();
}

void LCD_Comp::setInfo (int infoValue, const juce::String& info)
{
    value = infoValue;
    infoText = info;
    repaint();
}

void LCD_Comp::setPositionAndScale (int x, int y, float s)
{
    // The size is truncated toward zero, so a fractional scale can lose up to a pixel.
    setBounds (x, y, trunc ((float) designWidth * s), trunc ((float) designHeight * s));
    scale = s;
    repaint();
}

int LCD_Comp::zoneAt (int x, int y, float s) noexcept
{
    // At scale 2, any press below y = 40 is in the name zone. Above it, x = 130 lies past 124 and
    // hits the info zone, while x = 100 hits the location zone. A press exactly on a border goes
    // to the upper or the left zone.
    if ((float) y > (float) upperLineBottom * s)
        return lcdNameZone;

    return (float) x > (float) locationRight * s ? lcdInfoZone : lcdLocationZone;
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    // zone is written before the broadcast, so the owner's callback reads this press's zone.
    zone = zoneAt (e.x, e.y, scale);
    sendChangeMessage();
}

void LCD_Comp::paint (juce::Graphics& g)
{
    const float s = scale;
    const auto left = juce::Justification::left;

    g.fillAll (juce::Colour (0xffffffff));

    g.setColour (juce::Colour (0xff000000));
    // The 188 by 41 source area is drawn fully opaque over the white fill.
    g.drawImage (lcdBackgroundImage, 0, 0, trunc (188 * s), trunc (41 * s), 0, 0, 188, 41);

    g.setColour (lcdTextColour);
    g.setFont (arial (13.0f * s));
    g.drawText (locationText, trunc (12 * s), trunc (3 * s), trunc (104 * s), trunc (14 * s), left, true);
    g.drawText (infoText, trunc (62 * s), trunc (3 * s), trunc (108 * s), trunc (13 * s), left, true);

    g.setFont (WidgetDrawing::arial (18.0f * s, juce::Font::bold));
    g.drawText (nameText, trunc (12 * s), trunc (20 * s), trunc (170 * s), trunc (12 * s), left, true);

    // The glass is drawn over everything, squeezed from its whole area.
    g.setColour (juce::Colour (0x80000000));
    g.drawImage (glassOverlayImage, 0, 0, trunc (188 * s), trunc (41 * s), 0, 0, 210, 65);
}
