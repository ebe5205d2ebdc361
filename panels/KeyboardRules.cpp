/*
 * Pure functions that turn key numbers, press heights, notes, wheel values and drawer positions
 * into the numbers the keyboard drawer's components use. None of them keeps state, so they can be
 * called in any order. Key kind and black-key offset come from two 12-entry tables indexed by the
 * key's place in its octave.
 */
#include "KeyboardRules.h"

#include <algorithm>

namespace
{
    constexpr int kinds[12]   = { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };
    constexpr int offsets[12] = { 0, 15, 0, 44, 0, 0, 90, 0, 116, 0, 142, 0 };

    constexpr int lowestVelocity = 5;
    constexpr int firstFixedVelocity = 6;

    // Negative keys wrap too: -1 gives 11, and 13 gives 1.
    int inOctave (int key) noexcept     { return ((key % 12) + 12) % 12; }
}

int KeyboardRules::keyKind (int key) noexcept           { return kinds[inOctave (key)]; }
int KeyboardRules::blackKeyOffset (int key) noexcept    { return offsets[inOctave (key)]; }

int KeyboardRules::noteForKey (int key, int octave) noexcept
{
    // Key 5 in octave 3 gives 41; the callers drop results above 127.
    return key + 12 * octave;
}

int KeyboardRules::pressVelocity (int kind, float h) noexcept
{
    // Past the white key's 152 units nothing plays, whatever the kind.
    if (h > (float) whiteKeyHeight)
        return -1;

    // The lower part of a white key plays the louder half; a black key uses its whole height.
    double p;
    // Black key: h 50 gives 63; past 100, p becomes 127, which the clamp holds to 127. White key:
    // h 152 gives (152 - 52) x 1.27 = 127, h 100 gives 60, and h 52 or less clamps up to 5.
    if (kind == blackKey)
        p = h <= (float) blackKeyHeight ? (double) h : 127.0;
    else
        p = std::max ((double) h - 52.0, 0.0);

    return std::clamp ((int) (p * 1.27), lowestVelocity, 127);
}

int KeyboardRules::velocityFor (int setVelocity, int kind, float h) noexcept
{
    return setVelocity >= firstFixedVelocity ? setVelocity : pressVelocity (kind, h);
}

int KeyboardRules::octaveStartFor (int note) noexcept
{
    // Note 30 gives 24; note 100 gives 96, which is held to 72.
    return note < 12 ? 0 : std::min (12 * (note / 12), 72);
}

int KeyboardRules::wheelFrameFor (float value) noexcept
{
    // 127 x 0.26771653 gives 34 and 64 gives 17.
    return (int) (value * 0.26771653f);
}

int KeyboardRules::dockedTop (float scale) noexcept     { return (int) ((float) drawerDockedTop * scale); }
int KeyboardRules::openTop (float scale) noexcept       { return (int) ((float) drawerOpenTop * scale); }

int KeyboardRules::clampDrawerTop (int top, float scale) noexcept
{
    top = std::min (top, dockedTop (scale));
    // At scale 1, a top of 700 becomes 682 and a top of 10 becomes 23; only the lower bound
    // scales.
    return std::max (top, topmostDrawerTop);
}

int KeyboardRules::drawerReleaseTop (int top, float scale) noexcept
{
    // Within half the drawer's height of a rest position, it snaps there.
    const int halfHeight = (int) ((float) drawerHeight * scale * 0.5f);

    // At scale 1 halfHeight is 86: a top of 600 docks at 682, 500 opens at 530, and 400 stays
    // where it is.
    if (top > dockedTop (scale) - halfHeight)
        return dockedTop (scale);

    if (top > openTop (scale) - halfHeight)
        return openTop (scale);

    return top;
}

int keyboardNoteAtX (float u) noexcept
{
    constexpr int whiteSteps[7] = { 0, 1, 2, 2, 3, 4, 5 };
    constexpr float whiteKeyUnits = 3.573f;

    // a counts white keys from the left. whiteSteps adds the black keys passed inside the octave
    // and 5 x octave adds those of whole octaves, so the result is 12 x octave plus the note in
    // the octave. u 40 gives a 11.19, octave 1, white 4, step 3, and (int) 14.19 + 5 = 19.
    const float a = u / whiteKeyUnits;
    const int octave = (int) (a / 7.0f);
    const int white = (int) (a - 7.0f * (float) octave);
    const int step = white >= 0 && white < 7 ? whiteSteps[white] : 0;

    return (int) (a + (float) step) + 5 * octave;
}
