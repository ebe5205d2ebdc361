#pragma once

#include "MIDI_Setup.h"
#include "link/MidiCntrState.h"

// The owner's side of the MIDI set-up page: the page is filled from the synth
// link's port listing, and its reports are carried out on the synth link.
namespace MidiSetupLink
{
    // The system's current device names, and the open ports found by name in
    // them with their lamps lit ("NONE", dark, for a port no longer listed).
    void fill (MIDI_Setup& page, MidiCntrState& state);

    // Carries out a report of the page (MidiSetupCode and list position): a
    // chosen port is selected (0 closes it), shown on the page, and followed
    // by a request for the synthesizer's global parameters and the settings
    // file saved; OK asks for the globals and saves the settings too. True
    // when the page is to close (OK).
    bool apply (MIDI_Setup& page, MidiCntrState& state, int code, int index);
}
