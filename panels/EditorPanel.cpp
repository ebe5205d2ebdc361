/*
 * Lays out, paints and routes right-clicks for the editor page that EditorSurface builds. setScale
 * multiplies each child's design bounds from EditorLayout by the scale, then repaints. paint fills
 * the background, draws a diagonal line, draws the section frames that meet the clip region, and
 * draws two images. A right-click on a control, a graph or a bare section frame ends in
 * postPanelCode, which stores 100 plus the section and sends a change message. toggleAssignMode
 * flips which group of section 9's controls is visible.
 */
#include "EditorPanel.h"
#include "EditorLayout.h"

namespace
{
    using EditorLayout::scaled;

    const juce::Colour backgroundColour { 0xff2e3335 };
    const juce::Colour diagonalColour { 0xff606060 };
}

EditorPanel::EditorPanel (ZentorAudioProcessor& owner)
    : EditorSurface (owner, EditorControlTable::rows())
{
    setOpaque (true);
    setScale (scale);
}

void EditorPanel::setScale (float s)
{
    scale = s;

    for (auto* control : controls)
        control->setScale (s);

    for (int k = 0; k < graphs.size(); ++k)
    {
        auto* graph = graphs[k];
        graph->scale = s;
        // At s = 0.5, graph 1's design box (342, 339, 226, 82) becomes (171, 169, 113, 41), since
        // 169.5 is cut to 169.
        graph->setBounds (scaled (EditorLayout::graph (k), s));
        // Rebuilt after the scale and bounds are set, so the path is made for the new size.
        graph->rebuildPath();
    }

    splitKey->setScale (s);

    layerLetter->fontHeight = 30.0f * s;
    layerLetter->setBounds (scaled (EditorLayout::layerLetter(), s));

    assignButton->fontSize = 12.0f * s;
    assignButton->setBounds (scaled (EditorLayout::assignButton(), s));

    sequencerButton->fontSize = 13.0f * s;
    sequencerButton->setBounds (scaled (EditorLayout::sequencerButton(), s));

    for (int k = 0; k < tabs.size(); ++k)
    {
        tabs[k]->fontSize = 12.0f * s;
        tabs[k]->setBounds (scaled (EditorLayout::tab (k), s));
    }

    const auto lcdArea = scaled (EditorLayout::lcd(), s);
    // The LCD gets only its scaled top-left corner and the scale, not a scaled width and height.
    lcd->setPositionAndScale (lcdArea.getX(), lcdArea.getY(), s);

    // Fonts and frames change with the scale even where no bounds do.
    repaint();
}

void EditorPanel::toggleAssignMode (int id)
{
    // Any other id is ignored. The button carries the id of the mode it switches to, so passing
    // the button's id flips the mode each time.
    if (id != assignParamsId && id != pushItId)
        return;

    const bool knobs = (id == assignParamsId);

    // After switching to the knobs, the button offers Push It, and the reverse.
    assignButton->id = knobs ? pushItId : assignParamsId;
    assignButton->text = knobs ? "Push It!" : "Assign Params";
    assignButton->repaint();
    sectionHeadings.set (EditorControlTable::pushItSection, knobs ? "ASSIGN PARAMS" : "PUSH IT!");

    for (int i = EditorControlTable::firstAssignKnob; i <= EditorControlTable::lastAssignKnob; ++i)
        controls[i]->setVisible (knobs);

    for (int i = EditorControlTable::firstPushItControl; i <= EditorControlTable::lastPushItControl; ++i)
        controls[i]->setVisible (! knobs);

    // Only the heading area is repainted here; the controls whose visibility changed repaint their
    // own areas.
    repaint (scaled (EditorLayout::assignHeading(), scale));
}

void EditorPanel::resumeLiveRepaint()
{
    setLiveRepaint (true);
}

void EditorPanel::postPanelCode (int section)
{
    if (section < 0)
        return;

    // For example, section 4 gives panel code 104.
    panelCode = openSectionCode + section;
    sendChangeMessage();
}

void EditorPanel::controlRightClicked (KelCont& control)
{
    postPanelCode (control.sectionId);
}

void EditorPanel::graphRightClicked (int graphIndex)
{
    // The graphs sit in sections 1 to 3.
    postPanelCode (1 + graphIndex);
}

void EditorPanel::mouseDown (const juce::MouseEvent& e)
{
    // A left click on the bare page does nothing here.
    if (! e.mods.isRightButtonDown())
        return;

    const float s = scale;
    const auto px = (float) e.x, py = (float) e.y;

    for (int i = 0; i < numSections; ++i)
    {
        const float x = (float) sectionX[i] * s, y = (float) sectionY[i] * s;
        const float right = (float) (sectionX[i] + sectionW[i]) * s;
        const float bottom = (float) (sectionY[i] + sectionH[i]) * s;

        // The comparisons are strict, so a click exactly on a frame's edge misses it. The first
        // section in index order that holds the point wins.
        if (x < px && px < right && y < py && py < bottom)
        {
            postPanelCode (i);
            return;
        }
    }
}

void EditorPanel::paint (juce::Graphics& g)
{
    const float s = scale;

    g.fillAll (backgroundColour);

    // One line along the diagonal, drawn as overlapping pieces.
    g.setColour (diagonalColour);
    // Each piece runs on the line y = x from 600 - k/2 to k. For k = 300 that is 450 to 300; for k
    // = 1600 it is -200 to 1600. Together the 14 pieces cover the line.
    for (int k = 300; k <= 1600; k += 100)
    {
        const float from = (float) (600 - k / 2) * s, to = (float) k * s;
        g.drawLine (from, from, to, to, 2.0f * s);
    }

    // A value repaints one control: frames outside its area are not drawn at all.
    const int margin = (int) (2.0f * s) + 1;

    for (int i = 0; i < numSections; ++i)
    {
        const juce::Rectangle<float> frame ((float) sectionX[i] * s, (float) sectionY[i] * s,
                                            (float) sectionW[i] * s, (float) sectionH[i] * s);

        // The heading sits 8 design pixels in from the frame's left edge, with its baseline 16
        // design pixels below the frame's top.
        if (g.clipRegionIntersects (frame.getSmallestIntegerContainer().expanded (margin)))
            paintSection (g, frame, sectionHeadings[i], (int) ((float) (sectionX[i] + 8) * s),
                          (int) ((float) (sectionY[i] + 16) * s));
    }

    // The logo is drawn at its own pixel size times the scale. The plate below is stretched to a
    // fixed 179 x 52 design box.
    g.drawImage (instrumentLogoImage, (int) (615.0f * s), (int) (15.0f * s),
                 (int) ((float) instrumentLogoImage.getWidth() * s), (int) ((float) instrumentLogoImage.getHeight() * s),
                 0, 0, instrumentLogoImage.getWidth(), instrumentLogoImage.getHeight());
    g.drawImage (logoPlateImage, (int) (368.0f * s), (int) (590.0f * s), (int) (179.0f * s), (int) (52.0f * s),
                 0, 0, logoPlateImage.getWidth(), logoPlateImage.getHeight());
}
