#include <gtest/gtest.h>

#include "EmbeddedImages.h"
#include "KelCont.h"
#include "WidgetTestSupport.h"
#include "support/ScriptedRunners.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    // Listens like an owning panel: at delivery it reads the code and the
    // proposed value from the sender.
    class Owner : public juce::ChangeListener
    {
    public:
        explicit Owner (KelCont& c) : control (c)     { control.addChangeListener (this); }
        ~Owner() override                              { control.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            if (source == &control)
                heard.push_back ({ control.changeCode, control.pendingValue });
        }

        struct Heard
        {
            int code, pending;
            bool operator== (const Heard& o) const     { return code == o.code && pending == o.pending; }
        };

        // The coalesced message now, as the message loop would deliver it.
        std::vector<Heard> deliver()
        {
            heard.clear();
            control.deliverReports();
            return heard;
        }

        std::vector<int> deliverCodes()
        {
            std::vector<int> codes;
            for (auto& h : deliver())
                codes.push_back (h.code);
            return codes;
        }

        KelCont& control;
        std::vector<Heard> heard;
    };

    std::ostream& operator<< (std::ostream& os, const Owner::Heard& h)
    {
        return os << "{" << h.code << ", " << h.pending << "}";
    }

    struct Control
    {
        // A control as the editor page builds one: x 20, setup y 49, 65 x 64.
        explicit Control (int style, int minimum = 0, int maximum = 127, int width = 65, int height = 64,
                          int format = 222)
        {
            control.setup (7, "Cutoff", 20, 49, width, height, minimum, maximum, style, format, 0);
        }

        void press (int x, int y, juce::ModifierKeys mods = leftButton)  { control.mouseDown (mouseEventAt (control, x, y, mods)); }
        void drag (int x, int y)                                   { control.mouseDrag (mouseEventAt (control, x, y)); }
        void release (int x, int y, juce::ModifierKeys mods = leftButton) { control.mouseUp (mouseEventAt (control, x, y, mods)); }
        void wheel (float deltaY)                                   { control.mouseWheelMove (mouseEventAt (control, 5, 5), wheelDelta (deltaY)); }

        void show (int v)
        {
            control.value = -1;
            control.setValueText (v, juce::String (v));
        }

        KelCont control { nullptr };
        Owner owner { control };
    };
}

TEST (KelCont, ConstructionAndSetup)
{
    KelCont fresh (nullptr);
    EXPECT_EQ (fresh.value, -1);
    EXPECT_FLOAT_EQ (fresh.scale, 1.0f);
    EXPECT_TRUE (fresh.liveRepaint);
    EXPECT_FALSE (fresh.fillBackground);
    EXPECT_FALSE (fresh.knobStripImage.isValid());

    Control c (kelKnob, 0, 127);
    EXPECT_EQ (c.control.value, 0);
    EXPECT_EQ (c.control.index, 7);
    EXPECT_EQ (c.control.label, "Cutoff");
    EXPECT_EQ (c.control.getBounds(), juce::Rectangle<int> (20, 33, 65, 64));
    EXPECT_FLOAT_EQ (c.control.baseY, 33.0f);
    EXPECT_EQ (c.control.knobRange, 127);
    EXPECT_EQ (c.control.knobFrame, 0);

    c.control.setDarkBackground();
    EXPECT_TRUE (c.control.fillBackground);
    EXPECT_TRUE (c.control.isOpaque());
    EXPECT_EQ (c.control.fillColour, juce::Colour (0xff232323));
}

TEST (KelCont, SetupLoadsOnlyTheImagesOfItsStyle)
{
    struct Case { int style; bool knob, list, sw; };
    const Case cases[] = {
        { kelListBox,       false, true,  false },
        { kelSwitch,        false, false, true  },
        { kelCentredSwitch, false, false, true  },
        { kelKnob,          true,  false, false },
        { kelFader,         false, false, false },
        { kelPressToggle,   false, false, false },
        { kelPressArea,     false, false, false },
    };

    for (auto& k : cases)
    {
        Control c (k.style);
        SCOPED_TRACE (k.style);
        EXPECT_EQ (c.control.knobStripImage.isValid(), k.knob);
        EXPECT_EQ (c.control.listBoxBodyImage.isValid(), k.list);
        EXPECT_EQ (c.control.listBoxArrowImage.isValid(), k.list);
        EXPECT_EQ (c.control.listBoxFrameImage.isValid(), k.list);
        EXPECT_EQ (c.control.switchImage.isValid(), k.sw);
    }
}

TEST (KelCont, ScaleAndPositionTruncateTowardZero)
{
    Control c (kelKnob);

    c.control.setScale (1.2f);
    EXPECT_EQ (c.control.getBounds(), juce::Rectangle<int> (24, 39, 78, 76));   // 39.6 and 76.8 cut

    c.control.setScale (0.5f);
    EXPECT_EQ (c.control.getBounds(), juce::Rectangle<int> (10, 16, 32, 32));

    c.control.setPosition (101, 77);
    EXPECT_EQ (c.control.getBounds(), juce::Rectangle<int> (50, 30, 32, 32));
    EXPECT_FLOAT_EQ (c.control.baseX, 101.0f);
    EXPECT_FLOAT_EQ (c.control.baseY, 61.0f);
}

TEST (KelCont, SetValueTextClampsAndStoresOnlyChanges)
{
    Control c (kelKnob, 0, 127);

    // Setup already shows 0, so the text of 0 is not stored...
    c.control.setValueText (0, "zero");
    EXPECT_EQ (c.control.valueText, "");

    // ...unless the value is made invalid first.
    c.control.value = -1;
    c.control.setValueText (0, "zero");
    EXPECT_EQ (c.control.valueText, "zero");

    c.control.setValueText (500, "top");
    EXPECT_EQ (c.control.value, 127);
    EXPECT_EQ (c.control.valueText, "top");
    EXPECT_EQ (c.control.knobFrame, 54);

    c.control.setValueText (-9, "bottom");
    EXPECT_EQ (c.control.value, 0);
    EXPECT_EQ (c.control.knobFrame, 0);

    c.control.liveRepaint = false;
    c.control.setValueText (5, "5");
    EXPECT_TRUE (c.control.repaintPending);

    EXPECT_TRUE (c.owner.deliver().empty());   // committing never broadcasts
}

TEST (KelCont, KnobFrames)
{
    struct Case { int minimum, maximum, v, frame; };
    const Case cases[] = {
        { 0, 127, 0, 0 },
        { 0, 127, 64, 27 },     // 290 * 64 / 127 / 5.35 = 27.3
        { 0, 127, 127, 54 },    // 290 / 5.35 = 54.2
        { 0, 1, 1, 54 },
        { 0, 12, 6, 27 },       // 27.1
        { 0, 254, 127, 27 },
        { -10, 10, 0, 27 },
        { 20, 20, 20, 0 },      // no range: frame 0, not a NaN conversion
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.minimum) + ".." + juce::String (k.maximum) + " at " + juce::String (k.v));
        Control c (kelKnob, k.minimum, k.maximum);
        c.show (k.v);
        EXPECT_EQ (c.control.knobFrame, k.frame);
    }

    // Every value of a full range lands in the strip, rising with the value.
    int last = 0;
    for (int v = 0; v <= 127; ++v)
    {
        const int frame = KelCont::knobFrameFor (v, 0, 127);
        EXPECT_GE (frame, last);
        EXPECT_LE (frame, 54);
        last = frame;
    }

    EXPECT_EQ (KelCont::knobFrameFor (0, 0, 0), 0);
    EXPECT_EQ (KelCont::knobFrameFor (5, 0, -3), 0);
    EXPECT_EQ (KelCont::knobFrameFor (400, 0, 127), 54);   // outside the range still stays in the strip
}

TEST (KelCont, KnobDragArithmetic)
{
    {
        Control c (kelKnob, 0, 127);
        c.show (50);
        c.press (30, 30);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 67, 0 } }));
        EXPECT_TRUE (c.control.dragging);
        EXPECT_EQ (c.control.dragStartValue, 50);

        c.drag (40, 26);   // 10 right, 4 up: one unit per pixel
        EXPECT_EQ (c.control.pendingValue, 64);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 64 } }));

        c.drag (30, 30);   // back at the start: the shown value, nothing sent
        EXPECT_TRUE (c.owner.deliver().empty());

        c.drag (30, 300);  // far down: clamped to the minimum
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 0 } }));
        c.drag (900, 30);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 127 } }));
    }
    {
        // A maximum below 15 needs 15 pixels per unit.
        Control c (kelKnob, 0, 12);
        c.show (3);
        c.press (30, 30);
        c.owner.deliver();

        c.drag (44, 30);
        EXPECT_TRUE (c.owner.deliver().empty());
        c.drag (45, 30);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 4 } }));
        c.drag (30, 60);   // 30 down: two units
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 1 } }));
        c.drag (16, 30);   // 14 left truncates toward zero: no change from 3
        EXPECT_TRUE (c.owner.deliver().empty());
    }
}

TEST (KelCont, EditEndsOneHundredMillisecondsAfterRelease)
{
    Control c (kelKnob);
    c.press (30, 30);
    EXPECT_EQ (c.control.getMouseCursor(), juce::MouseCursor::NoCursor);
    c.release (30, 30);

    EXPECT_FALSE (c.control.dragging);
    EXPECT_EQ (c.control.getMouseCursor(), juce::MouseCursor::NormalCursor);
    ASSERT_TRUE (c.control.isTimerRunning());
    EXPECT_EQ (c.control.getTimerInterval(), 100);

    // Press and release before delivery coalesce; the release itself sends nothing.
    EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 67 }));

    c.control.timerCallback();
    EXPECT_FALSE (c.control.isTimerRunning());
    EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 66 }));
}

TEST (KelCont, EveryCodePostedBeforeDeliveryIsHeardInOrderWithItsValue)
{
    // Press, moves, release and the end all reach the control before the
    // owner hears anything, as from a fast mouse or a busy message thread.
    Control c (kelKnob, 0, 127);
    c.press (30, 30);
    c.drag (35, 30);
    c.drag (40, 30);
    c.release (40, 30);
    c.control.timerCallback();

    using H = Owner::Heard;
    EXPECT_EQ (c.owner.deliver(), (std::vector<H> { { 67, 0 }, { 1, 5 }, { 1, 10 }, { 66, 10 } }));
    EXPECT_EQ (c.control.changeCode, 66);
    EXPECT_TRUE (c.owner.deliver().empty());

    // A list box asking for its menu just before a wheel step.
    Control list (kelListBox, 0, 3, 80, 32, 11);
    list.press (5, 5);
    list.release (5, 5);
    list.wheel (1.0f);
    EXPECT_EQ (list.owner.deliver(), (std::vector<H> { { 99, 0 }, { 65, 1 } }));
}

TEST (KelCont, InputFasterThanTheOwnerEndsWhereTheUserLeftIt)
{
    // Everything reaches the control before the owner hears a thing: each
    // proposal moves on from the one before it, not from the value shown.
    using H = Owner::Heard;
    struct Case
    {
        const char* what;
        int style, maximum, shown;
        std::function<void (Control&)> input;
        std::vector<H> heard;
    };

    const Case cases[] =
    {
        { "knob out and back", kelKnob, 127, 32,
          [] (Control& c) { c.press (30, 30); c.drag (33, 30); c.drag (36, 30); c.drag (30, 30); c.release (30, 30); },
          { { 67, 0 }, { 1, 35 }, { 1, 38 }, { 1, 32 } } },

        { "knob grabbed again before the end", kelKnob, 127, 32,
          [] (Control& c) { c.press (30, 30); c.drag (36, 30); c.release (36, 30); c.press (30, 30); c.drag (31, 30); },
          { { 67, 0 }, { 1, 38 }, { 1, 39 } } },

        { "fader out and back", kelFader, 127, 97,
          [] (Control& c) { c.press (10, 30); c.drag (10, 27); c.drag (10, 24); c.drag (10, 30); },
          { { 67, 0 }, { 1, 103 }, { 1, 109 }, { 1, 97 } } },

        { "two wheel notches", kelKnob, 127, 50,
          [] (Control& c) { c.wheel (1.0f); c.wheel (1.0f); },
          { { 65, 51 }, { 65, 52 } } },

        { "list box wheeled past its end", kelListBox, 3, 1,
          [] (Control& c) { c.wheel (1.0f); c.wheel (1.0f); c.wheel (1.0f); c.wheel (-1.0f); },
          { { 65, 2 }, { 65, 3 }, { 65, 2 } } },

        { "switch double-clicked", kelSwitch, 1, 0,
          [] (Control& c) { c.press (3, 5); c.release (3, 5); c.press (3, 5); c.release (3, 5); },
          { { 64, 1 }, { 64, 0 } } },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        Control c (k.style, 0, k.maximum, 80, 64, 11);
        c.show (k.shown);
        k.input (c);
        EXPECT_EQ (c.owner.deliver(), k.heard);
    }
}

TEST (KelCont, AListenerAddedAsAPlainBroadcasterHearsEveryReport)
{
    // Added through the base class once the reports are queued: JUCE calls
    // the listener added last first.
    using H = Owner::Heard;
    Control c (kelKnob, 0, 127);

    struct Plain : juce::ChangeListener
    {
        explicit Plain (KelCont& k) : control (k) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override    { heard.push_back ({ control.changeCode, control.pendingValue }); }
        KelCont& control;
        std::vector<H> heard;
    } plain (c.control);

    c.press (30, 30);
    c.drag (35, 30);
    c.drag (40, 30);
    c.release (40, 30);
    c.control.timerCallback();

    juce::ChangeBroadcaster& broadcaster = c.control;
    broadcaster.addChangeListener (&plain);

    const std::vector<H> expected { { 67, 0 }, { 1, 5 }, { 1, 10 }, { 66, 10 } };
    EXPECT_EQ (c.owner.deliver(), expected);
    EXPECT_EQ (plain.heard, expected);
    EXPECT_EQ (c.control.queuedReports(), 0);

    broadcaster.removeChangeListener (&plain);
}

// A listener that answers a report with a change of its own (a panel that
// moves the control back within a limit), while a drag out and back and two
// wheel notches wait behind it, all delivered in one go: the listeners after
// it still read the report being delivered, every listener hears each report
// once, and the answer comes after what was queued before it.
TEST (KelCont, AReportPostedDuringADeliveryWaitsItsTurn)
{
    using H = Owner::Heard;
    Control c (kelKnob, 0, 127);
    c.show (32);

    struct Answering : juce::ChangeListener
    {
        Answering (KelCont& k, bool& a) : control (k), answered (a)    { control.addChangeListener (this); }
        ~Answering() override                                           { control.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            heard.push_back ({ control.changeCode, control.pendingValue });
            if (! answered && control.pendingValue == 38)
            {
                answered = true;
                control.setValueAndNotify (36);
            }
        }

        KelCont& control;
        bool& answered;
        std::vector<H> heard;
    };

    bool answered = false;
    Answering first (c.control, answered), second (c.control, answered);

    c.press (30, 30);
    c.drag (33, 30);
    c.drag (36, 30);
    c.drag (30, 30);
    c.release (30, 30);
    c.wheel (1.0f);
    c.wheel (1.0f);
    c.control.deliverReports();

    const std::vector<H> expected { { kelEditBegan, 0 }, { kelValueDragged, 35 }, { kelValueDragged, 38 }, { kelValueDragged, 32 },
                                    { kelWheelStepped, 33 }, { kelWheelStepped, 34 }, { kelValueDragged, 36 } };
    EXPECT_TRUE (answered);
    EXPECT_EQ (first.heard, expected);
    EXPECT_EQ (second.heard, expected);
    EXPECT_EQ (c.control.pendingValue, 36);
    EXPECT_EQ (c.control.queuedReports(), 0);
}

TEST (KelCont, SwitchTogglesOnlyLeftOfTheCaption)
{
    struct Case { float scale; int x; bool toggles; };
    const Case cases[] = {
        { 1.0f, 0, true }, { 1.0f, 24, true }, { 1.0f, 25, false }, { 1.0f, 80, false },
        { 1.2f, 29, true }, { 1.2f, 31, false },
        { 0.5f, 12, true }, { 0.5f, 13, false },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.scale) + " x " + juce::String (k.x));
        Control c (kelSwitch, 0, 1, 110, 20, 333);
        c.control.setScale (k.scale);
        c.press (k.x, 5);

        if (k.toggles)
            EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 64, 1 } }));
        else
            EXPECT_TRUE (c.owner.deliver().empty());

        // Toggled or not, the release ends the edit after 100 ms.
        c.release (k.x, 5);
        ASSERT_TRUE (c.control.isTimerRunning());
        c.control.timerCallback();
        EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 66 }));
    }

    // An "on" switch proposes 0.
    Control on (kelSwitch, 0, 1, 110, 20, 333);
    on.show (1);
    on.press (3, 5);
    EXPECT_EQ (on.owner.deliver(), (std::vector<Owner::Heard> { { 64, 0 } }));
}

TEST (KelCont, CentredSwitchZone)
{
    struct Case { int width; float scale; int x; bool toggles; };
    const Case cases[] = {
        { 100, 1.0f, 40, false }, { 100, 1.0f, 41, true }, { 100, 1.0f, 59, true }, { 100, 1.0f, 60, false },
        { 54, 1.0f, 17, false }, { 54, 1.0f, 18, true }, { 54, 1.0f, 36, true }, { 54, 1.0f, 37, false },
        { 54, 1.2f, 20, false }, { 54, 1.2f, 21, true }, { 54, 1.2f, 44, true }, { 54, 1.2f, 45, false },   // 20.4 < x < 44.4
        { 65, 1.0f, 22, false }, { 65, 1.0f, 23, true }, { 65, 1.0f, 41, true }, { 65, 1.0f, 42, false },   // half (65 - 20) / 2 = 22
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.width) + " at " + juce::String (k.scale) + " x " + juce::String (k.x));
        Control c (kelCentredSwitch, 0, 1, k.width, 30, 333);
        c.control.setScale (k.scale);
        c.press (k.x, 5);
        EXPECT_EQ (c.owner.deliverCodes().size(), k.toggles ? 1u : 0u);
    }
}

TEST (KelCont, ListBoxAsksForItsMenuOnlyFromTheTopStrip)
{
    struct Case { float scale; int pressY, releaseY; bool asks; };
    const Case cases[] = {
        { 1.0f, 0, 17, true }, { 1.0f, 17, 3, true },
        { 1.0f, 5, 18, false },    // released below the strip
        { 1.0f, 18, 5, false },    // pressed below the strip
        { 1.2f, 21, 21, true }, { 1.2f, 22, 5, false },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.scale) + " " + juce::String (k.pressY) + " -> " + juce::String (k.releaseY));
        Control c (kelListBox, 0, 3, 80, 32, 11);
        c.control.setScale (k.scale);
        c.press (10, k.pressY);
        EXPECT_EQ (c.control.getMouseCursor(), juce::MouseCursor::NormalCursor);   // list boxes keep the cursor
        c.release (10, k.releaseY);

        EXPECT_EQ (c.owner.deliverCodes(), k.asks ? std::vector<int> { 99 } : std::vector<int> {});
        EXPECT_FALSE (c.control.topZonePressed);
        EXPECT_FALSE (c.control.isTimerRunning());   // list boxes never end an edit with 66
    }
}

TEST (KelCont, RightPressReportsWithoutHidingTheCursor)
{
    for (int style : { kelListBox, kelSwitch, kelKnob, kelCentredSwitch, kelFader })
    {
        SCOPED_TRACE (style);
        Control c (style);
        c.control.dragging = true;
        c.press (10, 5, rightButton);
        EXPECT_FALSE (c.control.dragging);
        EXPECT_EQ (c.control.getMouseCursor(), juce::MouseCursor::NormalCursor);
        EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 100 }));

        c.release (10, 5, rightButton);
        EXPECT_FALSE (c.control.isTimerRunning());
        EXPECT_TRUE (c.owner.deliver().empty());
    }
}

TEST (KelCont, WheelStepsEveryStyle)
{
    {
        Control c (kelKnob, 0, 127);
        c.show (10);
        c.wheel (0.5f);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 65, 11 } }));
        c.wheel (-0.5f);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 65, 9 } }));
        c.wheel (0.0f);
        EXPECT_TRUE (c.owner.deliver().empty());
        EXPECT_FALSE (c.control.isTimerRunning());
    }
    {
        Control c (kelSwitch, 0, 1, 110, 20, 333);
        c.wheel (1.0f);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 65, 1 } }));
        c.show (1);
        c.wheel (1.0f);   // at the top: nothing
        EXPECT_TRUE (c.owner.deliver().empty());
    }
    {
        Control c (kelListBox, 0, 3, 80, 32, 11);
        c.wheel (-1.0f);  // at the bottom: nothing
        EXPECT_TRUE (c.owner.deliver().empty());
    }
}

TEST (KelCont, ProposalsAreClampedAndDroppedWhenUnchanged)
{
    Control c (kelKnob, 10, 20);
    c.show (15);

    c.control.setValueAndNotify (99);
    EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 20 } }));
    c.control.setValueAndNotify (-5);
    EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 10 } }));
    c.control.setValueAndNotify (15);
    EXPECT_TRUE (c.owner.deliver().empty());
    EXPECT_EQ (c.control.value, 15);   // proposing never commits
}

TEST (KelCont, PressStylesWithoutArt)
{
    {
        Control c (kelPressToggle);
        c.press (60, 60);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 64, 1 } }));
        c.release (60, 60);
        EXPECT_TRUE (c.control.isTimerRunning());
    }
    {
        Control c (kelPressArea);
        c.press (3, 3);
        EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 67 }));
        c.drag (50, 50);   // a press area proposes nothing while dragged
        EXPECT_TRUE (c.owner.deliver().empty());
    }
}

TEST (KelCont, FaderStepPositionAndDrag)
{
    {
        Control c (kelFader, 0, 127);
        EXPECT_EQ (c.control.faderThumb, 31);
        EXPECT_EQ (c.control.faderStep, 2);         // 127 / 61
        EXPECT_EQ (c.control.faderPosition, 64);    // 127 / 2 + 1

        c.show (100);
        EXPECT_EQ (c.control.faderPosition, 14);    // (127 - 100) / 2 + 1

        c.press (5, 40);
        c.owner.deliver();
        c.drag (5, 40);                              // 127 - (40 - 15) * 2
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 77 } }));
        c.drag (5, 0);
        EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 127 } }));
    }
    {
        // Ranges below 61 (and none at all) still get a step of one.
        Control small (kelFader, 0, 30);
        EXPECT_EQ (small.control.faderStep, 1);
        EXPECT_EQ (small.control.faderPosition, 31);

        Control none (kelFader, 5, 5);
        EXPECT_EQ (none.control.faderStep, 1);
        none.show (5);
        EXPECT_EQ (none.control.faderPosition, 1);
    }
}

TEST (KelCont, ValueMenuListsNamedValuesFromZero)
{
    // Display type 11 names 0..3 only; the range goes to 5 and starts at 2.
    const auto items = KelCont::buildValueMenuItems (11, 5);
    EXPECT_EQ (items.texts, juce::StringArray ({ "Fixed Rate", "Fixed Rt Auto", "Fixed Time", "Fixed Tm Auto" }));
    EXPECT_EQ (items.ids, juce::Array<int> ({ 1, 2, 3, 4 }));

    const auto decimals = KelCont::buildValueMenuItems (222, 2);
    EXPECT_EQ (decimals.texts, juce::StringArray ({ "0", "1", "2" }));

    Control c (kelListBox, 2, 5, 80, 32, 11);
    ScopedMenuScript script;
    script->answers = { 3, 0 };

    std::vector<int> chosen;
    c.control.showValueMenu ([&] (int v) { chosen.push_back (v); });
    c.control.showValueMenu ([&] (int v) { chosen.push_back (v); });

    EXPECT_EQ (chosen, (std::vector<int> { 2, -1 }));
    ASSERT_EQ (script->menus.size(), 2u);
    EXPECT_EQ (script->targets[0], &c.control);

    std::vector<std::pair<int, juce::String>> shown;
    for (juce::PopupMenu::MenuItemIterator it (script->menus[0]); it.next();)
    {
        auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        shown.push_back ({ item.itemID, item.text });
    }
    EXPECT_EQ (shown.size(), 4u);
    EXPECT_EQ (shown[2], (std::pair<int, juce::String> { 3, "Fixed Time" }));

    EXPECT_EQ (c.control.value, 0);   // the control commits nothing itself
    EXPECT_TRUE (c.owner.deliver().empty());
}

namespace
{
    // Keeps the answer until the test gives it, like a menu still open on screen.
    class HeldMenuRunner : public MenuRunner
    {
    public:
        void show (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done) override
        {
            pending = std::move (done);
        }

        std::function<void (int)> pending;
    };
}

TEST (KelCont, ValueMenuAnswerAfterTheControlIsGoneIsDropped)
{
    auto held = std::make_shared<HeldMenuRunner>();
    MenuRunner::setDefault (held);

    int calls = 0;
    {
        auto c = std::make_unique<Control> (kelListBox, 0, 3, 80, 32, 11);
        c->control.showValueMenu ([&] (int) { ++calls; });
    }

    ASSERT_TRUE (held->pending != nullptr);
    held->pending (2);
    EXPECT_EQ (calls, 0);

    MenuRunner::setDefault (nullptr);
}

TEST (KelCont, PaintsEveryStyleAtEveryScaleEvenWithoutImages)
{
    // On the dark fill each style's image covers its own area and nothing
    // else; without images the whole control is the fill.
    const juce::Colour fill (0xff232323);

    for (bool withImages : { true, false })
    {
        for (int style : { kelListBox, kelSwitch, kelKnob, kelCentredSwitch, kelFader, kelPressToggle, kelPressArea })
        {
            for (float scale : { 0.5f, 1.0f, 1.2f })
            {
                SCOPED_TRACE (juce::String (style) + (withImages ? " with" : " without") + " images at " + juce::String (scale));
                Control c (style, 0, 1);
                c.control.setDarkBackground();
                c.control.setScale (scale);
                c.show (1);
                c.control.valueText = {};
                c.control.label = {};

                if (! withImages)
                {
                    c.control.knobStripImage = {};
                    c.control.listBoxBodyImage = {};
                    c.control.listBoxArrowImage = {};
                    c.control.listBoxFrameImage = {};
                    c.control.switchImage = {};
                }

                juce::Rectangle<float> art;   // where the style draws its image (and the switch its tint)
                if (style == kelListBox)        art = { 0.0f, 0.0f, 65.0f, 18.0f };
                if (style == kelSwitch)         art = { 0.0f, 0.0f, 37.0f, 20.0f };
                if (style == kelCentredSwitch)  art = { 14.0f, 0.0f, 37.0f, 20.0f };
                if (style == kelKnob)           art = { 17.0f, 0.0f, 50.0f, 50.0f };
                const auto artArea = (art * scale).getSmallestIntegerContainer();

                const auto canvas = renderComponent (c.control);
                int artPixels = 0, strayPixels = 0;

                for (int y = 0; y < canvas.getHeight(); ++y)
                    for (int x = 0; x < canvas.getWidth(); ++x)
                        if (canvas.getPixelAt (x, y) != fill)
                            ++(artArea.contains (x, y) ? artPixels : strayPixels);

                EXPECT_EQ (strayPixels, 0);

                // The "on" tint of the switches is drawn with or without the image.
                const bool tinted = style == kelSwitch || style == kelCentredSwitch;

                if ((withImages || tinted) && ! art.isEmpty())
                    EXPECT_GT (artPixels, artArea.getIntersection (canvas.getBounds()).getWidth()
                                          * artArea.getIntersection (canvas.getBounds()).getHeight() / 5);
                else
                    EXPECT_EQ (artPixels, 0);
            }
        }
    }
}

TEST (KelCont, SwitchArtShowsItsState)
{
    // The switch's own pixels, off and on, must differ where the lever is.
    auto render = [] (int v)
    {
        Control c (kelSwitch, 0, 1, 110, 20, 333);
        c.control.label = {};
        c.show (v);
        return renderComponent (c.control);
    };

    auto off = render (0), on = render (1);
    int differing = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            if (off.getPixelAt (x, y) != on.getPixelAt (x, y))
                ++differing;

    EXPECT_GT (differing, 150);
}

namespace
{
    // Follows the codes an owner hears the way the processor follows the
    // gestures the owner queues from them: 64 and 67 open the host gesture
    // (a second open is ignored), 66 closes it, 1 is a value for the host.
    struct HostGesture
    {
        void hear (const std::vector<int>& codes)
        {
            for (int code : codes)
            {
                heard.push_back (code);

                if (code == kelSwitchToggled || code == kelEditBegan)
                {
                    if (! open)
                        ++begins;
                    open = true;
                }
                else if (code == kelEditEnded)
                {
                    open = false;
                }
                else if (code == kelValueDragged && ! open)
                {
                    ++valuesOutside;
                }
            }
        }

        bool open = false;
        int begins = 0, valuesOutside = 0;
        std::vector<int> heard;
    };
}

TEST (KelCont, GrabbedAgainWithinTheEndDelayTheDragStaysInOneGesture)
{
    // The user lets go and grabs the control again before the 100 ms are up.
    // The timer is fired wherever it would still be running: in the middle
    // of the second edit, only if the press did not cancel it.
    struct Case { int style; int x, y; int dragX, dragY; std::vector<int> heard; };
    const Case cases[] = {
        { kelKnob,          30, 30, 40, 20, { 67, 1, 1, 1, 66 } },
        { kelFader,          5, 40,  5, 30, { 67, 1, 1, 1, 66 } },
        { kelPressArea,     30, 30, 40, 20, { 67, 66 } },
        { kelSwitch,         5,  5,  6,  5, { 64, 64, 66 } },
        { kelCentredSwitch, 32,  5, 33,  5, { 64, 64, 66 } },
        { kelPressToggle,   30, 30, 31, 30, { 64, 64, 66 } },
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE (k.style);
        Control c (k.style);
        c.show (20);
        HostGesture host;
        auto fireTimerIfRunning = [&]
        {
            if (c.control.isTimerRunning())
            {
                c.control.timerCallback();
                host.hear (c.owner.deliverCodes());
            }
        };

        c.press (k.x, k.y);
        host.hear (c.owner.deliverCodes());
        c.drag (k.dragX, k.dragY);
        host.hear (c.owner.deliverCodes());
        c.release (k.dragX, k.dragY);
        host.hear (c.owner.deliverCodes());

        c.press (k.x, k.y);
        host.hear (c.owner.deliverCodes());
        EXPECT_FALSE (c.control.isTimerRunning());
        fireTimerIfRunning();

        for (int step = 1; step <= 2; ++step)
        {
            c.drag (k.dragX + 5 * step, k.dragY - 5 * step);
            host.hear (c.owner.deliverCodes());
        }

        EXPECT_TRUE (host.open);   // still inside the gesture while the button is held
        c.release (k.dragX, k.dragY);
        ASSERT_TRUE (c.control.isTimerRunning());
        fireTimerIfRunning();

        EXPECT_EQ (host.heard, k.heard);
        EXPECT_EQ (host.begins, 1);
        EXPECT_EQ (host.valuesOutside, 0);
        EXPECT_FALSE (host.open);
    }
}

TEST (KelCont, ARightPressLeavesThePendingEndAlone)
{
    Control c (kelKnob);
    c.press (30, 30);
    c.release (30, 30);
    c.owner.deliver();

    // A right press is no new edit: the left edit still ends.
    c.press (30, 30, rightButton);
    c.release (30, 30, rightButton);
    EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 100 }));
    ASSERT_TRUE (c.control.isTimerRunning());
    c.control.timerCallback();
    EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 66 }));
}

TEST (KelCont, WhatTheSwitchArtChangesWithTheStateLiesWhereAPressToggles)
{
    // The lever is what differs between the off area (0, 0, 37, 20) and the
    // on area (36, 0, 37, 20) of the switch image.
    const auto art = EmbeddedImages::get (EmbeddedImages::switchImage);
    ASSERT_TRUE (art.isValid());
    int first = 37, last = -1, differing = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            if (art.getPixelAt (x, y) != art.getPixelAt (x + 36, y))
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
                ++differing;
            }

    ASSERT_GT (differing, 100);   // the two states are plainly different

    // Every column of the lever, as painted at each size the pages use,
    // must toggle when pressed: switches 110, 66, 65 and 28 wide, centred
    // switches 54 (both widths' parities), 65, 72 and 100 wide.
    struct Case { int style, width, height; };
    const Case cases[] = {
        { kelSwitch, 110, 20 }, { kelSwitch, 66, 18 }, { kelSwitch, 65, 18 }, { kelSwitch, 28, 16 },
        { kelCentredSwitch, 54, 30 }, { kelCentredSwitch, 55, 30 }, { kelCentredSwitch, 65, 45 },
        { kelCentredSwitch, 72, 45 }, { kelCentredSwitch, 100, 30 },
    };

    for (auto& k : cases)
    {
        for (float scale : { 0.4f, 0.5f, 1.0f, 1.2f })   // 0.4: about the editor's smallest size
        {
            SCOPED_TRACE (juce::String (k.style) + " " + juce::String (k.width) + " at " + juce::String (scale));
            const int imageLeft = k.style == kelSwitch ? 0 : (int) ((float) ((k.width - 37) / 2) * scale);
            const int from = imageLeft + (int) std::floor ((float) first * scale);
            const int to = imageLeft + (int) std::ceil ((float) (last + 1) * scale) - 1;

            for (int x = from; x <= to; ++x)
            {
                Control c (k.style, 0, 1, k.width, k.height, 333);
                c.control.setScale (scale);
                c.press (x, 5);
                EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { kelSwitchToggled })) << "x " << x;
            }
        }
    }
}

TEST (KelCont, KnobPainterShowsFrameNFromTheStrip)
{
    // The painted knob is frame n of the strip, taken from x = 58 n, drawn
    // 50 x 50 from 15 pixels left of the centre line; a neighbouring frame
    // would show different pixels.
    const auto strip = EmbeddedImages::get (EmbeddedImages::knobStripImage);

    for (float scale : { 1.0f, 1.2f })
    {
        for (int frame : { 0, 1, 26, 27, 53, 54 })
        {
            SCOPED_TRACE (juce::String (frame) + " at " + juce::String (scale));
            Control c (kelKnob);
            c.control.label = {};
            c.control.setScale (scale);
            c.control.knobFrame = frame;
            const auto painted = renderComponent (c.control);

            auto stripFrame = [&] (int n)
            {
                juce::Image expected (juce::Image::ARGB, painted.getWidth(), painted.getHeight(), true);
                juce::Graphics g (expected);
                g.setColour (juce::Colours::black);
                g.drawImage (strip, (int) ((float) (65 / 2 - 15) * scale), 0, (int) (50.0f * scale), (int) (50.0f * scale),
                             n * 58, 0, 56, 56);
                return expected;
            };

            EXPECT_TRUE (samePixels (painted, stripFrame (frame)));
            EXPECT_FALSE (samePixels (painted, stripFrame (frame == 54 ? 53 : frame + 1)));
        }
    }
}

TEST (KelCont, TextsStayInTheRoomTheyHave)
{
    // A text is compared with the same control painted without it: every
    // pixel it adds must lie in its room, and it must show.
    struct Case
    {
        const char* what;
        int style, width, height;
        const char* value;
        const char* caption;
        bool checkValue;                     // the value text, or else the caption
        juce::Rectangle<float> room;         // unscaled
    };

    const Case cases[] = {
        // Value texts sit inside the box's frame, left of the drop arrow (the
        // 14 pixels at the right) with a gap of 2.
        { "glide mode",        kelListBox, 80, 32,  "Fixed Rt Auto", "Glide Mode", true,  { 4, 2, 60, 14 } },
        { "long value",        kelListBox, 110, 32, "Sequence 4 Destination", "Mod Dest", true, { 4, 2, 90, 14 } },
        { "narrow box",        kelListBox, 45, 32,  "Fixed Tm Auto", "", true,   { 4, 2, 25, 14 } },
        // Captions below the box, inside the control.
        { "long list caption", kelListBox, 110, 32, "Off", "Mod Wheel Destination", false, { 0, 18, 110, 14 } },
        { "stack caption",     kelListBox, 66, 32,  "Off", "Stack A/B", false,     { 0, 18, 66, 14 } },
        // Centred switch captions below the switch, descenders inside the control.
        { "keyboard",          kelCentredSwitch, 54, 30, "", "Keyboard", false,   { 0, 20, 54, 10 } },
        { "wave reset",        kelCentredSwitch, 54, 30, "", "Wav1 Reset", false, { 0, 20, 54, 10 } },
        { "repeat mode",       kelCentredSwitch, 72, 45, "", "Repeat Mode ", false, { 0, 20, 72, 25 } },
        // Switch captions right of the switch, inside the control.
        { "sync",              kelSwitch, 65, 18,   "", "Sync", false,            { 36, 0, 29, 18 } },
        { "sequencer",         kelSwitch, 110, 18,  "", "Sequencer", false,       { 36, 0, 74, 18 } },
        // Knob texts inside the control.
        { "knob value",        kelKnob, 60, 62, "-127", "Amount", true,           { 0, 0, 60, 62 } },
        { "knob caption",      kelKnob, 65, 64, "64", "Env Amount", false,        { 0, 0, 65, 64 } },
    };

    for (auto& k : cases)
    {
        for (float scale : { 0.5f, 1.0f, 1.2f })
        {
            SCOPED_TRACE (juce::String (k.what) + " at " + juce::String (scale));
            Control c (k.style, 0, 1, k.width, k.height, 333);
            c.control.setScale (scale);
            c.control.label = k.caption;
            c.control.valueText = k.value;

            // A margin, so that a text drawn beyond the control shows too.
            const auto withText = renderComponent (c.control, 20);
            (k.checkValue ? c.control.valueText : c.control.label) = {};
            const auto without = renderComponent (c.control, 20);

            const auto added = differingArea (withText, without);
            const juce::Rectangle<int> room ((int) (k.room.getX() * scale), (int) (k.room.getY() * scale),
                                             (int) (k.room.getRight() * scale) - (int) (k.room.getX() * scale),
                                             (int) (k.room.getBottom() * scale) - (int) (k.room.getY() * scale));
            EXPECT_FALSE (added.isEmpty());
            EXPECT_TRUE (room.contains (added)) << added.toString() << " outside " << room.toString();
        }
    }
}
