#pragma once

#include <juce_core/juce_core.h>

// Finds the slot dumps of one kind in a block: wherever the synthesizer's
// header (F0 01 26) and the given command start a span of dumpSize bytes that
// ends in F7, those bytes are taken and the scan goes on after them; other
// bytes are skipped one by one. Never reads past the end.
namespace DumpScan
{
    juce::MemoryBlock collect (const juce::MemoryBlock& block, size_t dumpSize, juce::uint8 command, int& count);
}
