/*
 * Builds the step-sequencer page from a table of eight parameter controls, four SeqClass grids and
 * a few buttons. It lays them out either as an overview of all four tracks or as one enlarged
 * track with the others as thumbnails. showProgram fills the controls and grids from a page's
 * bytes without sending anything. Every child reports through changeListenerCallback: control
 * changes go through ControlRoad::follow with the page route, and grid edit queues become
 * parameter changes and gestures on the MidiCntrState. Requests for the owner set panelCode and
 * panelValue before sending a change message, so the owner reads those fields when it gets the
 * message.
 */
#include "SeqPanel.h"
#include "WidgetDrawing.h"
#include "ControlRoad.h"

#include "files/MenuRunner.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"

namespace
{
    const juce::Colour sequencerBackground { 0xff2e3335 };
    const juce::Colour fanLineColour { 0xff606060 };
    const juce::Colour frameColour { 0xff232323 };
    const juce::Colour frameOutlineColour { 0xffe4e4e4 };
    const juce::Colour shownThumbnailColour { 0xff2e3236 };

    // One control's setup arguments; index is both the parameter index routed with the page base
    // and the byte position from which showProgram reads the control's value.
    struct ControlRow
    {
        int index;
        const char* label;
        int x, y, w, h;
        int minimum, maximum;
        int style;
        int displayType;
    };

    // The page's controls in list order; y is the setup y (16 below the top).
    constexpr ControlRow controlTable[] =
    {
        { 107, "Seq 1 Destination",  15,  56, 102, 32,  0,  47, kelListBox, 40 },
        { 108, "Seq 2 Destination",  15, 221, 102, 32,  0,  48, kelListBox, 40108 },
        { 109, "Seq 3 Destination",  15, 386, 102, 32,  0,  47, kelListBox, 40 },
        { 110, "Seq 4 Destination",  15, 551, 102, 32,  0,  48, kelListBox, 40110 },
        { 101, "Tempo",             785,  33,  65, 64, 30, 250, kelKnob,    444 },
        { 102, "Clock Divide",      665, 132, 110, 32,  0,  12, kelListBox, 92 },
        { 105, "Sequencer Trigger", 665,  92, 110, 32,  0,   5, kelListBox, 94 },
        { 106, "Sequencer",         665,  68, 110, 16,  0,   1, kelSwitch,  333 },
    };

    // List positions of the controls.
    constexpr int firstDestination = 0;
    // Positions in controlTable and therefore in controls, because the constructor adds the
    // controls in table order; controls[sequencerControl] and controlPlaces rely on this.
    constexpr int tempoControl = 4;
    constexpr int clockDivideControl = 5;
    constexpr int triggerControl = 6;
    constexpr int sequencerControl = 7;

    // Destination parameters 107..110 belong to tracks 0..3: showProgram and showControlValue
    // subtract firstDestinationIndex to pick the grid, so 109 reaches grids[2].
    constexpr int firstDestinationIndex = 107;
    constexpr int lastDestinationIndex = 110;

    // Top-left corners (unscaled) of every control in the two views. In the
    // single-track view only the shown track's destination stands at its
    // place; the other three wait off the page.
    struct ControlPlace { int control; int overviewX, overviewY, singleX, singleY; };
    constexpr ControlPlace controlPlaces[] =
    {
        { firstDestination,       15,  40, 101, 46 },
        { firstDestination + 1,   15, 208, 101, 46 },
        { firstDestination + 2,   15, 374, 101, 46 },
        { firstDestination + 3,   15, 534, 101, 46 },
        { tempoControl,          785,  17, 936, 17 },
        { clockDivideControl,    665, 116, 816,  9 },
        { triggerControl,        665,  76, 816, 46 },
        { sequencerControl,      665,  52, 101, 24 },
    };

    // Lies far left of the page, well past the width of a 102-wide destination box.
    constexpr int offPageX = -1500;

    // Overview track t sits at y = 2 + 165·t, so track 3 is at 497; the same 165 pitch spaces the
    // Edit buttons, the painted frames and their titles.
    constexpr int overviewTrackX = 123, overviewTrackY = 2, overviewTrackPitch = 165;
    constexpr int overviewTrackWidth = 522, overviewTrackHeight = 155;
    constexpr int bigTrackX = 98, bigTrackY = 100, bigTrackWidth = 976, bigTrackHeight = 522;
    // Thumbnail t sits at x = 230 + 143·t, so track 2 is at 516; paintSingleTrack uses the same
    // values for the labels and the highlight.
    constexpr int thumbnailX = 230, thumbnailY = 20, thumbnailPitch = 143;
    constexpr int thumbnailWidth = 136, thumbnailHeight = 60;

    // The IDs start at 1 because a JUCE pop-up menu reports 0 when it is dismissed, and
    // applyDrawModeChoice ignores 0.
    enum DrawModeItem
    {
        slidersItem = 1,
        penItem = 2,
        quantizeItem = 3
    };

    // The value a control takes for v (its range clamps it), with that value's text.
    void showClampedValue (KelCont& control, int v)
    {
        // For example, Tempo (range 30..250) given 20 shows 30 and its text.
        const int shown = juce::jlimit (control.minimum, control.maximum, v);
        control.setValueText (shown, formatParameterValue (control.formatCode, shown));
    }

    juce::Font boldArial (float size)
    {
        return WidgetDrawing::arial (size, juce::Font::bold);
    }

    // The dark rounded frames, all filled before any is outlined.
    void paintFrames (juce::Graphics& g, float s, std::initializer_list<juce::Rectangle<float>> frames)
    {
        // All frames are filled before any outline is drawn, so no fill is painted over an
        // outline.
        g.setColour (frameColour);
        for (auto& f : frames)
            g.fillRoundedRectangle (f, 10.0f * s);

        g.setColour (frameOutlineColour);
        for (auto& f : frames)
            g.drawRoundedRectangle (f, 10.0f * s, 2.0f * s);
    }
}

SeqPanel::SeqPanel (ZentorAudioProcessor& owningProcessor)
    : processor (owningProcessor)
{
    // The page's own painting is cached in an image and redrawn only when the page itself is
    // repainted.
    setOpaque (true);
    setBufferedToImage (true);

    programButton = std::make_unique<KelBut> ("PROGRAM", 97, kelButFlat);
    okButton = std::make_unique<KelBut> ("OK", 0, kelButFlat);

    for (int i = 0; i < numTracks; ++i)
        editButtons.add (new KelBut ("Edit", 0, kelButFlat));

    drawModeButton = std::make_unique<KelBut> ("Draw Mode", 0, kelButFlat);

    // The buttons get zero bounds here; setScale places them for the current view.
    programButton->setBoundsAndStyle (0, 0, 0, 0, false);
    addAndMakeVisible (programButton.get());
    okButton->setBoundsAndStyle (0, 0, 0, 0, false);
    // OK belongs to the single-track view, so it is added hidden.
    addChildComponent (okButton.get());

    for (auto* b : editButtons)
    {
        b->setBoundsAndStyle (0, 0, 0, 0, false);
        addAndMakeVisible (b);
    }

    drawModeButton->setBoundsAndStyle (0, 0, 0, 0, false);
    addAndMakeVisible (drawModeButton.get());

    okButton->addChangeListener (this);
    for (auto* b : editButtons)
        b->addChangeListener (this);
    drawModeButton->addChangeListener (this);

    // Controls are added in table order, so the list positions above index into controls.
    for (const auto& row : controlTable)
    {
        auto* c = controls.add (new KelCont (&processor));
        c->setup (row.index, row.label, row.x, row.y, row.w, row.h, row.minimum, row.maximum,
                  row.style, row.displayType, 0);
        addAndMakeVisible (c);
    }

    // Every grid starts in the overview layout, at its own track row.
    for (int t = 0; t < numTracks; ++t)
    {
        auto* grid = grids.add (new SeqClass (t));
        grid->setGeometry (overviewTrackX, overviewTrackY + overviewTrackPitch * t, overviewTrackWidth, overviewTrackHeight);
        addAndMakeVisible (grid);
    }

    for (auto* c : controls)
        c->addChangeListener (this);
    for (auto* grid : grids)
        grid->addChangeListener (this);

    setSize (designWidth, designHeight);
}

// Stops listening to every child the constructor listened to, before the owned arrays and pointers
// delete those children.
SeqPanel::~SeqPanel()
{
    for (auto* grid : grids)
        grid->removeChangeListener (this);
    for (auto* c : controls)
        c->removeChangeListener (this);

    drawModeButton->removeChangeListener (this);
    for (auto* b : editButtons)
        b->removeChangeListener (this);
    okButton->removeChangeListener (this);
}

MidiCntrState& SeqPanel::state() const noexcept
{
    return processor.getMidiState();
}

// Searches in list order and returns the first control with that index; returns null for an index
// no table row has, such as 103.
KelCont* SeqPanel::controlForIndex (int parameterIndex) const noexcept
{
    for (auto* c : controls)
        if (c->index == parameterIndex)
            return c;

    return nullptr;
}

//==============================================================================
void SeqPanel::placeButton (KelBut& button, int x, int y, int w, int h, float fontHeight)
{
    // Scales position, size and font together and truncates them; at scale 1.5, for example, the
    // program button's x of 910 becomes 1365.
    const float s = scale;
    button.setBoundsAndStyle ((int) ((float) x * s), (int) ((float) y * s), (int) ((float) w * s), (int) ((float) h * s), true);
    button.fontSize = fontHeight * s;
    button.repaint();
}

void SeqPanel::setScale (float s)
{
    scale = s;

    for (auto* c : controls)
        c->setScale (s);

    for (auto* grid : grids)
        grid->setScale (s);

    // Only the buttons shown in the current view are placed; the hidden ones keep their last
    // bounds.
    if (! singleTrack)
    {
        placeButton (*programButton, 910, 21, 95, 20, 13.0f);

        for (int n = 0; n < editButtons.size(); ++n)
            placeButton (*editButtons[n], 40, 91 + overviewTrackPitch * n, 60, 18, 11.0f);

        placeButton (*drawModeButton, 685, 20, 70, 20, 11.0f);
    }
    else
    {
        placeButton (*okButton, 1002, 48, 66, 24, 13.0f);
        placeButton (*drawModeButton, 1002, 14, 66, 24, 12.0f);
    }
}

void SeqPanel::setView (bool single)
{
    singleTrack = single;

    programButton->setVisible (! single);
    for (auto* b : editButtons)
        b->setVisible (! single);
    okButton->setVisible (single);

    auto& sequencer = *controls[sequencerControl];
    sequencer.label = single ? juce::String() : juce::String ("Sequencer");
    sequencer.repaint();

    // This call must follow the singleTrack update, because placeControls reads singleTrack.
    placeControls();
}

void SeqPanel::placeControls()
{
    // KelCont::setPosition takes the setup y, 16 below the top.
    constexpr int setupYOffset = 16;

    for (const auto& place : controlPlaces)
    {
        // firstDestination is 0, so track equals the list position; only positions 0..3 are
        // destinations, and only they can wait off the page.
        const int track = place.control - firstDestination;
        const bool waiting = singleTrack && track >= 0 && track < numTracks && track != shownTrack;

        // Example: in the single view with shownTrack 2, control 0 goes to (-1500, 56), control 2
        // to (101, 62) and Tempo to (936, 33).
        const int x = waiting ? offPageX : (singleTrack ? place.singleX : place.overviewX);
        const int y = (singleTrack && ! waiting) ? place.singleY : place.overviewY;
        controls[place.control]->setPosition (x, y + setupYOffset);
    }
}

void SeqPanel::showAllTracks()
{
    // Order: setView switches the buttons and moves the controls, the grids get their rows back,
    // then setScale places the overview buttons and rescales the new grid geometry.
    setView (false);

    for (int t = 0; t < numTracks; ++t)
    {
        grids[t]->setGeometry (overviewTrackX, overviewTrackY + overviewTrackPitch * t, overviewTrackWidth, overviewTrackHeight);
        grids[t]->viewKind = seqOverview;
    }

    setScale (scale);
    repaint();
}

void SeqPanel::showSingleTrack (int track)
{
    // An out-of-range track is clamped, so 7 shows the fourth track (index 3).
    shownTrack = juce::jlimit (0, numTracks - 1, track);
    setView (true);

    for (int t = 0; t < numTracks; ++t)
    {
        auto& grid = *grids[t];

        if (t == shownTrack)
        {
            grid.setGeometry (bigTrackX, bigTrackY, bigTrackWidth, bigTrackHeight);
            grid.viewKind = seqBig;
        }
        else
        {
            // With track 0 shown, track 1's thumbnail sits at x 373; the shown track's slot stays
            // empty and paintSingleTrack highlights it.
            grid.setGeometry (thumbnailX + thumbnailPitch * t, thumbnailY, thumbnailWidth, thumbnailHeight);
            grid.viewKind = seqThumbnail;
        }
    }

    setScale (scale);
    repaint();
}

//==============================================================================
void SeqPanel::showProgram (const juce::MemoryBlock& pageBytes)
{
    showProgram (pageBytes.getData(), pageBytes.getSize());
}

void SeqPanel::showProgram (const void* pageBytes, size_t size)
{
    const auto* data = static_cast<const juce::uint8*> (pageBytes);
    const auto byteAt = [data, size] (int position)
    {
        // A null block, a negative position or a position beyond the block all yield 0, so a short
        // block shows zeros instead of reading past its end.
        return data != nullptr && position >= 0 && (size_t) position < size ? (int) data[position] : 0;
    };

    // -1 lies below every minimum in the table, so no control keeps the previous program's value
    // before the next loop sets it.
    for (auto* c : controls)
        c->value = -1;

    for (auto* c : controls)
        showClampedValue (*c, byteAt (c->index));

    // Each track's note display follows its destination byte at 107 + t.
    for (int t = 0; t < numTracks; ++t)
        grids[t]->setNoteDisplay (byteAt (firstDestinationIndex + t));

    for (int t = 0; t < numTracks; ++t)
    {
        SeqClass::StepBytes steps {};

        // Track t's steps are numSteps consecutive bytes starting at firstStepPosition +
        // numSteps·t; step 3 of track 2, for example, reads firstStepPosition + 2·numSteps + 3.
        for (int i = 0; i < SeqClass::numSteps; ++i)
            steps[(size_t) i] = (juce::uint8) byteAt (SeqClass::firstStepPosition + SeqClass::numSteps * t + i);

        grids[t]->setSteps (steps);
    }
}

void SeqPanel::showControlValue (KelCont* control, int value)
{
    if (control == nullptr)
        return;

    showClampedValue (*control, value);

    const int index = control->index;

    if (auto* own = controlForIndex (index))
        showClampedValue (*own, value);

    // A destination value also reaches that track's note display without clamping; 108 with 5, for
    // example, goes to grids[1].
    if (index >= firstDestinationIndex && index <= lastDestinationIndex)
        grids[index - firstDestinationIndex]->setNoteDisplay (value);
}

//==============================================================================
void SeqPanel::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    // Senders are checked in a fixed order (controls, grids, OK, Edit buttons, Draw Mode), and the
    // first match ends the search.
    for (auto* c : controls)
    {
        if (sender == c)
        {
            handleControlChange (*c);
            return;
        }
    }

    for (auto* grid : grids)
    {
        if (sender == grid)
        {
            applyTrackEdits (*grid);
            return;
        }
    }

    if (sender == okButton.get())
    {
        showAllTracks();
        // panelCode is set before the message so that the owner finds seqPanelShowOverview when it
        // handles the message.
        panelCode = seqPanelShowOverview;
        sendChangeMessage();
        return;
    }

    for (int n = 0; n < editButtons.size(); ++n)
    {
        if (sender == editButtons[n])
        {
            // Edit n gives grid n a seqOpenTrack edit; applyTrackEdits turns that code into
            // seqPanelOpenTrack, with the grid's track index as panelValue.
            grids[n]->postEdit (seqOpenTrack, 0, 0);
            return;
        }
    }

    if (sender == drawModeButton.get())
        showDrawModeMenu();
}

void SeqPanel::handleControlChange (KelCont& control)
{
    // The page's controls need no exceptions: index plus page base for the
    // value and the gesture alike.
    ControlRoad::follow (control, state(),
                         [this] (const KelCont& c) { return ControlRoad::pageRoute (c.index, state().pageBase); },
                         [this] (KelCont& c, int v) { showControlValue (&c, v); });
}

void SeqPanel::applyTrackEdits (SeqClass& grid)
{
    // The queue is copied and emptied before any edit is applied, so the loop works on a fixed set
    // and the grid starts its next batch empty.
    const auto queue = grid.editQueue;
    grid.editQueue.clear();

    // Step s of track t becomes parameter numSteps·t + s (step 5 of track 1 gives numSteps + 5),
    // which pageRoute then combines with the page base.
    const int trackOffset = SeqClass::numSteps * grid.trackIndex;

    for (int k = 0; k < queue.size(); ++k)
    {
        const auto route = ControlRoad::pageRoute (queue.steps[k] + trackOffset, state().pageBase);

        switch (queue.codes[k])
        {
            case seqValueOut:
                // Values go to the host path through applyParameterChange and gestures are queued
                // by the route's gesture index, so a grid's begin, values and end keep their queue
                // order.
                state().applyParameterChange (route.address, queue.values[k], false, true, false);
                break;

            case seqGestureBegin:
                state().queueGestureBegin (route.gestureIndex);
                break;

            case seqGestureEnd:
                state().queueGestureEnd (route.gestureIndex);
                break;

            case seqOpenTrack:
                // Each seqOpenTrack in the queue sends its own change message.
                panelCode = seqPanelOpenTrack;
                panelValue = grid.trackIndex;
                sendChangeMessage();
                break;

            default:
                break;
        }
    }
}

void SeqPanel::showDrawModeMenu()
{
    // The ticks show grid 0's settings; applyDrawModeChoice sets every grid alike, so grid 0
    // stands for all of them.
    const auto& first = *grids[0];

    juce::PopupMenu menu;
    menu.addItem (slidersItem, "Sliders", true, first.drawMode == seqSliders);
    menu.addItem (penItem, "Pen", true, first.drawMode == seqPen);
    menu.addSeparator();
    menu.addItem (quantizeItem, "Quantize", true, first.quantize);

    // The menu is asynchronous: if the page is deleted before a choice is made, the SafePointer
    // becomes null and the callback does nothing.
    juce::Component::SafePointer<SeqPanel> page (this);
    menus.show (menu, juce::PopupMenu::Options().withTargetComponent (drawModeButton.get()),
                [page] (int result)
                {
                    if (page != nullptr)
                        page->applyDrawModeChoice (result);
                });
}

void SeqPanel::applyDrawModeChoice (int result)
{
    // Pen or Sliders sets every grid's draw mode. Quantize flips grid 0's setting and copies it to
    // all grids, so if they are all off they all become on. A dismissed menu (0) falls to default.
    switch (result)
    {
        case slidersItem:
        case penItem:
            for (auto* grid : grids)
                grid->drawMode = result == penItem ? seqPen : seqSliders;
            break;

        case quantizeItem:
        {
            const bool on = ! grids[0]->quantize;
            for (auto* grid : grids)
                grid->quantize = on;
            break;
        }

        default:
            break;
    }
}

//==============================================================================
void SeqPanel::paint (juce::Graphics& g)
{
    const float s = scale;

    g.fillAll (sequencerBackground);
    g.setColour (fanLineColour);

    // Draws thirteen lines for k = 200..1400; each runs from (600 − k/2, 500 − k/2) to (k, k), so
    // k = 200 goes from (500, 400) to (200, 200), all scaled.
    for (int k = 200; k <= 1400; k += 100)
    {
        const float half = (float) k / 2.0f;
        g.drawLine ((600.0f - half) * s, (500.0f - half) * s, (float) k * s, (float) k * s, 2.0f * s);
    }

    // This bold 14-point font is used for the track titles of both views.
    g.setFont (boldArial (14.0f * s));

    if (singleTrack)
        paintSingleTrack (g);
    else
        paintOverview (g);
}

void SeqPanel::paintOverview (juce::Graphics& g)
{
    const float s = scale;

    // The first frame is 850 wide so that it takes in the controls at x 665..850 beside track 1
    // (Tempo ends at 785 + 65); the other three frame tracks 2..4 at the 165 pitch.
    paintFrames (g, s, { { 8.0f * s, 1.0f, 850.0f * s, 158.0f * s },
                         { 8.0f * s, 166.0f * s, 660.0f * s, 158.0f * s },
                         { 8.0f * s, 331.0f * s, 660.0f * s, 158.0f * s },
                         { 8.0f * s, 496.0f * s, 660.0f * s, 158.0f * s } });

    g.setColour (juce::Colours::white);
    // The title baselines are 18 + 165·t, one per frame.
    const int baselines[] = { 18, 183, 348, 513 };

    for (int t = 0; t < numTracks; ++t)
        g.drawSingleLineText ("SEQUENCER  " + juce::String (t + 1), (int) (21.0f * s), (int) ((float) baselines[t] * s));
}

void SeqPanel::paintSingleTrack (juce::Graphics& g)
{
    const float s = scale;

    // The width is truncated so that both frames share a whole-pixel width.
    const auto frameWidth = (float) (int) (992.0f * s);
    paintFrames (g, s, { { 88.0f * s, 2.0f, frameWidth, 84.0f * s },
                         { 88.0f * s, 95.0f * s, frameWidth, 532.0f * s } });

    g.setColour (juce::Colours::white);
    g.drawSingleLineText ("SEQUENCER  " + juce::String (shownTrack + 1), (int) (101.0f * s), (int) (18.0f * s));

    g.setFont (WidgetDrawing::arial (11.0f * s));

    // Each thumbnail gets its label 30 units right of its slot, and the shown track's slot also
    // gets the highlight fill.
    for (int n = 0; n < numTracks; ++n)
    {
        g.setColour (juce::Colours::white);
        g.drawSingleLineText ("SEQUENCER " + juce::String (n + 1), (int) ((float) (thumbnailX + 30 + thumbnailPitch * n) * s),
                              (int) (16.0f * s));

        if (n == shownTrack)
        {
            g.setColour (shownThumbnailColour);
            g.fillRect ((float) (thumbnailX + thumbnailPitch * n) * s, (float) thumbnailY * s,
                        (float) thumbnailWidth * s, 58.0f * s);
        }
    }
}
