/*
 * Checks the keyboard rules as plain functions, mostly through tables of inputs and expected
 * results. The rules covered are where a released drawer comes to rest and how far it may move,
 * how press height turns into a velocity, the twelve-key pattern and note numbers, the miniature
 * keyboard's notes and octave starts, and the wheel frames.
 */
#include <gtest/gtest.h>

#include "KeyboardRules.h"

#include <iterator>

using namespace KeyboardRules;

namespace
{
    // One release case: the scale, the top the drawer is let go at, and the top it should come to
    // rest at.
    struct Release
    {
        float scale;
        int top, restsAt;
    };
}

// At scale 1 a top of 597 or more docks, because 682 - 86 = 596 is the first top that no longer
// does. Tops from 445 to 596 open to 530, and from 444 down the drawer stays put, since 530 - 86 =
// 444. The other two scales follow the same rule, e.g. at 1.2, 818 - 103 = 715 opens.
TEST (KeyboardRules, DrawerReleaseDocksOpensOrStays)
{
    // At 1: docked 682, open 530, half height 86. At 0.85: 579, 450, 73. At 1.2: 818, 636, 103.
    const Release cases[] = {
        { 1.0f, 682, 682 }, { 1.0f, 600, 682 }, { 1.0f, 597, 682 }, { 1.0f, 596, 530 },
        { 1.0f, 530, 530 }, { 1.0f, 445, 530 }, { 1.0f, 444, 444 }, { 1.0f, 23, 23 },
        { 0.85f, 579, 579 }, { 0.85f, 507, 579 }, { 0.85f, 506, 450 }, { 0.85f, 378, 450 }, { 0.85f, 377, 377 },
        { 1.2f, 716, 818 }, { 1.2f, 715, 636 }, { 1.2f, 534, 636 }, { 1.2f, 533, 533 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (drawerReleaseTop (c.top, c.scale), c.restsAt) << "scale " << c.scale << ", top " << c.top;
}

TEST (KeyboardRules, DrawerTopStaysBetweenCommandBarAndDockedPlace)
{
    // The lower limit is 23 at both scales, while the upper limit is the docked top for the scale.
    EXPECT_EQ (clampDrawerTop (-400, 1.0f), 23);
    EXPECT_EQ (clampDrawerTop (-400, 0.5f), 23);          // the command bar does not scale
    EXPECT_EQ (clampDrawerTop (5000, 1.0f), 682);
    EXPECT_EQ (clampDrawerTop (5000, 0.85f), 579);
    EXPECT_EQ (clampDrawerTop (300, 1.0f), 300);
}

// Both functions return -1 when the height passes the key (152.5 on a white key, 153 on a black
// one).
TEST (KeyboardRules, VelocityFollowsPressHeight)
{
    struct Case { int kind; float h; int velocity; };
    const Case cases[] = {
        { whiteKey, 0.0f, 5 }, { whiteKey, 52.0f, 5 }, { whiteKey, 56.0f, 5 }, { whiteKey, 57.0f, 6 },
        { whiteKey, 100.0f, 60 }, { whiteKey, 152.0f, 127 }, { whiteKey, 152.5f, -1 },
        { blackKey, -3.0f, 5 }, { blackKey, 50.0f, 63 }, { blackKey, 100.0f, 127 }, { blackKey, 101.0f, 127 },
        { blackKey, 153.0f, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pressVelocity (c.kind, c.h), c.velocity) << "kind " << c.kind << ", h " << c.h;

    // From 6 up the set velocity plays whatever the height; below it the height counts.
    EXPECT_EQ (velocityFor (6, whiteKey, 0.0f), 6);
    // A set velocity of 100 wins even at a height far past the key.
    EXPECT_EQ (velocityFor (100, whiteKey, 500.0f), 100);
    EXPECT_EQ (velocityFor (5, whiteKey, 100.0f), 60);
    // A set velocity of 0 goes by height like 5 does, so a height past the key gives -1.
    EXPECT_EQ (velocityFor (0, whiteKey, 500.0f), -1);
}

TEST (KeyboardRules, KeyPatternAndNotes)
{
    // The kind pattern of one twelve-key octave, checked against all 60 keys.
    const int kinds[12] = { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ (keyKind (k), kinds[k % 12]) << k;

    // The note is key + 12 × octave: 0 + 24 = 24, 59 + 60 = 119, 59 + 72 = 131, with nothing
    // limiting it to 127.
    EXPECT_EQ (noteForKey (0, 2), 24);
    EXPECT_EQ (noteForKey (59, 5), 119);
    EXPECT_EQ (noteForKey (59, 6), 131);
}

TEST (KeyboardRules, MiniatureKeyboardNotesAndOctaveStarts)
{
    // White keys 3.573 units wide: C D E F G A B, then the next octave's C.
    const float whiteKeys[] = { 1.0f, 4.0f, 8.0f, 12.0f, 15.0f, 19.0f, 23.0f, 26.0f };
    const int notes[] = { 0, 2, 4, 5, 7, 9, 11, 12 };
    for (size_t i = 0; i < std::size (notes); ++i)
        EXPECT_EQ (keyboardNoteAtX (whiteKeys[i]), notes[i]) << whiteKeys[i];

    // A point left of the keyboard still gives a note, here a negative one.
    EXPECT_EQ (keyboardNoteAtX (-17.5f), -4);

    struct Case { int note, start; };
    // Each start is the note rounded down to a multiple of 12, kept between 0 and 72 (-4 gives 0,
    // 84 and 127 give 72).
    const Case starts[] = { { -4, 0 }, { 0, 0 }, { 11, 0 }, { 12, 12 }, { 35, 24 }, { 72, 72 }, { 84, 72 }, { 127, 72 } };
    for (const auto& c : starts)
        EXPECT_EQ (octaveStartFor (c.note), c.start) << c.note;
}

TEST (KeyboardRules, WheelFramesReachTheLastPicture)
{
    // Every case matches truncating value × 34 / 127: 64 × 34 / 127 ≈ 17.1 gives 17, and 126 gives
    // about 33.7, so 33.
    EXPECT_EQ (wheelFrameFor (0.0f), 0);
    EXPECT_EQ (wheelFrameFor (4.0f), 1);
    EXPECT_EQ (wheelFrameFor (64.0f), 17);
    EXPECT_EQ (wheelFrameFor (126.0f), 33);
    EXPECT_EQ (wheelFrameFor (127.0f), 34);
}
