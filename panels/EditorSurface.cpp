/*
 * Builds the editor page's parameter controls, envelope graphs, split key, buttons, tabs, label
 * and LCD from the control table and the layout. It also shows a program page's bytes on them and
 * turns their change messages into edits. Values come in through showProgram and showControlValue:
 * each clamps the value to the control's range, sets its text, and mirrors it into the envelope
 * graphs and the split key. Edits go out through ControlRoad::follow, using a route made from the
 * control's index and the MIDI state's page base. A graph drag writes its four stage controls
 * between queued gesture begin and end messages. Repaints can be held back through liveRepaint and
 * are flushed by setLiveRepaint.
 */
#include "EditorSurface.h"
#include "EditorLayout.h"

#include "EmbeddedImages.h"
#include "WidgetDrawing.h"
#include "files/PopupPickers.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"

namespace
{
    const char* const tabTexts[] = { "Layer A", "Layer B", "Voice 3", "Voice 4" };
    constexpr int highestSplitNote = 120;

    const juce::Colour frameFillColour { 0xff232323 };
    const juce::Colour frameEdgeColour { 0xffe4e4e4 };
    const juce::Colour headingColour { 0xffffffff };
}

EditorSurface::EditorSurface (ZentorAudioProcessor& owner, const Rows& rows)
    : processor (owner),
      instrumentLogoImage (EmbeddedImages::get (EmbeddedImages::instrumentLogoImage)),
      logoPlateImage (EmbeddedImages::get (EmbeddedImages::logoPlateImage))
{
    buildControls (rows);
    buildChildren();

    for (const auto& section : EditorControlTable::sections())
    {
        sectionX.add (section.x);
        sectionY.add (section.y);
        sectionW.add (section.w);
        sectionH.add (section.h);
        sectionHeadings.add (section.heading);
    }

    // The page starts at design size; EditorPanel's setScale re-lays it for the window.
    setSize (EditorLayout::designWidth, EditorLayout::designHeight);
}

EditorSurface::~EditorSurface()
{
    // The controls go first, then every other child.
    controls.clear();
    lcd.reset();
    layerLetter.reset();
    tabs.clear();
    sequencerButton.reset();
    assignButton.reset();
    splitKey.reset();
    graphs.clear();
}

void EditorSurface::setUpFromRow (KelCont& control, const EditorControlRow& row)
{
    control.setup (row.index, row.label, row.x, row.y, row.w, row.h, row.minimum, row.maximum, row.style, row.format, 0);
}

void EditorSurface::buildControls (const Rows& rows)
{
    for (const auto& row : rows)
    {
        // Controls are added in row order, so controls[i] is row i. The code below that indexes
        // controls by table position relies on this.
        auto* control = controls.add (new KelCont (&processor));
        addAndMakeVisible (control);
        setUpFromRow (*control, row);
        control->setDarkBackground();
        control->sectionId = row.section;
        control->addChangeListener (this);
    }

    // They stand on the page's own background, outside every drawn frame.
    for (int i : { EditorControlTable::splitPoint, EditorControlTable::keyMode })
    {
        controls[i]->fillBackground = false;
        controls[i]->setOpaque (false);
    }

    // The page starts in Push It mode, which matches the button's "Assign Params" caption.
    for (int i = EditorControlTable::firstAssignKnob; i <= EditorControlTable::lastAssignKnob; ++i)
        controls[i]->setVisible (false);
}

void EditorSurface::buildChildren()
{
    for (int k = 0; k < EditorControlTable::numEnvelopes; ++k)
    {
        auto* graph = graphs.add (new Envel());
        graph->envelopeIndex = k;
        // Placed at design scale; EditorPanel's setScale scales these bounds.
        graph->setBounds (EditorLayout::graph (k));
        addAndMakeVisible (graph);
        graph->addChangeListener (this);
    }

    splitKey = std::make_unique<ZoneKeyClass>();
    splitKey->setBounds (EditorLayout::splitKey());
    addAndMakeVisible (*splitKey);
    splitKey->addChangeListener (this);

    auto makeButton = [this] (const char* text, int id, juce::Rectangle<int> b)
    {
        auto button = std::make_unique<KelBut> (text, id, kelButFlat);
        button->setBoundsAndStyle (b.getX(), b.getY(), b.getWidth(), b.getHeight(), true);
        addAndMakeVisible (*button);
        return button;
    };

    assignButton = makeButton ("Assign Params", assignParamsId, EditorLayout::assignButton());
    sequencerButton = makeButton ("SEQUENCER", sequencerId, EditorLayout::sequencerButton());

    for (int k = 0; k < 4; ++k)
    {
        tabs.add (makeButton (tabTexts[k], firstTabId + k, EditorLayout::tab (k)).release());
        // Only the Layer A and Layer B tabs are visible at first.
        tabs.getLast()->setVisible (k < 2);
    }

    layerLetter = std::make_unique<KelLabel>();
    layerLetter->setup ("A", "Arial", 30.0f, juce::Colour (0xffdcba45), juce::Font::bold, juce::Justification::centred);
    layerLetter->setBounds (EditorLayout::layerLetter());
    addAndMakeVisible (*layerLetter);

    lcd = std::make_unique<LCD_Comp>();
    lcd->setBounds (EditorLayout::lcd());
    addAndMakeVisible (*lcd);
}

MidiCntrState& EditorSurface::midiState() const
{
    return processor.getMidiState();
}

ControlRoad::Route EditorSurface::routeOf (const KelCont& control) const
{
    return ControlRoad::editorRoute (control.index, midiState().pageBase);
}

//==============================================================================
void EditorSurface::showProgram (const juce::MemoryBlock& pageBytes)
{
    showProgram (pageBytes.getData(), pageBytes.getSize());
}

void EditorSurface::showProgram (const void* pageBytes, size_t size)
{
    auto* bytes = static_cast<const juce::uint8*> (pageBytes);
    // A null page or an index past its end reads as 0, which the clamp below then lifts to the
    // control's minimum. For example, a 100-byte page gives 0 for indexes 100 to 116, though 99
    // and 100 take their bytes from the edit state instead.
    auto byteAt = [bytes, size] (int i) { return bytes != nullptr && (size_t) i < size ? (int) bytes[i] : 0; };

    for (auto* control : controls)
    {
        const int v = juce::jlimit (control->minimum, control->maximum, shownByte (control->index, byteAt (control->index)));
        control->value = -1;
        control->setValueText (v, formatParameterValue (control->formatCode, v));
    }

    // Read after the loop, so the split key shows the split point value that was just clamped.
    splitKey->setNote (controls[EditorControlTable::splitPoint]->value);

    // force is true so that every graph stage is rebuilt, even one that already holds the same
    // number.
    for (const auto& envelope : EditorControlTable::envelopes())
        for (int stage : envelope.stages)
            showGraphStage (*controls[stage], controls[stage]->value, true);
}

int EditorSurface::shownByte (int index, int pageByte) const
{
    // The synthesizer has one split point and key mode per program: every
    // page shows the bytes they are written to.
    if (index == EditorControlTable::splitPoint || index == EditorControlTable::keyMode)
        return midiState().getEditByte (index);

    return pageByte;
}

void EditorSurface::showControlValue (KelCont* control, int value)
{
    if (control == nullptr)
        return;

    // Values from outside (an NRPN carries up to 16383) are shown in range.
    const int v = juce::jlimit (control->minimum, control->maximum, value);
    // For example, 16383 sent to a 0 to 127 control shows as 127.
    control->setValueText (v, formatParameterValue (control->formatCode, v));
    showGraphStage (*control, v, false);

    if (control->index == EditorControlTable::splitPoint)
        splitKey->setNote (v);
}

void EditorSurface::showGraphStage (KelCont& control, int value, bool force)
{
    // This is -1 for a control that no graph mirrors, and such a control leaves every graph
    // unchanged.
    const int k = EditorControlTable::envelopeOf (control.index);

    if (k < 0)
        return;

    auto& graph = *graphs[k];
    float* stages[] = { &graph.attack, &graph.decay, &graph.sustain, &graph.release };
    float& stage = *stages[EditorControlTable::envelopeStageOf (control.index)];

    // Without force, an unchanged stage skips the path rebuild and the repaint.
    if (! force && stage == (float) value)
        return;

    stage = (float) value;
    graph.rebuildPath();
    repaintGraph (graph);
}

void EditorSurface::repaintGraph (Envel& graph)
{
    // While live repaint is off, the repaint is only marked as owed; setLiveRepaint(true) makes it
    // later.
    if (graph.liveRepaint)
        graph.repaint();
    else
        graph.repaintPending = true;
}

void EditorSurface::setLiveRepaint (bool on)
{
    // Controls and graphs hold back their repaints alike.
    auto setLive = [on] (auto& part)
    {
        part.liveRepaint = on;

        if (part.repaintPending)
        {
            part.repaintPending = false;
            part.repaint();
        }
    };

    for (auto* control : controls)
        setLive (*control);

    for (auto* graph : graphs)
        setLive (*graph);
}

void EditorSurface::paintSection (juce::Graphics& g, juce::Rectangle<float> frame, const juce::String& heading,
                                  int headingX, int headingBaseline) const
{
    const float s = scale;

    g.setColour (frameFillColour);
    g.fillRoundedRectangle (frame, 10.0f * s);

    g.setColour (frameEdgeColour);
    g.drawRoundedRectangle (frame, 10.0f * s, 2.0f * s);

    g.setColour (headingColour);
    g.setFont (WidgetDrawing::arial (14.0f * s, juce::Font::bold));
    g.drawSingleLineText (heading, headingX, headingBaseline, juce::Justification::left);
}

//==============================================================================
KelCont* EditorSurface::controlFor (juce::ChangeBroadcaster* source) const
{
    // A broadcaster of another type casts to null. A KelCont this surface does not hold is
    // rejected by the contains check.
    auto* control = dynamic_cast<KelCont*> (source);
    return controls.contains (control) ? control : nullptr;
}

Envel* EditorSurface::graphFor (juce::ChangeBroadcaster* source) const
{
    auto* graph = dynamic_cast<Envel*> (source);
    return graphs.contains (graph) ? graph : nullptr;
}

void EditorSurface::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* control = controlFor (source))
    {
        // The sequence destinations are only held for the sequencer page.
        const int i = control->index;
        // Controls 107 to 110 are ignored here, right-clicks included.
        if (i < EditorControlTable::firstSequenceDestination || i > EditorControlTable::lastSequenceDestination)
            handleControlChange (control);
    }
    else if (auto* graph = graphFor (source))
    {
        handleEnvelopeChange (graph);
    }
    else if (source == splitKey.get())
    {
        showNoteMenuForSplitKey();
    }
}

void EditorSurface::showNoteMenuForSplitKey()
{
    // The menu answers later, so the callback checks that the surface still exists before touching
    // it.
    juce::Component::SafePointer<EditorSurface> self (this);

    showNoteMenu (menus, [self] (int note)
    {
        // A negative note means no choice was made, and nothing is edited.
        if (self == nullptr || note < 0)
            return;

        // A menu choice is a whole edit of the split point, in its own gesture.
        auto* control = self->controls[EditorControlTable::splitPoint];
        // The note is first capped at 120 and then clamped to the control's range; for example,
        // 127 becomes 120.
        const int v = juce::jlimit (control->minimum, control->maximum, juce::jmin (note, highestSplitNote));

        // Choosing the note already shown opens no gesture.
        if (v == control->value)
            return;

        const int gesture = self->routeOf (*control).gestureIndex;
        auto& state = self->midiState();

        // The value and its delivered reports fall between the begin and end messages, so the host
        // sees the edit inside one gesture.
        state.queueGestureBegin (gesture);
        control->setValueAndNotify (v);
        control->deliverReports();
        state.queueGestureEnd (gesture);
    });
}

void EditorSurface::handleControlChange (KelCont* control)
{
    if (control == nullptr)
        return;

    if (control->changeCode == kelRightPressed)
    {
        controlRightClicked (*control);
        return;
    }

    // follow gets a route for each control and a way to show a value back. Showing a value back
    // through showControlValue also updates the graphs and the split key.
    ControlRoad::follow (*control, midiState(),
                         [this] (const KelCont& c) { return routeOf (c); },
                         [this] (KelCont& c, int v) { showControlValue (&c, v); });
}

void EditorSurface::handleEnvelopeChange (Envel* graph)
{
    if (graph == nullptr)
        return;

    // graphFor only passes graphs this surface holds, so k is 0, 1 or 2 and indexes the envelope
    // rows directly.
    const int k = graphs.indexOf (graph);
    const auto& stages = EditorControlTable::envelopes()[(size_t) k].stages;

    switch (graph->changeCode)
    {
        case kelRightPressed:
            graphRightClicked (k);
            break;

        case kelEditBegan:
            // One graph edit spans all four of its stage controls, so a gesture is opened for each
            // of them, and each is closed on kelEditEnded.
            for (int i : stages)
                midiState().queueGestureBegin (routeOf (*controls[i]).gestureIndex);
            break;

        case kelEditEnded:
            for (int i : stages)
                midiState().queueGestureEnd (routeOf (*controls[i]).gestureIndex);
            break;

        case kelValueDragged:
        {
            const float values[] = { graph->attack, graph->decay, graph->sustain, graph->release };

            for (size_t s = 0; s < 4; ++s)
            {
                auto* stage = controls[stages[s]];
                // The graph's float values are cut toward zero, so 63.7 is written as 63.
                stage->setValueAndNotify ((int) values[s]);

                // Heard now, so the value reaches the host ahead of whatever
                // the graph reports next (its end may be queued behind it).
                stage->deliverReports();
            }
            break;
        }

        default:
            break;
    }
}
