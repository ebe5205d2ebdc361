#pragma once

#include "sound/SynthDump.h"

// Records and dumps for file tests: records with every byte value a dump can
// carry, and byte blocks put together from pieces.
namespace DumpFiles
{
    inline juce::MemoryBlock bytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock b;
        for (auto v : values)
        {
            const auto byte = (juce::uint8) v;
            b.append (&byte, 1);
        }
        return b;
    }

    inline juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> pieces)
    {
        juce::MemoryBlock b;
        for (const auto& p : pieces)
            b.append (p.getData(), p.getSize());
        return b;
    }

    inline juce::MemoryBlock first (const juce::MemoryBlock& block, size_t n)
    {
        return { block.getData(), juce::jmin (n, block.getSize()) };
    }

    // Random bytes 0..383 (the part a dump carries); 384..399 stay 0.
    inline ProgramRecord randomProgram (juce::Random& random)
    {
        ProgramRecord r;
        for (int i = 0; i < ProgramRecord::dumpDataSize; ++i)
            r.bytes[(size_t) i] = (juce::uint8) random.nextInt (256);
        return r;
    }

    inline ComboRecord randomCombo (juce::Random& random)
    {
        ComboRecord r;
        for (auto& b : r.bytes)
            b = (juce::uint8) random.nextInt (256);
        return r;
    }

    // A 1178-byte combo message: two bytes between the command and the packed data.
    inline juce::MemoryBlock longComboDump (const ComboRecord& record)
    {
        const auto slotDump = SynthDump::buildComboDump (record, 3);
        juce::MemoryBlock b (slotDump.getData(), (size_t) SynthDump::comboDumpDataStart);
        b.append ("\x00", 1);
        b.append (static_cast<const char*> (slotDump.getData()) + SynthDump::comboDumpDataStart,
                  slotDump.getSize() - (size_t) SynthDump::comboDumpDataStart);
        return b;
    }
}
