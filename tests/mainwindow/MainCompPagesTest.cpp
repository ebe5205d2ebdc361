/*
 * Checks how the editor page follows modes, pages and incoming values: tab texts and visibility
 * per mode, the address band of each page (pageBase), which edit-buffer bytes and which parameter
 * events reach the controls shown, the section pop-up, the assign and sequencer buttons,
 * width-based layout, repaint areas and the keyboard strip. Tests open the window through
 * WindowRig, deliver its posted messages or run an exchange with the simulated synthesizer, then
 * read controls through MainCompTestSeam. Page buttons are pressed by calling MainComp's change
 * listener directly rather than by mouse events.
 */
#include "WindowRig.h"
#include "EditorControlTable.h"
#include "PageTable.h"
#include "panels/RepaintRecorder.h"
#include "support/MainCompTestSeam.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
    // Control values in index order, so element p is control p; comparing two snapshots shows
    // which controls moved.
    std::vector<int> shownValues (const EditorSurface& surface)
    {
        std::vector<int> values;
        for (auto* c : surface.controls)
            values.push_back (c->value);
        return values;
    }

    // Texts of the four page tabs in order, compared whole against the expected list.
    std::vector<juce::String> tabTexts (const EditorPanel& page)
    {
        std::vector<juce::String> texts;
        for (auto* t : page.tabs)
            texts.push_back (t->text);
        return texts;
    }

    // Visibility of the four tabs in the same order.
    std::vector<bool> tabsVisible (const EditorPanel& page)
    {
        std::vector<bool> shown;
        for (auto* t : page.tabs)
            shown.push_back (t->isVisible());
        return shown;
    }

    // A control position with a maximum of at least 100, so test values fit.
    int roomyPosition (MidiCntrState& state, int from)
    {
        // Checks only positions below 99 from `from` on and returns the first match; -1 means
        // none, which some callers assert against.
        for (int p = from; p < 99; ++p)
            if (state.maximumOf (p) >= 100)
                return p;
        return -1;
    }

    // Presses one of the editor page's buttons as its owner hears it.
    void press (MainComp& m, KelBut& button)
    {
        m.changeListenerCallback (&button);
    }
}

TEST (MainCompPages, ModesAndPagesNameTheTabsAndTheLayerLetter)
{
    WindowRig rig;
    // Base channel 16 is set before the window opens, so the multi tabs start counting at 16.
    rig.state().baseChannel = 16;
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    auto& state = rig.state();
    rig.deliver();

    using Texts = std::vector<juce::String>;
    using Shown = std::vector<bool>;

    // Program mode: layers A and B, the split key and S/P, Stack A/B shown.
    EXPECT_EQ (tabTexts (page), (Texts { "Layer A", "Layer B", "Voice 3", "Voice 4" }));
    EXPECT_EQ (tabsVisible (page), (Shown { true, true, false, false }));
    EXPECT_EQ (page.layerLetter->text, "A");
    EXPECT_TRUE (page.splitKey->isVisible());
    EXPECT_TRUE (page.controls[99]->isVisible() && page.controls[100]->isVisible());

    // Layer B moves the band to 200 and the current layer to 1; the split key shades the other
    // side of the note for each layer.
    press (m, *page.tabs[1]);
    EXPECT_EQ (state.pageBase.load(), 200);
    EXPECT_EQ (state.currentLayer.load(), 1);
    EXPECT_EQ (page.layerLetter->text, "B");
    EXPECT_EQ (page.splitKey->zoneMode, (int) ZoneKeyClass::shadeBelowNote);
    press (m, *page.tabs[0]);
    EXPECT_EQ (page.splitKey->zoneMode, (int) ZoneKeyClass::shadeFromNoteUp);

    // MULTI on channel 16: channels counted on past 16, four pages.
    press (m, *MainCompTestSeam::appBar (m)->multiButton);
    // Channels are counted past 16 without wrapping, and multi also hides the split key and
    // controls 99 and 100.
    EXPECT_EQ (tabTexts (page), (Texts { "Chan. 16", "Chan. 17", "Chan. 18", "Chan. 19" }));
    EXPECT_EQ (tabsVisible (page), (Shown { true, true, true, true }));
    EXPECT_EQ (state.pageBase.load(), 512);
    EXPECT_EQ (page.layerLetter->text, "Ch-16");
    EXPECT_FALSE (page.splitKey->isVisible());
    EXPECT_FALSE (page.controls[99]->isVisible() || page.controls[100]->isVisible());

    // Multi pages are 256 apart from 512: page 2 gives 512 + 2 * 256 = 1024.
    press (m, *page.tabs[2]);
    EXPECT_EQ (state.pageBase.load(), 1024);
    EXPECT_EQ (page.layerLetter->text, "Ch-18");

    // COMBO without multi: voices, back on page 0.
    press (m, *MainCompTestSeam::appBar (m)->multiButton);
    // MULTI was pressed again to turn multi off before COMBO.
    press (m, *MainCompTestSeam::appBar (m)->comboButton);
    EXPECT_EQ (tabTexts (page), (Texts { "Voice 1", "Voice 2", "Voice 3", "Voice 4" }));
    EXPECT_EQ (tabsVisible (page), (Shown { true, true, true, true }));
    EXPECT_EQ (state.pageBase.load(), 512);
    EXPECT_EQ (page.layerLetter->text, "V-1");
    // Voice 4 gives 512 + 3 * 256 = 1280, while program layers are 200 apart from 0.
    press (m, *page.tabs[3]);
    EXPECT_EQ (state.pageBase.load(), 1280);
    EXPECT_EQ (page.layerLetter->text, "V-4");

    // PROGRAM again: two layers; the voice tabs keep their texts, hidden.
    press (m, *MainCompTestSeam::appBar (m)->programButton);
    EXPECT_EQ (tabTexts (page), (Texts { "Layer A", "Layer B", "Voice 3", "Voice 4" }));
    EXPECT_EQ (tabsVisible (page), (Shown { true, true, false, false }));
    EXPECT_EQ (state.pageBase.load(), 0);
    EXPECT_EQ (page.layerLetter->text, "A");
}

TEST (MainCompPages, EveryPageShowsItsOwnBlockOfTheEditBuffer)
{
    WindowRig rig;
    auto& state = rig.state();
    // A position with room for 44, the largest value written below.
    const int p = roomyPosition (state, 5);
    ASSERT_GE (p, 0);

    // Each 200-byte block of the edit buffer carries its own value at p.
    for (int block = 0; block < 4; ++block)
        state.setEditByte (block * 200 + p, 11 * (block + 1));
    // Edit byte 117 is the category the LCD shows; 2 shows as "Organs".
    state.virBank.setEditByte (117, 2);

    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    rig.deliver();
    // Layer A shows block 0's value, 11, and Layer B block 1's, 22.
    EXPECT_EQ (page.controls[p]->value, 11);
    EXPECT_EQ (page.lcd->infoText, "Organs");
    EXPECT_EQ (page.lcd->value, 2);

    press (m, *page.tabs[1]);
    EXPECT_EQ (page.controls[p]->value, 22);

    // In combo mode the four voice tabs show the four blocks in turn, 11 to 44.
    press (m, *MainCompTestSeam::appBar (m)->comboButton);
    const int expected[] = { 11, 22, 33, 44 };
    for (int k = 0; k < 4; ++k)
    {
        press (m, *page.tabs[k]);
        EXPECT_EQ (page.controls[p]->value, expected[k]) << "voice " << k + 1;
    }
}

TEST (MainCompPages, ASynthNrpnMovesTheRightControlOnTheRightPageOnly)
{
    WindowRig rig;
    auto& state = rig.state();
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    rig.exchange();

    const int p = roomyPosition (state, 5);
    ASSERT_GE (p, 0);
    const int start = page.controls[p]->value;
    // The new value must differ from the control's start so its change can be seen: 77, or 78 if
    // the control already shows 77.
    const int v = start == 77 ? 78 : 77;

    // Layer A's parameter on the Layer A page: this control and no other.
    auto before = shownValues (page);
    // The knob sends the NRPN for address p on channel 1, and the exchange carries it to the
    // window.
    rig.synth.turnKnob (1, state.nrpnNumberForAddress (p), v);
    rig.exchange();
    auto after = shownValues (page);
    EXPECT_EQ (after[(size_t) p], v);
    // Putting back control p's old value, the snapshots must match, which proves no other control
    // moved.
    after[(size_t) p] = before[(size_t) p];
    EXPECT_EQ (after, before);

    // Layer B's parameter while Layer A shows: nothing moves.
    before = shownValues (page);
    // Address 200 + p is Layer B's copy: stored in the edit buffer but not shown while Layer A is
    // on screen.
    rig.synth.turnKnob (1, state.nrpnNumberForAddress (200 + p), v + 1);
    rig.exchange();
    EXPECT_EQ (shownValues (page), before);
    EXPECT_EQ (state.getEditByte (200 + p), v + 1);

    // On the Layer B page it shows, and a Layer A change does not.
    press (m, *page.tabs[1]);
    // Switching to Layer B reads the stored value back; from then on Layer A's address no longer
    // reaches control p.
    EXPECT_EQ (page.controls[p]->value, v + 1);
    rig.synth.turnKnob (1, state.nrpnNumberForAddress (p), v + 2);
    rig.exchange();
    EXPECT_EQ (page.controls[p]->value, v + 1);
}

TEST (MainCompPages, HostAutomationAndHostProgramChangesShowOnThePage)
{
    WindowRig rig;
    auto& state = rig.state();
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    rig.deliver();

    // Positions from 20 on; the normalised value 50 / maximum shows on the control as 50.
    const int p = roomyPosition (state, 20);
    ASSERT_GE (p, 0);
    const float maximum = (float) state.maximumOf (p);

    auto& params = rig.processor->getParameters();
    params[p]->setValueNotifyingHost (50.0f / maximum);
    // The Layer B parameter changes too, but the Layer A page must still show 50.
    params[200 + p]->setValueNotifyingHost (60.0f / maximum);
    rig.deliver();
    EXPECT_EQ (page.controls[p]->value, 50);

    // A host program change replaces the edit buffer: the page follows.
    auto record = state.virBank.getEditRecord();
    // A copy of the record with byte p set to 33 becomes host program 9; selecting 9 loads it into
    // the edit buffer and onto the page.
    static_cast<juce::uint8*> (record.getData())[p] = 33;
    state.virBank.putHostProgram (9, record);
    rig.processor->setCurrentProgram (9);
    rig.deliver();
    EXPECT_EQ (page.controls[p]->value, 33);
    EXPECT_EQ (rig.processor->getCurrentProgram(), 9);
}

TEST (MainCompPages, ParameterEventsReachOnlyThePageShownAndAreClampedToTheMaximum)
{
    WindowRig rig;
    auto& state = rig.state();
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    rig.deliver();

    const int p = roomyPosition (state, 0);
    const int maximum = state.maximumOf (p);

    // Cases run in order: once 0x3fff is clamped to maximum, control p keeps showing maximum
    // through every later case, because none of them reaches position p on this page.
    struct Case { int address; int value; int shown; };
    const Case cases[] = {
        { p,       40,      40 },          // this page
        { p,       300,     maximum },     // 14 bits from the synthesizer
        { p,       0x3fff,  maximum },
        { 200 + p, 41,      maximum },     // Layer B: not shown
        { 512 + p, 42,      maximum },     // a voice page: not shown
        { 400,     43,      maximum },     // no page at all
        { 5000,    44,      maximum },
    };

    for (const auto& c : cases)
    {
        // Values above the position's maximum, such as 300 within the synthesizer's 14-bit range,
        // show as the maximum.
        state.postEvent (evParameterValue, 0, c.address, c.value);
        rig.deliver();
        EXPECT_EQ (page.controls[p]->value, c.shown) << c.address << " = " << c.value;
    }

    // Position 117 and up have no control on the editor page.
    const auto before = shownValues (page);
    state.postEvent (evParameterValue, 0, 117, 1);
    state.postEvent (evParameterValue, 0, 190, 1);
    rig.deliver();
    EXPECT_EQ (shownValues (page), before);

    // Combo voice 1 (band 512) shows 725 (position 213) nowhere.
    press (m, *MainCompTestSeam::appBar (m)->comboButton);
    const auto combo = shownValues (page);
    state.postEvent (evParameterValue, 0, 725, 5);
    rig.deliver();
    EXPECT_EQ (shownValues (page), combo);
}

TEST (MainCompPages, ASectionOpensInThePopupWithTheValuesOfThePageAndClosesByAPressBeside)
{
    WindowRig rig;
    auto& state = rig.state();
    // Byte 45 is set before opening so the pop-up's copy of control 45 has a known value.
    rig.state().setEditByte (45, 12);
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    auto& popup = *MainCompTestSeam::flashPanel (m);
    rig.deliver();
    EXPECT_FALSE (popup.isVisible());

    const int section = page.controls[45]->sectionId;
    ASSERT_GE (section, 0);
    // The page posts control 45's section code, and dispatching it makes the window open the
    // pop-up for that section.
    page.postPanelCode (section);
    page.dispatchPendingMessages();

    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.shownSection, section);
    // The pop-up takes the editor page's area at the default size, from below the 23-pixel bar
    // down to 682.
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 23, 1148, 682 - 23));
    EXPECT_EQ (popup.controls[45]->value, 12);
    // Every control the pop-up shows must match its twin on the page.
    for (int i : popup.shownControls)
        EXPECT_EQ (popup.controls[i]->value, page.controls[i]->value) << i;

    // Values that reach the page reach the pop-up's twin too.
    state.postEvent (evParameterValue, 0, 45, 13);
    rig.deliver();
    EXPECT_EQ (popup.controls[45]->value, 13);

    // A new page shows its bytes in the pop-up as well.
    state.setEditByte (245, 14);
    // Byte 245 is position 45 in Layer B's 200-byte block.
    press (m, *page.tabs[1]);
    EXPECT_EQ (popup.controls[45]->value, 14);

    // Codes below 100 open nothing; the pop-up's own message closes it.
    m.changeListenerCallback (&popup);
    EXPECT_FALSE (popup.isVisible());
    // A page code of 42 is below 100 and leaves the pop-up closed.
    page.panelCode = 42;
    m.changeListenerCallback (&page);
    EXPECT_FALSE (popup.isVisible());
}

TEST (MainCompPages, SplitPointAndKeyModeShowTheProgramsBytesOnLayerBAndInThePopup)
{
    WindowRig rig;
    auto& state = rig.state();
    // Bytes 99 and 100 hold the split point and key mode, while 299 and 300 are Layer B's copies,
    // given other values so the wrong source would show.
    state.setEditByte (99, 60);
    state.setEditByte (100, 1);
    state.setEditByte (299, 30);
    state.setEditByte (300, 0);
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);
    auto& popup = *MainCompTestSeam::flashPanel (m);
    rig.deliver();

    // On Layer B controls 99 and 100 show the program's bytes, 60 and 1, not Layer B's 30 and 0.
    press (m, *page.tabs[1]);
    ASSERT_EQ (state.pageBase.load(), 200);
    EXPECT_EQ (page.controls[99]->value, 60);
    EXPECT_EQ (page.controls[100]->value, 1);

    // The synthesizer's split point and key mode show on Layer B; Layer B's
    // copies of those bytes show nowhere.
    struct Case { int address, value, split, keyMode; };
    // Cases run in order: the events at 99 and 100 change the shown values, then those at 299 and
    // 300 leave 61 and 0 in place.
    const Case cases[] = {
        { 99,  61, 61, 1 },
        { 100, 0,  61, 0 },
        { 299, 40, 61, 0 },
        { 300, 1,  61, 0 },
    };
    for (const auto& c : cases)
    {
        state.postEvent (evParameterValue, 0, c.address, c.value);
        rig.deliver();
        EXPECT_EQ (page.controls[99]->value, c.split) << c.address;
        EXPECT_EQ (page.controls[100]->value, c.keyMode) << c.address;
    }

    // The pop-up opened on Layer B, and refreshed there, shows them too.
    state.setEditByte (99, 61);
    state.setEditByte (100, 0);
    page.postPanelCode (page.controls[99]->sectionId);
    page.dispatchPendingMessages();
    ASSERT_TRUE (popup.isVisible());
    ASSERT_TRUE (popup.shownControls.contains (99));
    // Leaving Layer B and coming back refreshes the open pop-up from Layer B's page.
    press (m, *page.tabs[0]);
    press (m, *page.tabs[1]);
    EXPECT_EQ (popup.controls[99]->value, 61);
    EXPECT_EQ (popup.controls[100]->value, 0);
}

TEST (MainCompPages, AssignButtonTogglesTheKnobsAndSequencerCommandsSwitchPages)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    auto& page = *MainCompTestSeam::editorPanel (m);

    // Each press swaps the assign button's id between 190 and 191 and shows or hides the assign
    // knobs with it.
    press (m, *page.assignButton);
    EXPECT_EQ (page.assignButton->id, 191);
    EXPECT_TRUE (page.controls[EditorControlTable::firstAssignKnob]->isVisible());
    press (m, *page.assignButton);
    EXPECT_EQ (page.assignButton->id, 190);
    EXPECT_FALSE (page.controls[EditorControlTable::firstAssignKnob]->isVisible());

    // The sequencer page shrinks the editor to an inset at 456 / 1148 of the scale.
    press (m, *page.sequencerButton);
    // MainCompTestSeam reports page 98 for the sequencer and 97 for the editor.
    EXPECT_EQ (MainCompTestSeam::currentPage (m), 98);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (680, 223, 456, 264));
    EXPECT_FLOAT_EQ (page.scale, 0.39721254f);

    // The editor page command restores the full area and scale 1.
    m.handleCommand (cmdEditorPage);
    EXPECT_EQ (MainCompTestSeam::currentPage (m), 97);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 1148, 682 - 23));
    EXPECT_FLOAT_EQ (page.scale, 1.0f);
}

TEST (MainCompPages, LayoutScalesThePagesByTheWidthAlone)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;

    struct Case { int w, h; };
    // The heights stray far from the default proportion, since only the width may set the scale.
    for (const auto& c : { Case { 975, 596 }, Case { 452, 1017 }, Case { 1377, 300 } })
    {
        e.setSize (c.w, c.h);
        // The pages end at 682 scaled, less the 23-pixel bar: 975 gives s = 0.849, k = (int) 579.2
        // = 579 and a page 556 high.
        const float s = (float) c.w / 1148.0f;
        const int k = (int) (682.0f * s);
        EXPECT_FLOAT_EQ (MainCompTestSeam::editorPanel (m)->scale, s);
        EXPECT_EQ (MainCompTestSeam::editorPanel (m)->getBounds(), juce::Rectangle<int> (0, 23, c.w, k - 23));
        EXPECT_EQ (MainCompTestSeam::appBar (m)->getHeight(), 23);
        // The settings blob keeps the width at offset 36 and the page height at 40.
        EXPECT_EQ (rig.state().settingsBlob.getInt32 (36), c.w);
        EXPECT_EQ (rig.state().settingsBlob.getInt32 (40), k - 23);
    }
}

TEST (MainCompPages, AutomationRepaintsOnlyTheControlsThatChanged)
{
    WindowRig rig;
    auto& state = rig.state();
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    rig.deliver();

    // RepaintRecorder collects the window's repaint areas, and each take() returns them as a
    // region to check.
    RepaintRecorder repaints (m);
    const int p = roomyPosition (state, 5);
    auto& params = rig.processor->getParameters();

    // One value: the area of its control, nothing else.
    params[p]->setValue (7.0f / (float) state.maximumOf (p));
    rig.deliver();
    // The control's bounds in window coordinates, the frame the single repaint must stay inside.
    const auto control = m.getLocalArea (MainCompTestSeam::editorPanel (m)->controls[p], MainCompTestSeam::editorPanel (m)->controls[p]->getLocalBounds());
    const auto one = repaints.take();
    EXPECT_FALSE (one.isEmpty());
    EXPECT_TRUE (control.contains (one.getBounds())) << one.getBounds().toString() << " in " << control.toString();

    // All 800: never the whole window, and nothing outside the editor page.
    for (int i = 0; i < 800; ++i)
        params[i]->setValue ((float) ((i * 13) % 100) / 100.0f);
    // All 800 parameters change together, and the repaints must still stay within the editor page.
    rig.deliver();
    const auto storm = repaints.take();
    EXPECT_FALSE (storm.containsRectangle (m.getLocalBounds()));
    EXPECT_TRUE (MainCompTestSeam::editorPanel (m)->getBounds().contains (storm.getBounds()));
}

TEST (MainCompKeyboard, WheelEventsMoveTheWheelsWithoutSendingAndStatusReachesTheStrip)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    auto& strip = *MainCompTestSeam::keyBrd (m);
    rig.exchange();
    EXPECT_EQ (strip.statusText, "DSI:  TETRA ON-LINE");

    rig.forgetSent();
    rig.state().getHostMidiQueue().clear();
    rig.synth.moveModWheel (90);
    // A bend of 0x2700 shows as its top 7 bits: 0x2700 >> 7 = 78.
    rig.synth.bendPitch (0x2000 + 0x700);
    rig.exchange();

    EXPECT_FLOAT_EQ (strip.modWheel->value, 90.0f);
    EXPECT_FLOAT_EQ (strip.pitchWheel->value, (float) ((0x2000 + 0x700) >> 7));
    // Wheel messages from the synthesizer move only the strip; nothing is sent back.
    EXPECT_TRUE (rig.sent().empty());

    // A controller other than 1 moves nothing.
    rig.state().postEvent (evModWheel, 1, 7, 20);
    rig.deliver();
    EXPECT_FLOAT_EQ (strip.modWheel->value, 90.0f);

    // A globals request sets the strip's status back to off-line.
    rig.state().postEvent (evGlobalsRequested);
    rig.deliver();
    EXPECT_EQ (strip.statusText, "OFF-LINE");
}

TEST (MainCompPages, AnOpenPopupIsPlacedAgainWhenTheWindowIsResized)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    auto& popup = *MainCompTestSeam::flashPanel (m);

    // Section 4 opens at scale 1.2 at the default size.
    m.openSectionPopup (4);
    EXPECT_FLOAT_EQ (popup.scale, 1.2f);

    // Too low for the section at 1.2: it shrinks to stay inside the window.
    e.setSize (1148, 300);
    auto frame = popup.shownFrame() + popup.getPosition().toFloat();
    EXPECT_LT (popup.scale, 1.2f);
    EXPECT_TRUE (m.getLocalBounds().toFloat().contains (frame)) << frame.toString();

    // Narrower: the pop-up follows the window's width and stays centred in it.
    e.setSize (975, 596);
    // The pop-up's area is the page area for width 975: (int) (682 * 0.849) = 579, less 23.
    const float s = 975.0f / 1148.0f;
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 23, 975, (int) (682 * s) - 23));
    frame = popup.shownFrame() + popup.getPosition().toFloat();
    EXPECT_TRUE (m.getLocalBounds().toFloat().contains (frame)) << frame.toString();
    EXPECT_NEAR (frame.getCentreX(), 975.0f / 2.0f, 1.0f);

    // A window taller than the default still ends the area at 682 scaled, where the strip begins,
    // and the scale returns to 1.2.
    e.setSize (1148, 702);
    frame = popup.shownFrame() + popup.getPosition().toFloat();
    EXPECT_FLOAT_EQ (popup.scale, 1.2f);
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 23, 1148, 682 - 23));
    EXPECT_TRUE (m.getLocalBounds().toFloat().contains (frame));
}

TEST (MainCompPages, APressJustBesideThePopupClosesItOnEverySideAtEveryWindowSize)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    auto& popup = *MainCompTestSeam::flashPanel (m);
    rig.deliver();

    const juce::Point<int> sizes[] = { { 452, 150 }, { 975, 596 }, { 1148, 702 }, { 1377, 1017 },
                                       { 452, 1017 }, { 1377, 150 } };

    // The sizes pair very narrow or wide widths with very low or tall heights, so each side of the
    // pop-up meets the window's edge somewhere.
    for (auto size : sizes)
    {
        e.setSize (size.x, size.y);

        for (int section = 0; section < popup.numSections; ++section)
        {
            // Opened once to measure its frame in window coordinates; each point then lies one
            // pixel outside the middle of one side of that frame.
            m.openSectionPopup (section);
            const auto frame = popup.shownFrame() + popup.getPosition().toFloat();
            const int left = (int) frame.getX() - 1, right = (int) frame.getRight() + 1;
            const int top = (int) frame.getY() - 1, bottom = (int) frame.getBottom() + 1;
            const int midX = (int) frame.getCentreX(), midY = (int) frame.getCentreY();

            for (auto beside : { juce::Point<int> (left, midY), juce::Point<int> (right, midY),
                                 juce::Point<int> (midX, top), juce::Point<int> (midX, bottom) })
            {
                SCOPED_TRACE (size.toString() + " section " + juce::String (section) + " at " + beside.toString());
                // Reopened before each press, since the previous press closed it.
                m.openSectionPopup (section);
                ASSERT_TRUE (popup.isVisible());

                // The pointer finds the pop-up there, inside the window.
                ASSERT_TRUE (m.getLocalBounds().contains (beside));
                // The pop-up component covers more than its frame, so a press just beside the
                // frame still lands on the pop-up, which then closes itself.
                ASSERT_EQ (m.getComponentAt (beside), &popup);

                const auto local = popup.getLocalPoint (&m, beside);
                popup.mouseDown (mouseEventAt (popup, local.x, local.y));
                popup.dispatchPendingMessages();
                EXPECT_FALSE (popup.isVisible());
            }
        }
    }
}

TEST (MainCompKeyboard, EveryLayoutDocksTheStripAndPagesEndAtItsTop)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    auto& strip = *MainCompTestSeam::keyBrd (m);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 682, 1148, 172));
    EXPECT_TRUE (strip.isAlwaysOnTop());

    // Pulled up by the user, the strip is docked again by a resize.
    strip.setTopLeftPosition (0, 300);
    // Moving the strip does not redock it; the next resize does, scaled: 975 wide, from 579 down,
    // 146 high (172 * 0.849).
    e.setSize (975, 596);
    const float s = 975.0f / 1148.0f;
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, (int) (682 * s), (int) (1148 * s), (int) (172 * s)));
    EXPECT_FLOAT_EQ (strip.scale, s);

    // The blob records the strip's x, y, width and height at offsets 44 to 56.
    auto& blob = rig.state().settingsBlob;
    EXPECT_EQ (blob.getInt32 (44), strip.getX());
    EXPECT_EQ (blob.getInt32 (48), strip.getY());
    EXPECT_EQ (blob.getInt32 (52), strip.getWidth());
    EXPECT_EQ (blob.getInt32 (56), strip.getHeight());

    // The pop-up ends at the strip's top, where the strip is now.
    strip.setTopLeftPosition (0, 400);
    // The pop-up is laid out down to the strip's current top, 400, not the docked position.
    m.openSectionPopup (4);
    EXPECT_EQ (MainCompTestSeam::flashPanel (m)->getBounds(), juce::Rectangle<int> (0, 23, (int) (1148 * s), 400 - 23));
    m.closeSectionPopup();

    // A release of the strip brings it to the front of the always-on-top children.
    MainCompTestSeam::flashPanel (m)->setAlwaysOnTop (true);
    // The pop-up is made always-on-top and brought forward first, so the strip's change message
    // must lift the strip above it to become the last child.
    MainCompTestSeam::flashPanel (m)->toFront (false);
    m.changeListenerCallback (&strip);
    EXPECT_EQ (m.getIndexOfChildComponent (&strip), m.getNumChildComponents() - 1);
}
