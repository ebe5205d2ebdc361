/*
 * Draws the kit's widget classes into the gallery page: buttons, labels, LED switches, LCDs, zone
 * keyboards, envelope graphs and browser grids. Each widget is a temporary component that is
 * built, set up, sometimes driven with simulated mouse events, and then painted at a page offset
 * through paintAt. drawKitWidgets creates a temporary data folder and a MidiCntrState loaded with
 * the factory banks, and the displays and grids read from that state. Each section function takes
 * a top y and returns the y below its block.
 */
#include "KitGallery.h"

#include "Envel.h"
#include "GalleryDrawing.h"
#include "KelBut.h"
#include "KelGrid.h"
#include "KelLabel.h"
#include "LCD_Comp.h"
#include "link/MidiCntrState.h"
#include "sound/ParameterText.h"
#include "SwitchLED.h"
#include "../support/TempDataFolder.h"
#include "../widgets/WidgetTestSupport.h"
#include "ZoneKeyClass.h"

namespace
{
    using namespace GalleryDrawing;

    void caption (juce::Graphics& g, const juce::String& text, int x, int y, int w = 330)
    {
        drawCaption (g, text, x, y, w);
    }

    // Paints a component as if it were placed at (x, y) on the page. Clipping to its local bounds
    // keeps anything it draws outside itself off its neighbours, and the saved state restores the
    // origin and clip afterwards.
    void paintAt (juce::Graphics& g, juce::Component& c, int x, int y)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, y);
        g.reduceClipRegion (c.getLocalBounds());
        c.paintEntireComponent (g, false);
    }

    // A category that has programs in more than one bank, so that its list
    // shows the bank-then-slot order.
    int categorySpreadOverBanks (const MidiCntrState& state)
    {
        // Checks categories 1 to 23 in order and returns the first one found in at least two
        // banks; if none is, it falls back to 1.
        for (int category = 1; category < 24; ++category)
        {
            int banksWithIt = 0;

            for (int bank = 0; bank < MidiCntrState::numProgramBanks; ++bank)
                for (int slot = 0; slot < 128; ++slot)
                    if (state.getProgramBank (bank)->getCategory (slot) == category)
                    {
                        ++banksWithIt;
                        // One match is enough for each bank, so banksWithIt counts banks, not
                        // programs.
                        break;
                    }

            if (banksWithIt > 1)
                return category;
        }

        return 1;
    }

    // Lays buttons, labels and LED switches out along one row in a 70-high panel, each painted
    // through paintAt with captions underneath; returns 84 below top.
    int drawButtonsLabelsLeds (juce::Graphics& g, int top)
    {
        section (g, { 14, top, 1400, 70 });
        int x = 30;
        const int y = top + 16;

        struct ButtonDesc { const char* text; int style; bool on; int w; };
        const ButtonDesc buttons[] = {
            { "INIT", kelButFlat, false, 60 },
            { "COPY", kelButFlat, true, 60 },
            { "RECV PROG", kelButGrey, false, 90 },
            { "PROGRAM", kelButGreyOnState, true, 80 },
            { "COMBO", kelButGreyOnState, false, 80 },
            { "OK", kelButDark, false, 70 },
            { "CANCEL", kelButDark, false, 70 },
        };

        for (auto& d : buttons)
        {
            KelBut button (d.text, 1, d.style);
            button.setBoundsAndStyle (0, 0, d.w, 22, true);
            button.setState (d.on);
            button.setBoundsAndStyle (0, 0, d.w, 22, true);   // laid out again, as on every resize
            paintAt (g, button, x, y);
            x += d.w + 10;
        }

        caption (g, "buttons: flat off, flat on; grey; grey with on state (on, off; after a layout pass); dark", 30, top + 46, 590);

        x += 10;
        struct LabelDesc { const char* text; int mode; int justification; bool removed; };
        const LabelDesc labels[] = {
            { "Program Bank A", KelLabel::noBackground, juce::Justification::centred, false },
            { "Combo Bank", KelLabel::filledBackground, juce::Justification::centred, false },
            { "Category: Keys", KelLabel::borderedBackground, juce::Justification::left, false },
            { "Bank B", KelLabel::noBackground, juce::Justification::centred, true },
        };

        for (auto& d : labels)
        {
            KelLabel label;
            label.setBounds (0, 0, 110, 22);
            label.setup (d.text, "Arial", 13.0f, juce::Colour (0xffe0e0e0), 1, d.justification);

            // This label first gets a bordered background, which its own mode (no background) then
            // replaces, to show a removed background.
            if (d.removed)
                label.setBackground (KelLabel::borderedBackground, juce::Colour (0xff36464c));

            label.setBackground (d.mode, juce::Colour (0xff36464c));
            paintAt (g, label, x, y);
            x += 120;
        }

        // After four labels x has moved 480 on, so the caption starts under the first label.
        caption (g, "labels: no background, filled, bordered, background removed", x - 480, top + 46, 470);

        x += 10;
        for (int state : { 0, 1 })
        {
            SwitchLED led (state != 0 ? "Use Loaded Data" : "Use Loaded Data (off)", 10.0f);
            led.setBounds (0, 0, 130, 18);
            led.state = state;
            paintAt (g, led, x, y + 2);
            x += 140;
        }

        // Two LEDs at 140 each put x 280 past the first, so the caption starts under it.
        caption (g, "LED switches: off, on", x - 280, top + 46);
        return top + 84;
    }

    // Reads names and categories from bank indices 0 and 2 (captioned A and C) and from the combo
    // bank. Slots are passed counting from 0, so slot 99 is captioned C:100 and combo slot 4 is
    // captioned Cb:005.
    int drawDisplays (juce::Graphics& g, const MidiCntrState& state, int top)
    {
        section (g, { 14, top, 1470, 126 });
        int x = 30;
        const int y = top + 14;

        auto& bankA = *state.getProgramBank (0);
        auto& bankC = *state.getProgramBank (2);
        auto& combos = state.getComboBank();

        LCD_Comp program;
        program.showEntry (false, 0, 0, bankA.getCategory (0), bankA.getProgramName (0),
                           getCategoryName (bankA.getCategory (0)));
        paintAt (g, program, x, y);
        caption (g, "LCD, program A:001", x, y + 90);
        x += 200;

        LCD_Comp combo;
        combo.showEntry (true, 0, 4, combos.getCategory (4), combos.getComboName (4),
                         getCategoryName (combos.getCategory (4)));
        combo.setPositionAndScale (0, 0, 1.2f);
        paintAt (g, combo, x, y);
        caption (g, "LCD, combo Cb:005, scale 1.2", x, y + 90);
        x += 240;

        LCD_Comp small;
        small.showEntry (false, 2, 99, bankC.getCategory (99), bankC.getProgramName (99),
                         getCategoryName (bankC.getCategory (99)));
        small.setPositionAndScale (0, 0, 0.8f);
        paintAt (g, small, x, y);
        caption (g, "C:100, scale 0.8", x, y + 90, 160);
        x += 170;

        for (int mode : { ZoneKeyClass::shadeFromNoteUp, ZoneKeyClass::shadeBelowNote })
        {
            ZoneKeyClass keys;
            keys.setNote (mode == 0 ? 60 : 48);
            keys.setZoneMode (mode);
            // The second mode's keyboard sits 44 pixels lower in the same column, with its caption
            // 44 lower too.
            paintAt (g, keys, x, y + (mode == 0 ? 0 : 44));
            caption (g, mode == 0 ? "split keyboard, note 60, upper keys shaded" : "note 48, lower keys shaded",
                     x, y + (mode == 0 ? 22 : 66), 280);
        }
        x += 290;

        {
            // The peak dragged and let go, then the end point grabbed: no
            // read-out until it moves.
            Envel envelope;
            envelope.setBounds (0, 0, 226, 82);
            envelope.mouseDown (mouseEventAt (envelope, 27, 16));
            envelope.mouseDrag (mouseEventAt (envelope, 42, 16));
            envelope.mouseUp (mouseEventAt (envelope, 42, 16));
            envelope.mouseDown (mouseEventAt (envelope, (int) envelope.pointX[4], (int) envelope.pointY[4]));
            envelope.mouseUp (mouseEventAt (envelope, (int) envelope.pointX[4], (int) envelope.pointY[4]));
            envelope.timerCallback();
            paintAt (g, envelope, x, y - 4);
            caption (g, "envelope 40/30/30/30, end point grabbed", x, y + 90, 226);
            x += 236;
        }

        {
            // Grabbed on the sustain line and dragged up and to the right: the read-out shows.
            Envel envelope;
            envelope.setBounds (0, 0, 226, 82);
            envelope.attack = 10.0f;
            envelope.decay = 40.0f;
            envelope.sustain = 70.0f;
            envelope.release = 90.0f;
            // Recomputes the point positions from the new stage values; the next line reads them
            // to aim the mouse.
            envelope.rebuildPath();
            // Aims 10 pixels right of point 2, at its height.
            const int px = (int) (envelope.pointX[2] + 10.0f), py = (int) envelope.pointY[2];
            envelope.mouseDown (mouseEventAt (envelope, px, py));
            envelope.mouseDrag (mouseEventAt (envelope, px + 12, py - 15));
            paintAt (g, envelope, x, y - 4);
            caption (g, "envelope, sustain line dragged", x, y + 90, 220);
        }

        return top + 140;
    }

    // Paints four browser grids side by side, 345 pixels apart, from the factory data; the
    // captions sit 344 below y, under grids of the first three's height.
    int drawGrids (juce::Graphics& g, MidiCntrState& state, int top)
    {
        section (g, { 14, top, 1408, 422 });
        const int y = top + 12;
        int x = 30;

        KelGrid bank (state, KelGrid::programList);
        setUpBrowserGrid (bank);
        bank.fillProgramList (KelGrid::wholeBank, 0);
        bank.setSelectedRow (2);
        paintAt (g, bank, x, y);
        caption (g, "program grid, bank A, row 3 selected", x, y + 344);
        x += 345;

        const int category = categorySpreadOverBanks (state);
        KelGrid byCategory (state, KelGrid::programList);
        setUpBrowserGrid (byCategory);
        byCategory.fillProgramList (KelGrid::oneCategory, category);
        // Scrolls halfway to the last possible first row; the value is clamped at 0 for a list too
        // short to scroll.
        byCategory.setScrollPosition (juce::jmax (0, byCategory.getLastFirstRow() / 2));
        paintAt (g, byCategory, x, y);
        caption (g, "category \"" + getCategoryName (category) + "\" over banks A-D, "
                    + juce::String (byCategory.rowCount) + " rows, scrolled", x, y + 344);
        x += 345;

        KelGrid combos (state, KelGrid::comboList);
        setUpBrowserGrid (combos);
        combos.fillComboList (KelGrid::wholeBank, 0);
        combos.setScrollPosition (115);
        combos.setSelectedRow (120);
        paintAt (g, combos, x, y);
        caption (g, "combo grid, scrolled to the end", x, y + 344);
        x += 345;

        // A height that is no whole number of rows: the thumb ends with the bar.
        KelGrid tall (state, KelGrid::programList);
        setUpBrowserGrid (tall);
        // Called after setUpBrowserGrid so that these bounds are the last ones applied.
        tall.setBounds (0, 0, 328, 380);
        tall.fillProgramList (KelGrid::wholeBank, 3);
        tall.setScrollPosition (tall.getLastFirstRow());
        paintAt (g, tall, x, y);
        caption (g, "bank D, 380 high, scrolled to the end", x, y + 386);

        return top + 436;
    }
}

// Draws the three kit sections from top and returns the y below the last one; each call builds and
// loads a fresh state.
int drawKitWidgets (juce::Graphics& g, int top, int pageWidth)
{
    TempDataFolder scratch;   // the synth link writes its files on the way out, never to the user's folder
    MidiCntrState state;
    // The displays and grids read their names and categories from these banks.
    state.loadFactoryBanks();

    heading (g, "Buttons, labels and LED switches", top, pageWidth);
    int y = drawButtonsLabelsLeds (g, top + 34);

    heading (g, "LCD, split keyboard and envelope graph (factory data)", y, pageWidth);
    y = drawDisplays (g, state, y + 34);

    heading (g, "Program and combo grids (factory banks)", y, pageWidth);
    return drawGrids (g, state, y + 34);
}
