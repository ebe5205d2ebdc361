#pragma once

#include <juce_core/juce_core.h>

// Finds the dumps of one fixed size in a block: wherever an F0 is followed,
// size - 1 bytes later, by an F7, those bytes are taken and the scan goes on
// after them; other bytes are skipped one by one. Never reads past the end.
namespace DumpScan
{
    juce::MemoryBlock collect (const juce::MemoryBlock& block, size_t dumpSize, int& count);
}
