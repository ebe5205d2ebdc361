#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

// The transparent layer over the keys that takes every mouse event of the
// playable keyboard and tells which key is meant. A drag across the keys plays
// a glissando one key at a time: moving onto a new key stops the held note,
// the next move starts the new one. Releasing ends every sounding key.
class KeyOverlay : public juce::Component
{
public:
    KeyOverlay();

    // The key under a point of the overlay: in the upper zone (above the
    // black keys' bottom edge) by the keys' upper-zone left edges, so black
    // keys and the white parts between them are both reached; below it, by
    // the white keys alone. -1 when there is none; otherwise always one of
    // the keys in the list.
    int keyAt (int x, int y) const;

    // Note-off for every sounding key; drags are ignored until the next press.
    void endAllNotes();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    juce::Array<PianoKey*> keys;     // not owned: the pad owns them
    int numKeys = 0;
    int heldKey = -1;

private:
    bool pressActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
