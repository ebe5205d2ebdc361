#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The MIDI wire's pace, the one clock due times are on, and how long
// anything waits for an output device: every part of the output reads them
// here.
namespace MidiWire
{
    // 31250 baud, ten bits a byte.
    constexpr double msPerByte = 0.32;

    // The longest any caller waits on an output device: a closing output
    // waits this long in all for its device to take what is still queued.
    constexpr int deviceWaitBoundMs = 5000;

    // How long a send waits for room in an output whose queue is full.
    constexpr int roomWaitMs = 250;

    // The most an output keeps queued, in wire time: a message is taken while
    // less than this waits, whatever its own length.
    constexpr double queueBoundMs = 1000.0;

    constexpr double wireMs (size_t bytes) noexcept    { return (double) bytes * msPerByte; }

    // High resolution and never wraps round.
    inline double nowMs() noexcept                     { return juce::Time::getMillisecondCounterHiRes(); }
}
