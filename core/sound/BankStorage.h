#pragma once

#include <juce_core/juce_core.h>

// Slot access on a bank's block of fixed-size records; the banks call these
// under their own lock.
namespace BankStorage
{
    inline juce::MemoryBlock readSlot (const juce::MemoryBlock& block, int recordSize, int slot)
    {
        const auto start = (size_t) slot * (size_t) recordSize;
        if (slot < 0 || start >= block.getSize())
            return {};

        const auto n = juce::jmin ((size_t) recordSize, block.getSize() - start);
        return { static_cast<const char*> (block.getData()) + start, n };
    }

    inline void writeSlot (juce::MemoryBlock& block, int recordSize, int slot, const void* data, size_t size)
    {
        const auto start = (size_t) slot * (size_t) recordSize;
        if (slot < 0 || start + (size_t) recordSize > block.getSize())
            return;

        auto* dest = static_cast<char*> (block.getData()) + start;
        const auto n = juce::jmin (size, (size_t) recordSize);
        if (n > 0)
            std::memcpy (dest, data, n);
        if (n < (size_t) recordSize)
            std::memset (dest + n, 0, (size_t) recordSize - n);
    }

    inline int readByte (const juce::MemoryBlock& block, size_t index)
    {
        return index < block.getSize() ? (int) static_cast<const juce::uint8*> (block.getData())[index] : 0;
    }

    inline void writeByte (juce::MemoryBlock& block, size_t index, int value)
    {
        if (index < block.getSize())
            static_cast<juce::uint8*> (block.getData())[index] = (juce::uint8) value;
    }

    // Copies size bytes at offset of an image into the block; false when the
    // image does not hold them.
    inline bool copyFromImage (juce::MemoryBlock& block, const void* image, size_t imageSize, size_t offset)
    {
        if (image == nullptr || imageSize < offset || imageSize - offset < block.getSize())
            return false;

        block.copyFrom (static_cast<const char*> (image) + offset, 0, block.getSize());
        return true;
    }
}
