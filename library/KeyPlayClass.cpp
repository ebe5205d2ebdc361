/*
 * Plays notes from the computer keyboard and shows a short status line. A key found in noteKeys
 * plays baseNote plus its offset on MidiCntrState's base channel. noteFlags records held notes, so
 * keyStateChanged can send the note off once the key is up. Other letters change velocity or
 * octave, and space silences all notes. Each message is cleared by the timer, and mouse events go
 * to KeyPlayListeners in the parent's coordinates.
 */
#include "KeyPlayClass.h"

#include "link/MidiCntrState.h"
#include "sound/ParameterText.h"
#include "WidgetDrawing.h"

namespace
{
    constexpr int velocityStep = 5;
    constexpr int velocityUpLimit = 122;     // i raises only below this
    constexpr int velocityDownLimit = 4;     // u lowers only above this
    constexpr int baseNoteUpLimit = 115;     // p raises only below this
    constexpr int noteDisplayType = 777;     // the parameters' note names: "C3" for 36

    // Letter codes arrive upper case on some systems and lower case on others.
    int normalisedCode (int code) noexcept
    {
        // 'q' becomes 'Q', so note keys and command letters match either case.
        return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    }

    bool isConsumedWithoutAction (int code) noexcept
    {
        return code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey
            || code == juce::KeyPress::upKey || code == juce::KeyPress::downKey
            || code == juce::KeyPress::F5Key || code == juce::KeyPress::F6Key;
    }
}

KeyPlayClass::KeyPlayClass (MidiCntrState& state)
    : midiState (state),
      isKeyDown ([] (int code) { return juce::KeyPress::isKeyCurrentlyDown (code); })
{
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
}

void KeyPlayClass::addListener (KeyPlayListener* listener)
{
    listeners.add (listener);
}

void KeyPlayClass::removeListener (KeyPlayListener* listener)
{
    listeners.remove (listener);
}

int KeyPlayClass::noteOffsetOfKey (int upperCaseCode) noexcept
{
    for (int i = 0; i < numNoteKeys; ++i)
        if (noteKeys[i] == upperCaseCode)
            return i;
    return -1;
}

juce::String KeyPlayClass::noteName (int note)
{
    return note < 0 ? juce::String() : formatParameterValue (noteDisplayType, note);
}

bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const int code = normalisedCode (key.getKeyCode());

    // Checked before the over-255 cutoff, so these keys are consumed while other large codes are
    // passed on.
    if (isConsumedWithoutAction (code))
        return true;
    if (code > 255)
        return false;

    // A note key plays and never reaches the command letters below.
    if (const int offset = noteOffsetOfKey (code); offset >= 0)
    {
        playNote (offset);
        return true;
    }

    switch (code)
    {
        case ' ':
            allNotesOff();
            return true;

        case 'I':
            if (velocity < velocityUpLimit)
                velocity += velocityStep;
            showMessage ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'U':
            if (velocity > velocityDownLimit)
                velocity -= velocityStep;
            showMessage ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'O':
            if (baseNote > 0)
                baseNote -= 12;
            // Octave number is baseNote / 12 - 2: baseNote 36 shows "Octave 1".
            showMessage ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        case 'P':
            // From 108, P gives 120. Offsets from 8 up then exceed 127, and playNote ignores them.
            if (baseNote < baseNoteUpLimit)
                baseNote += 12;
            showMessage ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        default:
            break;
    }

    // Digits are swallowed so they never reach the host as shortcuts.
    return code >= '0' && code <= '9';
}

void KeyPlayClass::playNote (int offset)
{
    const int note = baseNote + offset;

    // The top octave's upper keys would leave the MIDI range: they play nothing.
    if (note < 0 || note >= (int) noteFlags.size() || noteFlags[(size_t) note] != 0)
        return;

    // Flagged first, so key auto-repeat of a held key finds the flag set and sends no second note
    // on.
    noteFlags[(size_t) note] = 1;
    // The channel is read at each press, so a channel change applies to the next note.
    const int channel = midiState.baseChannel;
    midiState.sendNoteOn (channel, note, velocity);
    showMessage ("Play Chn: " + juce::String (channel) + " Key: " + noteName (note) + " Vel: " + juce::String (velocity));
}

void KeyPlayClass::stopNote (int note)
{
    if (note < 0 || note >= (int) noteFlags.size())
        return;

    noteFlags[(size_t) note] = 0;
    midiState.sendNoteOff (midiState.baseChannel, note);
}

void KeyPlayClass::allNotesOff()
{
    // Every note, held by the strip or not, so hung notes from elsewhere stop too.
    const int channel = midiState.baseChannel;
    // Runs through every entry of noteFlags and clears each flag before sending its note off.
    for (int note = 0; note < (int) noteFlags.size(); ++note)
    {
        noteFlags[(size_t) note] = 0;
        midiState.sendNoteOff (channel, note);
    }

    showMessage ("All Notes OFF");
}

bool KeyPlayClass::keyStateChanged (bool)
{
    // Only keys of the current baseNote are checked, and at most one note is stopped per call.
    for (int offset = 0; offset < numNoteKeys; ++offset)
    {
        const int note = baseNote + offset;
        // Notes rise with the offset, so once one is out of range all later ones are too.
        if (note >= (int) noteFlags.size())
            break;

        if (noteFlags[(size_t) note] != 0 && ! isKeyDown (noteKeys[offset]))
        {
            stopNote (note);
            return true;
        }
    }

    return false;
}

template <typename Call>
void KeyPlayClass::notify (const juce::MouseEvent& e, Call call)
{
    // Adding the component's position turns the event's local position into the parent's
    // coordinates.
    const int x = e.x + getX(), y = e.y + getY();
    listeners.call ([&call, x, y] (KeyPlayListener& l) { call (l, x, y); });
}

void KeyPlayClass::mouseDown (const juce::MouseEvent& e)
{
    notify (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDown (x, y); });
}

void KeyPlayClass::mouseDrag (const juce::MouseEvent& e)
{
    notify (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDrag (x, y); });
}

void KeyPlayClass::mouseUp (const juce::MouseEvent& e)
{
    notify (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseUp (x, y); });
}

void KeyPlayClass::showMessage (const juce::String& text)
{
    message = text;
    repaint();
    // Restarting the timer makes each new message stay for the full timeout.
    startTimer (messageTimeoutMs);
}

void KeyPlayClass::timerCallback()
{
    // Stopped at once so the message is cleared only once per showMessage.
    stopTimer();
    message.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (WidgetDrawing::arial (fontHeight));
    // Text sits in a 400-pixel-wide box at the left and gets ellipses if it does not fit.
    g.drawText (message, 0, 0, 400, getHeight(), juce::Justification::centredLeft, true);
}
