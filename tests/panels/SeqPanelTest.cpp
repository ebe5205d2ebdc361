/*
 * Exercises the sequencer page on a real processor: its layout in the overview and single-track
 * views, how program bytes and incoming values fill its controls and four track grids, and how
 * user input becomes gesture-begin, value and gesture-end messages on the state's three change
 * channels. Each test builds a fresh Page fixture, drives mouse events by hand and delivers change
 * messages itself, then drains the channels to compare host indices and raw values. The expected
 * host indices depend on the state's pageBase, which a test sets before any input.
 */
#include <gtest/gtest.h>

#include "SeqPanel.h"
#include "SeqTestSupport.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"
#include "support/ScriptedRunners.h"
#include "support/TempDataFolder.h"

#include <memory>
#include <utility>

namespace
{
    using Values = std::vector<std::pair<int, int>>;   // host index, raw value
    using Indices = std::vector<int>;

    // Fixture owning the data folder, processor and page; members are built in declaration order,
    // so the processor exists before the page that refers to it, and the page is destroyed before
    // the processor.
    struct Page
    {
        Page()
        {
            // Drains whatever the three channels hold after construction, so each test sees only
            // the messages its own input produces.
            state().getGestureBeginChannel().takeGestureBegins();
            state().getGestureEndChannel().takeGestureEnds();
            state().getValueChannel().takeValues();
        }

        MidiCntrState& state()   { return processor->getMidiState(); }

        Indices begins()    { return state().getGestureBeginChannel().takeGestureBegins(); }
        Indices ends()      { return state().getGestureEndChannel().takeGestureEnds(); }

        // Pairs each queued value with its host index, converting it through the processor's
        // rawValueFor so tests compare raw values.
        Values values()
        {
            Values out;
            for (const auto& v : state().getValueChannel().takeValues())
                out.push_back ({ v.index, processor->rawValueFor (v.index, v.value) });
            return out;
        }

        KelCont& control (int index)    { return *page->controlForIndex (index); }

        // A control's change message, delivered as the message loop would.
        void deliver (juce::ChangeBroadcaster& sender)    { deliverNow (sender); }

        TempDataFolder data;
        std::unique_ptr<ZentorAudioProcessor> processor = std::make_unique<ZentorAudioProcessor>();
        std::unique_ptr<SeqPanel> page = std::make_unique<SeqPanel> (*processor);
    };

    // Zero-filled program page of the given size with each listed position set; each value is
    // narrowed to char, so 200 is stored as one byte.
    juce::MemoryBlock pageBytes (std::initializer_list<std::pair<int, int>> bytes, size_t size = 200)
    {
        juce::MemoryBlock b (size, true);
        for (auto [position, value] : bytes)
            b[(size_t) position] = (char) value;
        return b;
    }

    juce::Point<int> topLeft (const juce::Component& c)   { return c.getPosition(); }
}

//==============================================================================
TEST (SeqPanelTest, BuildsItsChildrenAndKeepsSetupPositionsUntilTheFirstOverview)
{
    Page p;
    auto& page = *p.page;

    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 1148, 684));
    EXPECT_TRUE (page.isOpaque());
    EXPECT_NE (page.getCachedComponentImage(), nullptr);
    ASSERT_EQ (page.controls.size(), 8);
    ASSERT_EQ (page.grids.size(), 4);

    // Controls are stored in this order, not in index order: the four destinations 107 to 110 come
    // first.
    const int order[] = { 107, 108, 109, 110, 101, 102, 105, 106 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (page.controls[i]->index, order[i]);

    EXPECT_EQ (p.control (101).style, kelKnob);
    EXPECT_EQ (p.control (101).minimum, 30);
    EXPECT_EQ (p.control (101).maximum, 250);
    EXPECT_EQ (p.control (106).style, kelSwitch);
    EXPECT_EQ (p.control (108).maximum, 48);
    EXPECT_EQ (p.control (110).formatCode, 40110);

    EXPECT_TRUE (page.programButton->isVisible());
    EXPECT_EQ (page.programButton->id, 97);
    EXPECT_FALSE (page.okButton->isVisible());

    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ (page.grids[t]->trackIndex, t);
        EXPECT_EQ (page.grids[t]->getBounds(), juce::Rectangle<int> (123, 2 + 165 * t, 522, 155));
    }

    // The destination controls keep their setup positions until the first overview layout moves
    // them; track 2's, for example, goes from y 205 to 208.
    const int setupY[] = { 40, 205, 370, 535 }, overviewY[] = { 40, 208, 374, 534 };
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (p.control (107 + t).getY(), setupY[t]);

    page.setScale (1.0f);
    page.showAllTracks();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (p.control (107 + t).getY(), overviewY[t]);
}

TEST (SeqPanelTest, TheTwoViewsPlaceControlsButtonsAndGrids)
{
    Page p;
    auto& page = *p.page;
    page.setScale (1.0f);

    struct Place { int index; int x, y; };
    const Place overview[] = { { 101, 785, 17 }, { 102, 665, 116 }, { 105, 665, 76 }, { 106, 665, 52 },
                               { 107, 15, 40 }, { 108, 15, 208 }, { 109, 15, 374 }, { 110, 15, 534 } };
    // In the single-track view, controls that don't belong to the shown track 2 are parked at x
    // -1500, off the page, while that track's destination 109 moves to 101, 46.
    const Place single[] = { { 101, 936, 17 }, { 102, 816, 9 }, { 105, 816, 46 }, { 106, 101, 24 },
                             { 107, -1500, 40 }, { 108, -1500, 208 }, { 109, 101, 46 }, { 110, -1500, 534 } };

    page.showSingleTrack (2);
    EXPECT_TRUE (page.singleTrack);
    EXPECT_EQ (page.shownTrack, 2);
    for (const auto& place : single)
        EXPECT_EQ (topLeft (p.control (place.index)), juce::Point<int> (place.x, place.y)) << place.index;

    EXPECT_EQ (p.control (106).label, "");
    EXPECT_FALSE (page.programButton->isVisible());
    EXPECT_TRUE (page.okButton->isVisible());
    EXPECT_EQ (page.okButton->getBounds(), juce::Rectangle<int> (1002, 48, 66, 24));
    EXPECT_EQ (page.okButton->fontSize, 13.0f);
    EXPECT_EQ (page.drawModeButton->getBounds(), juce::Rectangle<int> (1002, 14, 66, 24));
    EXPECT_EQ (page.drawModeButton->fontSize, 12.0f);

    for (int t = 0; t < 4; ++t)
    {
        EXPECT_FALSE (page.editButtons[t]->isVisible());
        // Grid 2 becomes the big editor; the other three become 136-wide thumbnails 143 pixels
        // apart, starting at x 230.
        const auto expected = t == 2 ? juce::Rectangle<int> (98, 100, 976, 522) : juce::Rectangle<int> (230 + 143 * t, 20, 136, 60);
        EXPECT_EQ (page.grids[t]->getBounds(), expected) << t;
        EXPECT_EQ (page.grids[t]->viewKind, t == 2 ? seqBig : seqThumbnail);
    }

    page.showAllTracks();
    EXPECT_FALSE (page.singleTrack);
    for (const auto& place : overview)
        EXPECT_EQ (topLeft (p.control (place.index)), juce::Point<int> (place.x, place.y)) << place.index;

    EXPECT_EQ (p.control (106).label, "Sequencer");
    EXPECT_TRUE (page.programButton->isVisible());
    EXPECT_FALSE (page.okButton->isVisible());
    EXPECT_EQ (page.programButton->getBounds(), juce::Rectangle<int> (910, 21, 95, 20));
    EXPECT_EQ (page.drawModeButton->getBounds(), juce::Rectangle<int> (685, 20, 70, 20));
    EXPECT_EQ (page.drawModeButton->fontSize, 11.0f);

    for (int t = 0; t < 4; ++t)
    {
        EXPECT_TRUE (page.editButtons[t]->isVisible());
        EXPECT_EQ (page.editButtons[t]->getBounds(), juce::Rectangle<int> (40, 91 + 165 * t, 60, 18));
        EXPECT_EQ (page.grids[t]->getBounds(), juce::Rectangle<int> (123, 2 + 165 * t, 522, 155));
        EXPECT_EQ (page.grids[t]->viewKind, seqOverview);
    }

    // Scaled: every number times the scale, cut to whole pixels.
    page.setScale (0.5f);
    // At scale 0.5 the overview program button at 910, 21, 95 by 20 becomes 455, 10.5, 47.5 by 10,
    // cut to 455, 10, 47 by 10.
    EXPECT_EQ (page.programButton->getBounds(), juce::Rectangle<int> (455, 10, 47, 10));
    EXPECT_EQ (page.programButton->fontSize, 6.5f);
    EXPECT_EQ (p.control (101).getBounds(), juce::Rectangle<int> (392, 8, 32, 32));
    // Grid 1 at 123, 167, 522 by 155 becomes 61.5, 83.5, 261 by 77.5, cut to 61, 83, 261 by 77.
    EXPECT_EQ (page.grids[1]->getBounds(), juce::Rectangle<int> (61, 83, 261, 77));
    EXPECT_EQ (page.grids[1]->scale, 0.5f);
}

TEST (SeqPanelTest, ShowProgramFillsControlsStepsAndNoteNames)
{
    Page p;
    auto& page = *p.page;

    // Control bytes are read at the control's own index; step k of track t comes from byte 120 +
    // 16t + k, so 120 is track 1 step 1, 135 its step 16, 136 track 2 step 1 and 183 track 4 step
    // 16.
    page.showProgram (pageBytes ({ { 101, 10 }, { 102, 3 }, { 105, 2 }, { 106, 1 }, { 107, 1 }, { 108, 48 }, { 109, 60 },
                                   { 110, 3 }, { 120, 40 }, { 135, 200 }, { 136, 126 }, { 183, 5 } }));

    EXPECT_EQ (p.control (101).value, 30);              // below the knob's range
    EXPECT_EQ (p.control (101).valueText, "30 bpm");
    EXPECT_EQ (p.control (102).value, 3);
    EXPECT_EQ (p.control (102).valueText, formatParameterValue (92, 3));
    EXPECT_EQ (p.control (106).valueText, "ON");
    EXPECT_EQ (p.control (108).value, 48);
    EXPECT_EQ (p.control (109).value, 47);

    EXPECT_TRUE (page.grids[0]->noteNames);
    EXPECT_FALSE (page.grids[1]->noteNames);
    EXPECT_FALSE (page.grids[2]->noteNames);
    EXPECT_TRUE (page.grids[3]->noteNames);

    EXPECT_EQ (page.grids[0]->shownValues[0], 40);
    // A step byte of 200 is shown as 127.
    EXPECT_EQ (page.grids[0]->shownValues[15], 127);
    EXPECT_EQ (page.grids[1]->shownValues[0], 126);
    EXPECT_EQ (page.grids[3]->shownValues[15], 5);

    // A short page: every missing byte counts as 0.
    page.showProgram (pageBytes ({ { 101, 140 } }, 110));
    // Tempo 140 lies inside the knob's 30 to 250 range, so it shows as given.
    EXPECT_EQ (p.control (101).value, 140);
    EXPECT_EQ (p.control (110).value, 0);
    EXPECT_FALSE (page.grids[0]->noteNames);
    EXPECT_FALSE (page.grids[3]->noteNames);
    EXPECT_EQ (page.grids[0]->shownValues[0], 0);

    // An empty block leaves tempo at the knob's minimum of 30, as a byte below the range does.
    page.showProgram ({});
    EXPECT_EQ (p.control (101).value, 30);

    // Showing a program only updates the display; nothing goes out on the change channels.
    EXPECT_TRUE (p.begins().empty());
    EXPECT_TRUE (p.values().empty());
}

TEST (SeqPanelTest, ShowControlValueSetsTheGivenControlAndThePagesTwin)
{
    Page p;
    auto& page = *p.page;

    // A control outside the page with the same index 108; the page finds its own control by that
    // index and mirrors the value there.
    KelCont editorTwin (p.processor.get());
    editorTwin.setup (108, "Seq 2 Destination", -1160, 0, 102, 32, 0, 48, kelListBox, 40108, 0);

    page.showControlValue (&editorTwin, 2);
    EXPECT_EQ (editorTwin.value, 2);
    EXPECT_EQ (p.control (108).value, 2);
    EXPECT_EQ (p.control (108).valueText, formatParameterValue (40108, 2));
    EXPECT_TRUE (page.grids[1]->noteNames);

    page.showControlValue (&editorTwin, 9);
    EXPECT_FALSE (page.grids[1]->noteNames);

    KelCont other (p.processor.get());
    other.setup (50, "Other", 0, 16, 50, 20, 0, 127, kelKnob, 0, 0);
    // A control whose index the page doesn't have, and a null control, change no page control and
    // send nothing.
    page.showControlValue (&other, 77);
    page.showControlValue (nullptr, 5);
    EXPECT_EQ (other.value, 77);
    EXPECT_TRUE (p.begins().empty());
    EXPECT_TRUE (p.values().empty());
}

TEST (SeqPanelTest, DestinationMenuChoiceIsOneGestureOnTheShownPage)
{
    // host is the expected host index of destination control 107 on that page; answer is the
    // 1-based menu item id, stored as answer - 1, and 0 means the menu was dismissed.
    struct Case { int pageBase; int answer; int host; bool chosen; };
    const Case cases[] = { { 200, 3, 307, true },      // Layer B: host 307
                           { 0, 6, 107, true },
                           { 1024, 48, 507, true },    // voice 3: 1131 -> host 507
                           { 200, 0, 0, false } };     // dismissed

    for (const auto& c : cases)
    {
        Page p;
        p.state().pageBase = c.pageBase;
        ScopedMenuScript menus;
        menus->answers = { c.answer };

        auto& destination = p.control (107);
        // The click asks for a menu through the control's change message; the scripted runner
        // answers it when that message is delivered.
        pressAt (destination, 10, 5);
        releaseAt (destination, 10, 5);
        p.deliver (destination);

        SCOPED_TRACE (c.pageBase);
        ASSERT_EQ (menus->menus.size(), 1u);
        EXPECT_EQ (menus->targets[0], &destination);

        if (c.chosen)
        {
            EXPECT_EQ (p.begins(), Indices { c.host });
            EXPECT_EQ (p.values(), (Values { { c.host, c.answer - 1 } }));
            EXPECT_EQ (p.ends(), Indices { c.host });
            EXPECT_EQ (destination.value, c.answer - 1);
            // Of the chosen values, only 2 turns note names on for track 1's grid.
            EXPECT_EQ (p.page->grids[0]->noteNames, c.answer - 1 == 2);
        }
        else
        {
            EXPECT_TRUE (p.begins().empty());
            EXPECT_TRUE (p.values().empty());
            EXPECT_TRUE (p.ends().empty());
            EXPECT_EQ (destination.value, 0);
        }
    }
}

TEST (SeqPanelTest, ControlChangesFollowTheControlRoad)
{
    struct Case { int pageBase; int host; };
    // Tempo control 101 lands on host 101, 301 or 701 depending on pageBase; 200 and 768 both give
    // 301.
    const Case cases[] = { { 0, 101 }, { 200, 301 }, { 768, 301 }, { 1280, 701 } };

    for (const auto& c : cases)
    {
        Page p;
        p.state().pageBase = c.pageBase;
        p.page->showProgram (pageBytes ({ { 101, 120 } }));

        // Wheel on the tempo knob: begin, value, end at once.
        auto& tempo = p.control (101);
        // One wheel notch up moves tempo from 120 to 121.
        tempo.mouseWheelMove (mouseEventAt (tempo, 20, 20), wheelDelta (1.0f));
        p.deliver (tempo);

        SCOPED_TRACE (c.pageBase);
        EXPECT_EQ (tempo.value, 121);
        EXPECT_EQ (tempo.valueText, "121 bpm");
        EXPECT_EQ (p.begins(), Indices { c.host });
        EXPECT_EQ (p.values(), (Values { { c.host, 121 } }));
        EXPECT_EQ (p.ends(), Indices { c.host });
    }

    // The switch: begin and value on the press, the end 100 ms after the release.
    Page p;
    p.page->showProgram (pageBytes ({ { 101, 30 } }));
    auto& sequencer = p.control (106);
    pressAt (sequencer, 5, 5);
    p.deliver (sequencer);
    EXPECT_EQ (p.begins(), Indices { 106 });
    EXPECT_EQ (p.values(), (Values { { 106, 1 } }));
    EXPECT_TRUE (p.ends().empty());

    releaseAt (sequencer, 5, 5);
    // Calling the timer directly ends the switch's gesture without waiting the 100 ms.
    sequencer.timerCallback();
    p.deliver (sequencer);
    EXPECT_EQ (p.ends(), Indices { 106 });

    // A knob drag: begin on the press, values while dragging.
    auto& tempo = p.control (101);
    // Dragging ten pixels up, from y 40 to 30, takes tempo from 30 to 40; the end waits for a
    // release.
    pressAt (tempo, 20, 40);
    p.deliver (tempo);
    dragTo (tempo, 20, 30);
    p.deliver (tempo);
    EXPECT_EQ (p.begins(), Indices { 101 });
    EXPECT_EQ (p.values(), (Values { { 101, 40 } }));
}

TEST (SeqPanelTest, TrackEditsGoToStepAddressesOfTheShownPage)
{
    struct Case { int pageBase; int track; int step; int host; };
    // Before mapping, a step's address is pageBase + 120 + 16 * track + step: 200, 0, 15 gives
    // host 335 directly, while 768 + 120 + 32 = 920 maps to 352 and 512 + 120 + 16 + 4 = 652 maps
    // to 140.
    const Case cases[] = { { 0, 0, 0, 120 }, { 200, 0, 15, 335 }, { 768, 2, 0, 352 },   // voice 2: address 920
                           { 1280, 3, 15, 783 }, { 512, 1, 4, 140 } };

    for (const auto& c : cases)
    {
        Page p;
        p.state().pageBase = c.pageBase;
        auto& grid = *p.page->grids[c.track];
        // Step columns are 32 pixels wide, so this is the middle of the step's column.
        const int x = c.step * 32 + 16;

        pressAt (grid, x, 100);
        dragTo (grid, x, 40);
        releaseAt (grid, x, 40);
        p.deliver (grid);

        SCOPED_TRACE (c.pageBase);
        // Two gesture begins are expected for one step, but only one value: the drag to y 40 sets
        // 108.
        EXPECT_EQ (p.begins(), (Indices { c.host, c.host }));
        EXPECT_EQ (p.values(), (Values { { c.host, 108 } }));
        EXPECT_TRUE (p.ends().empty());
        // The page empties the grid's edit queue when it takes the grid's change.
        EXPECT_EQ (grid.editQueue.size(), 0);

        // The gesture end waits for the grid's timer.
        grid.timerCallback();
        p.deliver (grid);
        EXPECT_EQ (p.ends(), Indices { c.host });
    }
}

TEST (SeqPanelTest, EditButtonsThumbnailsAndOkTellTheMainComponent)
{
    Page p;
    auto& page = *p.page;
    page.setScale (1.0f);
    page.showAllTracks();
    // Records each change as panelCode * 10 + panelValue, so 5012 reads as code 501 with value 2.
    ChangeRecorder heard (page, [&page] { return page.panelCode * 10 + page.panelValue; });

    pressAt (*page.editButtons[2], 5, 5);
    p.deliver (*page.editButtons[2]);
    // Pressing an edit button only queues seqOpenTrack on its grid; the main component hears of it
    // once the grid's message is delivered.
    EXPECT_EQ (page.grids[2]->editQueue.codes, juce::Array<int> { seqOpenTrack });

    p.deliver (*page.grids[2]);
    EXPECT_EQ (heard.deliver(), (Codes { 5012 }));
    EXPECT_TRUE (p.begins().empty());

    page.showSingleTrack (2);
    pressAt (*page.grids[3], 20, 20);
    p.deliver (*page.grids[3]);
    EXPECT_EQ (heard.deliver(), (Codes { 5013 }));

    // OK reports code 500 and returns the page to the overview.
    pressAt (*page.okButton, 5, 5);
    p.deliver (*page.okButton);
    EXPECT_EQ (heard.deliver(), (Codes { 5003 }));      // panelValue unchanged
    EXPECT_FALSE (page.singleTrack);
    EXPECT_TRUE (page.programButton->isVisible());
}

TEST (SeqPanelTest, DrawModeMenuTicksTrackOneAndAppliesToAllFour)
{
    Page p;
    auto& page = *p.page;
    ScopedMenuScript menus;

    struct Item { int id; bool ticked; bool separator; juce::String text; };
    // Flattens a scripted menu into id, tick, separator and text so its items can be compared.
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back ({ item.itemID, item.isTicked, item.isSeparator, item.text });
        }
        return items;
    };

    // Scripts the next menu answer, clicks the draw-mode button, delivers its message and returns
    // the items of the menu it showed.
    const auto choose = [&] (int answer)
    {
        menus->answers = { answer };
        pressAt (*page.drawModeButton, 5, 5);
        p.deliver (*page.drawModeButton);
        return itemsOf (menus->menus.back());
    };

    auto items = choose (2);
    // Ticks are read from track 1, which starts in sliders mode without quantize.
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "Sliders");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_EQ (items[1].text, "Pen");
    EXPECT_FALSE (items[1].ticked);
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].text, "Quantize");
    EXPECT_EQ (items[3].id, 3);
    EXPECT_FALSE (items[3].ticked);
    EXPECT_EQ (menus->targets.back(), page.drawModeButton.get());
    for (auto* grid : page.grids)
        EXPECT_EQ (grid->drawMode, seqPen);

    // Quantize follows track 1 (index 0), whatever the others say.
    page.grids[0]->quantize = true;
    page.grids[3]->drawMode = seqSliders;
    items = choose (3);
    // Pen is ticked from track 1 although track 4 was set back to sliders.
    EXPECT_TRUE (items[1].ticked);
    EXPECT_TRUE (items[3].ticked);
    // Quantize is toggled from track 1's state, so all four turn off.
    for (auto* grid : page.grids)
        EXPECT_FALSE (grid->quantize);

    choose (3);
    for (auto* grid : page.grids)
        EXPECT_TRUE (grid->quantize);

    choose (0);                                        // dismissed
    // A dismissed menu leaves each grid as it was.
    EXPECT_EQ (page.grids[3]->drawMode, seqSliders);
    EXPECT_TRUE (page.grids[2]->quantize);

    choose (1);
    for (auto* grid : page.grids)
        EXPECT_EQ (grid->drawMode, seqSliders);
}

TEST (SeqPanelTest, IncomingValuesRepaintOnlyWhatChanged)
{
    Page p;
    auto& page = *p.page;
    page.setScale (1.0f);
    page.showAllTracks();
    // Collects the areas repainted from here on.
    RepaintRecorder painted (page);

    page.grids[1]->setStepValue (4, 50);
    page.showControlValue (&p.control (101), 140);
    page.showControlValue (&p.control (102), 4);

    // Only the changed step of track 2 is repainted, column 4 at x 123 + 4 * 32, y 167, 32 by 155,
    // plus the two knobs' bounds.
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ { 123 + 128, 167, 32, 155 }, p.control (101).getBounds(),
                                                     p.control (102).getBounds() })));
}
