/*
 * Builds the synthesizer's System Exclusive dump messages from program and combo records, unpacks
 * received packed data back into records, and checks a received message's frame. Each public
 * builder passes its command byte, plus any bank, program or slot numbers, to buildMessage.
 * buildMessage writes the three header bytes, those prefix bytes, the packed record and a closing
 * F7 into one zeroed block. The unpack functions read at most the record's packed size and fill a
 * fresh record. isWellFormed looks only at the frame and the 7-bit rule, not at the command or the
 * length.
 */
#include "sound/SynthDump.h"
#include "sound/PackedDumpData.h"

namespace SynthDump
{
    namespace
    {
        // F0 01 26, the given prefix bytes, the packing of the record, F7.
        template <size_t recordSize>
        juce::MemoryBlock buildMessage (std::initializer_list<int> prefix,
                                        const std::array<juce::uint8, recordSize>& record,
                                        size_t packedSize)
        {
            // Size is header, prefix, packed data and one byte for F7, and the block starts
            // zeroed. A program dump has three prefix bytes; with 439 packed bytes that gives 3 +
            // 3 + 439 + 1 = 446.
            juce::MemoryBlock message ((size_t) headerSize + prefix.size() + packedSize + 1, true);
            auto* out = static_cast<juce::uint8*> (message.getData());

            size_t i = 0;
            out[i++] = sysExStart;
            out[i++] = manufacturerId;
            out[i++] = deviceId;
            // Masking keeps every prefix byte below 0x80, so an out-of-range bank or slot wraps
            // instead of forming a status byte: 130 is sent as 2.
            for (auto b : prefix)
                out[i++] = (juce::uint8) (b & 0x7f);

            // F7 goes at i + packedSize, right after the space reserved for the packed record,
            // which is also the block's last byte.
            PackedDumpData::pack (record.data(), record.size(), out + i, packedSize);
            out[i + packedSize] = sysExEnd;
            return message;
        }
    }

    juce::MemoryBlock makeHeader()
    {
        const juce::uint8 header[] = { sysExStart, manufacturerId, deviceId };
        return { header, sizeof (header) };
    }

    juce::MemoryBlock buildProgramEditDump (const ProgramRecord& record)
    {
        return buildMessage ({ programEditDumpCommand }, record.bytes, (size_t) ProgramRecord::packedSize);
    }

    juce::MemoryBlock buildProgramDump (const ProgramRecord& record, int bank, int program)
    {
        return buildMessage ({ programDumpCommand, bank, program }, record.bytes, (size_t) ProgramRecord::packedSize);
    }

    juce::MemoryBlock buildComboEditDump (const ComboRecord& record)
    {
        return buildMessage ({ comboEditDumpCommand }, record.bytes, (size_t) ComboRecord::packedSize);
    }

    juce::MemoryBlock buildComboDump (const ComboRecord& record, int slot)
    {
        return buildMessage ({ comboDumpCommand, slot }, record.bytes, (size_t) ComboRecord::packedSize);
    }

    ProgramRecord unpackProgram (const juce::uint8* packed, size_t numPackedBytes)
    {
        ProgramRecord r;
        // Extra received bytes beyond the record's packed size are ignored, so an overlong message
        // cannot overrun the unpack.
        PackedDumpData::unpack (packed, juce::jmin (numPackedBytes, (size_t) ProgramRecord::packedSize),
                                r.bytes.data(), (size_t) ProgramRecord::size);
        return r;
    }

    ComboRecord unpackCombo (const juce::uint8* packed, size_t numPackedBytes)
    {
        ComboRecord r;
        PackedDumpData::unpack (packed, juce::jmin (numPackedBytes, (size_t) ComboRecord::packedSize),
                                r.bytes.data(), (size_t) ComboRecord::size);
        return r;
    }

    bool isWellFormed (const juce::uint8* message, size_t size) noexcept
    {
        // The size test runs first, so the index reads after it stay in bounds. The shortest
        // accepted message is F0 01 26 F7 (size 4).
        if (size < (size_t) headerSize + 1 || message[0] != sysExStart || message[1] != manufacturerId
             || message[2] != deviceId || message[size - 1] != sysExEnd)
            return false;

        // The scan starts at 1 and stops before the last byte, skipping F0 and F7, which are the
        // only bytes allowed to be 0x80 or above.
        for (size_t i = 1; i < size - 1; ++i)
            if (message[i] >= 0x80)
                return false;

        return true;
    }
}
