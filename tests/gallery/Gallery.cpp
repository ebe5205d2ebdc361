// Renders every embedded image and every parameter-control style (several
// values, scales 0.5, 1 and 1.2) into one PNG for reviewing the look.
//
//   quorvane_gallery <output.png>

#include "EmbeddedImages.h"
#include "GalleryDrawing.h"
#include "KelCont.h"
#include "KitGallery.h"
#include "WidgetDrawing.h"

#include <iostream>

namespace
{
    using namespace EmbeddedImages;
    using namespace GalleryDrawing;

    // Page background, filled over the whole image before any section draws; sections paint their
    // own darker panels on top of it.
    const juce::Colour pageColour { 0xff2e3335 };
    // Width of the output image in pixels. Headings, long captions, the image table's wrap point
    // and its shrink limit are all derived from it, so changing it reflows the page.
    constexpr int pageWidth = 1500;

    // The 400-pixel default width suits labels under single images; the long control-row captions
    // pass pageWidth - 40 instead.
    void caption (juce::Graphics& g, const juce::String& text, int x, int y, int w = 400)
    {
        drawCaption (g, text, x, y, w);
    }

    void heading (juce::Graphics& g, const juce::String& text, int y)
    {
        GalleryDrawing::heading (g, text, y, pageWidth);
    }

    // Holds controls laid out at design coordinates and paints them at a scale.
    class ControlRow : public juce::Component
    {
    public:
        // Creates a control, makes it a visible child of the row and lays it out at design
        // coordinates; the index passed to setup is its position in controls. The text is used as
        // given rather than derived from v, so Env Amount shows 73 at a value of 200. Returns the
        // new control so that callers can chain calls such as setDarkBackground.
        KelCont& add (int style, const juce::String& label, int x, int y, int w, int h, int minimum, int maximum,
                      int format, int v, const juce::String& text)
        {
            auto* c = controls.add (new KelCont (nullptr));
            addAndMakeVisible (c);
            c->setup (controls.size() - 1, label, x, y, w, h, minimum, maximum, style, format, 0);
            c->value = -1;
            c->setValueText (v, text);
            return *c;
        }

        // Only forwards the scale to each control; the caller sets the row's own bounds to the
        // scaled design size.
        void setScale (float s)
        {
            for (auto* c : controls)
                c->setScale (s);
        }

        // Owns every control added; the controls are deleted when the row goes out of scope at the
        // end of each drawControlRow call.
        juce::OwnedArray<KelCont> controls;
    };

    // Builds a fresh row for one scale and places controls left to right, advancing x past each
    // one. It then sizes the row to the scaled design size, paints it inside a section panel and
    // writes a caption below. Returns top + (int) (84 * scale) + 40, which is 82, 124 or 140
    // pixels further down for scales 0.5, 1 and 1.2.
    int drawControlRow (juce::Graphics& g, float scale, int top)
    {
        ControlRow row;
        int x = 20;

        // Six Cutoff knobs over the full 0..127 range, each 65 pixels right of the last, each
        // showing its value as its text.
        for (int v : { 0, 16, 32, 64, 96, 127 })
        {
            row.add (kelKnob, "Cutoff", x, 30, 65, 64, 0, 127, 222, v, juce::String (v));
            x += 65;
        }

        row.add (kelKnob, "Osc Slop", x, 30, 65, 64, 0, 5, 222, 3, "3");
        x += 65;
        row.add (kelKnob, "Env Amount", x, 30, 65, 64, 0, 254, 555, 200, "73");
        // The extra 10 pixels beyond this knob's 65 separate the knobs from the list boxes.
        x += 75;

        // At the editor's own sizes: long texts fit the room they have.
        const char* glideModes[] = { "Fixed Rate", "Fixed Rt Auto" };
        for (int v = 0; v < 2; ++v)
        {
            row.add (kelListBox, "Glide Mode", x, 40, 80, 32, 0, 3, 11, v, glideModes[v]);
            x += 88;
        }

        row.add (kelListBox, "Mod Wheel Destination", x, 40, 110, 32, 0, 3, 11, 2, "Sequence 4 Destination");
        x += 118;

        for (int v : { 0, 1 })
        {
            // Each pass fills a 124-pixel column: the wide switch on top at y 36, and below it at
            // y 66 the two centred switches side by side, 54 + 65 = 119 pixels wide.
            row.add (kelSwitch, "Sync 2->1", x, 36, 110, 20, 0, 1, 333, v, v != 0 ? "ON" : "OFF");
            row.add (kelCentredSwitch, "Keyboard", x, 66, 54, 30, 0, 1, 333, v, v != 0 ? "ON" : "OFF");
            row.add (kelCentredSwitch, "4 Pole", x + 54, 66, 65, 45, 0, 1, 333, v, v != 0 ? "ON" : "OFF");
            x += 124;
        }

        // Styles that draw nothing of their own, on a dark fill.
        for (int style : { kelFader, kelPressToggle, kelPressArea })
        {
            // setDarkBackground is chained on the reference that add returns; each of these
            // controls takes 30 pixels of a 36-pixel step.
            row.add (style, {}, x, 40, 30, 50, 0, 127, 222, 64, "64").setDarkBackground();
            x += 36;
        }

        // Traced through the steps above, x ends at 1200, so the design width is 1210. At scale
        // 1.2 the row is 1452 pixels wide and the panel 1456, ending at x 1470 inside the
        // 1500-pixel page.
        const int designWidth = x + 10, designHeight = 100;
        row.setBounds (0, 0, (int) ((float) designWidth * scale), (int) ((float) designHeight * scale));
        row.setScale (scale);

        // The panel starts 2 pixels left of the row origin and is 4 pixels wider than the row; its
        // height is 84 design pixels scaled, plus 8.
        section (g, { 14, top, (int) ((float) designWidth * scale) + 4, (int) (84.0f * scale) + 8 });

        {
            // Restores the origin once the row is painted, so later drawing uses page coordinates
            // again.
            juce::Graphics::ScopedSaveState state (g);
            // Moves the row up by 14 design pixels times the scale; at scale 1 the knobs' design y
            // of 30 lands at top + 20, inside the panel.
            g.setOrigin (16, top + 4 - (int) (14.0f * scale));
            // Paints the row and its controls straight into the page's Graphics; the row is never
            // shown in a window.
            row.paintEntireComponent (g, false);
        }

        // The caption sits 14 pixels below the panel's scaled height, and its width reaches the
        // page's right margin.
        caption (g, "scale " + juce::String (scale, 1) + ": knobs 0..127 at 0 16 32 64 96 127, 0..5 at 3, 0..254 at 200;"
                    " list boxes 80 and 110 wide; switches off, on; centred switches off, on; fader, press toggle, press area (no art)",
                 20, top + (int) (84.0f * scale) + 14, pageWidth - 40);

        return top + (int) (84.0f * scale) + 40;
    }

    // The images as their widgets use them.
    int drawInUse (juce::Graphics& g, int top)
    {
        const float s = 1.0f;
        // Draws each image the way its widget uses it, recreated by hand with fixed sizes rather
        // than through the widgets. x advances across a first row, and a second row starts at y2;
        // the function returns y2 + 76.
        int x = 20;

        // LCD
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, top);
            // drawImage uses the context's opacity, so an opaque colour before it draws the image
            // at full strength; the overlays below come after a half-transparent black.
            g.setColour (juce::Colours::black);
            g.drawImage (get (lcdBackgroundImage), 0, 0, 188, 41, 0, 0, 188, 41);
            g.setColour (juce::Colour (0xffbaddff));
            g.setFont (captionFont (13.0f));
            g.drawText ("A:001", 12, 3, 104, 14, juce::Justification::left, true);
            g.drawText ("Keys", 62, 3, 108, 13, juce::Justification::left, true);
            g.setFont (WidgetDrawing::arial (18.0f, juce::Font::bold));
            g.drawText ("Glass Piano", 12, 20, 170, 12, juce::Justification::left, true);
            g.setColour (juce::Colour (0x80000000));
            // The overlay's 210 x 65 source is squeezed into the 188 x 41 screen at half opacity,
            // from the 0x80 alpha.
            g.drawImage (get (glassOverlayImage), 0, 0, 188, 41, 0, 0, 210, 65);
        }
        caption (g, "LCD", x, top + 46);
        x += 200;

        // Envelope graph
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, top - 5);
            g.setColour (sectionColour);
            g.fillRect (0, 0, 226, 82);
            g.setColour (juce::Colours::black);
            g.drawImage (get (envelopeBackgroundImage), 4, 5, 218, 73, 0, 0, 218, 73);
            // Stage lengths are scaled by a: with a = 0.37795, p1 = 16 + 11.34 = 27.34, p2 =
            // 46.24, p3 = 84.03 and p4 = 106.71, and the sustain level sits at 70 - 30.24 = 39.76.
            const float a = 0.37795f;
            juce::Path p;
            const float p1 = 16.0f + a * 30.0f, p2 = p1 + a * 50.0f, p3 = p2 + a * 100.0f, p4 = p3 + a * 60.0f;
            // Starts on the baseline, rises to the peak at y 16, falls to the sustain level, holds
            // it and drops back to the baseline; closing the path lets fillPath shade the area
            // under the curve.
            p.startNewSubPath (16.0f, 70.0f);
            p.lineTo (p1, 16.0f);
            p.lineTo (p2, 70.0f - a * 80.0f);
            p.lineTo (p3, 70.0f - a * 80.0f);
            p.lineTo (p4, 70.0f);
            p.closeSubPath();
            g.setColour (juce::Colour (0xff5f4405));
            g.fillPath (p);
            g.setColour (juce::Colour (0xffc9910e));
            g.strokePath (p, juce::PathStrokeType (1.1f));
            g.setColour (juce::Colour (0x80000000));
            // The overlay's 208 x 73 source is stretched slightly to 216 x 78.
            g.drawImage (get (glassOverlayImage), 4, 5, 216, 78, 0, 0, 208, 73);
        }
        caption (g, "envelope", x, top + 82);
        x += 240;

        // Split keyboard, shaded from note 60 up
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, top);
            g.drawImage (get (miniKeyboardImage), 0, 0, 269, 18, 0, 0, 269, 18);
            g.setColour (juce::Colour (0x66000000));
            // Covers from x 125 to the image's right edge, a width of 144 pixels, darkening the
            // upper keys.
            g.fillRect (125, 0, 269 - 125, 18);
        }
        caption (g, "split keyboard, note 60", x, top + 22);

        // LEDs with captions
        for (int on : { 0, 1 })
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x + on * 130, top + 44);
            g.setColour (juce::Colours::black);
            // ledPairImage holds both states side by side: off at source x 0 and on at source x
            // 15, each 14 x 9.
            g.drawImage (get (ledPairImage), 0, 5, 14, 9, on ? 15 : 0, 0, 14, 9);
            g.setColour (juce::Colour (0xfffefefe));
            g.setFont (captionFont (10.0f));
            g.drawText (on ? "Use Loaded Data" : "LED off", 20, 0, 140, 18, juce::Justification::centredLeft, true);
        }
        x += 290;

        // Wheels in their housings at three positions
        for (int i = 0; i < 3; ++i)
        {
            const int v = i == 0 ? 0 : (i == 1 ? 64 : 127);
            // Picks a strip frame by scaling v: 64 gives 17.13, which is truncated to frame 17,
            // whose source starts 54 * 17 = 918 pixels in. Frames are 54 pixels apart, though each
            // is read 55 wide.
            const int frame = (int) ((float) v * 0.26771653f);
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x + i * 50, top - 5);
            g.setColour (juce::Colour (0xff181c1d));
            g.fillRect (0, 0, 46, 126);
            g.setColour (juce::Colours::black);
            // The housing's 81 x 206 source is scaled down to 36 x 116.
            g.drawImage (get (wheelHousingImage), 4, 2, 36, 116, 0, 0, 81, 206);
            g.drawImage (get (wheelStripImage), 5, 4, 24, 112, 54 * frame, 0, 55, 200);
        }
        caption (g, "wheels 0, 64, 127", x, top + 124);
        x += 165;

        // Velocity box and a drawer bar
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, top);
            g.setColour (juce::Colours::black);
            g.drawImage (get (velocityIndicatorImage), 0, 0, 27, 13, 0, 0, 27, 13);
            g.setColour (juce::Colour (0xff76bdd2));
            g.setFont (captionFont (11.0f));
            g.drawText ("100", 0, 0, 25, 13, juce::Justification::centred, true);
            g.setColour (juce::Colours::black);
            // The bar's 100-pixel-wide source is stretched to 200.
            g.drawImage (get (drawerTitleBarImage), 0, 24, 200, 20, 0, 0, 100, 20);
            g.setColour (juce::Colour (0xfff0e5e5));
            g.setFont (captionFont (12.0f));
            g.drawText ("DSI:  TETRA ON-LINE", 20, 24, 200, 20, juce::Justification::centredLeft, true);
        }
        caption (g, "velocity box, drawer bar", x, top + 50);
        x += 220;

        // Piano keys: a white and a black key, resting and sounding
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, top - 5);
            g.setColour (juce::Colours::black);
            // White keys sit at x 0, 25 and 50; the black keys are drawn after them at 17 and 42
            // so that they lie on top across the white keys' borders.
            g.drawImage (get (whiteKeyUpImage), 0, 0, 25, 152, 0, 0, 25, 152);
            g.drawImage (get (whiteKeyDownImage), 25, 0, 25, 152, 0, 0, 25, 152);
            g.drawImage (get (whiteKeyUpImage), 50, 0, 25, 152, 0, 0, 25, 152);
            g.drawImage (get (blackKeyUpImage), 17, 0, 16, 100, 0, 0, 16, 100);
            g.drawImage (get (blackKeyDownImage), 42, 0, 16, 100, 0, 0, 16, 100);
        }
        caption (g, "keys: up, sounding, up; black up, sounding", x, top + 152, 300);

        // Library buttons (body 100 wide, cap at the right), category buttons, window tools
        int y2 = top + 180;
        x = 20;

        for (int active : { 0, 1 })
        {
            for (int w : { 60, 90 })
            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, y2);
                g.setColour (juce::Colours::black);
                // The body image always goes in 100 wide, half its 200 x 48 source. The cap is
                // drawn at w - 5, so for w 60 it covers x 55 to 60.
                g.drawImage (get (active ? libButtonActiveImage : libButtonImage), 0, 8, 100, 24, 0, 0, 200, 48);
                g.drawImage (get (active ? libButtonActiveCapImage : libButtonCapImage), w - 5, 8, 5, 24, 0, 0, 10, 48);
                g.setColour (juce::Colour (0xfff7f7f7));
                g.setFont (captionFont (12.0f));
                // Clips the label text to the button's w x 40 area; the images above are already
                // drawn.
                g.reduceClipRegion (0, 0, w, 40);
                g.drawText (w == 60 ? "LOAD" : "SAVE BANK", 0, 0, w, 40, juce::Justification::centred, true);
                // Four buttons at widths 60, 90, 60 and 90, each followed by 10 pixels, advance x
                // by 340 in all.
                x += w + 10;
            }
        }

        for (int pressed : { 0, 1 })
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, y2 + 11);
            const int w = 100, h = 18;
            g.setColour (juce::Colours::black);
            // Three-slice stretch: the 10-pixel middle of the source fills the whole button, then
            // the 2-pixel left and right edges (source x 0 and 98) are drawn over its ends, all
            // doubled from 9 to 18 pixels high.
            g.drawImage (get (categoryButtonImage), 0, 0, w, h, 2, 0, 10, 9);
            g.drawImage (get (categoryButtonImage), 0, 0, 2, h, 0, 0, 2, 9);
            g.drawImage (get (categoryButtonImage), w - 2, 0, 2, h, 98, 0, 2, 9);
            if (pressed)
            {
                // A faint dark tint plus white text marks the pressed state.
                g.setColour (juce::Colour (0x22000000));
                g.fillRect (0, 0, w, h);
            }
            g.setColour (pressed ? juce::Colours::white : juce::Colours::black);
            g.setFont (captionFont (12.0f));
            g.drawText (pressed ? "ORGANS" : "KEYS", 0, 0, w, h, juce::Justification::centred, true);
            x += 110;
        }

        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, y2 + 12);
            g.setColour (juce::Colour (0xff0a0a0a));
            g.fillRect (-4, -3, 62, 21);
            g.setColour (juce::Colours::black);
            g.drawImage (get (windowToolsImage), 0, 0, 54, 15, 0, 0, 54, 15);
            // A 17 x 16 patch from the source's second row (y 16) is drawn over the right end at x
            // 37, showing the close tool hovered.
            g.drawImage (get (windowToolsImage), 37, 0, 17, 16, 37, 16, 17, 16);
        }
        caption (g, "tools, close hovered", x, y2 + 34);
        x += 110;

        // Grid list and library list thumbs over their backgrounds
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (x, y2 - 4);
            g.setColour (juce::Colour (0x40000000));
            // The grid background's 246 x 360 source is reduced to a 140 x 48 sample at low
            // opacity.
            g.drawImage (get (gridBackgroundImage), 0, 0, 140, 48, 0, 0, 246, 360);
            g.setColour (juce::Colour (0xff1f2224));
            g.fillRoundedRectangle (144.0f, 0.0f, 30.0f, 48.0f, 2.0f);
            g.setColour (juce::Colour (0xcc000000));
            // The 18-pixel-wide grid thumb source is stretched to 32 pixels wide at 0xcc opacity.
            g.drawImage (get (gridScrollThumbImage), 145, 8, 32, 31, 0, 0, 18, 31);
            g.setColour (juce::Colours::black);
            g.drawImage (get (listScrollThumbImage), 182, 2, 25, 43, 0, 0, 25, 43);
        }
        caption (g, "grid, thumbs", x, y2 + 48);

        juce::ignoreUnused (s);
        return y2 + 76;
    }

    // Lays every embedded image out in rows from left to right, each over a dark 1-pixel frame
    // with a caption giving its name, size and any zoom. A row wraps when the next image would
    // pass x 1480, and each row advances by its tallest image plus 26 for captions; returns 40
    // below the last row.
    int drawImageTable (juce::Graphics& g, int top)
    {
        int x = 20, y = top, rowHeight = 0;

        for (int r = 0; r < numRoles; ++r)
        {
            const auto role = (Role) r;
            const auto image = get (role);
            const auto& meta = info (role);

            int w = meta.width, h = meta.height;
            float zoom = 1.0f;

            // Images wider than 1460 are shrunk to fit exactly, so a 2920-wide image gets zoom
            // 0.5. Images no larger than 60 x 60 are tripled, so 40 x 20 shows as 120 x 60 with
            // (x3.00) in its caption; any other image keeps its size.
            if (w > pageWidth - 40)
                zoom = (float) (pageWidth - 40) / (float) w;
            else if (w <= 60 && h <= 60)
                zoom = 3.0f;

            w = (int) ((float) w * zoom);
            h = (int) ((float) h * zoom);

            // A shrunk image is at most 1460 wide and 20 + 1460 does not pass 1480, so an image
            // that starts a row never wraps again.
            if (x + w > pageWidth - 20)
            {
                x = 20;
                y += rowHeight + 26;
                rowHeight = 0;
            }

            g.setColour (juce::Colour (0xff15181a));
            g.fillRect (x - 1, y - 1, w + 2, h + 2);
            g.setColour (juce::Colours::black);
            // Nearest-neighbour resampling keeps the tripled small images' pixels sharp instead of
            // blurring them.
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (image, x, y, w, h, 0, 0, meta.width, meta.height);
            caption (g, juce::String (meta.name) + " " + juce::String (meta.width) + "x" + juce::String (meta.height)
                          + (zoom != 1.0f ? " (x" + juce::String (zoom, 2) + ")" : juce::String()),
                     x, y + h + 4, juce::jmax (w, 200));

            // Each step is at least 150 + 24 pixels, so narrow images still leave room beside
            // them.
            x += juce::jmax (w, 150) + 24;
            rowHeight = juce::jmax (rowHeight, h);
        }

        return y + rowHeight + 40;
    }

    // Draws every third frame of the knob strip (0, 3, 6 and on, below knobFrameCount). Each frame
    // is read knobFrameSize square from x frame * knobFramePitch and drawn 56 x 56 on a
    // panel-coloured square, 70 pixels apart, with its frame number below.
    int drawKnobFrames (juce::Graphics& g, int top)
    {
        const auto strip = get (knobStripImage);
        int x = 20;

        for (int frame = 0; frame < knobFrameCount; frame += 3)
        {
            g.setColour (sectionColour);
            g.fillRect (x, top, 56, 56);
            g.setColour (juce::Colours::black);
            g.drawImage (strip, x, top, 56, 56, frame * knobFramePitch, 0, knobFrameSize, knobFrameSize);
            caption (g, juce::String (frame), x + 20, top + 58, 40);
            x += 58 + 12;
        }

        return top + 84;
    }

    juce::Image renderGallery()
    {
        // Draw once to learn the height, then for real.
        auto render = [] (int height, int& usedHeight)
        {
            // Keeps the height at least 1 for the first pass, whose 1-pixel image only clips the
            // drawing while y is measured.
            juce::Image page (juce::Image::RGB, pageWidth, juce::jmax (1, height), true);
            juce::Graphics g (page);
            g.fillAll (pageColour);

            int y = 14;
            heading (g, "Quorvane widget gallery: parameter controls", y);
            // A heading takes 24 pixels, and the content under each heading starts 34 below it.
            y += 34;

            for (float scale : { 0.5f, 1.0f, 1.2f })
                y = drawControlRow (g, scale, y);

            y = drawKitWidgets (g, y, pageWidth);

            heading (g, "Images in use", y);
            y = drawInUse (g, y + 34);

            heading (g, "Knob frames (every third, actual size)", y);
            y = drawKnobFrames (g, y + 34);

            heading (g, "Every embedded image", y);
            y = drawImageTable (g, y + 34);

            // The measured height is the y left after the last section. Every section positions
            // itself only from y and never from the image's height, so both passes reach the same
            // value.
            usedHeight = y;
            return page;
        };

        int height = 0;
        render (1, height);
        // height is passed by value before usedHeight overwrites it, so the second page is sized
        // from the first pass's measurement.
        return render (height, height);
    }
}

// Expects exactly one argument, the output path. Exits with 2 on wrong usage and 1 if the PNG
// can't be written, or prints the written file's full path and returns 0.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quorvane_gallery <output.png>\n";
        return 2;
    }

    // JUCE's GUI support must be initialised before fonts and graphics are used, and it stays up
    // until main returns.
    juce::ScopedJuceInitialiser_GUI juceSystem;

    const auto image = renderGallery();
    // A relative path is resolved against the current working directory.
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // juce::FileOutputStream writes after any existing content, so an old file is removed first to
    // avoid appending to it.
    out.deleteFile();

    juce::FileOutputStream stream (out);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "cannot write " << out.getFullPathName() << "\n";
        return 1;
    }

    std::cout << out.getFullPathName() << "\n";
    return 0;
}
