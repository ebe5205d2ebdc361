/*
 * Tests two small display widgets. LCD_Comp formats a bank letter and 1-based number as location
 * text, updates its location and its information separately, and reports which of three zones a
 * click falls in, with zone edges scaled with the component. ZoneKeyClass maps notes to x offsets
 * on a keyboard image, clamps the split note to 0..127, shades one side of it by mode, and reports
 * a release only inside its bounds. Each test sets up its own widget and checks fields, bounds,
 * rendered brightness or codes heard through a ChangeRecorder.
 */
#include <gtest/gtest.h>

#include "ChangeRecorder.h"
#include "LCD_Comp.h"
#include "ZoneKeyClass.h"
#include "WidgetTestSupport.h"

namespace
{
    // Summed over a whole column, so that a black line in the art cannot hide the shade.
    float columnBrightness (const juce::Image& image, int x)
    {
        float sum = 0.0f;
        for (int y = 0; y < image.getHeight(); ++y)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
        return sum;
    }
}

TEST (LCD_Comp, LocationTexts)
{
    struct Case { bool combo; int bank, number; const char* text; };
    const Case cases[] = {
        { false, 0, 0,   "A:001" },
        { false, 2, 9,   "C:010" },
        { false, 0, 99,  "A:100" },
        { false, 3, 127, "D:128" },
        { true,  0, 127, "Cb:128" },
        { true,  3, 0,   "Cb:001" },   // a combo has no bank letter
    };

    LCD_Comp lcd;
    EXPECT_EQ (lcd.getWidth(), 188);
    EXPECT_EQ (lcd.getHeight(), 41);
    EXPECT_TRUE (lcd.lcdBackgroundImage.isValid());
    EXPECT_TRUE (lcd.glassOverlayImage.isValid());

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.text);
        lcd.showEntry (k.combo, k.bank, k.number, 7, "Glass Piano", "Keys");
        EXPECT_EQ (lcd.locationText, k.text);
        EXPECT_EQ (lcd.number, k.number);
        EXPECT_EQ (lcd.bank, k.bank);
        EXPECT_EQ (lcd.value, 7);
        EXPECT_EQ (lcd.nameText, "Glass Piano");
        EXPECT_EQ (lcd.infoText, "Keys");
    }

    // The write window moves only the location, then only the information.
    lcd.setLocation (false, 1, 63);
    EXPECT_EQ (lcd.locationText, "B:064");
    EXPECT_EQ (lcd.nameText, "Glass Piano");
    EXPECT_EQ (lcd.value, 7);

    lcd.setInfo (12, "Organs");
    EXPECT_EQ (lcd.value, 12);
    EXPECT_EQ (lcd.infoText, "Organs");
    EXPECT_EQ (lcd.locationText, "B:064");
}

TEST (LCD_Comp, ClickZones)
{
    struct Case { float scale; int x, y, zone; };
    const Case cases[] = {
        { 1.0f,  70, 10, lcdInfoZone },
        { 1.0f,  70, 21, lcdNameZone },
        { 1.0f,  62, 20, lcdLocationZone },
        { 1.0f,   0,  0, lcdLocationZone },
        { 1.0f,  10, 40, lcdNameZone },
        { 1.5f,  93, 30, lcdLocationZone },   // 62 * 1.5 and 20 * 1.5 still count as upper left
        { 1.5f,  94, 30, lcdInfoZone },
        { 1.5f,  10, 31, lcdNameZone },
        { 0.8f,  50, 16, lcdInfoZone },       // past 49.6
        { 0.8f,  49, 17, lcdNameZone },       // below 16
    };

    LCD_Comp lcd;
    ChangeRecorder owner (lcd, [&] { return lcd.zone; });

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.scale) + " at " + juce::String (k.x) + "," + juce::String (k.y));
        lcd.setPositionAndScale (5, 6, k.scale);
        lcd.mouseDown (mouseEventAt (lcd, k.x, k.y));
        EXPECT_EQ (owner.deliver(), Codes { k.zone });
    }

    lcd.setPositionAndScale (30, 40, 1.5f);
    // 188 * 1.5 = 282 and 41 * 1.5 = 61.5, and the size is cut to 61.
    EXPECT_EQ (lcd.getBounds(), juce::Rectangle<int> (30, 40, 282, 61));
    lcd.setPositionAndScale (30, 40, 0.8f);
    EXPECT_EQ (lcd.getBounds(), juce::Rectangle<int> (30, 40, 150, 32));   // 150.4 and 32.8 cut
}

TEST (ZoneKeyClass, KeyOffsets)
{
    struct Case { int note, x; };
    const Case cases[] = {
        { 0, 0 }, { 1, 4 }, { 2, 6 }, { 3, 9 }, { 4, 10 }, { 5, 11 }, { 6, 14 }, { 7, 16 },
        { 8, 20 }, { 9, 22 }, { 10, 23 }, { 11, 26 }, { 12, 25 }, { 60, 125 }, { 71, 151 }, { 127, 266 },
    };

    for (auto& k : cases)
        EXPECT_EQ (ZoneKeyClass::noteX (k.note), k.x) << "note " << k.note;
}

TEST (ZoneKeyClass, NoteIsClampedIntoTheKeyboard)
{
    ZoneKeyClass keys;
    EXPECT_EQ (keys.getWidth(), 269);
    EXPECT_EQ (keys.getHeight(), 18);
    EXPECT_EQ (keys.note, 0);
    EXPECT_EQ (keys.zoneMode, 0);

    struct Case { int given, stored; };
    for (auto k : { Case { 60, 60 }, Case { -5, 0 }, Case { 128, 127 }, Case { 1000, 127 }, Case { 127, 127 } })
    {
        keys.setNote (k.given);
        EXPECT_EQ (keys.note, k.stored) << "given " << k.given;
    }

    keys.setScale (0.8f);
    // 269 * 0.8 = 215.2 and 18 * 0.8 = 14.4, both cut to whole pixels.
    EXPECT_EQ (keys.getBounds(), juce::Rectangle<int> (478, 113, 215, 14));
    EXPECT_FLOAT_EQ (keys.scale, 0.8f);
}

TEST (ZoneKeyClass, ShadesOneSideOfTheSplitNote)
{
    ZoneKeyClass keys;
    keys.setNote (60);   // x = 125

    // Mode 2 draws the keys without shading and serves as the reference brightness.
    keys.setZoneMode (2);
    const auto plain = renderComponent (keys);
    keys.setZoneMode (ZoneKeyClass::shadeFromNoteUp);
    const auto upper = renderComponent (keys);
    keys.setZoneMode (ZoneKeyClass::shadeBelowNote);
    const auto lower = renderComponent (keys);

    // Mode 0 shades from x 125 to the right end, mode 1 from 0 up to it.
    for (int x : { 0, 60, 124, 125, 200, 268 })
    {
        SCOPED_TRACE (x);
        const bool aboveSplit = x >= 125;
        const float p = columnBrightness (plain, x);
        EXPECT_GT (p, 0.0f);
        EXPECT_EQ (columnBrightness (upper, x) < p, aboveSplit);
        EXPECT_EQ (columnBrightness (lower, x) < p, ! aboveSplit);
    }
}

TEST (ZoneKeyClass, ReleaseInsideIncludingTheBorders)
{
    ZoneKeyClass keys;
    keys.changeCode = 55;
    ChangeRecorder owner (keys, [&] { return keys.changeCode; });

    struct Case { int x, y; bool reported; };
    const Case cases[] = {
        { 0, 0, true }, { 269, 18, true }, { 134, 9, true }, { 269, 0, true },
        { 270, 5, false }, { -1, 5, false }, { 5, 19, false }, { 5, -1, false },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.x) + "," + juce::String (k.y));
        keys.mouseUp (mouseEventAt (keys, k.x, k.y));
        // The release sets changeCode to 0 over the preset 55, so hearing 0 shows that the code
        // came from the release.
        EXPECT_EQ (owner.deliver(), k.reported ? Codes { 0 } : Codes {});
    }

    // Presses and drags report nothing.
    keys.mouseDown (mouseEventAt (keys, 5, 5));
    keys.mouseDrag (mouseEventAt (keys, 6, 5));
    EXPECT_TRUE (owner.deliver().empty());
}
