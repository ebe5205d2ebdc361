/*
 * Draws the keyboard velocity as a bar and a number, and lets a vertical drag over the bar's left
 * part set the velocity. setVelocity clamps the value, stores it in the MidiCntrState's
 * keyboardVelocity and repaints only meterArea. setScale sizes the component from its base bounds.
 */
#include "VelIndClass.h"
#include "EmbeddedImages.h"
#include "link/MidiCntrState.h"
#include "WidgetDrawing.h"

using namespace WidgetDrawing;

namespace
{
    // Velocities this low make the keys play by the height of the press.
    constexpr int lastHeightVelocity = 5;
}

VelIndClass::VelIndClass (MidiCntrState& owningState)
    : owner (owningState),
      velocityIndicatorImage (EmbeddedImages::get (EmbeddedImages::velocityIndicatorImage))
{
    // This size holds only until setScale applies the scaled base bounds.
    setSize (70, 118);
}

juce::Rectangle<int> VelIndClass::meterArea() const
{
    return { 0, trunc (16.0f * scale), trunc (60.0f * scale), trunc (102.0f * scale) };
}

void VelIndClass::setVelocity (int v)
{
    v = juce::jlimit (0, 127, v);
    if (v == shownVelocity)
        return;

    shownVelocity = v;
    owner.keyboardVelocity = v;
    repaint (meterArea());
}

void VelIndClass::setScale (float s)
{
    scale = s;
    setBounds (trunc ((float) baseX * s), trunc ((float) baseY * s), trunc ((float) baseWidth * s), trunc ((float) baseHeight * s));
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    // Only a press within the left 40 scaled pixels starts a drag.
    dragging = (float) e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    // The height from the top sets the value, so y 27 gives 100; any y past 127 clamps to 0.
    if (dragging)
        setVelocity (127 - e.y);
}

void VelIndClass::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void VelIndClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const int v = shownVelocity;
    const int boxX = trunc (26.0f * s), boxY = trunc (16.0f * s);

    g.setColour (juce::Colours::black);
    g.drawImage (velocityIndicatorImage, boxX, boxY, trunc (27.0f * s), trunc (13.0f * s), 0, 0, 27, 13);

    const juce::Rectangle<float> meter (0.0f, 16.0f * s, 15.0f * s, 103.0f * s);
    const float corner = 3.0f * s;
    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (meter, corner);

    g.setColour (juce::Colour (0xff101010));
    // The dark part covers the unused top of the bar: 127 leaves none, while 0 or the initial -1
    // covers the whole bar.
    g.fillRoundedRectangle (meter.withHeight ((float) (127 - juce::jmax (0, v)) * (103.0f * s / 127.0f)), corner);

    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (meter, corner, 1.6f * s);

    // A low velocity is no level but the switch to velocity by press height.
    const auto number = v < 0 ? juce::String() : v <= lastHeightVelocity ? juce::String ("KBD") : juce::String (v);
    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (arial (11.0f * s));
    g.drawText (number, boxX, boxY, trunc (25.0f * s), trunc (13.0f * s), juce::Justification::centred, true);

    g.setColour (juce::Colours::white);
    g.setFont (arial (10.0f * s));
    g.drawText ("Note Velocity", 0, 0, trunc (80.0f * s), trunc (13.0f * s), juce::Justification::centredLeft, false);
}
