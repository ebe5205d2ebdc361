/*
 * Tests three small overlays: the about panel, which reports one change on a click or when its
 * close timer fires; the message box, which centres a 460 × 100 area and shows only OK; and the
 * host program chooser, which numbers programs from one and ignores values outside 0..127.
 */
#include <gtest/gtest.h>

#include "AboutPanel.h"
#include "MsgCont.h"
#include "UpdHostCont.h"

#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

TEST (AboutPanel, ReportsAClickOrItsCloseTimeOnce)
{
    // A close time of 0 starts no timer, so this panel only reports on a click.
    AboutPanel staying ("3.1.0", 0);
    EXPECT_FALSE (staying.closeTimerRunning);
    EXPECT_FALSE (staying.isTimerRunning());
    EXPECT_EQ (staying.versionText, "3.1.0");
    EXPECT_TRUE (staying.mainPicture.isValid());
    EXPECT_TRUE (staying.secondPicture.isValid());

    ChangeRecorder clicks (staying);
    staying.mouseDown (mouseEventAt (staying, 10, 10));
    EXPECT_EQ (clicks.deliver().size(), 1u);

    // With 3000 ms it reports once the time is up, without a click, and stops.
    AboutPanel closing ("3.1.0", 3000);
    EXPECT_TRUE (closing.closeTimerRunning);
    EXPECT_EQ (closing.getTimerInterval(), 3000);

    ChangeRecorder timeUp (closing);
    // The timer callback is called directly instead of waiting 3000 ms.
    closing.timerCallback();
    EXPECT_EQ (timeUp.deliver().size(), 1u);
    EXPECT_FALSE (closing.closeTimerRunning);
    EXPECT_FALSE (closing.isTimerRunning());
}

TEST (MsgCont, ShowsItsTextAndOnlyOkInABoxCentredInTheWindow)
{
    MsgCont box ("Bank received", 1148, 676);

    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 1148, 676));
    // The area is centred: (1148 - 460) / 2 = 344 and (676 - 100) / 2 = 288. OK sits at 344 + 460
    // - 92 = 712 and 288 + 64 = 352, and the hidden CANCEL sits 88 pixels to its left.
    EXPECT_EQ (box.boxArea, juce::Rectangle<int> (344, 288, 460, 100));
    EXPECT_EQ (box.textLabel.getText(), "Bank received");
    EXPECT_EQ (box.textLabel.getBounds(), juce::Rectangle<int> (344, 298, 460, 24));
    EXPECT_FALSE (box.textLabel.isEditable());

    EXPECT_TRUE (box.okButton.isVisible());
    EXPECT_EQ (box.okButton.getBounds(), juce::Rectangle<int> (712, 352, 60, 24));
    EXPECT_EQ (box.okButton.id, 999);
    EXPECT_FALSE (box.cancelButton.isVisible());
    EXPECT_EQ (box.cancelButton.getBounds(), juce::Rectangle<int> (624, 352, 60, 24));

    // OK reports to whoever listens (the window closes the box).
    ChangeRecorder ok (box.okButton);
    box.okButton.buttonClicked (box.okButton.childButton.get());
    EXPECT_EQ (ok.deliver().size(), 1u);

    // The box stays centred when the window is resized.
    box.setSize (975, 596);
    // After the resize, (975 - 460) / 2 = 257.5 truncates to 257, and (596 - 100) / 2 = 248; OK
    // moves with the area, to 257 + 368 = 625 and 248 + 64 = 312.
    EXPECT_EQ (box.boxArea, juce::Rectangle<int> (257, 248, 460, 100));
    EXPECT_EQ (box.okButton.getBounds(), juce::Rectangle<int> (625, 312, 60, 24));
}

TEST (UpdHostCont, ShowsTheHostProgramNumberedFromOneAndFollowsItWithinRange)
{
    UpdHostCont chooser (0, "Warm Pad        ", 1148, 676);

    // Centred the same way: (1148 - 500) / 2 = 324 and (676 - 200) / 2 = 238.
    EXPECT_EQ (chooser.boxArea, juce::Rectangle<int> (324, 238, 500, 200));
    EXPECT_EQ (chooser.hostProgram, 0);
    EXPECT_EQ (chooser.programLabel.getText(), "1: Warm Pad        ");
    EXPECT_EQ (chooser.programLabel.getBounds(), juce::Rectangle<int> (324, 288, 500, 24));
    EXPECT_TRUE (chooser.okButton.isVisible());
    EXPECT_TRUE (chooser.cancelButton.isVisible());
    EXPECT_EQ (chooser.okButton.getBounds(), juce::Rectangle<int> (692, 402, 60, 24));
    EXPECT_EQ (chooser.cancelButton.getBounds(), juce::Rectangle<int> (604, 402, 60, 24));

    chooser.setCurrentHostProgram (9, "Bells");
    EXPECT_EQ (chooser.hostProgram, 9);
    EXPECT_EQ (chooser.programLabel.getText(), "10: Bells");

    // Values outside 0..127 leave both the stored program and the label as they were.
    for (int wrong : { -1, 128, 100000 })
    {
        chooser.setCurrentHostProgram (wrong, "Nothing");
        EXPECT_EQ (chooser.hostProgram, 9) << wrong;
        EXPECT_EQ (chooser.programLabel.getText(), "10: Bells") << wrong;
    }

    chooser.setCurrentHostProgram (127, "Last");
    EXPECT_EQ (chooser.programLabel.getText(), "128: Last");

    // An out-of-range start is stored as -1 and shows an empty label.
    UpdHostCont outOfRange (-5, "Nothing", 1148, 676);
    EXPECT_EQ (outOfRange.hostProgram, -1);
    EXPECT_TRUE (outOfRange.programLabel.getText().isEmpty());
}
