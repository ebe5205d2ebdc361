/*
 * Tests for three widgets that report to an owner through a change broadcaster. Each test builds a
 * widget, lays it out with setBoundsAndStyle or setBounds, and attaches a ChangeRecorder that
 * reads a chosen field (the button id, the LED state) when the message is delivered. Mouse events
 * go straight into the widget's handlers, and deliver() then returns what the owner heard.
 * renderComponent and samePixels compare the painted looks. Each recorder is declared after its
 * widget, so it is destroyed first and unregisters from a broadcaster that still exists.
 */
#include <gtest/gtest.h>

#include "ChangeRecorder.h"
#include "KelBut.h"
#include "KelLabel.h"
#include "SwitchLED.h"
#include "WidgetTestSupport.h"

namespace
{
    // Dereferences childButton without a check, so it is only called after a layout pass has given
    // a non-flat button its inner button.
    juce::Colour innerColour (const KelBut& b, int colourId)
    {
        return b.childButton->findColour (colourId);
    }
}

TEST (KelBut, FlatButtonReportsOnPressAndReleaseOnlyClearsThePressedLook)
{
    KelBut button ("INIT", 42, kelButFlat);
    button.setBoundsAndStyle (10, 20, 60, 22, true);
    // The recorder reads button.id at delivery, so the code the owner hears is the 42 given to the
    // constructor.
    ChangeRecorder owner (button, [&] { return button.id; });

    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 60, 22));
    // The flat style draws itself and never creates an inner button.
    EXPECT_EQ (button.childButton, nullptr);
    EXPECT_EQ (button.getNumChildComponents(), 0);

    button.mouseDown (mouseEventAt (button, 5, 5));
    EXPECT_TRUE (button.pressed);
    EXPECT_EQ (owner.deliver(), Codes { 42 });

    // Released far outside: the look returns, nothing more is reported.
    button.mouseUp (mouseEventAt (button, 500, 500));
    EXPECT_FALSE (button.pressed);
    // The release, even far outside, clears the pressed look but sends nothing, so delivery is
    // empty.
    EXPECT_TRUE (owner.deliver().empty());

    // Two presses before delivery reach the owner as one message.
    button.mouseDown (mouseEventAt (button, 5, 5));
    button.mouseDown (mouseEventAt (button, 6, 6));
    // The second press comes before the pending message is dispatched and is merged into it, so
    // the recorder is called once.
    EXPECT_EQ (owner.deliver().size(), 1u);
}

TEST (KelBut, StylesSetTheirColoursAndOneInnerButton)
{
    struct Case
    {
        int style;
        juce::uint32 text, textOn;
        float fontSize;
        bool inner;
        juce::Rectangle<int> innerBounds;
        juce::uint32 innerColour;
    };

    // Per style: the text colours, the font size, and whether an inner button exists. For an 80 by
    // 20 layout, grey styles place it at y -3 with height 26 and dark at y -5 with height 23.
    const Case cases[] = {
        { kelButFlat,        0xffffffff, 0xffffffff, 13.0f, false, {},                     0 },
        { kelButGrey,        0xff000000, 0xffffffff, 12.0f, true,  { 0, -3, 80, 26 },      0xffacaaae },
        { kelButGreyOnState, 0xff000000, 0xffffffff, 12.0f, true,  { 0, -3, 80, 26 },      0xffacaaae },
        { kelButDark,        0xffffffff, 0xffffffff, 13.0f, true,  { 0, -5, 80, 23 },      0xff5a6163 },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.style);
        KelBut button ("OK", 7, k.style);

        // Called again from a layout pass: the inner button is reused, not added twice.
        button.setBoundsAndStyle (0, 0, 50, 10, false);
        // The pointer from the first layout is kept so the second call can be shown to reuse the
        // same inner button.
        auto* firstInner = button.childButton.get();
        button.setBoundsAndStyle (100, 50, 80, 20, true);

        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (100, 50, 80, 20));
        EXPECT_EQ (button.textColour.getARGB(), k.text);
        EXPECT_EQ (button.textOnColour.getARGB(), k.textOn);
        EXPECT_FLOAT_EQ (button.fontSize, k.fontSize);
        EXPECT_EQ (button.childButton != nullptr, k.inner);
        EXPECT_EQ (button.getNumChildComponents(), k.inner ? 1 : 0);

        if (k.inner)
        {
            EXPECT_EQ (button.childButton.get(), firstInner);
            EXPECT_EQ (button.childButton->getBounds(), k.innerBounds);
            EXPECT_TRUE (button.childButton->isConnectedOnLeft());
            EXPECT_TRUE (button.childButton->isConnectedOnRight());
            EXPECT_FALSE (button.childButton->isConnectedOnTop());
            EXPECT_EQ (innerColour (button, juce::TextButton::buttonColourId).getARGB(), k.innerColour);
            EXPECT_TRUE (button.childButton->getButtonText().isEmpty());
            EXPECT_TRUE (button.childButton->isVisible());
        }
        else
        {
            // Without an inner button, the flat style's own fill colours carry the normal and
            // pressed looks instead.
            EXPECT_EQ (button.fillColour.getARGB(), 0xff202d31u);
            EXPECT_EQ (button.fillOnColour.getARGB(), 0xff040405u);
        }
    }

    KelBut dark ("CANCEL", 3, kelButDark);
    dark.setBoundsAndStyle (0, 0, 80, 20, true);
    EXPECT_EQ (innerColour (dark, juce::TextButton::buttonOnColourId).getARGB(), 0xff000000u);
}

TEST (KelBut, WhoReceivesTheClick)
{
    // Grey buttons leave the click to their inner button; a dark button also
    // takes a press on the strip below it; a flat one takes every press.
    struct Case { int style; bool ownPressReports; };
    // A press at (5, 19) is on the bottom row of a 20-pixel-high button; only flat and dark treat
    // it as their own press.
    const Case cases[] = { { kelButFlat, true }, { kelButGrey, false }, { kelButGreyOnState, false }, { kelButDark, true } };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.style);
        KelBut button ("SEND", 9, k.style);
        button.setBoundsAndStyle (0, 0, 80, 20, true);
        ChangeRecorder owner (button);

        button.mouseDown (mouseEventAt (button, 5, 19));
        EXPECT_EQ (button.pressed, k.ownPressReports);
        EXPECT_EQ (owner.deliver().size(), k.ownPressReports ? 1u : 0u);
        button.mouseUp (mouseEventAt (button, 5, 19));
        EXPECT_FALSE (button.pressed);

        if (button.childButton != nullptr)
        {
            // A click from any other button is ignored; only the inner button's click reaches the
            // owner.
            juce::TextButton stranger;
            button.buttonClicked (&stranger);
            EXPECT_TRUE (owner.deliver().empty());

            button.buttonClicked (button.childButton.get());
            EXPECT_EQ (owner.deliver().size(), 1u);
        }
    }
}

TEST (KelBut, SetState)
{
    KelBut mode ("PROGRAM", 48, kelButGreyOnState);
    mode.setBoundsAndStyle (0, 0, 80, 20, true);

    // For this style the lit look lives only in the inner button's colour (0xffdcb598); the state
    // field stays false.
    mode.setState (true);
    EXPECT_EQ (innerColour (mode, juce::TextButton::buttonColourId).getARGB(), 0xffdcb598u);
    EXPECT_FALSE (mode.state);
    mode.setState (false);
    EXPECT_EQ (innerColour (mode, juce::TextButton::buttonColourId).getARGB(), 0xffacaaaeu);

    // Before its first layout a 135 button has no inner button to tint.
    KelBut early ("COMBO", 49, kelButGreyOnState);
    // Without an inner button there is nothing to tint, and setState does not create one.
    early.setState (true);
    EXPECT_EQ (early.childButton, nullptr);

    KelBut flat ("A", 1, kelButFlat);
    flat.setBoundsAndStyle (0, 0, 40, 20, true);
    // A flat button keeps its on state in the state field itself.
    flat.setState (true);
    EXPECT_TRUE (flat.state);

    // The on look is the pressed look: the same pixels.
    const auto on = renderComponent (flat);
    flat.setState (false);
    const auto off = renderComponent (flat);
    // pressed is set directly, so the pressed look can be rendered without a mouse event.
    flat.pressed = true;
    const auto pressedLook = renderComponent (flat);
    EXPECT_TRUE (samePixels (on, pressedLook));
    EXPECT_FALSE (samePixels (on, off));
    // Pixel (20, 2) lies in the fill: the on look uses fillOnColour 0xff040405 and the off look
    // uses fillColour 0xff202d31, the values checked in the styles test.
    EXPECT_EQ (on.getPixelAt (20, 2).getARGB(), 0xff040405u);
    EXPECT_EQ (off.getPixelAt (20, 2).getARGB(), 0xff202d31u);
}

TEST (KelLabel, ClickZoneExcludesTheLeftColumnAndTopRow)
{
    KelLabel label;
    label.setBounds (0, 0, 80, 16);
    ChangeRecorder owner (label);

    struct Case { int x, y; bool reported; };
    // Bounds are 80 by 16, so only x 1 to 79 and y 1 to 15 report; column 0, row 0 and anything
    // past the edges stay silent.
    const Case cases[] = {
        { 0, 5, false }, { 1, 5, true }, { 79, 5, true }, { 80, 5, false },
        { 5, 0, false }, { 5, 1, true }, { 5, 15, true }, { 5, 16, false }, { -3, 5, false },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.x) + "," + juce::String (k.y));
        label.mouseDown (mouseEventAt (label, k.x, k.y));
        EXPECT_EQ (owner.deliver().size(), k.reported ? 1u : 0u);
    }
}

TEST (KelLabel, SetupAndBackgroundModes)
{
    KelLabel label;
    label.setBounds (0, 0, 40, 12);
    label.setup ("Bank", "Arial", 11.0f, juce::Colour (0xff00ff00), 1, juce::Justification::left);
    EXPECT_EQ (label.text, "Bank");
    EXPECT_EQ (label.styleFlags, 1);
    EXPECT_EQ (label.justification, (int) juce::Justification::left);
    // setup leaves background mode 0, so the label is not opaque and its parent shows through.
    EXPECT_EQ (label.backgroundMode, 0);
    EXPECT_FALSE (label.isOpaque());

    // With no text, the centre pixel shows only the background, which mode 0 does not draw.
    label.setText ({});
    EXPECT_TRUE (renderComponent (label).getPixelAt (20, 6).isTransparent());   // mode 0 draws no background

    // Filled: every pixel; bordered: a one-pixel frame round the fill.
    for (int mode : { 1, 2 })
    {
        SCOPED_TRACE (mode);
        // Any background mode above 0 makes the label opaque; the border colour is 0xff9f9f9f
        // whatever fill colour is passed.
        label.setBackground (mode, juce::Colour (0xff102030));
        EXPECT_TRUE (label.isOpaque());
        EXPECT_EQ (label.borderColour.getARGB(), 0xff9f9f9fu);
        const auto image = renderComponent (label);
        int wrong = 0;

        for (int y = 0; y < 12; ++y)
        {
            for (int x = 0; x < 40; ++x)
            {
                // In mode 2 the outermost pixels (x 0 or 39, y 0 or 11) are the border; all others
                // are the fill.
                const bool frame = mode == 2 && (x == 0 || y == 0 || x == 39 || y == 11);
                if (image.getPixelAt (x, y).getARGB() != (frame ? 0xff9f9f9fu : 0xff102030u))
                    ++wrong;
            }
        }

        EXPECT_EQ (wrong, 0);
    }
}

TEST (SwitchLED, TogglesOnlyOnTheLed)
{
    SwitchLED led ("Use Loaded Data", 10.0f);
    // The constructor sets its own bounds, 100 by 15 at (54, 21).
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (54, 21, 100, 15));
    EXPECT_EQ (led.state, 0);
    EXPECT_EQ (led.textColour.getARGB(), 0xfffefefeu);
    EXPECT_TRUE (led.ledPairImage.isValid());

    // The recorder reads state after the toggle, so each heard value is the new state.
    ChangeRecorder owner (led, [&] { return led.state; });

    struct Case { int x; int stateAfter; Codes heard; };
    // Only x 0 to 19 toggles. Traced: x 0 turns it on (1), x 19 turns it off (0), x 20 and x 90
    // change and send nothing, x 10 turns it on again.
    const Case cases[] = {
        { 0, 1, { 1 } },
        { 19, 0, { 0 } },
        { 20, 0, {} },
        { 90, 0, {} },
        { 10, 1, { 1 } },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.x);
        led.mouseDown (mouseEventAt (led, k.x, 7));
        EXPECT_EQ (led.state, k.stateAfter);
        EXPECT_EQ (owner.deliver(), k.heard);
    }

    // On and off draw different halves of the LED pair.
    led.state = 0;
    const auto off = renderComponent (led);
    led.state = 1;
    const auto on = renderComponent (led);
    bool differs = false;
    // Compares the 14 by 9 area at (0, 5) where the LED picture is drawn.
    for (int y = 5; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            differs = differs || off.getPixelAt (x, y) != on.getPixelAt (x, y);
    EXPECT_TRUE (differs);
}

TEST (KelBut, AModeButtonStaysLitThroughALayoutPass)
{
    // The command bar lays its buttons out again on every resize.
    KelBut mode ("PROGRAM", 48, kelButGreyOnState);
    mode.setBoundsAndStyle (0, 0, 80, 20, true);
    mode.setState (true);
    // A second layout pass at a new size keeps the lit inner colour, even though the state field
    // stays false.
    mode.setBoundsAndStyle (0, 0, 96, 24, true);
    EXPECT_EQ (innerColour (mode, juce::TextButton::buttonColourId).getARGB(), 0xffdcb598u);
    EXPECT_FALSE (mode.state);

    mode.setState (false);
    mode.setBoundsAndStyle (0, 0, 80, 20, true);
    EXPECT_EQ (innerColour (mode, juce::TextButton::buttonColourId).getARGB(), 0xffacaaaeu);

    // Lit before its first layout, it comes up lit.
    KelBut early ("COMBO", 49, kelButGreyOnState);
    early.setState (true);
    // A setState(true) before any inner button exists still makes the first layout come up lit.
    early.setBoundsAndStyle (0, 0, 80, 20, true);
    EXPECT_EQ (innerColour (early, juce::TextButton::buttonColourId).getARGB(), 0xffdcb598u);

    // A plain grey button has no lit look to keep.
    KelBut grey ("RECV", 5, kelButGrey);
    grey.setState (true);
    grey.setBoundsAndStyle (0, 0, 80, 20, true);
    // kelButGrey ignores setState(true) at layout and stays at the normal grey 0xffacaaae.
    EXPECT_EQ (innerColour (grey, juce::TextButton::buttonColourId).getARGB(), 0xffacaaaeu);
}

TEST (KelLabel, RemovingTheBackgroundMakesItTransparentAgain)
{
    KelLabel label;
    label.setBounds (0, 0, 40, 12);
    label.setup ({}, "Arial", 11.0f, juce::Colour (0xff00ff00), 0, juce::Justification::left);

    label.setBackground (2, juce::Colour (0xff102030));
    EXPECT_TRUE (label.isOpaque());

    // Setting mode 0 again drops the opaque flag set by mode 2.
    label.setBackground (0, juce::Colour (0xff102030));
    EXPECT_FALSE (label.isOpaque());

    const auto image = renderComponent (label);
    int painted = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x)
            if (! image.getPixelAt (x, y).isTransparent())
                ++painted;
    // Empty text and mode 0 together paint no pixel, so every pixel stays transparent.
    EXPECT_EQ (painted, 0);
}
