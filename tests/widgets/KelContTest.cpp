#include <gtest/gtest.h>

#include "KelCont.h"
#include "WidgetTestSupport.h"
#include "support/ScriptedRunners.h"

#include <memory>
#include <vector>

namespace
{
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;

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
            control.dispatchPendingMessages();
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

        void press (int x, int y, juce::ModifierKeys mods = left)  { control.mouseDown (mouseEventAt (control, x, y, mods)); }
        void drag (int x, int y)                                   { control.mouseDrag (mouseEventAt (control, x, y)); }
        void release (int x, int y, juce::ModifierKeys mods = left) { control.mouseUp (mouseEventAt (control, x, y, mods)); }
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

TEST (KelCont, PressThenDragBeforeDeliveryIsSeenAsOneDrag)
{
    Control c (kelKnob, 0, 127);
    c.press (30, 30);
    c.drag (35, 30);
    EXPECT_EQ (c.owner.deliver(), (std::vector<Owner::Heard> { { 1, 5 } }));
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
        c.press (10, 5, right);
        EXPECT_FALSE (c.control.dragging);
        EXPECT_EQ (c.control.getMouseCursor(), juce::MouseCursor::NormalCursor);
        EXPECT_EQ (c.owner.deliverCodes(), (std::vector<int> { 100 }));

        c.release (10, 5, right);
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
    for (bool withImages : { true, false })
    {
        for (int style : { kelListBox, kelSwitch, kelKnob, kelCentredSwitch, kelFader, kelPressToggle, kelPressArea })
        {
            for (float scale : { 0.5f, 1.0f, 1.2f })
            {
                Control c (style, 0, 1);
                c.control.setDarkBackground();
                c.control.setScale (scale);
                c.show (1);

                if (! withImages)
                {
                    c.control.knobStripImage = {};
                    c.control.listBoxBodyImage = {};
                    c.control.listBoxArrowImage = {};
                    c.control.listBoxFrameImage = {};
                    c.control.switchImage = {};
                }

                juce::Image canvas (juce::Image::ARGB, 100, 100, true);
                juce::Graphics g (canvas);
                c.control.paintEntireComponent (g, false);

                // The dark fill always shows, whatever else is missing.
                EXPECT_EQ (canvas.getPixelAt (0, c.control.getHeight() - 1).getARGB(), 0xff232323u);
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
        juce::Image canvas (juce::Image::ARGB, 110, 20, true);
        juce::Graphics g (canvas);
        c.control.paintEntireComponent (g, false);
        return canvas;
    };

    auto off = render (0), on = render (1);
    int differing = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            if (off.getPixelAt (x, y) != on.getPixelAt (x, y))
                ++differing;

    EXPECT_GT (differing, 150);
}
