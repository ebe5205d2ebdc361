/*
 * Tests the pop-up that shows one section of the editor's controls enlarged. It covers how
 * showSection picks, places and scales that section's controls, graphs and split key, and how a
 * press outside the shown frame asks to close it. It also covers how edits made in the pop-up
 * reach the host and how held-back repaints are drawn again. The fixture takes its processor,
 * synth link and event helpers from EditorTestRig. It adds the pop-up, built on that processor,
 * and a ChangeRecorder whose deliveries count the pop-up's close requests. Most tests call
 * showSection first, since that call sets the offsets, scale and shown controls they look at.
 */
#include "EditorTestRig.h"

#include "EditorPanel.h"
#include "FlashPanel.h"
#include "RepaintRecorder.h"
#include "WidgetDrawing.h"
#include "widgets/ChangeRecorder.h"

namespace
{
    using Ints = std::vector<int>;

    // Base classes are built before members, so EditorTestRig's processor exists, and its channels
    // are already drained, when popup is built from it below.
    class FlashPanelTest : public ::testing::Test, public EditorTestRig
    {
    protected:
        KelCont& control (int i)      { return *popup.controls[i]; }

        // Indices of the visible controls in the order of popup.controls, so comparing with an
        // expected list also checks that order.
        Ints visibleControls()
        {
            Ints shown;
            for (auto* c : popup.controls)
                if (c->isVisible())
                    shown.push_back (c->index);
            return shown;
        }

        FlashPanel popup { *processor };
        // Declared after popup so it attaches to a component that already exists; each deliver()
        // is read as the close requests that came since the previous read.
        ChangeRecorder closes { popup };
    };

    // Inclusive at both ends: range (42, 61) holds 20 indices.
    Ints range (int first, int last)
    {
        Ints all;
        for (int i = first; i <= last; ++i)
            all.push_back (i);
        return all;
    }
}

TEST_F (FlashPanelTest, StartsAsAHiddenCopyAtItsOwnScale)
{
    EXPECT_FLOAT_EQ (popup.scale, 1.2f);
    EXPECT_FALSE (popup.isOpaque());
    EXPECT_EQ (popup.getWidth(), 1148);
    EXPECT_EQ (popup.getHeight(), 684);
    // Nothing is shown until showSection picks a section, although shownSection already reads 0.
    EXPECT_TRUE (visibleControls().empty());
    EXPECT_EQ (popup.shownSection, 0);

    // Children the pop-up has as a copy of the page are hidden from the start.
    for (juce::Component* c : { (juce::Component*) popup.lcd.get(), (juce::Component*) popup.sequencerButton.get(),
                                (juce::Component*) popup.splitKey.get(), (juce::Component*) popup.assignButton.get(),
                                (juce::Component*) popup.layerLetter.get(), (juce::Component*) popup.tabs[0],
                                (juce::Component*) popup.tabs[1] })
        EXPECT_FALSE (c->isVisible());

    // Section 10 holds the Split list box 99 and the Stack A/B control 100; the sectionId check
    // confirms it for 99.
    EXPECT_EQ (popup.sectionHeadings[8], "SEQUENCER");
    EXPECT_EQ (popup.sectionHeadings[9], "PUSH IT!  &  ASSIGN PARAMS");
    EXPECT_EQ (popup.sectionW[10], 487);
    EXPECT_EQ (popup.sectionH[10], 97);
    EXPECT_EQ (popup.sectionX[10], 885);

    EXPECT_EQ (control (99).label, "Split");
    EXPECT_EQ (control (99).style, kelListBox);
    EXPECT_EQ (control (99).maximum, 120);
    EXPECT_EQ (control (100).label, "Stack A/B");
    EXPECT_EQ (control (100).formatCode, 119);
    EXPECT_EQ (control (99).sectionId, 10);
}

TEST_F (FlashPanelTest, ShowSectionPlacesItsControlsAtTheirFrameOffsets)
{
    struct Case
    {
        int section, width;
        int xOffset;
        Ints shown;
        int index;                      // one shown control
        juce::Rectangle<int> bounds;    // its place
    };

    // xOffset follows the window width. For section 0, 1148 gives 233 and 975 gives 147: 86 less,
    // about half of the 173-pixel difference. Control 0 moves by the same 86 (245 to 159), so the
    // frame stays centred while its contents keep their size. Section 10 moves alike, 281 to 195.
    const Case cases[] =
    {
        { 0, 1148, 233, [] { auto a = range (0, 14); for (int i : { 16, 17, 18, 19, 115, 116 }) a.push_back (i); return a; }(),
          0, rect (245, 131, 78, 76) },
        { 0, 975, 147, {}, 0, rect (159, 131, 78, 76) },
        { 10, 1148, 281, { 99, 100 }, 100, rect (350, 112, 79, 38) },
        { 10, 1148, 281, { 99, 100 }, 99, rect (489, 112, 60, 38) },
        { 10, 975, 195, { 99, 100 }, 99, rect (403, 112, 60, 38) },
        { 9, 1148, 403, { 96, 97, 98, 111, 112, 113, 114 }, 111, rect (585, 138, 138, 38) },
        { 9, 1148, 403, {}, 114, rect (585, 264, 138, 38) },
        { 9, 1148, 403, {}, 97, rect (419, 131, 78, 72) },
        { 7, 1148, 235, range (42, 61), 59, rect (821, 127, 78, 76) },
    };

    for (const auto& c : cases)
    {
        popup.showSection (c.section, c.width);
        EXPECT_FALSE (popup.isVisible());
        EXPECT_EQ (popup.shownSection, c.section);
        EXPECT_EQ (popup.xOffset, c.xOffset) << c.section << " at " << c.width;
        EXPECT_EQ (popup.yOffset, 100);

        // Cases with an empty shown list check only the one control's bounds.
        if (! c.shown.empty())
        {
            EXPECT_EQ (visibleControls(), c.shown) << c.section;
            EXPECT_EQ (Ints (popup.shownControls.begin(), popup.shownControls.end()), c.shown);
        }

        // A control's place is xOffset plus its own offset in the section, which does not change
        // with the width: control 0 sits 12 pixels right of xOffset at both widths, control 99
        // sits 208 right.
        EXPECT_EQ (control (c.index).getBounds(), c.bounds) << c.section << " / " << c.index << " at " << c.width;
    }
}

TEST_F (FlashPanelTest, GraphsAndSplitKeyFollowTheirSection)
{
    // Section 2 shows graphs[1]; graphs are numbered from section 1, as graphs[section - 1] in the
    // shrink test also uses.
    popup.showSection (2, 1148);
    EXPECT_TRUE (popup.graphs[1]->isVisible());
    EXPECT_FALSE (popup.graphs[0]->isVisible());
    EXPECT_EQ (popup.graphs[1]->getBounds(), rect (637, 104, 271, 98));
    EXPECT_FLOAT_EQ (popup.graphs[1]->scale, 1.2f);
    EXPECT_FALSE (popup.splitKey->isVisible());

    // The split key at 1.7 x 1.2, shaded from the split note up on Layer A only.
    for (auto [pageBase, mode] : { std::pair { 0, (int) ZoneKeyClass::shadeFromNoteUp },
                                   std::pair { 200, (int) ZoneKeyClass::shadeBelowNote },
                                   std::pair { 768, (int) ZoneKeyClass::shadeBelowNote } })
    {
        // pageBase decides the split key's shading: 0 shades from the note up, while 200 and 768
        // shade below it.
        state().pageBase = pageBase;
        popup.showSection (10, 1148);
        EXPECT_TRUE (popup.splitKey->isVisible());
        EXPECT_EQ (popup.splitKey->zoneMode, mode) << pageBase;
        EXPECT_EQ (popup.splitKey->getBounds(), rect (302, 160, 548, 36));
        // The split key draws at its own 1.7 times the pop-up's 1.2.
        EXPECT_FLOAT_EQ (popup.splitKey->scale, 1.7f * 1.2f);
        for (auto* graph : popup.graphs)
            EXPECT_FALSE (graph->isVisible());
    }

    popup.showSection (6, 1148);
    EXPECT_FALSE (popup.splitKey->isVisible());
    EXPECT_EQ (visibleControls(), (Ints { 93, 94, 95 }));

    // Out of range: nothing changes.
    popup.setVisible (true);
    // Both 11 and -1 lie outside the sections, so the pop-up keeps section 6, its visible controls
    // and its own visibility.
    popup.showSection (11, 1148);
    popup.showSection (-1, 1148);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.shownSection, 6);
    EXPECT_EQ (visibleControls(), (Ints { 93, 94, 95 }));
}

TEST_F (FlashPanelTest, APressOutsideTheFrameAsksToClose)
{
    popup.showSection (0, 1148);      // frame 233 .. 913.4, 100 .. 290.8

    struct Case
    {
        int x, y;
        bool closes;
    };

    // Edges count as inside: 233 and 913 fall within 233..913.4, and 100 and 290 within
    // 100..290.8. One pixel further out on any side closes.
    const Case cases[] =
    {
        { 500, 200, false }, { 233, 150, false }, { 913, 150, false }, { 500, 100, false }, { 500, 290, false },
        { 232, 150, true }, { 914, 150, true }, { 500, 99, true }, { 500, 291, true }, { 5, 5, true },
    };

    for (const auto& c : cases)
        for (auto mods : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
        {
            press (popup, c.x, c.y, mods);
            EXPECT_EQ (closes.deliver().size(), c.closes ? 1u : 0u) << c.x << ", " << c.y;
        }

    // Right-clicks on its controls and graphs ask for nothing.
    popup.showSection (1, 1148);
    rightClick (control (20));
    rightClick (*popup.graphs[0], 20, 20);
    deliver (popup);
    EXPECT_TRUE (closes.deliver().empty());
    // Neither right-click changed panelCode or queued a change for the synthesizer.
    EXPECT_EQ (popup.panelCode, 0);
    EXPECT_TRUE (takeQueued().empty());
}

TEST_F (FlashPanelTest, EditsTakeThePagesRoad)
{
    // With pageBase 768, control 5 reaches the host as parameter 205. Showing 0 first makes the
    // single wheel step land on 1.
    state().pageBase = 768;
    popup.showSection (0, 1148);
    show (popup, 5, 0);
    wheel (popup, 5);
    pump (popup);
    EXPECT_EQ (host.take(), (HostLog::Entries { HostLog::begin (205), HostLog::value (205, 1), HostLog::end (205) }));

    // With pageBase 200, control 100 reaches the host as parameter 100. Each edit arrives as
    // begin, value, end, the order in which pump dispatches the channels.
    state().pageBase = 200;
    popup.showSection (10, 1148);
    show (popup, 100, 0);
    wheel (popup, 100);
    pump (popup);
    EXPECT_EQ (host.take(), (HostLog::Entries { HostLog::begin (100), HostLog::value (100, 1), HostLog::end (100) }));
}

TEST_F (FlashPanelTest, UpdateControlValueReachesOnlyTheShownSection)
{
    // Section 1 holds controls 28 and 29 and graphs[0]; control 5 belongs to section 0, so its
    // update is dropped.
    popup.showSection (1, 1148);

    popup.updateControlValue (popup.controls[28], 77);
    popup.updateControlValue (popup.controls[5], 77);
    // 16383 is shown as 127.
    popup.updateControlValue (popup.controls[29], 16383);

    EXPECT_EQ (control (28).value, 77);
    // The same value also reaches the section's graph, as its attack.
    EXPECT_EQ (popup.graphs[0]->attack, 77.0f);
    EXPECT_EQ (control (5).value, 0);
    EXPECT_EQ (control (29).value, 127);

    // A control of another panel is not the pop-up's to show.
    EditorPanel page (*processor);
    // The page's control is not one of the pop-up's, so it keeps 0 and nothing is queued.
    popup.updateControlValue (page.controls[28], 12);
    EXPECT_EQ (page.controls[28]->value, 0);
    EXPECT_TRUE (takeQueued().empty());
}

TEST_F (FlashPanelTest, ReopenedPopupRepaintsLiveAgain)
{
    popup.showSection (0, 1148);
    popup.setVisible (true);
    RepaintRecorder repaints (popup);

    // Closed: values are held back and drawn when the live repaint is switched.
    popup.suspendLiveRepaint();
    // While suspended, show only marks the control as pending, and the recorder sees no repaint.
    show (popup, 5, 40);
    EXPECT_TRUE (control (5).repaintPending);
    EXPECT_TRUE (repaints.take().isEmpty());

    // Opened again: the held-back value is drawn and drags repaint at once.
    popup.showSection (0, 1148);
    popup.setVisible (true);
    EXPECT_FALSE (control (5).repaintPending);
    EXPECT_TRUE (control (5).liveRepaint);
    // Drops the repaints so far, so the next take holds only the wheel's.
    repaints.take();

    wheel (popup, 5);
    EXPECT_TRUE (repaints.take().containsRectangle (control (5).getBounds()));

    // The page's own resume draws what it held back.
    EditorPanel page (*processor);
    // With every page control off live repaint, show holds the value back, as the pop-up's suspend
    // did.
    for (auto* c : page.controls)
        c->liveRepaint = false;
    show (page, 6, 50);
    EXPECT_TRUE (page.controls[6]->repaintPending);
    page.resumeLiveRepaint();
    EXPECT_FALSE (page.controls[6]->repaintPending);
    EXPECT_TRUE (page.controls[6]->liveRepaint);
}

TEST_F (FlashPanelTest, ContentDoesNotFollowTheWindowScale)
{
    // The pop-up's scale stays 1.2 at both the smallest and the largest width, so control 66 keeps
    // its size and y; only x follows the centring.
    popup.showSection (3, 975);
    const auto atSmall = control (66).getBounds();
    popup.showSection (3, 1377);
    const auto atLarge = control (66).getBounds();

    EXPECT_EQ (atSmall.getWidth(), atLarge.getWidth());
    EXPECT_EQ (atSmall.getHeight(), atLarge.getHeight());
    EXPECT_EQ (atSmall.getWidth(), 78);
    EXPECT_EQ (atSmall.getY(), atLarge.getY());
}

TEST_F (FlashPanelTest, ASectionTooBigForTheWindowShrinksJustEnoughToFitInside)
{
    // The pop-up runs from the command bar to the drawer's top, which may lie
    // below a low window's edge. The section keeps 10 pixels clear of the
    // pop-up's visible part on every side, where a press closes it.
    struct Case
    {
        int windowWidth, windowHeight, popupHeight, section;
        float scale;
    };

    // The scale is the least of 1.2 and the visible part, less 10 on each side, over the section's
    // frame, which is 567 x 159 for section 0 and 322 high for section 4. For 600 x 400 the width
    // rules: (600 - 20) / 567. For 1148 x 300 the pop-up shows rows 23..300, 277 high, giving 257
    // / 322 for section 4. Section 0's 257 / 159 exceeds 1.2, so it stays 1.2.
    const Case cases[] =
    {
        { 1148, 702, 659, 0, 1.2f },                    // room enough: 1.2
        { 1148, 702, 659, 4, 1.2f },
        { 600, 400, 400, 0, 580.0f / 567.0f },          // too narrow
        { 1148, 300, 659, 0, 1.2f },                    // 257 / 159 would be more than 1.2
        { 1148, 300, 659, 4, 257.0f / 322.0f },         // too low: the part inside the window counts
        { 452, 150, 500, 0, 107.0f / 159.0f },          // edge to edge without the margin
        { 452, 150, 500, 4, 107.0f / 322.0f },
    };

    // A parent gives the pop-up a visible part to clip against.
    juce::Component window;
    window.addAndMakeVisible (popup);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.windowWidth) + " x " + juce::String (c.windowHeight) + " section " + juce::String (c.section));
        window.setSize (c.windowWidth, c.windowHeight);
        // Placed 23 pixels down, below the command bar, and possibly running past the window's
        // bottom.
        popup.setBounds (0, 23, c.windowWidth, c.popupHeight);
        popup.showSection (c.section, c.windowWidth);

        EXPECT_NEAR (popup.scale, c.scale, 1.0e-4f);

        // shownFrame is in the pop-up's coordinates; adding the pop-up's position puts it in the
        // window's.
        const auto frame = popup.shownFrame() + popup.getPosition().toFloat();
        const auto visible = popup.getBounds().getIntersection (window.getLocalBounds()).toFloat();
        EXPECT_TRUE (visible.reduced ((float) FlashPanel::closeMargin).contains (frame)) << frame.toString();

        for (int i : popup.shownControls)
            EXPECT_TRUE (window.getLocalBounds().contains (control (i).getBounds() + popup.getPosition())) << i;

        // Sections 1 to 3 each have a graph, graphs[section - 1], which must fit as well.
        if (c.section >= 1 && c.section <= 3)
        {
            EXPECT_TRUE (window.getLocalBounds().contains (popup.graphs[c.section - 1]->getBounds() + popup.getPosition()));
        }
    }

    // A larger window places the open section again, back at 1.2.
    window.setSize (1148, 702);
    // setBounds alone, with no showSection call, lays the open section out again at the full 1.2.
    popup.setBounds (0, 23, 1148, 659);
    EXPECT_FLOAT_EQ (popup.scale, 1.2f);
    EXPECT_EQ (popup.yOffset, 100);
    EXPECT_EQ (control (80).getWidth(), (int) (control (80).baseWidth * 1.2f));
}

TEST_F (FlashPanelTest, NoCaptionIsCoveredByANeighbour)
{
    // Each caption's text, as the control draws it centred at the pop-up's
    // scale, must not lie under a shown control or the graph in front of it.
    for (int section = 0; section < popup.numSections; ++section)
    {
        popup.showSection (section, 1148);

        juce::Array<juce::Component*> shown;
        for (int i : popup.shownControls)
            shown.add (popup.controls[i]);
        for (auto* graph : popup.graphs)
            if (graph->isVisible())
                shown.add (graph);

        for (int i : popup.shownControls)
        {
            const auto& c = control (i);
            // Unlabelled controls and plain switches are skipped.
            if (c.label.isEmpty() || c.style == kelSwitch)
                continue;

            // Knob captions are centred in (0, 22, w, h), the others in (0, 10, w, h), a
            // centred switch's in (0, 10, w, 30), all times the scale.
            const float s = c.scale;
            // Text width in the 12-point font at the control's scale, capped at the control's
            // width, within which it is centred.
            const float textWidth = juce::jmin ((float) c.getWidth(), WidgetDrawing::arial (12.0f * s).getStringWidthFloat (c.label));
            const float span = c.style == kelCentredSwitch ? 30.0f : (float) c.height;
            const float middle = (float) c.getY() + ((c.style == kelKnob ? 22.0f : 10.0f) + span * 0.5f) * s;
            // For example, 40-wide text in a 78-wide control starts 19 pixels in; the box is 10
            // high at scale 1, centred on middle.
            const juce::Rectangle<float> caption ((float) c.getX() + ((float) c.getWidth() - textWidth) * 0.5f, middle - 5.0f * s,
                                                  textWidth, 10.0f * s);

            for (auto* other : shown)
            {
                // Later children are painted over earlier ones, so only those with a higher child
                // index can hide c's caption.
                if (popup.getIndexOfChildComponent (other) > popup.getIndexOfChildComponent (&c))
                {
                    EXPECT_FALSE (other->getBounds().toFloat().intersects (caption))
                        << "section " << section << ": \"" << c.label << "\" under " << other->getBounds().toString();
                }
            }
        }
    }
}
