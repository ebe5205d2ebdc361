#pragma once

class MidiCntrState;

// Told of every posted event, on the posting thread: implementers only
// schedule work for the message thread here.
class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
    virtual void midiStateChanged (MidiCntrState& state) = 0;
};
