#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ProcessorRig.h"
#include "support/ScriptedRunners.h"
#include "widgets/WidgetTestSupport.h"

#include <vector>

// The processor on the simulated synthesizer, for the library window's pages
// and panels.
struct LibraryRig : ProcessorRig
{
    VirBank& bank()                         { return state().virBank; }
};

// Bytes of a block.
inline std::vector<juce::uint8> bytesFrom (const juce::MemoryBlock& b, size_t start = 0, size_t count = (size_t) -1)
{
    auto* p = static_cast<const juce::uint8*> (b.getData());
    const auto end = count == (size_t) -1 ? b.getSize() : juce::jmin (b.getSize(), start + count);
    return std::vector<juce::uint8> (p + juce::jmin (start, b.getSize()), p + end);
}
