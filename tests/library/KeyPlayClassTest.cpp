/*
 * Checks a strip that turns computer keys into MIDI notes sent to a simulated synthesizer. The
 * tests cover note on and off per key, repeat suppression, one release per key-state change,
 * velocity and octave limits, all-notes-off, which keys are consumed, note names, and mouse events
 * forwarded in parent coordinates. The Strip fixture points the strip's `isKeyDown` at a set of
 * held codes, so each test decides what the keyboard reports. `sent()` hands back and clears the
 * bytes recorded toward the synth.
 */
#include <gtest/gtest.h>

#include "KeyPlayClass.h"
#include "LibraryWindowTestSupport.h"

#include <set>

namespace
{
    // The strip on a synth link wired to the simulated synthesizer, with the
    // keyboard's held keys under the test's control.
    struct Strip
    {
        Strip()
        {
            // Placing the strip at (100, 4) lets the mouse test check translation into the
            // parent's coordinates.
            strip.setBounds (100, 4, 200, 20);
            // The strip asks this lambda, not the real keyboard, whether a key is still down.
            strip.isKeyDown = [this] (int code) { return held.count (code) != 0; };
            // Cleared so traffic from building the rig is not counted.
            rig.backend->clearRecords (rig.toSynth);
        }

        bool press (int code)
        {
            // Letters are stored upper-case ('a'..'z' minus 32 gives 'A'..'Z'). Releases must
            // therefore name the upper-case code, as the tests do with 'S' and 'Z'.
            held.insert (code >= 'a' && code <= 'z' ? code - 32 : code);
            const bool consumed = strip.keyPressed (juce::KeyPress (code));
            // A key-down change follows each press, as a real keyboard would report it.
            strip.keyStateChanged (true);
            return consumed;
        }

        void release (int code)
        {
            held.erase (code);
            strip.keyStateChanged (false);
        }

        // Each check sees only the bytes since the previous call.
        std::vector<Bytes> sent()       { auto s = rig.sent(); rig.backend->clearRecords (rig.toSynth); return s; }

        MidiRig rig;
        KeyPlayClass strip { *rig.state };
        std::set<int> held;
    };

    struct MouseOwner : KeyPlayListener
    {
        void keyPlayMouseDown (int x, int y) override   { heard.push_back ({ 'D', x, y }); }
        void keyPlayMouseUp (int x, int y) override     { heard.push_back ({ 'U', x, y }); }
        void keyPlayMouseDrag (int x, int y) override   { heard.push_back ({ 'M', x, y }); }
        // Each entry is the event letter ('D', 'M' or 'U') followed by x and y.
        std::vector<std::array<int, 3>> heard;
    };
}

TEST (KeyPlayClass, NoteKeysPlayOnceOnTheSynthChannelAndReleaseOneNotePerKeyChange)
{
    Strip s;

    // Upper-case codes (as some systems report letters) and lower-case ones act alike.
    EXPECT_TRUE (s.press ('Z'));
    // 'Z' is the first note key: base note 36 (C3) at velocity 100, status 0x90.
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x90, 36, 100 } }));
    EXPECT_EQ (s.strip.message, "Play Chn: 1 Key: C3 Vel: 100");

    // A held key that repeats plays nothing more.
    EXPECT_TRUE (s.strip.keyPressed (juce::KeyPress ('z')));
    // 'z' is still in `held`, so this press counts as a repeat and sends nothing.
    EXPECT_TRUE (s.sent().empty());

    EXPECT_TRUE (s.press ('s'));
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x90, 37, 100 } }));

    // Releasing s while z is held stops note 37 only.
    s.release ('S');
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x80, 37, 0 } }));
    // With no further key gone up, a key change releases nothing and reports false.
    EXPECT_FALSE (s.strip.keyStateChanged (false));

    s.release ('Z');
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x80, 36, 0 } }));
    EXPECT_FALSE (s.strip.keyStateChanged (false));
    EXPECT_TRUE (s.sent().empty());

    // The note keys in order are one octave from the base note; on channel 5 too.
    s.rig.state->baseChannel = 5;
    int offset = 0;
    // The twelve keys give notes 36 to 47, one semitone apart.
    for (char key : juce::String ("zsxdcvgbhnjm"))
    {
        s.press (key);
        EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x94, (juce::uint8) (36 + offset), 100 } })) << key;
        ++offset;
    }
}

TEST (KeyPlayClass, TwoKeysReleasedTogetherNeedTwoKeyChanges)
{
    Strip s;
    s.press ('z');
    s.press ('x');
    s.sent();

    // Both keys go up in a single change. Each `keyStateChanged` call releases just one note and
    // returns true, so it takes two calls, lower note first.
    s.held.clear();
    EXPECT_TRUE (s.strip.keyStateChanged (false));
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x80, 36, 0 } }));
    EXPECT_TRUE (s.strip.keyStateChanged (false));
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x80, 38, 0 } }));
}

TEST (KeyPlayClass, VelocityAndOctaveKeysStepWithinTheirLimits)
{
    Strip s;

    // Each loop presses more times than needed to reach the limit, so the checks also cover the
    // clamp at that limit.
    for (int i = 0; i < 6; ++i)
        s.press ('i');
    EXPECT_EQ (s.strip.velocity, 125);
    EXPECT_EQ (s.strip.message, "Note Velocity: 125");

    for (int i = 0; i < 26; ++i)
        s.press ('u');
    EXPECT_EQ (s.strip.velocity, 0);
    EXPECT_EQ (s.strip.message, "Note Velocity: 0");

    // A note at velocity 0 is still sent.
    s.press ('z');
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x90, 36, 0 } }));

    // 'o' lowers the base note by 12: three presses take 36 to 0, and a fourth stays at 0.
    for (int i = 0; i < 3; ++i)
        s.press ('o');
    EXPECT_EQ (s.strip.baseNote, 0);
    EXPECT_EQ (s.strip.message, "Octave -2");
    s.press ('o');
    EXPECT_EQ (s.strip.baseNote, 0);
    EXPECT_EQ (s.strip.message, "Octave -2");

    // 'p' raises by 12: ten presses take 0 to 120, and the eleventh stays there.
    for (int i = 0; i < 11; ++i)
        s.press ('p');
    EXPECT_EQ (s.strip.baseNote, 120);
    EXPECT_EQ (s.strip.message, "Octave 8");

    Strip fresh;
    // From the default 36, 36 + 7 * 12 = 120, so seven presses land exactly on the top octave.
    for (int i = 0; i < 7; ++i)
        fresh.press ('p');
    EXPECT_EQ (fresh.strip.baseNote, 120);
    EXPECT_EQ (fresh.strip.message, "Octave 8");
}

TEST (KeyPlayClass, KeysAboveTheMidiRangePlayNothingAtTheTopOctave)
{
    Strip s;
    for (int i = 0; i < 7; ++i)
        s.press ('p');
    s.sent();

    // g is 126 and b 127; h n j m would be 128 .. 131.
    s.press ('g');
    s.press ('b');
    // At base 120, 'g' is offset 6 and 'b' offset 7.
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x90, 126, 100 }, { 0x90, 127, 100 } }));
    EXPECT_EQ (s.strip.message, "Play Chn: 1 Key: G10 Vel: 100");

    for (char key : juce::String ("hnjm"))
        EXPECT_TRUE (s.press (key));
    EXPECT_TRUE (s.sent().empty());

    s.held.clear();
    // Calling until false releases only the two notes that actually sounded.
    while (s.strip.keyStateChanged (false)) {}
    EXPECT_EQ (s.sent(), (std::vector<Bytes> { { 0x80, 126, 0 }, { 0x80, 127, 0 } }));
}

TEST (KeyPlayClass, SpaceSendsEveryNoteOffAndTheTextClearsAfterItsTimeout)
{
    Strip s;
    s.press ('z');
    s.sent();

    EXPECT_TRUE (s.press (' '));
    const auto offs = s.sent();
    // Space sends a note-off for every one of the 128 notes, not only the held ones.
    ASSERT_EQ (offs.size(), 128u);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (offs[(size_t) note], (Bytes { 0x80, (juce::uint8) note, 0 }));
    EXPECT_EQ (s.strip.message, "All Notes OFF");
    // The flag for the held 'z' (note 36) is cleared too.
    EXPECT_EQ (s.strip.noteFlags[36], 0);

    // The text stays for 750 ms after its last change.
    EXPECT_TRUE (s.strip.isTimerRunning());
    EXPECT_EQ (s.strip.getTimerInterval(), 750);
    // Calling the callback directly stands in for the 750 ms passing: it clears the text and stops
    // the timer.
    s.strip.timerCallback();
    EXPECT_TRUE (s.strip.message.isEmpty());
    EXPECT_FALSE (s.strip.isTimerRunning());
}

TEST (KeyPlayClass, KeysThatAreNotTheStripsArePassedOnExceptDigitsAndArrows)
{
    Strip s;
    struct Case { int code; bool consumed; };
    // Digits, arrows, F5 and F6 are consumed even though they send nothing here. Any other key
    // returns false so it passes on.
    const Case cases[] = {
        { '0', true }, { '5', true }, { '9', true },
        { juce::KeyPress::leftKey, true }, { juce::KeyPress::upKey, true },
        { juce::KeyPress::rightKey, true }, { juce::KeyPress::downKey, true },
        { juce::KeyPress::F5Key, true }, { juce::KeyPress::F6Key, true },
        { juce::KeyPress::F7Key, false }, { juce::KeyPress::escapeKey, false },
        { ',', false }, { '-', false }, { 'a', false }, { 'Q', false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (s.strip.keyPressed (juce::KeyPress (c.code)), c.consumed) << c.code;

    EXPECT_TRUE (s.sent().empty());
    EXPECT_TRUE (s.strip.message.isEmpty());
}

TEST (KeyPlayClass, NoteNamesAndMouseEventsInTheParentsCoordinates)
{
    // The octave number is note / 12: 36 gives C3, 60 gives C5, 127 = 10 * 12 + 7 gives G10, and 1
    // gives C#0.
    EXPECT_EQ (KeyPlayClass::noteName (36), "C3");
    EXPECT_EQ (KeyPlayClass::noteName (60), "C5");
    EXPECT_EQ (KeyPlayClass::noteName (127), "G10");
    EXPECT_EQ (KeyPlayClass::noteName (1), "C#0");

    Strip s;
    MouseOwner first, second;
    s.strip.addListener (&first);
    s.strip.addListener (&second);
    // A repeated add is ignored, so each owner hears each event once.
    s.strip.addListener (&first);

    s.strip.mouseDown (mouseEventAt (s.strip, 3, 2));
    s.strip.mouseDrag (mouseEventAt (s.strip, 13, 7));
    s.strip.mouseUp (mouseEventAt (s.strip, 13, 7));

    // Local points shift by the strip's position (100, 4): (3, 2) becomes (103, 6).
    const std::vector<std::array<int, 3>> expected { { 'D', 103, 6 }, { 'M', 113, 11 }, { 'U', 113, 11 } };
    EXPECT_EQ (first.heard, expected);
    EXPECT_EQ (second.heard, expected);
}
