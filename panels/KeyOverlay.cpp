/*
 * Maps mouse positions over the piano keys to key indexes and sends the key notes. keyAt uses each
 * key's upper zone above key 1's height, and the white keys' x below it. A press plays the key
 * under it, a drag works through heldKey, and a release or endAllNotes silences every key and ends
 * the gesture.
 */
#include "KeyOverlay.h"
#include "KeyboardRules.h"
#include "PianoKey.h"

KeyOverlay::KeyOverlay()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

int KeyOverlay::keyAt (int x, int y) const
{
    const int count = juce::jmin (numKeys, keys.size());
    // Needs at least two keys, because key 1's height divides the two zones.
    if (count < 2)
        return -1;

    const float fx = (float) x;

    if (y < keys.getUnchecked (1)->getHeight())
    {
        // Starts at 0, so a point in the upper zone always hits a key. The last key in array order
        // whose upper zone starts at or left of x wins.
        int found = 0;
        for (int k = 0; k < count; ++k)
            if (keys.getUnchecked (k)->upperZoneLeft <= fx)
                found = k;
        return found;
    }

    int found = -1;
    for (int k = 0; k < count; ++k)
    {
        auto* key = keys.getUnchecked (k);
        if (key->kind == KeyboardRules::whiteKey && key->getX() <= x)
            found = k;
    }
    return found;
}

void KeyOverlay::endAllNotes()
{
    for (auto* key : keys)
        key->noteOff();

    pressActive = false;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    pressActive = true;

    const int k = keyAt (e.x, e.y);
    if (k >= 0)
        keys.getUnchecked (k)->noteOn (e.y);
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    // After the notes were ended from outside (the drawer closed under the
    // mouse), the rest of that gesture plays nothing.
    if (! pressActive)
        return;

    const int k = keyAt (e.x, e.y);
    if (k < 0 || k == heldKey)
        return;

    if (heldKey < 0)
    {
        heldKey = k;
        keys.getUnchecked (k)->noteOn (e.y);
    }
    else
    {
        keys.getUnchecked (heldKey)->noteOff();
        heldKey = -1;
    }
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    endAllNotes();
}
