/*
 * Drives an EditorPanel through the test rig's mouse, wheel, menu and message-loop helpers, and
 * checks what the page shows, lays out, repaints and sends. Edits are observed as begin, value and
 * end entries taken from the rig's host log once pump() lets queued change messages run, so most
 * cases act, then pump, then compare. The page base held in the shared state picks the host
 * indexes an edit uses, while controls 99 and 100 keep their own indexes on every page and read
 * the program's edit bytes. Right-clicks on sections are observed through the panel codes the page
 * broadcasts.
 */
#include "EditorTestRig.h"

#include "EditorLayout.h"
#include "EditorPanel.h"
#include "RepaintRecorder.h"
#include "sound/ParameterText.h"
#include "support/RecordingOutput.h"
#include "widgets/ChangeRecorder.h"

namespace
{
    using Ints = std::vector<int>;
    using Heard = HostLog::Entries;

    // Each test gets a fresh rig and page; press, wheel, show, pump, host and menus come from
    // EditorTestRig.
    class EditorPanelTest : public ::testing::Test, public EditorTestRig
    {
    protected:
        // The page reads the page base from the shared state, so it must be set before the input
        // or show it should route.
        void onPage (int pageBase)      { state().pageBase = pageBase; }

        // Unchecked access: i must be within the page's 117 controls.
        KelCont& control (int i)        { return *page.controls[i]; }

        // Declared before panelCodes because the recorder takes a reference to the page, and
        // members are built in declaration order.
        EditorPanel page { *processor };
        // Records page.panelCode when the page broadcasts, so deliver() hands back the codes
        // posted since the last call.
        ChangeRecorder panelCodes { page, [this] { return page.panelCode; } };
    };
}

TEST_F (EditorPanelTest, ChildrenStartAsTheTableSays)
{
    EXPECT_EQ (page.getWidth(), 1148);
    EXPECT_EQ (page.getHeight(), 684);
    EXPECT_TRUE (page.isOpaque());
    ASSERT_EQ (page.controls.size(), 117);

    // Rows written out here, apart from the table: one of every style and section kind.
    const struct { int index; const char* label; juce::Rectangle<int> bounds; int style, maximum, format, section; } rows[] =
    {
        { 0,   "Osc 1 Freq",       rect (20, 33, 65, 64),     kelKnob,          120, 777, 0 },
        { 4,   "Keyboard",         rect (336, 62, 54, 30),    kelCentredSwitch, 1,   333, 0 },
        { 13,  "Glide Mode",       rect (382, 16, 80, 32),    kelListBox,       3,   11,  0 },
        { 15,  "Pitch Bend Range", rect (1023, 124, 100, 32), kelListBox,       12,  93,  8 },
        { 22,  "Key Amount",       rect (280, 193, 65, 64),   kelKnob,          127, 222, 1 },
        { 59,  "Amount",           rect (1075, 519, 60, 64),  kelKnob,          127, 222, 7 },
        { 70,  "Repeat Mode ",     rect (15, 589, 72, 45),    kelCentredSwitch, 1,   333, 3 },
        { 95,  "",                 rect (1020, 388, 107, 16), kelSwitch,        1,   333, 6 },
        { 99,  "S/P",              rect (816, 106, 50, 32),   kelListBox,       120, 777, 10 },
        { 100, "Stack A/B",        rect (740, 106, 66, 32),   kelListBox,       2,   119, 10 },
        { 107, "Sequence 1 Dest",  rect (-1160, 22, 110, 32), kelListBox,       47,  40,  -1 },
        { 111, "Knob 1",           rect (1017, 193, 115, 32), kelListBox,       200, 105, 9 },
    };

    for (const auto& row : rows)
    {
        const auto& c = control (row.index);
        SCOPED_TRACE (row.index);
        EXPECT_EQ (c.label, row.label);
        // These y values sit 16 above the control table's rows (row 0 is at 49 there, 33 here),
        // and row 107 lies off the page to the left with no section.
        EXPECT_EQ (c.getBounds(), row.bounds);
        EXPECT_EQ (c.style, row.style);
        EXPECT_EQ (c.maximum, row.maximum);
        EXPECT_EQ (c.formatCode, row.format);
        EXPECT_EQ (c.sectionId, row.section);
    }

    for (int i = 0; i < 117; ++i)
    {
        const auto& c = control (i);
        EXPECT_EQ (c.index, i);
        // Controls 111 to 114 start hidden; assign mode shows them in place of 96 to 98.
        EXPECT_EQ (c.isVisible(), i < 111 || i > 114) << i;

        const bool onPageBackground = (i == 99 || i == 100);
        EXPECT_EQ (c.isOpaque(), ! onPageBackground) << i;
        EXPECT_EQ (c.fillBackground, ! onPageBackground) << i;
    }

    EXPECT_EQ (control (107).sectionId, -1);

    const std::pair<KelBut*, const char*> buttons[] =
    {
        { page.assignButton.get(), "Assign Params" }, { page.sequencerButton.get(), "SEQUENCER" },
        { page.tabs[0], "Layer A" }, { page.tabs[1], "Layer B" }, { page.tabs[2], "Voice 3" }, { page.tabs[3], "Voice 4" },
    };
    const int ids[] = { 190, 98, 200, 201, 202, 203 };

    // Only the two buttons and the first two tabs start visible; tabs 2 and 3 do not.
    for (size_t b = 0; b < 6; ++b)
    {
        EXPECT_EQ (buttons[b].first->text, buttons[b].second);
        EXPECT_EQ (buttons[b].first->id, ids[b]);
        EXPECT_EQ (buttons[b].first->style, kelButFlat);
        EXPECT_EQ (buttons[b].first->isVisible(), b < 4);
    }

    EXPECT_EQ (page.layerLetter->text, "A");
    EXPECT_EQ (page.layerLetter->textColour, juce::Colour (0xffdcba45));
    EXPECT_EQ (page.layerLetter->styleFlags, juce::Font::bold);
    EXPECT_EQ (page.layerLetter->justification, 36);

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (page.graphs[k]->envelopeIndex, k);

    // On the page, section 9's heading starts as the Push It half only; toggling assign mode swaps
    // it.
    EXPECT_EQ (page.sectionHeadings[9], "PUSH IT!");
    EXPECT_EQ (page.numSections, 11);
}

TEST_F (EditorPanelTest, SetScaleLaysEveryChildOutTruncated)
{
    struct Case
    {
        juce::Component* child;
        juce::Rectangle<int> atOne, atSmall;
    };

    const Case cases[] =
    {
        { page.controls[0], rect (20, 33, 65, 64), rect (16, 28, 55, 54) },
        { page.controls[59], rect (1075, 519, 60, 64), rect (913, 440, 50, 54) },
        { page.controls[99], rect (816, 106, 50, 32), rect (693, 90, 42, 27) },
        { page.graphs[1], rect (342, 339, 226, 82), rect (290, 287, 191, 69) },
        { page.splitKey.get(), rect (598, 142, 269, 18), rect (507, 120, 228, 15) },
        { page.assignButton.get(), rect (1025, 329, 95, 18), rect (870, 279, 80, 15) },
        { page.sequencerButton.get(), rect (910, 20, 96, 24), rect (772, 16, 81, 20) },
        { page.tabs[3], rect (801, 106, 60, 20), rect (680, 90, 50, 16) },
        { page.layerLetter.get(), rect (583, 62, 90, 34), rect (495, 52, 76, 28) },
        { page.lcd.get(), rect (674, 56, 188, 41), rect (572, 47, 159, 34) },
    };

    // Each side of a child is scaled on its own and truncated: control 0's (20, 33, 65, 64)
    // becomes (16.99, 28.03, 55.2, 54.4), so (16, 28, 55, 54). Scaling the right edge instead
    // would give a width of 72 − 16 = 56.
    const float small = 975.0f / 1148.0f;

    page.setScale (small);
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.atSmall) << c.child->getName();

    // Font sizes, and the scale handed to graphs, the LCD and controls, follow the same factor.
    EXPECT_FLOAT_EQ (page.layerLetter->fontHeight, 30.0f * small);
    EXPECT_FLOAT_EQ (page.assignButton->fontSize, 12.0f * small);
    EXPECT_FLOAT_EQ (page.sequencerButton->fontSize, 13.0f * small);
    EXPECT_FLOAT_EQ (page.tabs[0]->fontSize, 12.0f * small);
    EXPECT_FLOAT_EQ (page.graphs[2]->scale, small);
    EXPECT_FLOAT_EQ (page.lcd->scale, small);
    EXPECT_FLOAT_EQ (control (3).scale, small);

    // Back at 1 every child regains its exact bounds, so layout starts from the unscaled
    // positions; rescaling the small ones would give 16 / 0.849, truncated to 18, not 20.
    page.setScale (1.0f);
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.atOne);
}

TEST_F (EditorPanelTest, WheelStepGoesToThePagesAddressWithItsGesture)
{
    // Host index of the value, and of the gesture around it.
    struct Case
    {
        int pageBase, index, valueIndex, gestureIndex;
    };

    // These cases mirror ControlRoad::editorRoute: the value is heard at the gesture index, not
    // the address, so page 768 with index 5 is heard at 205 rather than 773.
    const Case cases[] =
    {
        { 0, 5, 5, 5 },
        { 200, 5, 205, 205 },
        { 512, 5, 5, 5 },
        { 768, 5, 205, 205 },      // address 773
        { 1024, 5, 405, 405 },
        { 1280, 116, 716, 716 },
        // The split point and key mode are 99 and 100 on every page, gesture too.
        { 0, 99, 99, 99 },
        { 200, 99, 99, 99 },
        { 768, 100, 100, 100 },
        { 1280, 100, 100, 100 },
        { 200, 102, 302, 302 },
    };

    for (const auto& c : cases)
    {
        onPage (c.pageBase);
        // Showing 0 first makes one wheel notch land on 1, whatever an earlier case left.
        show (page, c.index, 0);
        wheel (page, c.index);
        // Nothing is heard until pump lets the queued change messages run.
        pump (page);

        EXPECT_EQ (host.take(), (Heard { heardBegin (c.gestureIndex), heardValue (c.valueIndex, 1), heardEnd (c.gestureIndex) }))
            << c.pageBase << " / " << c.index;
        EXPECT_EQ (control (c.index).value, 1);
    }
}

TEST_F (EditorPanelTest, EachChangeCodeRunsItsSteps)
{
    onPage (200);

    // A knob: grab, drag three up, let go (the end comes 100 ms later).
    auto& knob = control (5);
    // Pressing a knob opens its gesture on its own; dragging from y 10 to 7 then raises the value
    // by 3.
    press (knob, 10, 10);
    pump (page);
    EXPECT_EQ (host.take(), Heard { heardBegin (205) });

    knob.mouseDrag (mouseEventAt (knob, 10, 7));
    pump (page);
    EXPECT_EQ (host.take(), Heard { heardValue (205, 3) });
    EXPECT_EQ (knob.value, 3);
    EXPECT_EQ (knob.valueText, formatParameterValue (knob.formatCode, 3));

    // The end is heard only after the knob's timer fires, so the release alone does not close the
    // gesture.
    knob.mouseUp (mouseEventAt (knob, 10, 7));
    knob.timerCallback();
    pump (page);
    EXPECT_EQ (host.take(), Heard { heardEnd (205) });

    // A switch and a centred switch: toggled on the press, ended after the release.
    for (auto [index, x] : { std::pair { 12, 5 }, std::pair { 4, 27 } })
    {
        auto& sw = control (index);
        // A switch sends its begin and new value on the press; from 0 the toggle gives 1.
        press (sw, x, 5);
        pump (page);
        EXPECT_EQ (host.take(), (Heard { heardBegin (200 + index), heardValue (200 + index, 1) }));

        sw.mouseUp (mouseEventAt (sw, x, 5));
        sw.timerCallback();
        pump (page);
        EXPECT_EQ (host.take(), Heard { heardEnd (200 + index) });
    }

    // A list box: the value menu, answered and then dismissed.
    auto& list = control (13);
    // Answer 3 sets value 2 and answer 0 dismisses the menu, so two menus open but only the first
    // makes a gesture; index 13 on page 200 is heard at 213.
    menus->answers = { 3, 0 };
    for (int round = 0; round < 2; ++round)
    {
        press (list, 5, 5);
        list.mouseUp (mouseEventAt (list, 5, 5));
        pump (page);
    }

    EXPECT_EQ (menus->menus.size(), 2u);
    EXPECT_EQ (host.take(), (Heard { heardBegin (213), heardValue (213, 2), heardEnd (213) }));
    EXPECT_EQ (list.value, 2);

    // A code the page does not know, and a sequence destination: nothing.
    knob.changeCode = kelGridSlotClick;
    // An unknown change code is ignored, and a wheel on sequence destination 107 changes nothing
    // and sends nothing.
    knob.sendChangeMessage();
    deliverNow (knob);
    wheel (page, 107);
    pump (page);
    EXPECT_TRUE (host.take().empty());
    EXPECT_EQ (control (107).value, 0);
    EXPECT_TRUE (panelCodes.deliver().empty());
}

TEST_F (EditorPanelTest, InputArrivingAllAtOnceKeepsEveryGesture)
{
    // Press, moves and release reach the control before any change message
    // is delivered, and the end's timer has fired too: nothing may be lost.
    onPage (200);
    // The peak, point 1 of graph 0, is the point each envelope case grabs.
    auto& graph = *page.graphs[0];
    const int px = (int) graph.pointX[1], py = (int) graph.pointY[1];
    menus->answers = { 3 };

    struct Case
    {
        const char* what;
        std::function<void()> input;
        Heard heard;
    };

    const Case cases[] =
    {
        { "knob", [&]
            {
                // Each drag step is heard as its own value, 3 then 6, even though all of them
                // reach the page before pump.
                auto& knob = control (5);
                press (knob, 10, 10);
                knob.mouseDrag (mouseEventAt (knob, 10, 7));
                knob.mouseDrag (mouseEventAt (knob, 10, 4));
                knob.mouseUp (mouseEventAt (knob, 10, 4));
                knob.timerCallback();
            },
          { heardBegin (205), heardValue (205, 3), heardValue (205, 6), heardEnd (205) } },

        { "switch", [&]
            {
                auto& sw = control (12);
                press (sw, 5, 5);
                sw.mouseUp (mouseEventAt (sw, 5, 5));
                sw.timerCallback();
            },
          { heardBegin (212), heardValue (212, 1), heardEnd (212) } },

        { "list box, menu then wheel", [&]
            {
                auto& list = control (13);
                press (list, 5, 5);
                list.mouseUp (mouseEventAt (list, 5, 5));
                list.mouseWheelMove (mouseEventAt (list, 5, 5), wheelDelta (1.0f));
            },
          // Two gestures in one go: the host hears the second begin and end
          // while the first is open, which the processor leaves out.
          { heardBegin (213), heardValue (213, 2), heardValue (213, 1), heardEnd (213) } },

        { "envelope point", [&]
            {
                // Moving the peak 15 right brings all four stage controls (228 to 231 on page 200)
                // to the graph: stage 0 to 40, the rest to the 30 the fresh graph holds.
                press (graph, px, py);
                graph.mouseDrag (mouseEventAt (graph, px + 15, py));
                graph.mouseUp (mouseEventAt (graph, px + 15, py));
                graph.timerCallback();
            },
          { heardBegin (228), heardBegin (229), heardBegin (230), heardBegin (231),
            heardValue (228, 40), heardValue (229, 30), heardValue (230, 30), heardValue (231, 30),
            heardEnd (228), heardEnd (229), heardEnd (230), heardEnd (231) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.input();
        pump (page);
        EXPECT_EQ (host.take(), c.heard);
    }

    // Only the list-box case opens a menu, so menus->answers needed one reply.
    EXPECT_EQ (menus->menus.size(), 1u);
}

TEST_F (EditorPanelTest, InputFasterThanTheLoopEndsWhereTheUserLeftIt)
{
    // Everything reaches the page before the message loop turns, as in a
    // busy window; then it turns. The control, the edit byte and the host
    // end where the user left the control.
    onPage (200);
    auto& graph = *page.graphs[0];

    struct Case
    {
        const char* what;
        int index, start;
        std::function<void()> input;
        int end;
        Heard heard;
    };

    const Case cases[] =
    {
        { "knob out and back", 5, 32, [&]
            {
                auto& knob = control (5);
                press (knob, 10, 10);
                knob.mouseDrag (mouseEventAt (knob, 13, 10));
                knob.mouseDrag (mouseEventAt (knob, 16, 10));
                knob.mouseDrag (mouseEventAt (knob, 10, 10));
                knob.mouseUp (mouseEventAt (knob, 10, 10));
                knob.timerCallback();
            },
          32, { heardBegin (205), heardValue (205, 35), heardValue (205, 38), heardValue (205, 32), heardEnd (205) } },

        { "envelope point out and back", 28, 32, [&]
            {
                const int px = (int) graph.pointX[1], py = (int) graph.pointY[1];
                press (graph, px, py);
                graph.mouseDrag (mouseEventAt (graph, px + 3, py));
                graph.mouseDrag (mouseEventAt (graph, px + 6, py));
                graph.mouseDrag (mouseEventAt (graph, px, py));
                graph.mouseUp (mouseEventAt (graph, px, py));
                graph.timerCallback();
            },
          // The graph's moves are one report, read when it is heard: back
          // where it started, nothing to send.
          32, { heardBegin (228), heardBegin (229), heardBegin (230), heardBegin (231), heardEnd (228), heardEnd (229), heardEnd (230), heardEnd (231) } },

        { "two wheel notches", 5, 50, [&]
            {
                auto& knob = control (5);
                knob.mouseWheelMove (mouseEventAt (knob, 5, 5), wheelDelta (1.0f));
                knob.mouseWheelMove (mouseEventAt (knob, 5, 5), wheelDelta (1.0f));
            },
          52, { heardBegin (205), heardValue (205, 51), heardValue (205, 52), heardEnd (205) } },

        { "switch double-clicked", 12, 0, [&]
            {
                auto& sw = control (12);
                for (int click = 0; click < 2; ++click)
                {
                    press (sw, 5, 5);
                    sw.mouseUp (mouseEventAt (sw, 5, 5));
                }
                sw.timerCallback();
            },
          0, { heardBegin (212), heardValue (212, 1), heardValue (212, 0), heardEnd (212) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A zeroed 200-byte program, so only the seeded controls differ from 0.
        juce::MemoryBlock bytes (200, true);
        const int position = 200 + c.index;

        // The page shows what the synthesizer holds: the envelope's four stages alike.
        for (int i = c.index; i < (c.index == 28 ? 32 : c.index + 1); ++i)
        {
            // The envelope case seeds bytes 28 to 31 alike, since one drag reports all four
            // stages; the other cases seed their one control.
            bytes[i] = (char) c.start;
            state().setEditByte (200 + i, c.start);
        }

        page.showProgram (bytes);
        c.input();
        pump (page);

        // Every drag step is heard (35, 38, 32 for the knob): a value equal to the start is still
        // sent once the control has moved away.
        EXPECT_EQ (host.take(), c.heard);
        EXPECT_EQ (control (c.index).value, c.end);
        EXPECT_EQ (state().getEditByte (position), c.end);

        // Graph 0's attack follows control 28 in every case, whichever control the input touched.
        EXPECT_EQ (graph.attack, (float) control (28).value);

        // lastValue is negative when nothing was sent for the position, which is allowed only when
        // the control ended where it began, as in the envelope case.
        const int heardLast = host.lastValue (position);
        EXPECT_TRUE (heardLast == c.end || (heardLast < 0 && c.start == c.end)) << heardLast;
    }
}

TEST_F (EditorPanelTest, SplitPointAndKeyModeAreTheProgramsOnEveryPage)
{
    for (int pageBase : { 200, 768 })
    {
        SCOPED_TRACE (pageBase);
        // The edit bytes at 99 and 100 hold the split point and key mode, and are written before
        // showProgram reads them.
        state().setEditByte (99, 60);
        state().setEditByte (100, 0);

        // The page's own bytes at 99 and 100 are not the split point and key mode.
        juce::MemoryBlock pageBytes (200, true);
        pageBytes[99] = 70;
        pageBytes[100] = 2;

        onPage (pageBase);
        page.showProgram (pageBytes);
        EXPECT_EQ (control (99).value, 60);
        EXPECT_EQ (control (100).value, 0);
        EXPECT_EQ (page.splitKey->note, 60);

        host.take();
        wheel (page, 99);
        wheel (page, 100);
        pump (page);

        // Begins, values and ends are heard grouped by kind, not control by control, and at host
        // indexes 99 and 100 on both pages.
        EXPECT_EQ (host.take(), (Heard { heardBegin (99), heardBegin (100), heardValue (99, 61), heardValue (100, 1), heardEnd (99), heardEnd (100) }));
        EXPECT_EQ (state().getEditByte (99), 61);
        EXPECT_EQ (state().getEditByte (100), 1);
        EXPECT_EQ (page.splitKey->note, 61);

        // The next visit to the page shows what the synthesizer now holds.
        page.showProgram (pageBytes);
        EXPECT_EQ (control (99).value, 61);
        EXPECT_EQ (control (100).value, 1);
    }
}

TEST_F (EditorPanelTest, RightClicksAskForTheirSection)
{
    struct Case
    {
        float scale;
        int x, y;
        juce::ModifierKeys mods;
        Ints codes;
    };

    const auto right = juce::ModifierKeys::rightButtonModifier;
    const auto left = juce::ModifierKeys::leftButtonModifier;

    // Codes are 100 plus the section number, so UNISON is section 6. At scale 0.5 page coordinates
    // halve, so (525, 240) hits the spot (1050, 480) hits at 1, and (1050, 480) then falls outside
    // the page.
    const Case cases[] =
    {
        { 1.0f, 1050, 480, right, { 106 } },      // inside UNISON
        { 1.0f, 580, 100, right, {} },            // between two frames
        { 1.0f, 13, 100, right, {} },             // on OSCILLATORS' edge
        { 1.0f, 14, 100, right, { 100 } },
        { 1.0f, 900, 5, right, {} },              // above the sequencer frame; section 10 is off the page
        { 1.0f, 1050, 480, left, {} },
        { 0.5f, 525, 240, right, { 106 } },
        { 0.5f, 1050, 480, right, {} },
    };

    for (const auto& c : cases)
    {
        page.setScale (c.scale);
        // Only a right press inside a frame posts a code; x 13 is on the frame's edge and posts
        // nothing, x 14 is inside.
        press (page, c.x, c.y, c.mods);
        EXPECT_EQ (panelCodes.deliver(), c.codes) << c.x << ", " << c.y << " at " << c.scale;
    }

    // Controls post their own section; 99 and 100 reach section 10 only this way.
    for (auto [index, code] : { std::pair { 93, 106 }, std::pair { 99, 110 }, std::pair { 100, 110 }, std::pair { 0, 100 } })
    {
        // Control 0 posts 100 for section 0 and 93 posts 106 for section 6.
        rightClick (control (index));
        deliver (page);
        EXPECT_EQ (panelCodes.deliver(), Ints { code }) << index;
    }

    for (int k = 0; k < 3; ++k)
    {
        // Each graph posts 101 + k, the code of its envelope's section (stages 28, 36 and 66 lie
        // in sections 1, 2 and 3).
        rightClick (*page.graphs[k], 20, 20);
        deliver (page);
        EXPECT_EQ (panelCodes.deliver(), Ints { 101 + k });
    }

    // A negative code is neither broadcast nor queued.
    page.postPanelCode (-1);
    EXPECT_TRUE (panelCodes.deliver().empty());
    EXPECT_TRUE (takeQueued().empty());
}

TEST_F (EditorPanelTest, EnvelopeDragOnLayerBBracketsItsFourStages)
{
    onPage (200);
    auto& graph = *page.graphs[0];

    // A fresh page: the graph's stages stand at 30, its controls at 0, so
    // moving the peak brings all four controls along.
    const int px = (int) graph.pointX[1], py = (int) graph.pointY[1];
    press (graph, px, py);
    pump (page);
    EXPECT_EQ (host.take(), (Heard { heardBegin (228), heardBegin (229), heardBegin (230), heardBegin (231) }));

    graph.mouseDrag (mouseEventAt (graph, px + 15, py));
    pump (page);
    EXPECT_EQ (host.take(), (Heard { heardValue (228, 40), heardValue (229, 30), heardValue (230, 30), heardValue (231, 30) }));
    EXPECT_EQ (control (28).value, 40);

    graph.mouseUp (mouseEventAt (graph, px + 15, py));
    graph.timerCallback();
    pump (page);
    EXPECT_EQ (host.take(), (Heard { heardEnd (228), heardEnd (229), heardEnd (230), heardEnd (231) }));

    // Once in step, a drag sends only the stage that moved.
    press (graph, (int) graph.pointX[4], (int) graph.pointY[4]);
    // Once in step, the press still opens all four gestures, but moving point 4 three pixels right
    // sends only stage 3 (231), from 30 to 32.
    graph.mouseDrag (mouseEventAt (graph, (int) graph.pointX[4] + 3, (int) graph.pointY[4]));
    pump (page);
    EXPECT_EQ (host.take(), (Heard { heardBegin (228), heardBegin (229), heardBegin (230), heardBegin (231), heardValue (231, 32) }));
}

TEST_F (EditorPanelTest, SplitKeyPicksTheSplitPointThroughTheNoteMenu)
{
    auto& key = *page.splitKey;
    // Menu item ids are the note plus 1, and 0 is a dismissal; note 127 is held to 120, control
    // 99's maximum.
    menus->answers = { 128, 0, 61 };     // note 127, dismissed, note 60

    const Ints expectedNotes[] = { { 120 }, {}, { 60 } };

    for (const auto& expected : expectedNotes)
    {
        key.mouseUp (mouseEventAt (key, 10, 5));
        pump (page);

        // A chosen note is one edit of host parameter 99.
        Heard heard;
        // heard stays empty for the dismissed round and becomes one begin, value and end for a
        // chosen note.
        for (int note : expected)
            heard = { heardBegin (99), heardValue (99, note), heardEnd (99) };

        EXPECT_EQ (host.take(), heard);
    }

    EXPECT_EQ (menus->menus.size(), 3u);
    // The note menu lists 128 items, one for each note from 0 to 127.
    EXPECT_EQ (menus->menus[0].getNumItems(), 128);
    EXPECT_EQ (control (99).value, 60);
    EXPECT_EQ (key.note, 60);
}

TEST_F (EditorPanelTest, OutsideValuesAreShownInRange)
{
    // Each sent value is held to the control's range and the text is formatted from the held
    // value: 16383 on knob 5 shows 127, tempo 101 has a minimum of 30, control 100 a maximum of 2
    // and 99 a maximum of 120.
    const struct { int index, sent, shown; } cases[] =
    {
        { 5, 16383, 127 }, { 5, -4, 0 }, { 101, 10, 30 }, { 100, 7, 2 }, { 99, 300, 120 }, { 28, 16383, 127 },
    };

    for (const auto& c : cases)
    {
        show (page, c.index, c.sent);
        EXPECT_EQ (control (c.index).value, c.shown) << c.index;
        EXPECT_EQ (control (c.index).valueText, formatParameterValue (control (c.index).formatCode, c.shown)) << c.index;
    }

    // Graph 0 and the split key take the held values too, and showing a value queues no host
    // traffic.
    EXPECT_EQ (page.graphs[0]->attack, 127.0f);
    EXPECT_EQ (page.splitKey->note, 120);
    EXPECT_TRUE (takeQueued().empty());
}

TEST_F (EditorPanelTest, ShowProgramFillsThePageWithoutSendingAnything)
{
    juce::MemoryBlock bytes (200);
    for (int i = 0; i < 200; ++i)
        bytes[i] = (char) (i % 100);
    bytes[5] = (char) 200;      // above the knob's range

    // The split point and key mode show the program's own bytes.
    state().setEditByte (99, 47);
    state().setEditByte (100, 1);
    page.showProgram (bytes);

    for (int i = 0; i < 117; ++i)
    {
        const auto& c = control (i);
        // Expected values come from the page bytes, except that byte 5 holds 200 and controls 99
        // and 100 read the edit bytes; each is then held to its control's range.
        const int fromPage = i == 5 ? 200 : i == 99 ? 47 : i == 100 ? 1 : i % 100;
        const int expected = juce::jlimit (c.minimum, c.maximum, fromPage);
        EXPECT_EQ (c.value, expected) << i;
        EXPECT_EQ (c.valueText, formatParameterValue (c.formatCode, expected)) << i;
    }

    EXPECT_EQ (page.splitKey->note, 47);
    // The graphs read the same bytes: graph 0's attack is byte 28, graph 1's release byte 39 and
    // graph 2's decay byte 67.
    EXPECT_EQ (page.graphs[0]->attack, 28.0f);
    EXPECT_EQ (page.graphs[1]->release, 39.0f);
    EXPECT_EQ (page.graphs[2]->decay, 67.0f);

    // A short page shows 0 beyond its end; on Layer B the split key follows byte 99 too.
    onPage (200);
    state().setEditByte (99, 52);
    // A 50-byte page leaves controls 50 and up at 0 before the range is applied, so tempo control
    // 101 shows its minimum of 30.
    juce::MemoryBlock shortPage (50, true);
    shortPage[28] = 9;
    page.showProgram (shortPage);

    EXPECT_EQ (control (49).value, 0);
    EXPECT_EQ (control (60).value, 0);
    EXPECT_EQ (control (28).value, 9);
    EXPECT_EQ (control (101).value, 30);        // the tempo's minimum
    EXPECT_EQ (control (99).value, 52);
    EXPECT_EQ (page.splitKey->note, 52);
    EXPECT_EQ (page.graphs[0]->attack, 9.0f);
    EXPECT_EQ (page.graphs[1]->release, 0.0f);

    // Filling the page queues no host message, posts no panel code and leaves no pending event in
    // the state.
    EXPECT_TRUE (takeQueued().empty());
    EXPECT_TRUE (panelCodes.deliver().empty());
    EXPECT_EQ (state().getNumPendingEvents(), 0);
}

TEST_F (EditorPanelTest, AssignModeSwapsPushItControlsForKnobs)
{
    auto visible = [this] (int first, int last)
    {
        Ints shown;
        for (int i = first; i <= last; ++i)
            shown.push_back (control (i).isVisible() ? 1 : 0);
        return shown;
    };

    // The argument is the assign button's current id: 190 enters assign mode and turns the button
    // into 191, and 191 leaves it.
    page.toggleAssignMode (190);
    EXPECT_EQ (page.assignButton->id, 191);
    EXPECT_EQ (page.assignButton->text, "Push It!");
    EXPECT_EQ (page.sectionHeadings[9], "ASSIGN PARAMS");
    EXPECT_EQ (visible (96, 98), (Ints { 0, 0, 0 }));
    EXPECT_EQ (visible (111, 114), (Ints { 1, 1, 1, 1 }));

    page.toggleAssignMode (191);
    EXPECT_EQ (page.assignButton->id, 190);
    EXPECT_EQ (page.assignButton->text, "Assign Params");
    EXPECT_EQ (page.sectionHeadings[9], "PUSH IT!");
    EXPECT_EQ (visible (96, 98), (Ints { 1, 1, 1 }));
    EXPECT_EQ (visible (111, 114), (Ints { 0, 0, 0, 0 }));
}

TEST_F (EditorPanelTest, AValueRepaintsOnlyWhatShowsIt)
{
    page.setScale (975.0f / 1148.0f);
    RepaintRecorder repaints (page);

    // True when the repainted area is exactly the union of the parts' bounds.
    auto isAreaOf = [] (juce::RectangleList<int> dirty, std::initializer_list<juce::Component*> parts)
    {
        juce::RectangleList<int> area;
        for (auto* part : parts)
            area.add (part->getBounds());

        // Both differences must be empty, so missing area and extra area both fail the check.
        auto extra = dirty;
        extra.subtract (area);
        area.subtract (dirty);
        return extra.isEmpty() && area.isEmpty();
    };

    show (page, 5, 64);
    EXPECT_TRUE (isAreaOf (repaints.take(), { page.controls[5] }));

    // Showing the value a control already has repaints nothing.
    page.showControlValue (page.controls[5], 64);
    EXPECT_TRUE (repaints.take().isEmpty());

    // A control that feeds another view repaints that view too: 99 the split key, 37 graph 1.
    page.showControlValue (page.controls[99], 70);
    EXPECT_TRUE (isAreaOf (repaints.take(), { page.controls[99], page.splitKey.get() }));

    page.showControlValue (page.controls[37], 90);
    EXPECT_TRUE (isAreaOf (repaints.take(), { page.controls[37], page.graphs[1] }));

    page.toggleAssignMode (190);
    const auto assignArea = repaints.take();
    // The assign-mode repaint covers the scaled heading strip but does not spread to unrelated
    // controls such as control 0.
    EXPECT_TRUE (assignArea.containsRectangle (EditorLayout::scaled ({ 1016, 160, 115, 30 }, page.scale)));
    EXPECT_FALSE (assignArea.containsRectangle (page.controls[0]->getBounds()));
}

TEST_F (EditorPanelTest, PaintsFramesOverTheBackground)
{
    page.setScale (1.0f);
    // A snapshot at scale 1, so page coordinates are pixel coordinates.
    const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);

    EXPECT_EQ (image.getPixelAt (1140, 5), juce::Colour (0xff2e3335));    // background
    EXPECT_EQ (image.getPixelAt (1140, 600), juce::Colour (0xff2e3335));
    EXPECT_EQ (image.getPixelAt (1030, 483), juce::Colour (0xff232323));  // inside UNISON
    EXPECT_EQ (image.getPixelAt (13, 80), juce::Colour (0xffe4e4e4));     // OSCILLATORS' edge
    EXPECT_EQ (image.getPixelAt (583, 583), juce::Colour (0xff606060));   // the diagonal, between frames
}

TEST_F (EditorPanelTest, AnEditReachesTheSynthesizerThroughTheHostPath)
{
    RecordingOutput out;
    // out collects the controller messages the state sends toward the synthesizer.
    state().setSynthOutput (&out);

    const int before = state().getEditByte (205);
    onPage (200);
    show (page, 5, before);
    wheel (page, 5);

    // The processor drains the channels on the message thread.
    state().getGestureBeginChannel().dispatchPendingMessages();
    state().getValueChannel().dispatchPendingMessages();
    state().getGestureEndChannel().dispatchPendingMessages();

    EXPECT_EQ (state().getEditByte (205), before + 1);

    const int number = 314;     // Sub Osc 1 on Layer B
    // The edit goes out as an NRPN on channel 1: CC 99 and 98 carry the parameter number in two
    // 7-bit halves (314 gives 2 and 58), and CC 6 and 38 carry the value the same way.
    const std::vector<std::array<int, 3>> nrpn
    {
        { 1, 99, number >> 7 }, { 1, 98, number & 127 }, { 1, 6, (before + 1) >> 7 }, { 1, 38, (before + 1) & 127 },
    };
    EXPECT_EQ (out.controllers(), nrpn);

    // Detaches out before it is destroyed at the end of the test.
    state().setSynthOutput (nullptr);
}
