#include <gtest/gtest.h>

#include "KeyDrawerTestSupport.h"
#include "PianoPad.h"
#include "RepaintRecorder.h"

namespace
{
    Bytes noteOn (int note, int velocity, int channel = 1)  { return { (juce::uint8) (0x8f + channel), (juce::uint8) note, (juce::uint8) velocity }; }
    Bytes noteOff (int note, int channel = 1)               { return { (juce::uint8) (0x7f + channel), (juce::uint8) note, 0 }; }

    class PianoPadTest : public ::testing::Test
    {
    protected:
        void SetUp() override                   { pad.setScale (1.0f); }

        void press (int x, int y)               { overlay().mouseDown (mouseEventAt (overlay(), x, y)); }
        void drag (int x, int y)                { overlay().mouseDrag (mouseEventAt (overlay(), x, y)); }
        void release (int x, int y)             { overlay().mouseUp (mouseEventAt (overlay(), x, y)); }

        KeyOverlay& overlay()                   { return *pad.overlay; }
        MidiCntrState& state()                  { return rig.state(); }

        ProcessorMidiRig rig;
        PianoPad pad { rig.state() };
    };
}

TEST_F (PianoPadTest, LaysOutSixtyKeysAtAnyScale)
{
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (250, 20, 950, 151));
    EXPECT_EQ (pad.keys.size(), 60);
    EXPECT_EQ (pad.keys[0]->getBounds(), juce::Rectangle<int> (0, 0, 25, 152));
    EXPECT_EQ (pad.keys[1]->getBounds(), juce::Rectangle<int> (15, 0, 16, 100));
    EXPECT_EQ (pad.keys[58]->getBounds(), juce::Rectangle<int> (4 * 175 + 142, 0, 16, 100));
    EXPECT_EQ (pad.keys[59]->getBounds(), juce::Rectangle<int> (34 * 25, 0, 25, 152));
    EXPECT_EQ (overlay().getBounds(), juce::Rectangle<int> (0, 0, 950, 152));

    // The overlay lies above every key, the black keys above the white ones.
    EXPECT_EQ (pad.getIndexOfChildComponent (&overlay()), pad.getNumChildComponents() - 1);
    EXPECT_GT (pad.getIndexOfChildComponent (pad.keys[1]), pad.getIndexOfChildComponent (pad.keys[59]));

    pad.setScale (0.85f);      // white keys int(21.25) = 21 wide
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (212, 17, 38 * 21, 128));
    EXPECT_EQ (pad.keys[2]->getBounds(), juce::Rectangle<int> (21, 0, 21, 129));
    EXPECT_EQ (pad.keys[13]->getBounds(), juce::Rectangle<int> (147 + 12, 0, 13, 85));
    EXPECT_EQ (pad.getIndexOfChildComponent (&overlay()), pad.getNumChildComponents() - 1);
}

TEST_F (PianoPadTest, HitTestAtKeyEdges)
{
    struct Case { float scale; int x, y, key; };
    const Case cases[] = {
        // upper zone: black keys and the white parts between them; 2 pixels right of a black key are its own
        { 1.0f, 0, 0, 0 }, { 1.0f, 14, 99, 0 }, { 1.0f, 15, 50, 1 }, { 1.0f, 30, 50, 1 }, { 1.0f, 32, 50, 1 },
        { 1.0f, 33, 50, 2 }, { 1.0f, 43, 50, 2 }, { 1.0f, 44, 50, 3 }, { 1.0f, 61, 50, 3 }, { 1.0f, 62, 50, 4 },
        { 1.0f, 75, 50, 5 }, { 1.0f, 174, 50, 11 }, { 1.0f, 175, 50, 12 }, { 1.0f, -10, 50, 0 }, { 1.0f, 940, 50, 59 },
        // lower zone: white keys only
        { 1.0f, 20, 100, 0 }, { 1.0f, 24, 151, 0 }, { 1.0f, 25, 100, 2 }, { 1.0f, 30, 120, 2 }, { 1.0f, 50, 120, 4 },
        { 1.0f, 849, 120, 57 }, { 1.0f, 850, 120, 59 }, { 1.0f, -1, 120, -1 },
        // at 0.85: white 21 wide, black at int(15 x 0.85) = 12, 13 wide, upper zone 85 high
        { 0.85f, 11, 50, 0 }, { 0.85f, 12, 50, 1 }, { 0.85f, 26, 50, 1 }, { 0.85f, 27, 50, 2 }, { 0.85f, 12, 84, 1 },
        { 0.85f, 12, 85, 0 }, { 0.85f, 21, 85, 2 },
    };

    for (const auto& c : cases)
    {
        pad.setScale (c.scale);
        EXPECT_EQ (overlay().keyAt (c.x, c.y), c.key) << "scale " << c.scale << " at " << c.x << ", " << c.y;
    }
}

TEST_F (PianoPadTest, PressPlaysTheKeysNoteAtTheSetVelocityOnTheSynthChannelOnly)
{
    press (5, 120);
    release (5, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOff (24) }));
    EXPECT_TRUE (rig.takeHostBytes().empty());

    // A press on the two pixels right of a black key plays the black key.
    state().keyboardOctave = 0;
    state().keyboardVelocity = 6;
    press (32, 10);
    release (32, 10);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (1, 6), noteOff (1) }));

    // Key 59 at octave 6 would be note 131: nothing at all.
    state().keyboardOctave = 6;
    press (860, 120);
    release (860, 120);
    EXPECT_TRUE (rig.takeSynthBytes().empty());

    // The synthesizer's channel, whatever the keyboard channel says.
    state().keyboardOctave = 5;
    state().keyboardChannel = 9;
    state().baseChannel = 3;
    press (860, 120);
    release (860, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (119, 6, 3), noteOff (119, 3) }));
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (PianoPadTest, VelocityFromPressHeightCoversTheKeyAtEveryScale)
{
    state().keyboardVelocity = 0;
    state().keyboardOctave = 0;

    struct Case { float scale; int x, y, velocity; };
    const Case cases[] = {
        { 1.0f, 5, 120, 86 }, { 1.0f, 5, 151, 125 }, { 1.0f, 20, 100, 60 }, { 1.0f, 40, 52, 5 }, { 1.0f, 17, 50, 63 },
        // scaled: the same places on the key give the same velocity, the bottom row plays too
        { 1.2f, 6, 144, 86 }, { 1.2f, 6, 181, 125 }, { 1.2f, 20, 60, 63 },
        { 0.85f, 4, 102, 86 }, { 0.85f, 4, 128, 125 },
    };

    for (const auto& c : cases)
    {
        pad.setScale (c.scale);
        press (c.x, c.y);
        release (c.x, c.y);
        const auto sent = rig.takeSynthBytes();
        ASSERT_EQ (sent.size(), 2u) << "scale " << c.scale << " at " << c.x << ", " << c.y;
        EXPECT_EQ (sent[0][2], c.velocity) << "scale " << c.scale << " at " << c.x << ", " << c.y;
    }

    // Dragged below the keys with velocity by height: nothing plays there.
    pad.setScale (1.0f);
    press (5, 120);
    drag (5, 400);
    drag (60, 400);
    drag (60, 400);
    release (60, 400);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (0, 86), noteOff (0) }));
}

TEST_F (PianoPadTest, GlissandoStopsTheOldKeyOneEventBeforeTheNextStarts)
{
    press (5, 120);           // key 0 (C)
    drag (6, 120);            // still key 0: held, already sounding
    drag (30, 120);           // onto D: the held key stops
    drag (31, 120);           // D starts
    drag (32, 120);           // still D
    drag (55, 120);           // onto E: D stops
    drag (56, 120);           // E starts
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOff (24), noteOn (26, 100),
                                                             noteOff (26), noteOn (28, 100) }));

    // A drag that jumps off the pressed key leaves it sounding; the release ends
    // every sounding key, also the one no longer under the mouse.
    release (56, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOff (28) }));

    // The held key outlives the release: the next gesture's first new key
    // only lets go of it, the one after that plays.
    press (5, 120);
    drag (80, 120);           // F: lets go of E, which no longer sounds
    drag (105, 120);          // G: held, starts; C still sounds from the press
    drag (106, 120);          // still G
    release (300, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOn (31, 100), noteOff (24), noteOff (31) }));
    EXPECT_TRUE (rig.takeHostBytes().empty());
}

TEST_F (PianoPadTest, TheNoteOffEndsTheNoteThatWasStarted)
{
    press (5, 120);
    state().keyboardOctave = 6;       // changed while the key is held
    state().baseChannel = 4;
    release (5, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOff (24) }));
}

TEST_F (PianoPadTest, NotesEndedFromOutsideStayEndedForTheRestOfTheGesture)
{
    press (5, 120);
    drag (6, 120);
    pad.endAllNotes();
    drag (30, 120);
    drag (31, 120);
    release (31, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOff (24) }));

    // The next press plays again.
    press (31, 120);
    release (31, 120);
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (26, 100), noteOff (26) }));
}

TEST_F (PianoPadTest, DestroyingThePadEndsItsNotes)
{
    {
        PianoPad other (state());
        other.setScale (1.0f);
        other.overlay->mouseDown (mouseEventAt (*other.overlay, 5, 120));
    }
    EXPECT_EQ (rig.takeSynthBytes(), (std::vector<Bytes> { noteOn (24, 100), noteOff (24) }));
}

TEST_F (PianoPadTest, KeyPictureFollowsItsSoundAndRepaintsOnlyItself)
{
    RepaintRecorder painted (pad);
    auto& key = *pad.keys[1];

    press (20, 10);
    EXPECT_TRUE (key.sounding);
    EXPECT_TRUE (key.isTimerRunning());
    EXPECT_EQ (key.getTimerInterval(), PianoKey::noteOnPictureDelayMs);
    EXPECT_TRUE (painted.take().isEmpty());     // not at once

    key.timerCallback();
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ key.getBounds() })));
    EXPECT_FALSE (key.isTimerRunning());

    auto picture = pad.createComponentSnapshot (key.getBounds());
    EXPECT_TRUE (key.drawn);
    EXPECT_EQ (picture.getPixelAt (8, 50), state().keyImages.blackKeyDownImage.getPixelAt (8, 50));

    release (20, 10);
    EXPECT_EQ (key.getTimerInterval(), PianoKey::noteOffPictureDelayMs);
    key.timerCallback();
    EXPECT_TRUE (sameArea (painted.take(), areaOf ({ key.getBounds() })));
    picture = pad.createComponentSnapshot (key.getBounds());
    EXPECT_EQ (picture.getPixelAt (8, 50), state().keyImages.blackKeyUpImage.getPixelAt (8, 50));

    // A timer that finds the picture already right repaints nothing.
    key.timerCallback();
    EXPECT_TRUE (painted.take().isEmpty());
}
