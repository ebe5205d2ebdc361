#pragma once

// System Exclusive traffic with the synthesizer: every message starts with
// F0 01 26 (manufacturer 01, device 26) and ends with F7.
namespace SysExHeader
{
    constexpr int start = 0xf0;
    constexpr int manufacturer = 0x01;
    constexpr int device = 0x26;
    constexpr int end = 0xf7;
}

// The first argument of MidiCntrState::sendRequest.
enum SynthRequestCode : int
{
    requestProgram = 5,            // F0 01 26 05 bank program F7
    requestProgramEditBuffer = 6,  // F0 01 26 06 F7
    requestGlobals = 14,           // F0 01 26 0E F7
    requestCombo = 33,             // F0 01 26 21 combo F7
    switchToProgramMode = 48,      // F0 01 26 30 F7
    switchToComboMode = 49,        // F0 01 26 31 F7
    requestComboEditBuffer = 56,   // F0 01 26 38 F7
    sendMultiFlag = 100            // no System Exclusive: global NRPN 407
};

// Global NRPN numbers the plug-in sends.
constexpr int multiFlagNrpn = 407;
