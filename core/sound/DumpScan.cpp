#include "sound/DumpScan.h"

namespace DumpScan
{
    juce::MemoryBlock collect (const juce::MemoryBlock& block, size_t dumpSize, int& count)
    {
        juce::MemoryBlock found;
        count = 0;

        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        const auto size = block.getSize();

        if (dumpSize < 2)
            return found;

        size_t i = 0;
        while (i + dumpSize <= size)
        {
            if (bytes[i] == 0xf0 && bytes[i + dumpSize - 1] == 0xf7)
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
