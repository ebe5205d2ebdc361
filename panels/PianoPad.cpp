/*
 * Builds the 60 keys and the overlay, and lays them out for a scale. The pad owns the keys, and
 * the overlay holds the same pointers to find and play them. setScale places the white keys edge
 * to edge and then the black keys over them. It fills in each key's upper-zone left edge for the
 * overlay's hit test and puts the overlay in front of every key.
 */
#include "PianoPad.h"
#include "KeyboardRules.h"
#include "WidgetDrawing.h"

using namespace WidgetDrawing;

PianoPad::PianoPad (MidiCntrState& owningState)
    : owner (owningState)
{
    setOpaque (true);

    // The tables cover 12 octaves, more than the 60 keys read.
    for (int k = 0; k < tableSize; ++k)
    {
        keyKinds[(size_t) k] = KeyboardRules::keyKind (k);
        keyOffsets[(size_t) k] = KeyboardRules::blackKeyOffset (k);
    }

    overlay = std::make_unique<KeyOverlay>();
    addChildComponent (overlay.get());

    for (int k = 0; k < KeyboardRules::numKeys; ++k)
    {
        auto* key = keys.add (new PianoKey (owner, k, keyKinds[(size_t) k]));
        addAndMakeVisible (key);
        overlay->keys.add (key);
    }

    overlay->setVisible (true);
    overlay->setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PianoPad::~PianoPad()
{
    // Note-offs go out while the keys still exist. The overlay's pointers are then dropped before
    // the keys they point to are deleted.
    endAllNotes();
    overlay->keys.clear();
    keys.clear();
}

void PianoPad::endAllNotes()
{
    overlay->endAllNotes();
}

void PianoPad::setScale (float s)
{
    scale = s;
    const int d = trunc ((float) KeyboardRules::whiteKeyWidth * s);
    const int whiteHeight = trunc ((float) KeyboardRules::whiteKeyHeight * s);

    setBounds (trunc ((float) baseX * s), trunc ((float) baseY * s), 38 * d, trunc ((float) baseHeight * s));

    for (auto* key : keys)
        key->scale = s;

    int white = 0;
    for (auto* key : keys)
    {
        if (key->kind != KeyboardRules::whiteKey)
            continue;

        key->setBounds (white * d, 0, d, whiteHeight);
        // A white key's upper zone starts at its own left edge unless a black key before it moves
        // that edge.
        key->upperZoneLeft = (float) key->getX();
        ++white;
    }

    const int blackWidth = trunc ((float) KeyboardRules::blackKeyWidth * s);
    const int blackHeight = trunc ((float) KeyboardRules::blackKeyHeight * s);
    for (int k = 0; k < keys.size(); ++k)
    {
        auto* key = keys.getUnchecked (k);
        if (key->kind != KeyboardRules::blackKey)
            continue;

        // At scale 1, key 13 sits at 7 x 25 x 1 + 15 = 190, and key 14's upper zone then starts at
        // 190 + 16 + 2 = 208. That value is set after the white-key pass, so it replaces the white
        // key's own edge.
        const int x = trunc ((float) (7 * d * (k / 12)) + (float) keyOffsets[(size_t) k] * s);
        key->setBounds (x, 0, blackWidth, blackHeight);
        key->upperZoneLeft = (float) x;

        // The 2 s pixels right of a black key still belong to it.
        if (k + 1 < keys.size())
            keys.getUnchecked (k + 1)->upperZoneLeft = (float) (x + blackWidth) + 2.0f * s;

        // Clearing the flag first makes each call a change, so the key is placed again among the
        // on-top children, above the white keys.
        key->setAlwaysOnTop (false);
        key->setAlwaysOnTop (true);
    }

    overlay->setBounds (0, 0, getWidth(), whiteHeight);
    // The same toggle after the black keys keeps the overlay in front of every key, so it is the
    // one that gets the mouse.
    overlay->setAlwaysOnTop (false);
    overlay->setAlwaysOnTop (true);
    overlay->numKeys = KeyboardRules::numKeys;
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
