#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ProcessorRig.h"
#include "widgets/WidgetTestSupport.h"

#include <vector>

// The processor on the simulated synthesizer, read as raw bytes: what reaches
// the synthesizer's port and what waits for the host, each read starting
// afresh.
struct ProcessorMidiRig : ProcessorRig
{
    ProcessorMidiRig()
    {
        takeHostBytes();
    }

    std::vector<Bytes> takeSynthBytes()
    {
        auto bytes = sent();
        forgetSent();
        return bytes;
    }

    std::vector<Bytes> takeHostBytes()
    {
        juce::MidiBuffer block;
        state().renderHostMidi (block, 512);

        std::vector<Bytes> bytes;
        for (const auto meta : block)
            bytes.push_back (bytesOf (meta.getMessage()));
        return bytes;
    }
};
