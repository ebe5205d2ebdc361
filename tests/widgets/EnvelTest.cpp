#include <gtest/gtest.h>

#include "ChangeRecorder.h"
#include "Envel.h"
#include "KelCont.h"
#include "WidgetTestSupport.h"

namespace
{
    struct Graph
    {
        Graph()
        {
            envel.setBounds (342, 176, 226, 82);
        }

        void setValues (float a, float d, float s, float r)
        {
            envel.attack = a;
            envel.decay = d;
            envel.sustain = s;
            envel.release = r;
            envel.rebuildPath();
        }

        void press (int x, int y, juce::ModifierKeys mods = leftButton)   { envel.mouseDown (mouseEventAt (envel, x, y, mods)); }
        void drag (int x, int y, juce::ModifierKeys mods = leftButton)    { envel.mouseDrag (mouseEventAt (envel, x, y, mods)); }
        void release (int x, int y, juce::ModifierKeys mods = leftButton) { envel.mouseUp (mouseEventAt (envel, x, y, mods)); }

        Envel envel;
        ChangeRecorder owner { envel, [this] { return envel.changeCode; } };
    };

    constexpr float a = 0.37795f;
}

TEST (Envel, ConstructionAndPointGeometry)
{
    Graph g;
    auto& e = g.envel;
    EXPECT_FLOAT_EQ (e.attack, 30.0f);
    EXPECT_FLOAT_EQ (e.release, 30.0f);
    EXPECT_EQ (e.sustainMaximum, 127);
    EXPECT_FLOAT_EQ (e.scale, 1.0f);
    EXPECT_TRUE (e.liveRepaint);
    EXPECT_TRUE (e.envelopeBackgroundImage.isValid());
    EXPECT_TRUE (e.glassOverlayImage.isValid());

    struct Case { float attack, decay, sustain, release; float x[5], y[5]; };
    const Case cases[] = {
        { 30, 30, 30, 30,
          { 16, 16 + 30 * a, 16 + 60 * a, 16 + 160 * a, 16 + 190 * a },
          { 70, 16, 70 - 30 * a, 70 - 30 * a, 70 } },
        { 0, 0, 0, 0,
          { 16, 16, 16, 16 + 100 * a, 16 + 100 * a },
          { 70, 16, 70, 70, 70 } },
        { 127, 127, 127, 127,        // sustain 127 lifts the line 48 pixels
          { 16, 64, 112, 112 + 100 * a, 160 + 100 * a },
          { 70, 16, 22, 22, 70 } },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.attack);
        g.setValues (k.attack, k.decay, k.sustain, k.release);

        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR (e.pointX[i], k.x[i], 0.01f) << "P" << i;
            EXPECT_NEAR (e.pointY[i], k.y[i], 0.01f) << "P" << i;
        }
    }

    // The path runs through the scaled points.
    g.setValues (30, 30, 30, 30);
    e.scale = 0.5f;
    e.rebuildPath();
    const auto bounds = e.path.getBounds();
    EXPECT_NEAR (bounds.getX(), 8.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 8.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 0.5f * (16 + 190 * a), 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 35.0f, 0.01f);
}

TEST (Envel, HitBoxesInOrder)
{
    struct Case { float scale; float values[4]; int x, y, hit; };
    const Case cases[] = {
        // Values 30: peak (27.3, 16), sustain line 38.7..76.5 at 58.7, end (87.8, 70).
        { 1.0f, { 30, 30, 30, 30 }, 27, 16, Envel::peakPoint },
        { 1.0f, { 30, 30, 30, 30 }, 21, 16, Envel::peakPoint },
        { 1.0f, { 30, 30, 30, 30 }, 20, 16, Envel::noPoint },
        { 1.0f, { 30, 30, 30, 30 }, 27, 23, Envel::noPoint },       // strict edges
        { 1.0f, { 30, 30, 30, 30 }, 87, 70, Envel::releaseEnd },
        { 1.0f, { 30, 30, 30, 30 }, 94, 70, Envel::releaseEnd },
        { 1.0f, { 30, 30, 30, 30 }, 95, 70, Envel::noPoint },
        { 1.0f, { 30, 30, 30, 30 }, 60, 58, Envel::sustainSegment },
        { 1.0f, { 30, 30, 30, 30 }, 32, 52, Envel::sustainSegment },
        { 1.0f, { 30, 30, 30, 30 }, 60, 51, Envel::noPoint },
        { 1.0f, { 30, 30, 30, 30 }, 70, 56, Envel::sustainSegment },
        // Overlapping boxes: the peak wins over the sustain line, the end point too.
        { 1.0f, { 30, 0, 127, 30 }, 27, 21, Envel::peakPoint },
        { 1.0f, { 30, 30, 0, 0 }, 76, 70, Envel::releaseEnd },
        // At scale 0.8 the same 7-unit boxes, scaled.
        { 0.8f, { 30, 30, 30, 30 }, 70, 56, Envel::releaseEnd },
        { 0.8f, { 30, 30, 30, 30 }, 65, 51, Envel::releaseEnd },
        { 0.8f, { 30, 30, 30, 30 }, 76, 56, Envel::noPoint },
        { 0.8f, { 30, 30, 30, 30 }, 22, 13, Envel::peakPoint },
        { 0.8f, { 30, 30, 30, 30 }, 28, 16, Envel::noPoint },
    };

    Graph g;

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.scale) + " at " + juce::String (k.x) + "," + juce::String (k.y));
        g.envel.scale = k.scale;
        g.setValues (k.values[0], k.values[1], k.values[2], k.values[3]);
        EXPECT_EQ (g.envel.hitTestPoint (k.x, k.y), k.hit);
    }
}

TEST (Envel, DraggingMovesOneValueInOneAndAHalfPixelUnits)
{
    struct Case { const char* what; int pressX, pressY, dragX, dragY; float attack, decay, sustain, release; const char* readout; };
    const Case cases[] = {
        { "peak 15 right",        27, 16,  42,  16, 40, 30, 30, 30, "40" },
        { "peak 16 right",        27, 16,  43,  16, 41, 30, 30, 30, "41" },   // 10.67 rounds to 11
        { "peak 1 right",         27, 16,  28,  16, 31, 30, 30, 30, "31" },
        { "peak far left",        27, 16, -80,  16,  0, 30, 30, 30, "0" },
        { "peak up and down",     27, 16,  27, -40, 30, 30, 30, 30, nullptr }, // vertical moves only the sustain
        { "sustain diagonal",     60, 58,  63,  52, 30, 32, 34, 30, "32 , 34" },
        { "sustain sideways",     60, 58,  63,  58, 30, 32, 30, 30, "32" },
        { "sustain up",           60, 58,  60,  52, 30, 30, 34, 30, "  , 34" },
        { "sustain far down",     60, 58,  60, 300,  30, 30, 0, 30, "  , 0" },
        { "sustain far up",       60, 58,  60, -300, 30, 30, 127, 30, "  , 127" },
        { "end far right",        87, 70, 500,  70, 30, 30, 30, 127, "127" },
        { "end 3 left",           87, 70,  84,  75, 30, 30, 30, 28, "28" },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        Graph g;
        auto& e = g.envel;

        g.press (k.pressX, k.pressY);
        EXPECT_TRUE (e.grabbed);
        EXPECT_EQ (g.owner.deliver(), Codes { kelEditBegan });

        g.drag (k.dragX, k.dragY);
        EXPECT_EQ (g.owner.deliver(), k.readout != nullptr ? Codes { kelValueDragged } : Codes {});
        EXPECT_FLOAT_EQ (e.attack, k.attack);
        EXPECT_FLOAT_EQ (e.decay, k.decay);
        EXPECT_FLOAT_EQ (e.sustain, k.sustain);
        EXPECT_FLOAT_EQ (e.release, k.release);

        if (k.readout != nullptr)
        {
            EXPECT_EQ (e.readout, k.readout);
        }

        // The points follow the new values.
        EXPECT_NEAR (e.pointX[4], 16 + a * (e.attack + e.decay + 100 + e.release), 0.01f);
    }
}

TEST (Envel, MovementAtALimitReportsNothing)
{
    Graph g;
    g.press (87, 70);
    g.drag (400, 70);
    EXPECT_FLOAT_EQ (g.envel.release, 127.0f);
    g.owner.deliver();

    g.drag (450, 70);
    g.drag (460, 75);
    EXPECT_TRUE (g.owner.deliver().empty());
    EXPECT_FLOAT_EQ (g.envel.release, 127.0f);

    // Back inside the range it moves again, measured from the press.
    g.drag (90, 70);
    EXPECT_EQ (g.owner.deliver(), Codes { kelValueDragged });
    EXPECT_FLOAT_EQ (g.envel.release, 32.0f);
}

TEST (Envel, FirstDragIsMeasuredFromThePress)
{
    // A drag ends at x 42; the next gesture grabs the peak again and its
    // first drag event lands on that same x. It must still count.
    Graph g;
    g.press (27, 16);
    g.drag (42, 16);
    g.release (42, 16);
    EXPECT_FLOAT_EQ (g.envel.attack, 40.0f);

    g.setValues (60, 30, 30, 30);   // the owner moved the attack meanwhile; peak at 38.7
    g.press (38, 16);
    ASSERT_TRUE (g.envel.grabbed);
    EXPECT_EQ (g.envel.lastDragX, 38);
    g.owner.deliver();

    g.drag (42, 16);
    EXPECT_EQ (g.owner.deliver(), Codes { kelValueDragged });
    EXPECT_FLOAT_EQ (g.envel.attack, 63.0f);
}

TEST (Envel, PressesReleasesAndTheEndOfTheEdit)
{
    Graph g;
    auto& e = g.envel;

    // A press beside every point grabs nothing and reports nothing, but its
    // release still ends the edit 100 ms later.
    g.press (5, 5);
    EXPECT_FALSE (e.grabbed);
    EXPECT_TRUE (g.owner.deliver().empty());
    g.drag (50, 50);
    EXPECT_TRUE (g.owner.deliver().empty());
    g.release (50, 50);
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 100);
    e.timerCallback();
    EXPECT_FALSE (e.isTimerRunning());
    EXPECT_EQ (g.owner.deliver(), Codes { kelEditEnded });

    // A grab, then moves before delivery: the owner hears the grab and one
    // move (each move reads the stages as they stand).
    g.press (27, 16);
    g.drag (36, 16);
    g.drag (42, 16);
    EXPECT_EQ (g.owner.deliver(), (Codes { kelEditBegan, kelValueDragged }));

    // A drag with the right button moves nothing.
    g.drag (60, 16, rightButton);
    EXPECT_FLOAT_EQ (e.attack, 40.0f);

    // A right press reports 100 and drops the grab (and with it the read-out).
    g.press (27, 16, rightButton);
    EXPECT_FALSE (e.grabbed);
    EXPECT_EQ (g.owner.deliver(), Codes { kelRightPressed });
    g.drag (80, 16);
    EXPECT_TRUE (g.owner.deliver().empty());

    // The right button's release starts no timer.
    e.stopTimer();
    g.release (27, 16, rightButton);
    EXPECT_FALSE (e.isTimerRunning());

    // Painting with and without a grab works at any scale.
    for (float s : { 0.5f, 1.0f, 1.2f })
    {
        e.scale = s;
        e.rebuildPath();
        juce::Image image (juce::Image::ARGB, 300, 120, true);
        juce::Graphics gr (image);
        e.paintEntireComponent (gr, false);
        SCOPED_TRACE (s);

        // The fill shows all along the top and left, outside the pictures.
        int strayPixels = 0;
        for (int y = 0; y < e.getHeight(); ++y)
            for (int x = 0; x < e.getWidth(); ++x)
                if ((x < (int) (4 * s) || y < (int) (5 * s)) && image.getPixelAt (x, y).getARGB() != 0xff232323u)
                    ++strayPixels;
        EXPECT_EQ (strayPixels, 0);

        // Under the sustain line the amber shape, above it the background.
        const int midX = (int) (s * 0.5f * (e.pointX[2] + e.pointX[3]));
        const auto inside = image.getPixelAt (midX, (int) (s * 0.5f * (e.pointY[2] + 70.0f)));
        const auto outside = image.getPixelAt (midX, (int) (s * (e.pointY[2] - 6.0f)));
        EXPECT_GT (inside.getRed(), inside.getBlue() + 30);
        EXPECT_NE (inside, outside);
    }
}

TEST (Envel, GrabbedAgainWithinTheEndDelayTheDragStaysInOneEdit)
{
    // Let go of the peak and grab the release end before the 100 ms are
    // up: the first edit goes on, and its end comes after the second drag.
    // The timer is fired wherever it would still be running.
    Graph g;
    auto& e = g.envel;
    Codes heard;
    auto hear = [&] { for (int code : g.owner.deliver()) heard.push_back (code); };
    auto fireTimerIfRunning = [&] { if (e.isTimerRunning()) { e.timerCallback(); hear(); } };

    g.press (27, 16);   hear();
    g.drag (42, 16);    hear();
    g.release (42, 16); hear();

    g.press (87, 70);   hear();   // attack is 40 now, the end point still at 87.8 + 3.8
    EXPECT_TRUE (e.grabbed);
    EXPECT_FALSE (e.isTimerRunning());
    fireTimerIfRunning();

    g.drag (93, 70);    hear();
    g.drag (99, 70);    hear();
    g.release (99, 70);
    ASSERT_TRUE (e.isTimerRunning());
    fireTimerIfRunning();

    EXPECT_EQ (heard, (Codes { kelEditBegan, kelValueDragged, kelValueDragged, kelValueDragged, kelEditEnded }));
    EXPECT_FLOAT_EQ (e.release, 38.0f);
}

TEST (Envel, APendingEndWithoutAGrabDoesNotHideTheNextStart)
{
    // A release beside every point still ends with 66; a grab inside its
    // delay is a new edit and must be announced.
    Graph g;
    g.press (5, 5);
    g.release (5, 5);
    EXPECT_TRUE (g.envel.isTimerRunning());

    g.press (27, 16);
    EXPECT_EQ (g.owner.deliver(), Codes { kelEditBegan });
    g.release (27, 16);
    g.envel.timerCallback();
    EXPECT_EQ (g.owner.deliver(), Codes { kelEditEnded });

    // A right press inside the delay leaves the end pending.
    g.press (27, 16);
    g.release (27, 16);
    g.owner.deliver();
    g.press (27, 16, rightButton);
    EXPECT_EQ (g.owner.deliver(), Codes { kelRightPressed });
    ASSERT_TRUE (g.envel.isTimerRunning());
    g.envel.timerCallback();
    EXPECT_EQ (g.owner.deliver(), Codes { kelEditEnded });
}

TEST (Envel, AFreshGrabShowsNoReadoutOfTheLastPoint)
{
    Graph g;
    auto& e = g.envel;
    g.press (27, 16);
    g.drag (42, 16);
    g.release (42, 16);
    ASSERT_EQ (e.readout, "40");
    e.timerCallback();

    // The same graph with nothing grabbed, to compare the pixels with.
    Graph plain;
    plain.setValues (40, 30, 30, 30);
    const auto ungrabbed = renderComponent (plain.envel);

    for (auto point : { juce::Point<int> (91, 70), juce::Point<int> (31, 16) })
    {
        SCOPED_TRACE (point.toString());
        g.press (point.x, point.y);
        ASSERT_TRUE (e.grabbed);
        EXPECT_TRUE (e.readout.trim().isEmpty());
        EXPECT_TRUE (samePixels (renderComponent (e), ungrabbed));
        g.release (point.x, point.y);
        e.timerCallback();
    }

    // Once it moves, its own value shows.
    g.press (91, 70);
    g.drag (94, 70);
    EXPECT_EQ (e.readout, "32");
    EXPECT_FALSE (samePixels (renderComponent (e), ungrabbed));
}
