/*
 * Turns the shared editor surface into the section pop-up. The constructor hides the page-only
 * children and calls prepareSections, which takes the sizes and headings from the pop-up table and
 * rebases every control's position onto its own section's frame. showSection then gathers one
 * section's controls, and layOutShownSection fits the scale, offsets and places those controls
 * together with that section's graph or split key. Resizes run the layout again, paint draws the
 * overlay and the frame, and a press outside the frame broadcasts a change.
 */
#include "FlashPanel.h"
#include "EditorLayout.h"
#include "link/MidiCntrState.h"
#include "plugin/ZentorAudioProcessor.h"

namespace
{
    // Filled over the whole pop-up in paint before the section frame is drawn.
    const juce::Colour overlayColour { 0x77000000 };

    // Where a section's graph and the split key sit inside the frame; the
    // graph clear of the captions of the knobs on its left.
    constexpr float graphX = 337.0f, graphY = 4.0f, graphW = 226.0f, graphH = 82.0f;
    // The split key gets this zoom on top of the section scale: at s 1.2 it is drawn at 1.7 × 1.2
    // = 2.04.
    constexpr float splitKeyX = 18.0f, splitKeyY = 50.0f, splitKeyZoom = 1.7f;

    // A control's place inside its section's frame.
    constexpr int frameInsetX = 3, frameInsetY = 4;
}

FlashPanel::FlashPanel (ZentorAudioProcessor& owner)
    : EditorSurface (owner, EditorControlTable::popupRows())
{
    // Set before prepareSections, which hands this scale to every control.
    scale = popupScale;

    lcd->setVisible (false);
    sequencerButton->setVisible (false);
    splitKey->setVisible (false);
    assignButton->setVisible (false);
    layerLetter->setVisible (false);

    for (auto* tab : tabs)
        tab->setVisible (false);

    // Needs the controls and the section origins built by the base constructor, because
    // prepareSections reads sectionX and sectionY as they stand.
    prepareSections();
    setSize (EditorLayout::designWidth, EditorLayout::designHeight);
}

void FlashPanel::prepareSections()
{
    // Only the width, height and heading are replaced; each section's x and y stay, because they
    // are needed just below to rebase the controls.
    const auto& popupSections = EditorControlTable::popupSections();

    for (int i = 0; i < numSections; ++i)
    {
        sectionW.set (i, popupSections[(size_t) i].w);
        sectionH.set (i, popupSections[(size_t) i].h);
        sectionHeadings.set (i, popupSections[(size_t) i].heading);
    }

    // Applies the pop-up's own rows for the split point and key mode over the page rows;
    // setUpFromRow leaves their section alone.
    for (const auto* row : { &EditorControlTable::popupSplitPointRow(), &EditorControlTable::popupKeyModeRow() })
        setUpFromRow (*controls[row->index], *row);

    for (auto* control : controls)
    {
        // A control whose section is out of range is only moved by the inset.
        const int section = control->sectionId;
        const bool inSection = section >= 0 && section < numSections;
        const int sx = inSection ? sectionX[section] : 0;
        const int sy = inSection ? sectionY[section] : 0;

        // Makes the position relative to the frame, truncated to whole pixels: base x 400 in a
        // section at x 380 gives 400 − 380 + 3 = 23.
        control->baseX = (float) (int) (control->baseX - (float) sx + (float) frameInsetX);
        control->baseY = (float) (int) (control->baseY - (float) sy + (float) frameInsetY);
    }

    // The pop-up shows the four knobs beside the Push It controls.
    for (int k = 0; k < 4; ++k)
    {
        auto* knob = controls[EditorControlTable::firstAssignKnob + k];
        knob->baseX += (float) EditorControlTable::popupKnobShiftX;
        // Each knob drops a further step, so they stack: knob k = 2 moves by shiftY + 2 × stepY.
        knob->baseY += (float) (EditorControlTable::popupKnobShiftY + EditorControlTable::popupKnobStepY * k);
    }

    for (auto* control : controls)
    {
        control->setScale (scale);
        // All start hidden; showSection makes only its section's controls visible.
        control->setVisible (false);
    }
}

juce::Rectangle<float> FlashPanel::shownFrame() const
{
    // Uses the current scale, which layOutShownSection sets to the fitted one.
    return { (float) xOffset, (float) yOffset,
             (float) sectionW[shownSection] * scale, (float) sectionH[shownSection] * scale };
}

void FlashPanel::showSection (int section, int availableWidth)
{
    if (section < 0 || section >= numSections)
        return;

    setVisible (false);
    shownSection = section;
    sectionShown = true;

    // Hides the previous section's controls from its list, then every graph and the split key,
    // before the new list is collected.
    for (int i : shownControls)
        controls[i]->setVisible (false);

    for (auto* graph : graphs)
        graph->setVisible (false);

    splitKey->setVisible (false);
    shownControls.clearQuick();

    for (auto* control : controls)
        if (control->sectionId == section)
            shownControls.add (control->index);

    layOutShownSection (availableWidth);

    // Controls keep moving under the mouse however often the pop-up was closed.
    setLiveRepaint (true);
}

// When the pop-up runs past its parent's bottom, only the part above it counts: height 800, parent
// 700, y 50 gives 650.
int FlashPanel::visibleHeight() const
{
    // The part of the pop-up that lies inside the window.
    if (auto* parent = getParentComponent())
        return juce::jmin (getHeight(), parent->getHeight() - getY());

    return getHeight();
}

float FlashPanel::fittedScale (int sectionWidth, int sectionHeight, int availableWidth, int availableHeight) noexcept
{
    // Any non-positive size keeps 1.2.
    if (sectionWidth <= 0 || sectionHeight <= 0 || availableWidth <= 0 || availableHeight <= 0)
        return popupScale;

    const int roomW = juce::jmax (1, availableWidth - 2 * closeMargin);
    const int roomH = juce::jmax (1, availableHeight - 2 * closeMargin);
    // A section 600 × 300 in an area 500 × 800 gets room 480 × 780 and scale min(1.2, 0.8, 2.6) =
    // 0.8. The jmax keeps the room at least 1 when the area is smaller than both margins.
    return juce::jmin (popupScale, (float) roomW / (float) sectionWidth, (float) roomH / (float) sectionHeight);
}

void FlashPanel::layOutShownSection (int availableWidth)
{
    const int section = shownSection;
    const int availableHeight = visibleHeight();
    const float s = fittedScale (sectionW[section], sectionH[section], availableWidth, availableHeight);
    scale = s;

    // Centred across; 100 from the top where the height allows, higher up
    // where not, but never into the margin below or above it.
    xOffset = juce::jmax (closeMargin, (int) (((float) availableWidth - (float) sectionW[section] * s) * 0.5f));
    const int lowestTop = (int) ((float) availableHeight - (float) sectionH[section] * s) - closeMargin;
    // With section height 300 at 1.2: an area 500 high gives 130, so the top is 100; an area 400
    // high gives 30; a negative value falls back to 10.
    yOffset = juce::jmax (closeMargin, juce::jmin (topMargin, lowestTop));

    const auto xo = (float) xOffset, yo = (float) yOffset;

    for (int i : shownControls)
    {
        auto* control = controls[i];
        control->setScale (s);
        control->setTopLeftPosition ((int) (xo + s * control->baseX), (int) (yo + s * control->baseY));
        control->setVisible (true);
    }

    // Sections 1 to numEnvelopes each own graph section − 1. The path is rebuilt only after the
    // scale and bounds are set.
    if (section >= 1 && section <= EditorControlTable::numEnvelopes)
    {
        auto* graph = graphs[section - 1];
        graph->scale = s;
        graph->setBounds ((int) (xo + graphX * s), (int) (yo + graphY * s), (int) (graphW * s), (int) (graphH * s));
        graph->rebuildPath();
        graph->setVisible (true);
    }
    else if (section == EditorControlTable::splitSection)
    {
        // Layer A plays from the split note up, every other page below it.
        splitKey->setZoneMode (processor.getMidiState().pageBase != 0 ? ZoneKeyClass::shadeBelowNote
                                                                      : ZoneKeyClass::shadeFromNoteUp);
        const float keyScale = splitKeyZoom * s;
        splitKey->setScale (keyScale);
        splitKey->setBounds ((int) (xo + splitKeyX * s), (int) (yo + splitKeyY * s),
                             (int) ((float) ZoneKeyClass::designWidth * keyScale),
                             (int) ((float) ZoneKeyClass::designHeight * keyScale));
        splitKey->setVisible (true);
    }

    repaint();
}

// Does nothing before the first showSection, since there is no section to place yet.
void FlashPanel::resized()
{
    // Placed again whenever the window gives it another size.
    if (sectionShown)
        layOutShownSection (getWidth());
}

void FlashPanel::parentSizeChanged()
{
    // A lower window shows less of the pop-up, even at the same bounds.
    if (sectionShown)
        layOutShownSection (getWidth());
}

void FlashPanel::updateControlValue (KelCont* control, int value)
{
    // Requires that the pointer belongs to this pop-up, so a control from the page surface is
    // ignored even when it has the same index.
    if (control != nullptr && controls.contains (control) && shownControls.contains (control->index))
        showControlValue (control, value);
}

void FlashPanel::suspendLiveRepaint()
{
    setLiveRepaint (false);
}

void FlashPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto frame = shownFrame();
    const auto px = (float) e.x, py = (float) e.y;

    // The frame's edge counts as inside.
    if (frame.getX() <= px && px <= frame.getRight() && frame.getY() <= py && py <= frame.getBottom())
        return;

    // Any press outside the frame broadcasts, whatever it lands on.
    sendChangeMessage();
}

void FlashPanel::paint (juce::Graphics& g)
{
    const float s = scale;
    const auto frame = shownFrame();

    g.fillAll (overlayColour);
    // The heading sits 8 × scale right of the frame's left edge and its baseline 18 × scale below
    // the frame's top.
    paintSection (g, frame, sectionHeadings[shownSection], (int) (frame.getX() + 8.0f * s), (int) (frame.getY() + 18.0f * s));
}
