/*
 * Paints every embedded bitmap in code. draw creates a blank software image sized and formatted
 * from the role table, gives a Graphics context to that role's painter, and encodePng turns the
 * result into PNG bytes. The painters share one palette and a few helpers: round strokes, points
 * on a circle, vertical gradients and the knob and emblem painters. Strip images (knob, wheel,
 * switch, LED pair) hold several states side by side, each clipped to its own columns so that no
 * state bleeds into the next. The only randomness used is seeded with a constant, so repeated runs
 * paint the same streaks.
 */
#include "ImageArt.h"
#include "StrokeFont.h"

#include <cmath>

namespace ImageArt
{
namespace
{
    using juce::Colour;
    using juce::ColourGradient;
    using juce::Graphics;
    using juce::Path;
    using juce::PathStrokeType;
    using juce::Rectangle;

    constexpr float pi = juce::MathConstants<float>::pi;

    // One palette for the whole product: dark panels, cyan for values and
    // lights, blue-white for the display, amber for envelopes.
    namespace Palette
    {
        const Colour panel        { 0xff232323 };
        const Colour panelAlt     { 0xff2e3335 };
        const Colour deep         { 0xff0b0d0e };
        const Colour edge         { 0xff050607 };
        const Colour metalLight   { 0xffdfe5e7 };
        const Colour metalMid     { 0xff8a9397 };
        const Colour metalDark    { 0xff3a4245 };
        const Colour cyan         { 0xffb6fffd };
        const Colour cyanStrong   { 0xff3fc6cf };
        const Colour cyanDeep     { 0xff1d8f98 };
        const Colour lcdText      { 0xffbaddff };
        const Colour lcdFace      { 0xff0d2236 };
        const Colour amber        { 0xffc9910e };
        const Colour amberDark    { 0xff5f4405 };
        const Colour silverText   { 0xffe6ecee };
    }

    // Rounded caps and curved joints, so arc and wave ends come out round rather than cut square.
    PathStrokeType roundStroke (float thickness)
    {
        return PathStrokeType (thickness, PathStrokeType::curved, PathStrokeType::rounded);
    }

    // Size and format come from the role table: ARGB for roles with alpha, RGB otherwise. The
    // image is cleared, so ARGB roles start fully transparent, and a software image keeps its
    // pixels in memory for encoding. A role outside the table gets size 0 x 0, which draw rejects.
    juce::Image blankImage (EmbeddedImages::Role role)
    {
        const auto& info = EmbeddedImages::info (role);
        return juce::Image (info.hasAlpha ? juce::Image::ARGB : juce::Image::RGB,
                            info.width, info.height, true, juce::SoftwareImageType());
    }

    // Angle 0 points straight up and angles grow clockwise, because screen y runs downward: angle
    // pi / 2 gives (cx + radius, cy).
    juce::Point<float> onCircle (float cx, float cy, float radius, float angle)
    {
        return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
    }

    // The gradient runs from the area's top edge to its bottom edge; a corner of 0 fills a plain
    // rectangle.
    void fillVerticalGradient (Graphics& g, Rectangle<float> area, Colour top, Colour bottom, float corner = 0.0f)
    {
        g.setGradientFill (ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false));

        if (corner > 0.0f)
            g.fillRoundedRectangle (area, corner);
        else
            g.fillRect (area);
    }

    // A knob: a groove sweeping 270 degrees, the lit part up to the value, and a
    // dark knurled cap whose white pointer shows the same angle. Centred on
    // (cx, cy); radius is the groove's.
    void paintKnob (Graphics& g, float cx, float cy, float radius, float proportion)
    {
        // The value range spans -135 to +135 degrees from straight up, 270 degrees in all.
        // proportion is clamped to 0..1, so 0.5 points straight up.
        const float start = -0.75f * pi, end = 0.75f * pi;
        const float angle = start + (end - start) * juce::jlimit (0.0f, 1.0f, proportion);
        // k scales every size from the 14.6-pixel groove of the knob strip; the about picture's
        // knobs of radius 10 get a k of about 0.68.
        const float k = radius / 14.6f;

        Path groove;
        // The groove is stroked twice: a wide dark edge, then a thinner grey line inside it.
        groove.addCentredArc (cx, cy, radius, radius, 0.0f, start, end, true);
        g.setColour (Palette::edge);
        g.strokePath (groove, roundStroke (3.4f * k));
        g.setColour (Colour (0xff384145));
        g.strokePath (groove, roundStroke (1.6f * k));

        // At proportion 0 the lit arc would have no length, so none is drawn.
        if (angle > start + 0.001f)
        {
            Path lit;
            lit.addCentredArc (cx, cy, radius, radius, 0.0f, start, angle, true);
            g.setColour (Palette::cyanStrong.withAlpha (0.35f));
            g.strokePath (lit, roundStroke (3.6f * k));
            g.setColour (Palette::cyanStrong);
            g.strokePath (lit, roundStroke (2.0f * k));
        }

        // A cyan dot marks the end of the lit arc on the groove.
        auto head = onCircle (cx, cy, radius, angle);
        g.setColour (Palette::cyan);
        g.fillEllipse (head.x - 1.2f * k, head.y - 1.2f * k, 2.4f * k, 2.4f * k);

        // The cap's shadow is the same circle moved 1.3 k down.
        const float capR = 11.0f * k;
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillEllipse (cx - capR, cy - capR + 1.3f * k, capR * 2.0f, capR * 2.0f);

        g.setGradientFill (ColourGradient (Colour (0xff5d6569), cx - 4.0f * k, cy - 7.0f * k,
                                           Colour (0xff111416), cx + 5.0f * k, cy + 10.0f * k, true));
        g.fillEllipse (cx - capR, cy - capR, capR * 2.0f, capR * 2.0f);

        // Knurling turns with the knob, so motion reads even without the pointer.
        g.setColour (Colour (0xff0b0d0e).withAlpha (0.8f));
        // Twenty-four lines, 15 degrees apart, starting at the pointer angle.
        for (int i = 0; i < 24; ++i)
        {
            const float a = angle + (float) i * (2.0f * pi / 24.0f);
            auto p1 = onCircle (cx, cy, capR - 1.8f * k, a);
            auto p2 = onCircle (cx, cy, capR - 0.2f * k, a);
            g.drawLine (p1.x, p1.y, p2.x, p2.y, 0.7f * k);
        }

        // A smaller, lighter disc on top of the cap.
        const float topR = 7.6f * k;
        g.setGradientFill (ColourGradient (Colour (0xff454c50), cx, cy - topR,
                                           Colour (0xff1a1e20), cx, cy + topR, false));
        g.fillEllipse (cx - topR, cy - topR, topR * 2.0f, topR * 2.0f);
        g.setColour (Colour (0xff60686c).withAlpha (0.6f));
        g.drawEllipse (cx - topR, cy - topR, topR * 2.0f, topR * 2.0f, 0.6f * k);

        g.setColour (Palette::edge);
        g.drawEllipse (cx - capR, cy - capR, capR * 2.0f, capR * 2.0f, 0.8f * k);

        // The pointer runs from near the centre to just inside the cap's rim, with its shadow
        // drawn first, 0.6 k lower.
        auto inner = onCircle (cx, cy, 2.5f * k, angle);
        auto outer = onCircle (cx, cy, capR - 1.0f * k, angle);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawLine (inner.x, inner.y + 0.6f * k, outer.x, outer.y + 0.6f * k, 2.4f * k);
        g.setColour (Colour (0xfff4f8f9));
        g.drawLine (inner.x, inner.y, outer.x, outer.y, 1.8f * k);
    }

    void drawKnobStrip (Graphics& g)
    {
        using namespace EmbeddedImages;

        // The painter shows a frame 50 x 50 starting 15 pixels left of the
        // control's centre line, with the value text below: the knob sits in
        // the frame's upper left so that it is centred over that text.
        for (int frame = 0; frame < knobFrameCount; ++frame)
        {
            // Frame n starts at x = 58 n and is clipped to 56 columns, leaving two empty columns
            // before the next frame. The last frame, 54, ends at 54 x 58 + 56 = 3188, the strip's
            // width. Proportion is frame / 54, so frame 27 paints the middle value.
            const float ox = (float) (frame * knobFramePitch);
            Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (frame * knobFramePitch, 0, knobFrameSize, knobFrameSize);
            // A centre of (16.8, 17.4) with a 14.6 groove keeps the knob and its strokes inside
            // the 56 x 56 frame.
            paintKnob (g, ox + 16.8f, 17.4f, 14.6f, (float) frame / (float) (knobFrameCount - 1));
        }
    }

    // A dark gradient with a two-row shadow at the top and a lighter last row.
    void drawListBoxBody (Graphics& g, int w, int h)
    {
        fillVerticalGradient (g, { 0.0f, 0.0f, (float) w, (float) h }, Colour (0xff0a0c0d), Colour (0xff1a1f21));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (0, 0, w, 2);
        g.setColour (Colour (0xff2a3134));
        g.fillRect (0, h - 1, w, 1);
    }

    // Column 0 is a dark divider. The arrow is a downward triangle centred near (w / 2 + 0.5, h /
    // 2 + 1), which is (7.5, 10) for the 14 x 18 role.
    void drawListBoxArrow (Graphics& g, int w, int h)
    {
        g.setColour (Colour (0xff1c2225));
        g.fillRect (1.0f, 2.0f, (float) w - 1.0f, (float) h - 4.0f);
        g.setColour (Palette::edge);
        g.fillRect (0, 2, 1, h - 4);

        Path arrow;
        const float cx = (float) w * 0.5f + 0.5f, cy = (float) h * 0.5f + 1.0f;
        arrow.addTriangle (cx - 3.5f, cy - 2.0f, cx + 3.5f, cy - 2.0f, cx, cy + 2.5f);
        g.setColour (Palette::cyan.withAlpha (0.85f));
        g.fillPath (arrow);
    }

    void drawListBoxFrame (Graphics& g)
    {
        // Only (0, 0, 100, 17) is drawn, stretched to the control's width.
        const Rectangle<float> area (0.5f, 0.5f, 99.0f, 16.0f);
        // The area is inset by half a pixel, so the one-pixel outlines fall on pixel centres.
        g.setColour (Palette::edge);
        g.drawRoundedRectangle (area, 2.5f, 1.0f);
        g.setColour (Colour (0xff4a5458));
        g.drawRoundedRectangle (area.reduced (1.0f), 2.0f, 1.0f);
    }

    // Where a press toggles, in columns of one state's 37-pixel area: a
    // switch takes presses left of column 25, a centred switch in the 20
    // columns about the middle of its control, which fall on columns 9 or
    // 10 to 27 of the area. Everything that shows the state stays in the
    // columns both share, less what the painter's truncated image position
    // costs at small scales.
    constexpr float switchLeverLeft = 13.0f, switchLeverRight = 25.0f;

    // A slide switch standing upright: the thumb sits at the top of a lit
    // track when on, at the bottom of a dark one when off, with a mark on
    // the free side of the track (a bar when on, a ring when off).
    void paintSwitchState (Graphics& g, int ox, bool on)
    {
        Graphics::ScopedSaveState state (g);
        // Only columns ox + 1 to ox + 35 are painted, so the edge columns that drawSwitch draws at
        // ox and ox + 36 are never covered.
        g.reduceClipRegion (ox + 1, 0, 35, 20);

        // The housing spans columns 13..25 of the state's area. With a width of 11 and a corner of
        // half that, its ends are full semicircles.
        const float left = (float) ox + switchLeverLeft, right = (float) ox + switchLeverRight;
        const float w = right - left;
        const Rectangle<float> housing (left + 0.5f, 1.5f, w - 1.0f, 17.0f);
        const float corner = housing.getWidth() * 0.5f;

        g.setColour (Palette::edge);
        g.fillRoundedRectangle (housing.expanded (0.5f), corner + 0.5f);

        if (on)
            fillVerticalGradient (g, housing, Colour (0xff7af0f4), Palette::cyanDeep, corner);
        else
            fillVerticalGradient (g, housing, Colour (0xff0c0f10), Colour (0xff23292c), corner);

        // A faint cyan rim when on, a grey one when off.
        g.setColour (on ? Colour (0xffb6fffd).withAlpha (0.5f) : Colour (0xff3a4245));
        g.drawRoundedRectangle (housing, corner, 0.8f);

        const float cx = housing.getCentreX();

        // The mark sits on the side the thumb leaves free: a bar near the bottom when on, a ring
        // near the top when off.
        if (on)
        {
            g.setColour (juce::Colours::white.withAlpha (0.9f));
            g.fillRoundedRectangle (cx - 2.5f, 14.0f, 5.0f, 1.6f, 0.8f);
        }
        else
        {
            g.setColour (Colour (0xff65737a));
            g.drawEllipse (cx - 2.0f, 3.4f, 4.0f, 4.0f, 1.1f);
        }

        const float d = 9.0f;
        // A 9-pixel thumb, at y 2.2 (the housing's top) when on and at 8.8 (its bottom) when off.
        const Rectangle<float> thumb (cx - d * 0.5f, on ? 2.2f : 8.8f, d, d);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (thumb.translated (0.0f, 0.8f));
        g.setGradientFill (ColourGradient (Palette::metalLight, thumb.getX(), thumb.getY(),
                                           Colour (0xff6f787c), thumb.getX(), thumb.getBottom(), false));
        g.fillEllipse (thumb);
        g.setColour (Colour (0xff23292c));
        g.drawEllipse (thumb, 0.8f);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillEllipse (thumb.getX() + 2.4f, thumb.getY() + 1.4f, 4.2f, 2.2f);
    }

    void drawSwitch (Graphics& g)
    {
        // A recessed well behind both states. Off is drawn from columns 0..36,
        // on from 36..72: columns 0, 36 and 72 are the well's edges, so both
        // states have the same frame, and the warm tint the painter lays over
        // "on" lights the whole well.
        g.setColour (Colour (0xff171b1d));
        // The well spans columns 0..72. Its edges are drawn before the states, whose clips leave
        // them intact.
        g.fillRect (0, 0, 73, 20);
        g.setColour (Palette::edge);
        g.fillRect (0, 0, 73, 1);
        for (int x : { 0, 36, 72 })
            g.fillRect (x, 0, 1, 20);
        g.setColour (Colour (0xff30383b));
        // A lighter bottom row under each state, stopping short of the edge columns.
        g.fillRect (1, 19, 35, 1);
        g.fillRect (37, 19, 35, 1);

        // Off fills the left state and on the right one.
        paintSwitchState (g, 0, false);
        paintSwitchState (g, 36, true);
    }

    void paintLed (Graphics& g, int ox, bool on)
    {
        // Each LED is clipped to its own 13 x 9 cell.
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (ox, 0, 13, 9);

        const Rectangle<float> lens ((float) ox + 1.5f, 1.5f, 10.0f, 6.0f);

        // On gets a translucent cyan halo one pixel beyond the lens; off gets a dark rim of the
        // same size.
        if (on)
        {
            g.setColour (Palette::cyanStrong.withAlpha (0.35f));
            g.fillRoundedRectangle (lens.expanded (1.0f), 4.0f);
        }
        else
        {
            g.setColour (Palette::edge);
            g.fillRoundedRectangle (lens.expanded (1.0f), 4.0f);
        }

        // On uses a radial gradient, bright at the centre; off uses a dim gradient from top to
        // bottom.
        if (on)
            g.setGradientFill (ColourGradient (Colour (0xffeaffff), lens.getCentreX(), lens.getCentreY(),
                                               Colour (0xff2bc3cf), lens.getRight(), lens.getBottom(), true));
        else
            g.setGradientFill (ColourGradient (Colour (0xff1d3b3f), lens.getCentreX(), lens.getY(),
                                               Colour (0xff0a1719), lens.getCentreX(), lens.getBottom(), false));

        g.fillRoundedRectangle (lens, 3.0f);
        // A small highlight near the lens's top left, stronger when lit.
        g.setColour (juce::Colours::white.withAlpha (on ? 0.7f : 0.18f));
        g.fillRoundedRectangle (lens.getX() + 2.0f, lens.getY() + 1.0f, 4.0f, 1.5f, 0.75f);
    }

    void drawLedPair (Graphics& g)
    {
        // Off is at x 0..12 and on at 15..27, which fills the 28-pixel width.
        paintLed (g, 0, false);
        paintLed (g, 15, true);
    }

    // White and black keys of a small keyboard, 128 notes from x = 0 with an
    // octave 25 pixels wide.
    void drawMiniKeyboard (Graphics& g, int w, int h)
    {
        g.fillAll (Palette::deep);
        // Seven white keys per 25-pixel octave, so each is about 3.57 pixels wide.
        const float whiteWidth = 25.0f / 7.0f;
        // Ten full octaves give 70 white keys for notes 0..119, and notes 120..127 add five more,
        // 75 in all, ending near x 268 of the 269-pixel image.
        const int whiteKeys = 75;   // C0 .. G10

        for (int i = 0; i < whiteKeys; ++i)
        {
            // Each key is inset 0.3 on both sides, so a 0.6-pixel gap of dark background separates
            // them; the bottom row stays dark.
            const Rectangle<float> key ((float) i * whiteWidth + 0.3f, 0.0f, whiteWidth - 0.6f, (float) h - 1.0f);
            fillVerticalGradient (g, key, Colour (0xffcfd2cf), Colour (0xfff0f1ec));
        }

        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (0, 0, w, 1);

        // Black keys by octave position, in white-key units of their centres.
        const float centres[] = { 0.9f, 2.1f, 3.88f, 5.0f, 6.12f };
        // The semitone of each black key above C, used to drop notes beyond 127.
        const int notes[] = { 1, 3, 6, 8, 10 };

        for (int octave = 0; octave <= 10; ++octave)
        {
            for (int k = 0; k < 5; ++k)
            {
                // In octave 10 this keeps notes 121, 123 and 126 and skips 128 and 130.
                if (octave * 12 + notes[k] > 127)
                    continue;

                // For example, octave 1's first black key gets (7 + 0.9) x 25 / 7, a centre near x
                // 28.2.
                const float cx = ((float) octave * 7.0f + centres[k]) * whiteWidth;
                // Black keys are 2.2 pixels wide and 11 of the 18 rows tall.
                const Rectangle<float> key (cx - 1.1f, 0.0f, 2.2f, 11.0f);
                fillVerticalGradient (g, key, Colour (0xff050607), Colour (0xff2a2f32));
            }
        }
    }

    void drawLcdBackground (Graphics& g, int w, int h)
    {
        g.fillAll (Palette::edge);
        const Rectangle<float> bezel (0.0f, 0.0f, (float) w, (float) h);
        // A rounded bezel over the dark fill; corners outside the rounding keep the edge colour.
        fillVerticalGradient (g, bezel, Colour (0xff2c3336), Colour (0xff15191b), 3.0f);

        // The face is inset 3 pixels at the sides and 2.5 at top and bottom. Its radial gradient
        // is centred 6 pixels above the face, so the top reads lightest.
        const auto face = bezel.reduced (3.0f, 2.5f);
        g.setGradientFill (ColourGradient (Colour (0xff17385a), face.getCentreX(), face.getY() - 6.0f,
                                           Colour (0xff06111d), face.getCentreX(), face.getBottom() + 10.0f, true));
        g.fillRoundedRectangle (face, 2.0f);

        // Faint dot rows, as on a real display glass.
        g.setColour (Palette::lcdText.withAlpha (0.035f));
        // Every second row gets a line at 3.5 % opacity.
        for (float y = face.getY() + 1.0f; y < face.getBottom(); y += 2.0f)
            g.fillRect (face.getX(), y, face.getWidth(), 1.0f);

        // A dark rim inside the face and a light one on the bezel.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (face, 2.0f, 1.0f);
        g.setColour (Colour (0xff4b5559));
        g.drawRoundedRectangle (bezel.reduced (0.5f), 3.0f, 1.0f);
    }

    void drawGlassOverlay (Graphics& g, int w, int h)
    {
        const float fw = (float) w, fh = (float) h;

        // The sheen covers the top: full width along the top edge, down the right side to 22 % of
        // the height, then curving back to 42 % at the left.
        Path sheen;
        sheen.startNewSubPath (2.0f, 2.0f);
        sheen.lineTo (fw - 2.0f, 2.0f);
        sheen.lineTo (fw - 2.0f, fh * 0.22f);
        sheen.quadraticTo (fw * 0.5f, fh * 0.62f, 2.0f, fh * 0.42f);
        sheen.closeSubPath();

        // White fading from 42 % to 4 % opacity over the top half; the rest of the image stays
        // transparent apart from a thin outline.
        g.setGradientFill (ColourGradient (juce::Colours::white.withAlpha (0.42f), 0.0f, 0.0f,
                                           juce::Colours::white.withAlpha (0.04f), 0.0f, fh * 0.5f, false));
        g.fillPath (sheen);

        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawRoundedRectangle (1.5f, 1.5f, fw - 3.0f, fh - 3.0f, 4.0f, 1.0f);
    }

    void drawEnvelopeBackground (Graphics& g, int w, int h)
    {
        g.fillAll (Palette::edge);
        const Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);
        // The inner area is inset by one pixel, leaving an edge-coloured border.
        fillVerticalGradient (g, area.reduced (1.0f), Colour (0xff181c1e), Colour (0xff0e1112), 3.0f);

        // The graph's own frame: top at y 11, baseline at y 65, from x 12.
        g.setColour (Colour (0xff262c2f));
        for (int i = 0; i <= 4; ++i)
            g.fillRect (12.0f, 11.0f + (float) i * 13.5f, (float) w - 20.0f, 1.0f);

        // Vertical lines every 24 pixels from x 12 while x < w - 6. For the 218-wide role that is
        // x 12, 36 up to 204, nine lines.
        for (float x = 12.0f; x < (float) w - 6.0f; x += 24.0f)
            g.fillRect (x, 11.0f, 1.0f, 54.0f);

        // The baseline is redrawn in dark amber over the grid line at 65.
        g.setColour (Palette::amberDark.withAlpha (0.9f));
        g.fillRect (12.0f, 65.0f, (float) w - 20.0f, 1.0f);

        g.setColour (Colour (0xff353d40));
        g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
    }

    void drawGridBackground (Graphics& g, int w, int h)
    {
        fillVerticalGradient (g, { 0.0f, 0.0f, (float) w, (float) h }, Colour (0xff55656c), Colour (0xff0c1012));
    }

    void drawScrollThumb (Graphics& g, int w, int h)
    {
        // Shared by both scroll-thumb roles: a horizontal metal gradient with corners of at most 4
        // pixels.
        const Rectangle<float> body (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f);
        g.setGradientFill (ColourGradient (Colour (0xff8f999d), body.getX(), 0.0f,
                                           Colour (0xff3b4346), body.getRight(), 0.0f, false));
        g.fillRoundedRectangle (body, juce::jmin (4.0f, (float) w * 0.3f));
        g.setColour (Palette::edge);
        g.drawRoundedRectangle (body, juce::jmin (4.0f, (float) w * 0.3f), 1.0f);

        const float cy = (float) h * 0.5f;
        // Three grip grooves, at the centre and 4 pixels above and below it, each a dark row with
        // a light row under it.
        for (int i = -1; i <= 1; ++i)
        {
            const float y = cy + (float) i * 4.0f;
            g.setColour (Colour (0xff22282a));
            g.fillRect (3.0f, y - 0.5f, (float) w - 6.0f, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.fillRect (3.0f, y + 0.5f, (float) w - 6.0f, 1.0f);
        }
    }

    // Our mark: a waveform turning from sine to square inside a ring.
    void paintEmblem (Graphics& g, float cx, float cy, float r)
    {
        // The ring's width is 14 % of the radius, so the whole emblem scales with r.
        g.setColour (Palette::cyanStrong);
        g.drawEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f, r * 0.14f);

        Path wave;
        // 41 points spanning 1.24 r across the centre.
        const int steps = 40;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = (float) i / (float) steps;
            const float x = cx - r * 0.62f + t * r * 1.24f;
            const float s = std::sin (t * 2.0f * pi);
            // The first half follows the sine; the second keeps only its sign, at 0.85, which
            // squares the wave. For example, t = 0.75 gives sin (1.5 pi) = -1 and so -0.85.
            const float shaped = t < 0.5f ? s : (s >= 0.0f ? 1.0f : -1.0f) * 0.85f;
            // Heights reach 0.42 r above or below the centre.
            const float y = cy - shaped * r * 0.42f;

            if (i == 0)
                wave.startNewSubPath (x, y);
            else
                wave.lineTo (x, y);
        }

        g.setColour (Palette::cyan);
        g.strokePath (wave, roundStroke (r * 0.13f));
    }

    void drawInstrumentLogo (Graphics& g, int w, int h)
    {
        const float fh = (float) h;
        // The emblem, radius 12, sits at the left, centred vertically.
        paintEmblem (g, 14.5f, fh * 0.5f, 12.0f);

        g.setColour (Palette::silverText);
        StrokeFont::draw (g, "QUORVANE", 34.0f, 22.0f, 14.0f, 2.2f, 2.0f);

        // The divider and the two small lines start from the title's measured width, taken with
        // the same size 14 and spacing 2 as the drawn title, so they follow it if the text
        // changes.
        const float textEnd = 34.0f + StrokeFont::textWidth ("QUORVANE", 14.0f, 2.0f);
        g.setColour (Palette::cyanStrong);
        g.fillRect (textEnd + 8.0f, 8.0f, 1.0f, 15.0f);

        g.setColour (Palette::cyan.withAlpha (0.9f));
        StrokeFont::draw (g, "FOUR VOICE", textEnd + 15.0f, 14.0f, 5.0f, 1.1f, 0.6f);
        StrokeFont::draw (g, "EDITOR", textEnd + 15.0f, 23.0f, 5.0f, 1.1f, 0.6f);
        juce::ignoreUnused (w);
    }

    // A small domed screw head with a diagonal slot.
    void paintScrew (Graphics& g, float cx, float cy, float r)
    {
        g.setGradientFill (ColourGradient (Colour (0xffc5cdd0), cx - r, cy - r, Colour (0xff4a5255), cx + r, cy + r, false));
        g.fillEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
        g.setColour (Colour (0xff1c2022));
        g.drawEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f, 0.6f);
        g.drawLine (cx - r * 0.6f, cy + r * 0.6f, cx + r * 0.6f, cy - r * 0.6f, 0.9f);
    }

    void drawLogoPlate (Graphics& g, int w, int h)
    {
        const Rectangle<float> plate (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f);
        g.setGradientFill (ColourGradient (Colour (0xffa9b2b6), 0.0f, 0.0f, Colour (0xff5e676b), 0.0f, (float) h, false));
        g.fillRoundedRectangle (plate, 4.0f);

        // Brushed metal: fine horizontal streaks from a fixed sequence.
        juce::Random streaks (7);
        // One row for each y from 2 to h - 3, each at a random opacity of up to 8 %. The
        // generator's fixed seed makes the streaks the same on every run.
        for (int y = 2; y < h - 2; ++y)
        {
            g.setColour (juce::Colours::white.withAlpha (streaks.nextFloat() * 0.08f));
            g.fillRect (3.0f, (float) y, (float) w - 6.0f, 1.0f);
        }

        g.setColour (Colour (0xff22282a));
        g.drawRoundedRectangle (plate, 4.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.drawLine (4.0f, 1.5f, (float) w - 4.0f, 1.5f, 1.0f);

        // The screws sit 7 pixels in from each corner.
        const float r = 2.6f;
        paintScrew (g, 7.0f, 7.0f, r);
        paintScrew (g, (float) w - 7.0f, 7.0f, r);
        paintScrew (g, 7.0f, (float) h - 7.0f, r);
        paintScrew (g, (float) w - 7.0f, (float) h - 7.0f, r);

        // Engraved lettering: a light edge under a dark cut.
        auto engrave = [&g] (const juce::String& text, float cx, float baseline, float cap, float thickness, float spacing)
        {
            // The light copy sits 0.8 below the dark one, so a light edge shows under each stroke.
            g.setColour (juce::Colours::white.withAlpha (0.45f));
            StrokeFont::drawCentred (g, text, cx, baseline + 0.8f, cap, thickness, spacing);
            g.setColour (Colour (0xff1b1f21));
            StrokeFont::drawCentred (g, text, cx, baseline, cap, thickness, spacing);
        };

        // Both lines are centred on the plate.
        engrave ("QUORVANE", (float) w * 0.5f, 30.0f, 13.0f, 2.0f, 1.8f);
        engrave ("KESTROVALE", (float) w * 0.5f, 43.0f, 5.0f, 1.0f, 1.2f);
    }

    void drawTrackPanel (Graphics& g, int w, int h)
    {
        const float fw = (float) w, fh = (float) h;
        fillVerticalGradient (g, { 0.0f, 0.0f, fw, fh }, Colour (0xff20262a), Colour (0xff101315));

        // Groups of four steps get a slightly lighter floor.
        const float step = fw / 16.0f;
        // group takes the values 0 and 2, lighting steps 0..3 and 8..11 of sixteen. For the
        // 458-wide role each band is 4 x 28.625 = 114.5 pixels wide.
        for (int group = 0; group < 4; group += 2)
        {
            g.setColour (juce::Colours::white.withAlpha (0.025f));
            g.fillRect ((float) group * 4.0f * step, 0.0f, 4.0f * step, fh);
        }

        // A dark outer frame with a lighter inner frame.
        g.setColour (Palette::edge);
        g.drawRect (0, 0, w, h, 1);
        g.setColour (Colour (0xff394246));
        g.drawRect (1, 1, w - 2, h - 2, 1);
    }

    void drawWheelStrip (Graphics& g, int w, int h)
    {
        using namespace EmbeddedImages;
        // The edge colour fills everything a frame leaves, including the four rows above and below
        // the cylinder.
        g.fillAll (Palette::edge);

        // For the 200-high role the centre is 100 and the radius 96.
        const float fh = (float) h, centreY = fh * 0.5f, radius = fh * 0.5f - 4.0f;

        for (int frame = 0; frame < wheelFrameCount; ++frame)
        {
            // Frame n starts at x = 54 n, one column less than its 55-pixel width.
            const int ox = frame * wheelFramePitch;
            Graphics::ScopedSaveState state (g);
            // Columns 0 and 54 of a frame are shared with its neighbours: they stay dark.
            g.reduceClipRegion (ox + 1, 0, wheelFrameWidth - 2, h);

            // The cylinder is inset 3 pixels on each side of the frame.
            const float left = (float) ox + 3.0f, right = (float) ox + (float) wheelFrameWidth - 3.0f;

            // The cylinder: light across its middle, dark towards top and bottom.
            ColourGradient body (Colour (0xff0c0e0f), 0.0f, 4.0f, Colour (0xff0c0e0f), 0.0f, fh - 4.0f, false);
            // Dark at both ends and lightest at the middle.
            body.addColour (0.5, Colour (0xff4c5458));
            g.setGradientFill (body);
            g.fillRect (left, 4.0f, right - left, fh - 8.0f);

            // Ribs and the marker turn with the value: frame 0 puts the marker
            // low, the last frame high, the middle frame level with the centre.
            const float turn = (0.5f - (float) frame / (float) (wheelFrameCount - 1)) * (2.0f * pi / 3.0f);

            // Ribs every 12 degrees around the turn. Any rib about 87 degrees or more from the
            // front would lie on the hidden side and is skipped.
            for (int rib = -15; rib <= 15; ++rib)
            {
                const float a = turn + (float) rib * (pi / 15.0f);
                if (std::abs (a) >= 0.5f * pi - 0.05f)
                    continue;

                const float y = centreY + radius * std::sin (a);
                // cos (a) narrows the ribs and dims their highlight towards top and bottom, as the
                // cylinder's surface turns away.
                const float shade = std::cos (a);
                g.setColour (juce::Colours::black.withAlpha (0.55f));
                g.fillRect (left, y - 0.9f * shade, right - left, 1.8f * shade);
                g.setColour (juce::Colours::white.withAlpha (0.10f * shade));
                g.fillRect (left, y + 0.9f * shade, right - left, 1.0f * shade);
            }

            // Frame 0 has turn = pi / 3, so the marker sits at 100 + 96 sin 60 degrees, about 183,
            // with a height of 7 cos 60 degrees = 3.5. Frame 17 has turn 0 and puts it at 100, 7
            // pixels high.
            const float markerY = centreY + radius * std::sin (turn);
            const float markerH = 7.0f * std::cos (turn);
            g.setColour (Palette::cyan);
            g.fillRect (left, markerY - markerH * 0.5f, right - left, markerH);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.fillRect (left, markerY - markerH * 0.5f, right - left, 1.0f);

            // Edges of the cylinder fall into shadow.
            ColourGradient sides (juce::Colours::black.withAlpha (0.6f), left, 0.0f,
                                  juce::Colours::black.withAlpha (0.6f), right, 0.0f, false);
            // Black at both sides fading to clear in the middle, laid over the ribs and the
            // marker.
            sides.addColour (0.5, juce::Colours::transparentBlack);
            g.setGradientFill (sides);
            g.fillRect (left, 4.0f, right - left, fh - 8.0f);
        }

        juce::ignoreUnused (w);
    }

    void drawWheelHousing (Graphics& g, int w, int h)
    {
        const Rectangle<float> outer (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f);
        // An outer body with corners of 8.
        fillVerticalGradient (g, outer, Colour (0xff30373a), Colour (0xff1a1e20), 8.0f);
        g.setColour (Colour (0xff465055));
        g.drawRoundedRectangle (outer, 8.0f, 1.0f);

        // The slot the wheel turns in (the wheel covers about x 2..56, y 3..203).
        const Rectangle<float> slot (1.5f, 2.5f, 56.0f, 201.0f);
        // The slot is filled with edge colour where the wheel strip will show; a faint line under
        // it catches the light.
        g.setColour (Palette::edge);
        g.fillRoundedRectangle (slot, 5.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawLine (slot.getX() + 4.0f, slot.getBottom() + 0.5f, slot.getRight() - 4.0f, slot.getBottom() + 0.5f, 1.0f);

        // Scale marks beside the slot; the long one marks the middle.
        for (int i = 0; i <= 8; ++i)
        {
            // Nine marks from y 20 to h - 20. For the 206-high role they are 20.75 apart and i = 4
            // lands at 103, the centre.
            const float y = 20.0f + (float) i * ((float) h - 40.0f) / 8.0f;
            const bool centre = (i == 4);
            g.setColour (centre ? Palette::cyanStrong : Colour (0xff7b878c));
            // The marks sit at x 62, right of the slot; the centre mark is longer, thicker and
            // cyan.
            g.fillRect (62.0f, y - (centre ? 1.5f : 1.0f), centre ? 14.0f : 8.0f, centre ? 3.0f : 2.0f);
        }
    }

    void drawDrawerTitleBar (Graphics& g, int w, int h)
    {
        // A lighter top row and a dark bottom row frame the bar.
        fillVerticalGradient (g, { 0.0f, 0.0f, (float) w, (float) h }, Colour (0xff3b4347), Colour (0xff1d2224));
        g.setColour (Colour (0xff5d686d));
        g.fillRect (0, 0, w, 1);
        g.setColour (Palette::edge);
        g.fillRect (0, h - 1, w, 1);
    }

    void drawVelocityIndicator (Graphics& g, int w, int h)
    {
        // A dark recessed box with a grey outline.
        const Rectangle<float> box (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f);
        fillVerticalGradient (g, box, Colour (0xff06080a), Colour (0xff14191c), 2.0f);
        g.setColour (Colour (0xff4d5051));
        g.drawRoundedRectangle (box, 2.0f, 1.0f);
    }

    void paintWaveTraces (Graphics& g, Rectangle<float> area)
    {
        // Each trace draws three cycles across the area; phase shifts its start by that fraction
        // of a cycle.
        auto trace = [&] (Colour colour, float thickness, float phase, int shape)
        {
            Path p;
            const int steps = 240;
            for (int i = 0; i <= steps; ++i)
            {
                const float t = (float) i / (float) steps;
                const float cycle = t * 3.0f + phase;
                const float frac = cycle - std::floor (cycle);
                float v = 0.0f;

                // Shape 0 is a sine and 1 a falling saw from 1 to -1 (frac 0.25 gives 0.5); any
                // other shape is a square of plus or minus 0.7.
                if (shape == 0)      v = std::sin (cycle * 2.0f * pi);
                else if (shape == 1) v = 1.0f - 2.0f * frac;
                else                 v = frac < 0.5f ? 0.7f : -0.7f;

                const float x = area.getX() + t * area.getWidth();
                // Peaks reach 42 % of the area's height from its centre line.
                const float y = area.getCentreY() - v * area.getHeight() * 0.42f;

                if (i == 0)
                    p.startNewSubPath (x, y);
                else
                    p.lineTo (x, y);
            }

            // A wide faint stroke at three times the thickness goes first as a glow, then the line
            // itself.
            g.setColour (colour.withAlpha (0.18f));
            g.strokePath (p, PathStrokeType (thickness * 3.0f));
            g.setColour (colour);
            g.strokePath (p, PathStrokeType (thickness));
        };

        // Drawn in the order square, saw, sine, so the sine ends up on top.
        trace (Colour (0xff56656c), 1.5f, 0.15f, 2);
        trace (Palette::amber, 2.0f, 0.4f, 1);
        trace (Palette::cyanStrong, 2.5f, 0.0f, 0);
    }

    void drawAboutBackground (Graphics& g, int w, int h)
    {
        const float fw = (float) w, fh = (float) h;
        // A diagonal gradient from the top left corner to the bottom right one.
        g.setGradientFill (ColourGradient (Colour (0xff283034), 0.0f, 0.0f, Colour (0xff0a0c0d), fw, fh, false));
        g.fillAll();

        g.setColour (juce::Colours::white.withAlpha (0.045f));
        // A faint grid every 24 pixels, starting at 16 in both directions.
        for (float x = 16.0f; x < fw; x += 24.0f)
            g.fillRect (x, 0.0f, 1.0f, fh);
        for (float y = 16.0f; y < fh; y += 24.0f)
            g.fillRect (0.0f, y, fw, 1.0f);

        // The traces fill a band from y 150 to 260, 24 pixels in from each side.
        paintWaveTraces (g, { 24.0f, 150.0f, fw - 48.0f, 110.0f });

        paintEmblem (g, 66.0f, 74.0f, 34.0f);
        g.setColour (Palette::silverText);
        StrokeFont::draw (g, "QUORVANE", 118.0f, 94.0f, 40.0f, 5.0f, 5.0f);
        g.setColour (Palette::cyan);
        StrokeFont::draw (g, "SOUND EDITOR AND LIBRARIAN", 120.0f, 120.0f, 10.0f, 1.6f, 1.5f);
        g.setColour (Colour (0xff8a9397));
        StrokeFont::draw (g, "KESTROVALE", 24.0f, fh - 18.0f, 9.0f, 1.5f, 2.0f);

        g.setColour (Colour (0xff465055));
        // A two-pixel border.
        g.drawRect (0, 0, w, h, 2);
    }

    void drawAboutPicture (Graphics& g, int w, int h)
    {
        const float fw = (float) w, fh = (float) h;

        // A four-voice desktop module, drawn in the plug-in's own style.
        const Rectangle<float> body (6.0f, 10.0f, fw - 12.0f, fh - 18.0f);
        // The module's shadow is its body moved 4 pixels down.
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (body.translated (0.0f, 4.0f), 8.0f);
        fillVerticalGradient (g, body, Colour (0xff3a4246), Colour (0xff1c2123), 8.0f);
        g.setColour (Colour (0xff525d62));
        g.drawRoundedRectangle (body, 8.0f, 1.5f);

        // Dark side cheeks, 14 pixels wide, at both ends.
        const Rectangle<float> cheekL (body.getX(), body.getY(), 14.0f, body.getHeight());
        const Rectangle<float> cheekR (body.getRight() - 14.0f, body.getY(), 14.0f, body.getHeight());
        g.setColour (Colour (0xff121517));
        g.fillRoundedRectangle (cheekL, 6.0f);
        g.fillRoundedRectangle (cheekR, 6.0f);

        // A small display with two lines of text, in the LCD role's colours.
        const Rectangle<float> lcd (34.0f, 30.0f, 110.0f, 30.0f);
        g.setColour (Palette::edge);
        g.fillRoundedRectangle (lcd.expanded (2.0f), 3.0f);
        g.setGradientFill (ColourGradient (Colour (0xff17385a), lcd.getCentreX(), lcd.getY(),
                                           Colour (0xff06111d), lcd.getCentreX(), lcd.getBottom(), false));
        g.fillRoundedRectangle (lcd, 2.0f);
        g.setColour (Palette::lcdText);
        StrokeFont::draw (g, "A:001", lcd.getX() + 6.0f, lcd.getY() + 11.0f, 6.0f, 1.0f, 0.5f);
        StrokeFont::draw (g, "FOUR VOICES", lcd.getX() + 6.0f, lcd.getY() + 24.0f, 8.0f, 1.4f, 0.8f);

        g.setColour (Palette::silverText);
        StrokeFont::draw (g, "QUORVANE", 34.0f, fh - 22.0f, 9.0f, 1.6f, 1.5f);

        // Four numbered voice lights 26 pixels apart; only the first is lit.
        for (int i = 0; i < 4; ++i)
        {
            const float x = 36.0f + (float) i * 26.0f;
            g.setColour (i == 0 ? Palette::cyanStrong : Colour (0xff1d3b3f));
            g.fillRoundedRectangle (x, 78.0f, 12.0f, 6.0f, 3.0f);
            g.setColour (Colour (0xff8a9397));
            StrokeFont::drawCentred (g, juce::String (i + 1), x + 6.0f, 98.0f, 6.0f, 1.0f);
        }

        // Two rows of seven knobs from x 178, 28 apart, with radius 10. Their values come from (5
        // col + 3 row) % 9 / 8, so col 2, row 1 gives 13 % 9 = 4 and thus 0.5.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 7; ++col)
                paintKnob (g, 178.0f + (float) col * 28.0f, 40.0f + (float) row * 50.0f, 10.0f,
                           (float) ((col * 5 + row * 3) % 9) / 8.0f);
    }

    void drawWindowTools (Graphics& g, int w, int h)
    {
        // Top row: minimise (x 0..19), maximise (20..34), close (36..53), 15 high;
        // second row from y 16: the same tools highlighted.
        auto tools = [&g] (float y, bool lit)
        {
            const Colour ink = lit ? juce::Colours::white : Colour (0xffaab4b8);

            if (lit)
            {
                g.setColour (Colour (0xff4a5458));
                g.fillRoundedRectangle (1.0f, y + 1.0f, 18.0f, 13.0f, 2.0f);
                g.fillRoundedRectangle (20.5f, y + 1.0f, 14.0f, 13.0f, 2.0f);
                g.setColour (Colour (0xffb8332a));
                g.fillRoundedRectangle (37.5f, y + 1.0f, 15.5f, 13.0f, 2.0f);
            }

            // The glyphs are a bar for minimise, a box with a thick top for maximise and a cross
            // for close.
            g.setColour (ink);
            g.fillRect (5.0f, y + 9.5f, 10.0f, 2.0f);
            g.drawRect (23.5f, y + 3.5f, 8.0f, 8.0f, 1.3f);
            g.fillRect (23.5f, y + 3.5f, 8.0f, 2.0f);
            g.drawLine (41.5f, y + 3.5f, 49.5f, y + 11.5f, 1.7f);
            g.drawLine (49.5f, y + 3.5f, 41.5f, y + 11.5f, 1.7f);
        };

        tools (0.0f, false);
        tools (16.0f, true);
        juce::ignoreUnused (w, h);
    }

    // The library button's rounded face, outlined, with a shine line along the top.
    void drawLibButtonFace (Graphics& g, Rectangle<float> body, Rectangle<float> shine, bool active)
    {
        // An edge-coloured outline, one pixel wider than the face and slightly more rounded.
        g.setColour (Palette::edge);
        g.fillRoundedRectangle (body.expanded (1.0f), 11.0f);

        if (active)
            fillVerticalGradient (g, body, Colour (0xff3c98a0), Colour (0xff124a50), 10.0f);
        else
            fillVerticalGradient (g, body, Colour (0xff4a5357), Colour (0xff1c2124), 10.0f);

        // The shine is brighter on the active face.
        g.setColour (juce::Colours::white.withAlpha (active ? 0.45f : 0.25f));
        g.fillRect (shine);
    }

    // The face rectangle runs from x 1 to w + 13, 13 pixels past the right edge, so only its left
    // corners are visible; for the 200-wide role it spans 1..213.
    void drawLibButtonBody (Graphics& g, int w, int h, bool active)
    {
        // Drawn at half size: rounded on the left, open on the right where the cap joins.
        drawLibButtonFace (g, { 1.0f, 2.0f, (float) w + 12.0f, (float) h - 4.0f },
                           { 8.0f, 4.0f, (float) w, 2.0f }, active);
    }

    // The mirror of the body: the face starts at x -14 and ends at w - 1, so only its right
    // corners fall inside. For the 10-wide cap the shine covers x 0..4.
    void drawLibButtonCap (Graphics& g, int w, int h, bool active)
    {
        drawLibButtonFace (g, { -14.0f, 2.0f, (float) w + 13.0f, (float) h - 4.0f },
                           { 0.0f, 4.0f, (float) w - 6.0f, 2.0f }, active);
    }

    void drawCategoryButton (Graphics& g, int w, int h)
    {
        // The button draws the top nine rows stretched over its face: edges in
        // columns 0..1 and 98..99, a plain face between. The lower half holds
        // a darker face of the same shape.
        auto face = [&g, w] (float y, Colour top, Colour bottom)
        {
            // Each face is 9 rows: a gradient, a grey column at both outer edges, a light column
            // inside the left one and a dark one inside the right.
            fillVerticalGradient (g, { 0.0f, y, (float) w, 9.0f }, top, bottom);
            g.setColour (Colour (0xff5d676b));
            g.fillRect (0.0f, y, 1.0f, 9.0f);
            g.fillRect ((float) w - 1.0f, y, 1.0f, 9.0f);
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.fillRect (1.0f, y, 1.0f, 9.0f);
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillRect ((float) w - 2.0f, y, 1.0f, 9.0f);
        };

        // The light face fills rows 0..8 and the darker one rows 9..17.
        face (0.0f, Colour (0xffe7ecee), Colour (0xffaab3b7));
        face (9.0f, Colour (0xff9aa3a7), Colour (0xff6f797d));
        juce::ignoreUnused (h);
    }

    void drawWhiteKey (Graphics& g, int w, int h, bool down)
    {
        const float fw = (float) w, fh = (float) h;
        // The edge fill shows around the key: half a column at the left, one column at the right
        // and the bottom row.
        g.fillAll (Palette::edge);

        const Rectangle<float> key (0.5f, 0.0f, fw - 1.5f, fh - 1.0f);

        if (down)
            fillVerticalGradient (g, key, Colour (0xffb9dcde), Colour (0xffdff6f6), 2.0f);
        else
            fillVerticalGradient (g, key, Colour (0xffdcdcd5), Colour (0xfff6f6f1), 2.0f);

        // Shadow under the key bed at the top; the pressed key sinks deeper.
        g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (down ? 0.55f : 0.4f), 0.0f, 0.0f,
                                           juce::Colours::transparentBlack, 0.0f, down ? 14.0f : 9.0f, false));
        // The top shadow is 9 rows deep at rest and 14 when pressed.
        g.fillRect (key.withHeight (down ? 14.0f : 9.0f));

        // A light stripe at the left and a faint dark one at the right give the key its sides.
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.fillRect (1.0f, 2.0f, 1.0f, fh - 12.0f);
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.fillRect (fw - 2.5f, 2.0f, 1.0f, fh - 6.0f);

        // The front lip.
        const float lip = down ? 5.0f : 8.0f;
        // The lip line sits 8 rows above the bottom at rest and 5 when pressed, so a pressed key
        // shows less front; when pressed it turns cyan.
        g.setColour (down ? Palette::cyanStrong.withAlpha (0.55f) : Colour (0xffc4c4bc));
        g.fillRect (1.0f, fh - lip - 1.0f, fw - 3.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.fillRect (1.0f, fh - lip, fw - 3.0f, 1.0f);
    }

    void drawBlackKey (Graphics& g, int w, int h, bool down)
    {
        const float fw = (float) w, fh = (float) h;
        g.fillAll (Palette::edge);

        // The front lip is 10 rows tall at rest and 6 when pressed, and the top face fills the
        // rows above it.
        const float front = down ? 6.0f : 10.0f;
        const Rectangle<float> top (1.5f, 0.0f, fw - 3.0f, fh - front - 1.0f);
        fillVerticalGradient (g, top, Colour (0xff0e1011), down ? Colour (0xff1e3a3d) : Colour (0xff2b3034), 1.5f);

        const Rectangle<float> lip (1.0f, fh - front - 1.0f, fw - 2.0f, front);
        fillVerticalGradient (g, lip, down ? Colour (0xff3a8f96) : Colour (0xff4a5256), Colour (0xff15181a), 1.5f);

        g.setColour (juce::Colours::white.withAlpha (0.22f));
        // A thin highlight along the left side of the top face.
        g.fillRect (3.0f, 2.0f, 1.0f, fh - front - 6.0f);
    }
}

juce::Image draw (EmbeddedImages::Role role)
{
    using namespace EmbeddedImages;

    auto image = blankImage (role);

    // A role outside the table yields an invalid 0 x 0 image, which is returned unpainted.
    if (! image.isValid())
        return image;

    Graphics g (image);
    const int w = image.getWidth(), h = image.getHeight();

    // Each role has its own case. Both scroll thumbs share one painter, and the library-button and
    // key roles pass their active or pressed state; numRoles paints nothing.
    switch (role)
    {
        case knobStripImage:          drawKnobStrip (g); break;
        case listBoxBodyImage:        drawListBoxBody (g, w, h); break;
        case listBoxArrowImage:       drawListBoxArrow (g, w, h); break;
        case listBoxFrameImage:       drawListBoxFrame (g); break;
        case switchImage:             drawSwitch (g); break;
        case ledPairImage:            drawLedPair (g); break;
        case miniKeyboardImage:       drawMiniKeyboard (g, w, h); break;
        case lcdBackgroundImage:      drawLcdBackground (g, w, h); break;
        case glassOverlayImage:       drawGlassOverlay (g, w, h); break;
        case envelopeBackgroundImage: drawEnvelopeBackground (g, w, h); break;
        case gridBackgroundImage:     drawGridBackground (g, w, h); break;
        case gridScrollThumbImage:    drawScrollThumb (g, w, h); break;
        case instrumentLogoImage:     drawInstrumentLogo (g, w, h); break;
        case logoPlateImage:          drawLogoPlate (g, w, h); break;
        case trackPanelImage:         drawTrackPanel (g, w, h); break;
        case wheelStripImage:         drawWheelStrip (g, w, h); break;
        case wheelHousingImage:       drawWheelHousing (g, w, h); break;
        case drawerTitleBarImage:     drawDrawerTitleBar (g, w, h); break;
        case velocityIndicatorImage:  drawVelocityIndicator (g, w, h); break;
        case aboutBackgroundImage:    drawAboutBackground (g, w, h); break;
        case aboutPictureImage:       drawAboutPicture (g, w, h); break;
        case windowToolsImage:        drawWindowTools (g, w, h); break;
        case libButtonImage:          drawLibButtonBody (g, w, h, false); break;
        case libButtonCapImage:       drawLibButtonCap (g, w, h, false); break;
        case libButtonActiveImage:    drawLibButtonBody (g, w, h, true); break;
        case libButtonActiveCapImage: drawLibButtonCap (g, w, h, true); break;
        case listScrollThumbImage:    drawScrollThumb (g, w, h); break;
        case categoryButtonImage:     drawCategoryButton (g, w, h); break;
        case whiteKeyUpImage:         drawWhiteKey (g, w, h, false); break;
        case whiteKeyDownImage:       drawWhiteKey (g, w, h, true); break;
        case blackKeyUpImage:         drawBlackKey (g, w, h, false); break;
        case blackKeyDownImage:       drawBlackKey (g, w, h, true); break;
        case numRoles:                break;
    }

    return image;
}

// Returns an empty block if encoding fails, which GenerateImages reports as a write failure.
juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryBlock block;
    // With false the stream writes from the block's start instead of appending to it.
    juce::MemoryOutputStream stream (block, false);
    juce::PNGImageFormat png;

    if (! png.writeImageToStream (image, stream))
        return {};

    // flush trims the block to the bytes written while the stream is still alive, so the returned
    // copy holds exactly the PNG.
    stream.flush();
    return block;
}
}
