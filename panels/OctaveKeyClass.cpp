/*
 * Draws the miniature keyboard strip and turns a press or drag on it into the playable keyboard's
 * octave. pickAt maps the pointer to a note, and setOctaveStart rounds that note to an octave
 * start and repaints. The octave number is then written into the shared state, where the keys read
 * it on their next note-on. Painting shades everything outside the five octaves from startNote.
 */
#include "OctaveKeyClass.h"
#include "EmbeddedImages.h"
#include "KeyboardRules.h"
#include "link/MidiCntrState.h"
#include "WidgetDrawing.h"

#include <cmath>

using namespace WidgetDrawing;

OctaveKeyClass::OctaveKeyClass (MidiCntrState& owningState)
    : owner (owningState),
      miniKeyboardImage (EmbeddedImages::get (EmbeddedImages::miniKeyboardImage))
{
    setOpaque (true);
    setSize (269, 18);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void OctaveKeyClass::setOctaveStart (int note)
{
    const int start = KeyboardRules::octaveStartFor (note);
    // A start that stays the same costs no repaint.
    if (start == startNote)
        return;

    startNote = start;
    repaint();
}

void OctaveKeyClass::setScale (float s)
{
    scale = s;
    setBounds (trunc ((float) baseX * s), trunc ((float) baseY * s), trunc ((float) baseWidth * s), trunc ((float) baseHeight * s));
}

void OctaveKeyClass::pickAt (int x)
{
    if (x < 0 || x > getWidth())
        return;

    // Subtracting one octave's units makes the bright range start an octave left of the pointer.
    // At scale 1, x 100 gives u 75, then note 35, start 24 and octave 2.
    setOctaveStart (keyboardNoteAtX ((float) x / scale - (float) octaveUnits * scale));
    owner.keyboardOctave = startNote / 12;
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)   { pickAt (e.x); }
void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)   { pickAt (e.x); }

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const float a = scale;
    const int height = trunc (18.0f * a);
    const int octaves = startNote / 12;

    g.setColour (juce::Colours::black);
    g.drawImage (miniKeyboardImage, 0, 0, trunc (269.0f * a), height, 0, 0, 269, 18);

    // Shade what lies outside the five octaves the keys reach.
    g.setColour (juce::Colour (0x66000000));
    // With startNote 24 at scale 1 the strip stays bright from 50 to 175: this rectangle shades
    // from 175 to the right end, and the next one from 0 to 50.
    g.fillRect (juce::jmax (0, trunc ((float) (octaveUnits * (octaves + 5)) * a)), 0, (int) std::lround (270.0f * a), height);
    g.fillRect (0, 0, trunc ((float) (octaveUnits * octaves) * a), height);
}
