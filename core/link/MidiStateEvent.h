#pragma once

#include <cstdint>

// What the synth link tells the GUI: codes of the posted event words.
enum MidiStateEventCode : int
{
    evNoteOn = 16,
    evNoteOff = 17,
    evModWheel = 18,
    evPitchBend = 19,
    evParameterValue = 23,
    evReceiveFinished = 25,
    evEditBufferReplaced = 33,
    evGlobalsReceived = 34,
    evGlobalsRequested = 35,
    evReceiveProgress = 37,
    evProgramBankChanged = 39,
    evComboBankChanged = 41,
    evModeReport = 48,
    evHostProgramSelected = 49
};

// One 64-bit event word: code in bits 44..59, b (channel) in 28..31,
// c (address, note, controller or bank) in 16..27, d (value) in 0..15.
struct MidiStateEvent
{
    static uint64_t make (int code, int b, int c, int d) noexcept
    {
        return ((uint64_t) ((uint32_t) code & 0xffffu) << 44)
             | ((uint64_t) ((uint32_t) b & 0xfu) << 28)
             | ((uint64_t) ((uint32_t) c & 0xfffu) << 16)
             | (uint64_t) ((uint32_t) d & 0xffffu);
    }

    static int code (uint64_t e) noexcept   { return (int) ((e >> 44) & 0xffffu); }
    static int b (uint64_t e) noexcept      { return (int) ((e >> 28) & 0xfu); }
    static int c (uint64_t e) noexcept      { return (int) ((e >> 16) & 0xfffu); }
    static int d (uint64_t e) noexcept      { return (int) (e & 0xffffu); }
};
