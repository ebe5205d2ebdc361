#pragma once

// The arithmetic of the keyboard drawer, apart from any component: which key
// is which, the velocity of a press, the octave picker's notes, the wheel's
// picture and where the drawer comes to rest. Heights and widths here are in
// design units (scale 1).
namespace KeyboardRules
{
    constexpr int numKeys = 60;
    constexpr int whiteKey = 0;
    constexpr int blackKey = 1;

    constexpr int whiteKeyWidth = 25;
    constexpr int whiteKeyHeight = 152;
    constexpr int blackKeyWidth = 16;
    constexpr int blackKeyHeight = 100;

    // Key kind and black-key x offset inside its octave, by key in octave.
    int keyKind (int key) noexcept;
    int blackKeyOffset (int key) noexcept;

    // The note a key plays in an octave; above 127 it plays nothing.
    int noteForKey (int key, int octave) noexcept;

    // With velocity-follow (a set velocity below 6): the velocity of a press
    // at design height h on a key of that kind, 5..127; -1 when a press that
    // low plays nothing.
    int pressVelocity (int kind, float h) noexcept;

    // The velocity a press plays: the set one from 6 up, else by height.
    int velocityFor (int setVelocity, int kind, float h) noexcept;

    // Octave picker: octave start for a note (0, 12, .. 72).
    int octaveStartFor (int note) noexcept;

    // Wheel picture frame (0..34) for a value 0..127, in single precision so
    // that 127 reaches the last frame.
    int wheelFrameFor (float value) noexcept;

    // Drawer: the top edge while dragging, and where it comes to rest on
    // release (docked, open, or where it is).
    constexpr int topmostDrawerTop = 23;       // the command bar's height; never scaled
    constexpr int drawerDockedTop = 682;
    constexpr int drawerOpenTop = 530;
    constexpr int drawerHeight = 172;
    int dockedTop (float scale) noexcept;
    int openTop (float scale) noexcept;
    int clampDrawerTop (int top, float scale) noexcept;
    int drawerReleaseTop (int top, float scale) noexcept;
}

// The note of the white key under u on the 269-unit miniature keyboard;
// black keys are not told apart.
int keyboardNoteAtX (float u) noexcept;
