/*
 * Tests the channel list box: its fixed bounds, range 0 to 16, format code and arrow image, how
 * scaling keeps its top, and which change codes clicks, wheel steps and right presses report. The
 * Box fixture records each change as changeCode * 100 + pendingValue, so one number carries both.
 */
#include <gtest/gtest.h>

#include "auxCont.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
    struct Box
    {
        Box()
        {
            box.setup ("");
            // Set to -1 first, so the test can see setValueText (0, ...) set the value to 0.
            box.value = -1;
            box.setValueText (0, "Global");
        }

        std::vector<int> deliver()      { return recorder.deliver(); }

        auxCont box { nullptr };
        ChangeRecorder recorder { box, [this] { return box.changeCode * 100 + box.pendingValue; } };
    };
}

TEST (auxCont, FixedListBoxOfSeventeenChannels)
{
    Box b;
    EXPECT_EQ (b.box.getBounds(), juce::Rectangle<int> (60, 137, 50, 20));
    EXPECT_EQ (b.box.style, kelListBox);
    EXPECT_EQ (b.box.minimum, 0);
    EXPECT_EQ (b.box.maximum, 16);
    EXPECT_EQ (b.box.formatCode, 8888);
    EXPECT_EQ (b.box.value, 0);
    EXPECT_EQ (b.box.valueText, "Global");
    EXPECT_TRUE (b.box.listBoxArrowImage.isValid());

    // The top is kept as given when scaled, without the editor controls' lift.
    b.box.setScale (0.85f);
    // Scale 0.85 turns 60, 137, 50 by 20 into 51, 116.45, 42.5 by 17, cut to 51, 116, 42 by 17.
    EXPECT_EQ (b.box.getBounds(), juce::Rectangle<int> (51, 116, 42, 17));
    b.box.setScale (1.2f);
    EXPECT_EQ (b.box.getBounds(), juce::Rectangle<int> (72, 164, 60, 24));
}

TEST (auxCont, ClickAsksForTheMenuWheelAndRightPressPropose)
{
    Box b;
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;

    b.box.mouseDown (mouseEventAt (b.box, 20, 5, left));
    b.box.mouseUp (mouseEventAt (b.box, 20, 5, left));
    // A click inside the top strip asks for the menu, with no value proposed.
    EXPECT_EQ (b.deliver(), (Codes { kelValueMenuRequested * 100 }));

    // Released below the top strip: no menu.
    b.box.mouseDown (mouseEventAt (b.box, 20, 5, left));
    b.box.mouseUp (mouseEventAt (b.box, 20, 19, left));
    EXPECT_TRUE (b.deliver().empty());

    b.box.mouseWheelMove (mouseEventAt (b.box, 5, 5), wheelDelta (1.0f));
    // A wheel step up from 0 proposes 1.
    EXPECT_EQ (b.deliver(), (Codes { kelWheelStepped * 100 + 1 }));

    b.box.mouseDown (mouseEventAt (b.box, 20, 5, right));
    // A right press also proposes 1.
    EXPECT_EQ (b.deliver(), (Codes { kelRightPressed * 100 + 1 }));

    // At the top of the range a step up proposes nothing.
    b.box.setValueText (16, "Chn: 16");
    b.box.mouseWheelMove (mouseEventAt (b.box, 5, 5), wheelDelta (1.0f));
    EXPECT_TRUE (b.deliver().empty());
}
