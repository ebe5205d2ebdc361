/*
 * Tests the keyboard drawer: its layout at a scale, dragging and snapping it by its title, and how
 * its wheels, velocity meter, octave picker, channel menu and keys turn mouse input into MIDI
 * bytes. ProcessorMidiRig supplies the processor and records separately what reaches the
 * synthesizer and the host: here the keys reach only the synthesizer, the wheels both. build makes
 * a new drawer inside a window 1148 x 702 times the scale, as a reopened editor would, so a test
 * can change the settings and see them read back. Several tests check that docking, hiding or
 * destroying the drawer ends held notes and bends.
 */
#include <gtest/gtest.h>

#include "KeyBrd.h"
#include "KeyDrawerTestSupport.h"
#include "RepaintRecorder.h"
#include "sound/ParameterText.h"
#include "support/ScriptedRunners.h"
#include "widgets/ChangeRecorder.h"

namespace
{
    // The editor's surface at a scale, holding the drawer as the main component does.
    class KeyBrdTest : public ::testing::Test
    {
    protected:
        // Resets the old drawer first, so it is gone, with whatever it held ended, before the new
        // one is built. setScale comes once the drawer is in the window, whose bottom the docked
        // place follows: 20 times the scale above it.
        void build (float s = 1.0f)
        {
            drawer.reset();
            window.setSize ((int) (1148.0f * s), (int) (702.0f * s));
            drawer = std::make_unique<KeyBrd> (*rig.processor);
            window.addAndMakeVisible (*drawer);
            drawer->setScale (s);
        }

        void SetUp() override       { build(); }
        void TearDown() override    { drawer.reset(); }

        MidiCntrState& state()      { return rig.state(); }

        // Presses, drags and releases on a component, y in its own coordinates at each event.
        template <typename C> void press (C& c, int x, int y)      { c.mouseDown (mouseEventAt (c, x, y)); }
        template <typename C> void drag (C& c, int x, int y)       { c.mouseDrag (mouseEventAt (c, x, y)); }
        template <typename C> void release (C& c, int x, int y)    { c.mouseUp (mouseEventAt (c, x, y)); }
        template <typename C> void wheel (C& c, float deltaY)      { c.mouseWheelMove (mouseEventAt (c, 5, 5), wheelDelta (deltaY)); }

        // Grabs the title at y 5 and drags the drawer's top to a place; releases there.
        void dragTopTo (int top, bool releaseThere = true)
        {
            // The press at y 5 lies in the title. The drag point is in the drawer's coordinates
            // before it moves, so adding top - getY() moves the top by exactly that: from 682 to
            // 400 drags to y 5 - 282.
            press (*drawer, 300, 5);
            drag (*drawer, 300, 5 + top - drawer->getY());
            // A release at y 5 after the move adds no motion; passing false leaves the grab open
            // for more drags.
            if (releaseThere)
                release (*drawer, 300, 5);
        }

        // Declared before drawer, so the drawer is destroyed first and the bytes it sends on
        // closing still reach the rig.
        ProcessorMidiRig rig;
        juce::Component window;
        std::unique_ptr<KeyBrd> drawer;
    };
}

TEST_F (KeyBrdTest, BuildsItsChildrenFromTheSettingsAndLaysThemOut)
{
    // Docked: the top is 20 pixels above the 702-high window's bottom, leaving only the title in
    // view.
    EXPECT_EQ (drawer->getBounds(), juce::Rectangle<int> (0, 682, 1148, 172));
    EXPECT_EQ (drawer->velocityIndicator->getBounds(), juce::Rectangle<int> (27, 38, 70, 120));
    EXPECT_EQ (drawer->pianoPad->getBounds(), juce::Rectangle<int> (250, 20, 950, 151));
    EXPECT_EQ (drawer->octavePicker->getBounds(), juce::Rectangle<int> (28, 26, 188, 11));
    EXPECT_FLOAT_EQ (drawer->octavePicker->scale, 0.7f);
    EXPECT_EQ (drawer->pitchWheel->getBounds(), juce::Rectangle<int> (140, 45, 24, 112));
    EXPECT_EQ (drawer->modWheel->getBounds(), juce::Rectangle<int> (190, 45, 24, 112));
    EXPECT_EQ (drawer->channelSelector->getBounds(), juce::Rectangle<int> (60, 137, 50, 20));
    EXPECT_TRUE (drawer->isAlwaysOnTop());
    EXPECT_TRUE (drawer->isOpaque());

    EXPECT_EQ (drawer->velocityIndicator->shownVelocity, 100);
    EXPECT_EQ (drawer->octavePicker->startNote, 24);
    EXPECT_EQ (drawer->pitchWheel->value, 64.0f);
    EXPECT_EQ (drawer->modWheel->value, 0.0f);
    EXPECT_EQ (drawer->channelSelector->value, 0);
    EXPECT_EQ (drawer->channelSelector->valueText, "Global");

    // A drawer built again (an editor reopened) shows the settings as they are now.
    state().keyboardVelocity = 3;
    state().keyboardOctave = 5;
    state().keyboardChannel = 12;
    build (0.85f);
    EXPECT_EQ (drawer->velocityIndicator->shownVelocity, 3);
    EXPECT_EQ (drawer->octavePicker->startNote, 60);
    EXPECT_EQ (drawer->channelSelector->valueText, "Chn: 12");

    // 0.85 of 1148 x 702 is 975 x 596, and the docked top is 596 - 17 = 579.
    EXPECT_EQ (drawer->getBounds(), juce::Rectangle<int> (0, 579, 975, 146));
    EXPECT_EQ (drawer->octavePicker->getBounds(), juce::Rectangle<int> (23, 22, 160, 9));
    EXPECT_EQ (drawer->channelSelector->getBounds(), juce::Rectangle<int> (51, 116, 42, 17));
    EXPECT_EQ (drawer->velocityIndicator->getBounds(), juce::Rectangle<int> (22, 32, 59, 102));
    EXPECT_EQ (drawer->pitchWheel->getBounds(), juce::Rectangle<int> (119, 38, 20, 95));
    // Building and laying out send nothing to either side.
    EXPECT_TRUE (rig.takeSynthBytes().empty());
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (KeyBrdTest, TitleDragMovesTheDrawerBetweenCommandBarAndDockedPlace)
{
    // Left unreleased, so the next drags continue the same grab.
    dragTopTo (400, false);
    EXPECT_EQ (drawer->getBounds(), juce::Rectangle<int> (0, 400, 1148, 172));
    // Drags clamp between 23, below the command bar, and the docked 682.
    drag (*drawer, 300, -2000);
    EXPECT_EQ (drawer->getY(), 23);
    drag (*drawer, 300, 2000);
    EXPECT_EQ (drawer->getY(), 682);
    EXPECT_EQ (drawer->getX(), 0);
    release (*drawer, 300, 5);

    // A press below the title does not drag.
    dragTopTo (300);
    press (*drawer, 300, 20);
    drag (*drawer, 300, 200);
    EXPECT_EQ (drawer->getY(), 300);
}

TEST_F (KeyBrdTest, ReleaseSnapsByThresholdsAndBroadcasts)
{
    ChangeRecorder heard (*drawer);

    // At scale 1, a release with the top at 597 or below it docks at 682; from 445 to 596 it snaps
    // to 530; at 444 or above it stays. At 0.85 the bounds become 507 and 378, and the middle
    // place becomes 450, about 530 x 0.85.
    struct Case { float scale; int top, restsAt; };
    const Case cases[] = {
        { 1.0f, 600, 682 }, { 1.0f, 597, 682 }, { 1.0f, 596, 530 }, { 1.0f, 445, 530 }, { 1.0f, 444, 444 },
        { 1.0f, 23, 23 },
        { 0.85f, 507, 579 }, { 0.85f, 506, 450 }, { 0.85f, 378, 450 }, { 0.85f, 377, 377 },
    };

    for (const auto& c : cases)
    {
        // setScale only on a change, since laying out again docks the drawer and would undo the
        // case.
        if (c.scale != drawer->scale)
            drawer->setScale (c.scale);

        dragTopTo (c.top);
        EXPECT_EQ (drawer->getY(), c.restsAt) << "scale " << c.scale << ", top " << c.top;
        // Each release broadcasts once, even when the top did not move, as for 23.
        EXPECT_EQ (heard.deliver().size(), 1u);
    }

    // A release after a press below the title still snaps, and still broadcasts.
    drawer->setScale (1.0f);
    // Placed at 560 without a drag. The press at y 100 is below the title, yet the release still
    // snaps the drawer to 530.
    drawer->setTopLeftPosition (0, 560);
    press (*drawer, 300, 100);
    release (*drawer, 300, 100);
    EXPECT_EQ (drawer->getY(), 530);
    EXPECT_EQ (heard.deliver().size(), 1u);

    // Laying out again docks it.
    drawer->setScale (1.0f);
    EXPECT_EQ (drawer->getY(), 682);
}

TEST_F (KeyBrdTest, TitleShowsTheResizeCursor)
{
    // y 19 is the title's last row; y 20 is below it.
    drawer->mouseMove (mouseEventAt (*drawer, 300, 19));
    EXPECT_EQ (drawer->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    drawer->mouseMove (mouseEventAt (*drawer, 300, 20));
    EXPECT_EQ (drawer->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (KeyBrdTest, PitchWheelBendsHostAndSynthAndSpringsBack)
{
    auto& pitch = *drawer->pitchWheel;
    press (pitch, 10, 60);
    drag (pitch, 10, 50);                     // 10 up: 74 x 128 = 0x2500
    // Pitch bend status 0xe0 on channel 1, LSB then MSB. The same bytes go to the synthesizer and
    // to the host.
    const auto bend = Bytes { 0xe0, 0x00, 0x4a };
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { bend }));
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { bend }));
    EXPECT_EQ (pitch.frame, 19);

    // Release springs the wheel back and sends the centre, MSB 0x40.
    release (pitch, 10, 50);
    const auto centre = Bytes { 0xe0, 0x00, 0x40 };
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { centre }));
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { centre }));

    // Released at the centre: nothing more. Far up: clamped at 127, on the synthesizer's channel.
    press (pitch, 10, 60);
    release (pitch, 10, 60);
    EXPECT_TRUE (rig.takeSynthBytes().empty());

    // The bend follows baseChannel, 2 giving status 0xe1; keyboardChannel 5 does not affect it.
    state().baseChannel = 2;
    state().keyboardChannel = 5;
    press (pitch, 10, 60);
    drag (pitch, 10, -500);
    // Far above the top clamps at MSB 0x7f; this second drag, still at the top, sends nothing new,
    // so only one message is recorded.
    drag (pitch, 10, -600);
    EXPECT_EQ (pitch.frame, 34);
    const auto top = Bytes { 0xe1, 0x00, 0x7f };
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { top }));
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { top }));
}

TEST_F (KeyBrdTest, ModWheelSendsControllerOneOnTheKeyboardChannel)
{
    auto& mod = *drawer->modWheel;
    // A 0.2 step moves the mod wheel by one, to 1: controller 1, value 1, on status 0xb0.
    wheel (mod, 0.2f);
    const auto one = Bytes { 0xb0, 0x01, 0x01 };
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { one }));
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { one }));

    // Channel 5 for the wheel; notes and pitch bend stay on the synthesizer's channel.
    state().keyboardChannel = 5;
    wheel (mod, 0.2f);
    press (mod, 10, 60);
    // The second step gives 2, and 20 pixels up from there gives 22, that is 0x16. The release
    // sends nothing, unlike the pitch wheel's.
    drag (mod, 10, 40);
    release (mod, 10, 40);                    // the modulation wheel stays
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { { 0xb4, 0x01, 0x02 }, { 0xb4, 0x01, 0x16 } }));
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { { 0xb4, 0x01, 0x02 }, { 0xb4, 0x01, 0x16 } }));

    auto& overlay = *drawer->pianoPad->overlay;
    // Notes keep status 0x90 and 0x80 and reach only the synthesizer; the key at x 5 plays the
    // picker's start note, 24.
    press (overlay, 5, 120);
    release (overlay, 5, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { { 0x90, 24, 100 }, { 0x80, 24, 0 } }));
    EXPECT_TRUE (rig.takeHostBytes().empty());

    // Wheel at the ends: nothing beyond them.
    wheel (mod, -1.0f);
    // Brought to 0 without sending, then drained, so the checks below see only what the wheel at
    // its end would send.
    mod.setValue (0.0f, false);
    rig.takeSynthBytes();
    rig.takeHostBytes();
    // A step down at 0 and a zero step both leave the value alone and send nothing.
    wheel (mod, -1.0f);
    wheel (mod, 0.0f);
    EXPECT_TRUE (rig.takeSynthBytes().empty());
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (KeyBrdTest, WheelValuesFromTheSynthAreShownAndNotSentBack)
{
    RepaintRecorder painted (*drawer);

    // false keeps these from being sent, as for values that come from the synthesizer.
    drawer->modWheel->setValue (100.0f, false);
    drawer->pitchWheel->setValue (0.0f, false);
    EXPECT_EQ (drawer->modWheel->frame, 26);
    EXPECT_EQ (drawer->pitchWheel->frame, 0);
    EXPECT_TRUE (rig.takeSynthBytes().empty());
    EXPECT_TRUE (rig.takeHostBytes().empty());

    // Each wheel repaints itself only; an unchanged value repaints nothing.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ drawer->modWheel->getBounds(), drawer->pitchWheel->getBounds() })));
    // A hundred identical values must repaint nothing.
    for (int i = 0; i < 100; ++i)
        drawer->modWheel->setValue (100.0f, false);
    EXPECT_TRUE (painted.take().isEmpty());
}

TEST_F (KeyBrdTest, VelocityMeterSetsTheKeyboardVelocityByDrag)
{
    auto& meter = *drawer->velocityIndicator;
    RepaintRecorder painted (*drawer);

    struct Case { int y, velocity; };
    // Velocity is 127 minus the y within the meter, held in 0..127: y 27 gives 100, 122 gives 5,
    // 400 gives 0 and -50 gives 127.
    const Case cases[] = { { 0, 127 }, { 27, 100 }, { 122, 5 }, { 127, 0 }, { 400, 0 }, { -50, 127 } };
    press (meter, 10, 60);
    for (const auto& c : cases)
    {
        drag (meter, 10, c.y);
        EXPECT_EQ (meter.shownVelocity, c.velocity) << c.y;
        EXPECT_EQ (state().keyboardVelocity, c.velocity) << c.y;
    }
    release (meter, 10, 0);

    // Only the meter's bar area repaints, moved into the drawer's coordinates.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ meter.meterArea() + meter.getPosition() })));

    // A press right of the bar does not drag.
    press (meter, 40, 60);
    drag (meter, 40, 100);
    EXPECT_EQ (state().keyboardVelocity, 127);

    // The keys follow the meter at once.
    press (meter, 10, 60);
    // y 77 gives 127 - 77 = 50, which the next key press uses at once.
    drag (meter, 10, 77);
    auto& overlay = *drawer->pianoPad->overlay;
    press (overlay, 5, 120);
    release (overlay, 5, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { { 0x90, 24, 50 }, { 0x80, 24, 0 } }));
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (KeyBrdTest, OctavePickerSetsTheKeyboardOctave)
{
    auto& picker = *drawer->octavePicker;      // 188 wide at scale 1 (0.7)

    struct Case { int x, start; };
    // Start notes move in octaves of 12, from 0 at the left edge to 72 at the right;
    // keyboardOctave holds start / 12.
    const Case cases[] = { { 0, 0 }, { 12, 0 }, { 35, 12 }, { 60, 24 }, { 90, 48 }, { 100, 60 }, { 150, 72 }, { 188, 72 } };
    for (const auto& c : cases)
    {
        press (picker, c.x, 5);
        EXPECT_EQ (picker.startNote, c.start) << c.x;
        EXPECT_EQ (state().keyboardOctave, c.start / 12) << c.x;
    }

    // A drag inside picks as a press does; x 189 and -1 fall outside the 188-wide picker and are
    // ignored.
    drag (picker, 0, 5);
    EXPECT_EQ (state().keyboardOctave, 0);
    drag (picker, 189, 5);                    // outside: nothing
    drag (picker, -1, 5);
    EXPECT_EQ (state().keyboardOctave, 0);

    // The keys play in the picked octave.
    press (picker, 90, 5);
    auto& overlay = *drawer->pianoPad->overlay;
    press (overlay, 5, 120);
    release (overlay, 5, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { { 0x90, 48, 100 }, { 0x80, 48, 0 } }));
}

TEST_F (KeyBrdTest, ChannelMenuChoosesTheModWheelChannel)
{
    // The menus shown here take their answers from the answers list; menus and targets keep what
    // was shown and for which component.
    ScopedMenuScript menus;
    auto& box = *drawer->channelSelector;

    // Item IDs run 1..17 for channels 0..16, so answer 6 picks channel 5.
    menus->answers = { 6 };
    press (box, 20, 5);
    release (box, 20, 5);
    // The box's change report reaches the drawer only when delivered.
    box.deliverReports();

    ASSERT_EQ (menus->menus.size(), 1u);
    EXPECT_EQ (menus->targets[0], &box);
    juce::PopupMenu::MenuItemIterator items (menus->menus[0]);
    int id = 0;
    while (items.next())
    {
        ++id;
        EXPECT_EQ (items.getItem().itemID, id);
        EXPECT_EQ (items.getItem().text, getChannelText (id - 1));
        EXPECT_TRUE (items.getItem().isEnabled);
        EXPECT_FALSE (items.getItem().isTicked);
    }
    EXPECT_EQ (id, 17);

    EXPECT_EQ (state().keyboardChannel, 5);
    EXPECT_EQ (box.value, 5);
    EXPECT_EQ (box.valueText, "Chn: 5");

    // Dismissed: nothing changes. A wheel step proposes but the drawer ignores it.
    menus->answers = { 0 };
    press (box, 20, 5);
    release (box, 20, 5);
    box.deliverReports();
    wheel (box, 1.0f);
    box.deliverReports();
    EXPECT_EQ (state().keyboardChannel, 5);
    EXPECT_EQ (box.valueText, "Chn: 5");

    menus->answers = { 1 };
    drawer->showChannelMenu ([] (int) {});
    int chosen = -2;
    // showChannelMenu passes the callback id - 1: answer 17 gives 16, and a dismissal with 0 gives
    // -1.
    menus->answers = { 17 };
    drawer->showChannelMenu ([&] (int c) { chosen = c; });
    EXPECT_EQ (chosen, 16);
    menus->answers = { 0 };
    drawer->showChannelMenu ([&] (int c) { chosen = c; });
    EXPECT_EQ (chosen, -1);

    // A proposed value (code 1) is taken as it is.
    box.pendingValue = 16;
    box.changeCode = kelValueDragged;
    drawer->changeListenerCallback (&box);
    EXPECT_EQ (state().keyboardChannel, 16);
    EXPECT_EQ (box.valueText, "Chn: 16");
}

TEST_F (KeyBrdTest, ChannelMenuAnsweredAfterTheDrawerIsGoneDoesNothing)
{
    // Keeps the menu's callback instead of answering, so the answer can come after the drawer is
    // gone.
    struct LateRunner : MenuRunner
    {
        std::function<void (int)> pending;
        void show (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done) override
        {
            pending = std::move (done);
        }
    };

    auto runner = std::make_shared<LateRunner>();
    MenuRunner::setDefault (runner);

    auto& box = *drawer->channelSelector;
    press (box, 20, 5);
    release (box, 20, 5);
    box.deliverReports();
    ASSERT_TRUE (runner->pending != nullptr);

    // The drawer goes first; the late answer 4 must leave keyboardChannel at 0.
    drawer.reset();
    runner->pending (4);
    MenuRunner::setDefault (nullptr);
    EXPECT_EQ (state().keyboardChannel, 0);
}

TEST_F (KeyBrdTest, StatusTextRepaintsOnlyItsArea)
{
    RepaintRecorder painted (*drawer);

    drawer->setStatusText ("DSI:  TETRA ON-LINE");
    // Only the title's text area repaints: from x 20 to the drawer's right edge, 20 high.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ { 20, 0, 1128, 20 } })));
    drawer->setStatusText ("DSI:  TETRA ON-LINE");
    EXPECT_TRUE (painted.take().isEmpty());

    // Small scales draw the text from left of x 20: that part repaints too.
    drawer->setScale (0.4f);
    painted.take();
    // At 0.4 the area starts at x 8 and is 8 high, and its width is 459 - 8 = 451, where 459 is
    // 1148 x 0.4 cut to a whole number.
    drawer->setStatusText ("OFF-LINE");
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ { 8, 0, 451, 8 } })));
}

TEST_F (KeyBrdTest, HeldNotesEndWhenTheDrawerDocksHidesOrCloses)
{
    auto& overlay = *drawer->pianoPad->overlay;
    // Keys send note on 0x90 and note off 0x80 with velocity 0; the key at x 5 plays 24.
    const auto on = Bytes { 0x90, 24, 100 }, off = Bytes { 0x80, 24, 0 };

    // A new layout docks the drawer under the held key.
    dragTopTo (530);
    press (overlay, 5, 120);
    drawer->setScale (1.0f);
    drag (overlay, 30, 120);
    drag (overlay, 31, 120);
    release (overlay, 31, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { on, off }));

    // Hidden in the middle of a glissando.
    press (overlay, 5, 120);
    // Still on key 24. Hiding ends it, so the drags onto the next key send nothing more.
    drag (overlay, 6, 120);
    drawer->setVisible (false);
    drag (overlay, 30, 120);
    drag (overlay, 31, 120);
    release (overlay, 31, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { on, off }));
    drawer->setVisible (true);

    // The editor closes with a key down.
    press (overlay, 5, 120);
    // Destroying the drawer with a key down sends that key's note off; none of it goes to the
    // host.
    drawer.reset();
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { on, off }));
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (KeyBrdTest, ABendHeldWhenTheDrawerGoesReturnsToTheCentre)
{
    // 0x5e is 94, that is 64 + 30: the value 30 pixels up.
    const auto bent = Bytes { 0xe0, 0x00, 0x5e }, centre = Bytes { 0xe0, 0x00, 0x40 };
    const std::vector<Bytes> bentOnly { bent }, centreOnly { centre };

    // Both ways of losing the editor are tried; build gives each pass a new, centred wheel.
    for (bool destroyed : { false, true })
    {
        SCOPED_TRACE (destroyed ? "destroyed" : "hidden");
        build();
        auto& pitch = *drawer->pitchWheel;

        // 30 up from the centre, and the editor goes mid-drag.
        press (pitch, 10, 60);
        drag (pitch, 10, 30);
        EXPECT_EQ (rig.takeSynthBytes(), bentOnly);
        EXPECT_EQ (rig.takeHostBytes(), bentOnly);

        if (destroyed)
            drawer.reset();
        else
            drawer->setVisible (false);

        // Either way the bend returns to the centre on both outputs.
        EXPECT_EQ (rig.takeSynthBytes(), centreOnly);
        EXPECT_EQ (rig.takeHostBytes(), centreOnly);
    }

    // A bend that came from the synthesizer is its own: nothing is sent back.
    build();
    // 94 set without sending, as a bend from the synthesizer; hiding leaves it as it is.
    drawer->pitchWheel->setValue (94.0f, false);
    drawer->setVisible (false);
    EXPECT_TRUE (rig.takeSynthBytes().empty());
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (KeyBrdTest, PlayedNotesReachTheSimulatedSynthesizer)
{
    // Clears what the simulated synthesizer received so far, so the list below holds only this
    // test's messages.
    rig.synth.clearReceivedMessages();
    auto& overlay = *drawer->pianoPad->overlay;
    press (overlay, 5, 120);
    // x 6 stays on key 24; x 30 moves to key 26, ending 24 first; x 31 stays on 26.
    drag (overlay, 6, 120);
    drag (overlay, 30, 120);
    drag (overlay, 31, 120);
    release (overlay, 31, 120);
    wheel (*drawer->modWheel, 1.0f);
    // One pixel up gives 65, that is 0x41; the release returns to 0x40.
    press (*drawer->pitchWheel, 5, 50);
    drag (*drawer->pitchWheel, 5, 49);
    release (*drawer->pitchWheel, 5, 49);
    rig.synth.settle();

    EXPECT_EQ (rig.synth.getReceivedMessages(),
               (std::vector<Bytes> { { 0x90, 24, 100 }, { 0x80, 24, 0 }, { 0x90, 26, 100 },
                                     { 0x80, 26, 0 }, { 0xb0, 1, 1 }, { 0xe0, 0x00, 0x41 },
                                     { 0xe0, 0x00, 0x40 } }));
    // The host gets the same wheel messages in the same order, but none of the notes.
    EXPECT_EQ (rig.takeHostBytes(), (std::vector<Bytes> { { 0xb0, 1, 1 }, { 0xe0, 0x00, 0x41 },
                                                          { 0xe0, 0x00, 0x40 } }));
}
