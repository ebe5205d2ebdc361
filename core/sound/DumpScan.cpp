#include "sound/DumpScan.h"
#include "sound/SynthDump.h"

namespace DumpScan
{
    juce::MemoryBlock collect (const juce::MemoryBlock& block, size_t dumpSize, juce::uint8 command, int& count)
    {
        juce::MemoryBlock found;
        count = 0;

        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        const auto size = block.getSize();

        // Header, command and F7: a span with less cannot be a dump.
        if (dumpSize < (size_t) SynthDump::headerSize + 2)
            return found;

        // The header as the MIDI input takes it: a stray F0 just before a
        // dump of another kind must not pass for one shifted by a byte.
        auto isDumpAt = [&] (size_t i)
        {
            return bytes[i] == SynthDump::sysExStart && bytes[i + 1] == SynthDump::manufacturerId
                && bytes[i + 2] == SynthDump::deviceId && bytes[i + 3] == command
                && bytes[i + dumpSize - 1] == SynthDump::sysExEnd;
        };

        size_t i = 0;
        while (i + dumpSize <= size)
        {
            if (isDumpAt (i))
            {
                found.append (bytes + i, dumpSize);
                ++count;
                i += dumpSize;
            }
            else
            {
                ++i;
            }
        }

        return found;
    }
}
