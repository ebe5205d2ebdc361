#pragma once

#include "sound/ComboRecord.h"
#include "sound/ProgramRecord.h"
#include "sound/SynthRequestCode.h"

// The synthesizer's System Exclusive dump messages (F0 01 26 command ... F7)
// built from records, and the checks that a received message is one of them.
namespace SynthDump
{
    constexpr juce::uint8 sysExStart = (juce::uint8) SysExHeader::start;
    constexpr juce::uint8 sysExEnd = (juce::uint8) SysExHeader::end;
    constexpr juce::uint8 manufacturerId = (juce::uint8) SysExHeader::manufacturer;
    constexpr juce::uint8 deviceId = (juce::uint8) SysExHeader::device;
    constexpr int headerSize = 3;

    constexpr juce::uint8 programDumpCommand = 0x02;
    constexpr juce::uint8 programEditDumpCommand = 0x03;
    constexpr juce::uint8 globalParametersCommand = 0x0f;
    constexpr juce::uint8 comboDumpCommand = 0x22;
    constexpr juce::uint8 comboEditDumpCommand = 0x37;
    constexpr juce::uint8 programModeReport = 0x30;
    constexpr juce::uint8 comboModeReport = 0x31;

    // Whole messages, F0 and F7 included, and where their packed data start.
    constexpr int programDumpSize = 446;            // F0 01 26 02 bank program <439> F7
    constexpr int programEditDumpSize = 444;        // F0 01 26 03 <439> F7
    constexpr int comboDumpSize = 1177;             // F0 01 26 22 slot <1171> F7
    constexpr int comboEditDumpSize = 1176;         // F0 01 26 37 <1171> F7
    constexpr int programDumpDataStart = 6;
    constexpr int programEditDumpDataStart = 4;
    constexpr int comboDumpDataStart = 5;
    constexpr int comboEditDumpDataStart = 4;

    constexpr int numProgramBanks = 4;
    constexpr int numSlots = 128;

    juce::MemoryBlock makeHeader();

    juce::MemoryBlock buildProgramEditDump (const ProgramRecord& record);
    juce::MemoryBlock buildProgramDump (const ProgramRecord& record, int bank, int program);
    juce::MemoryBlock buildComboEditDump (const ComboRecord& record);
    juce::MemoryBlock buildComboDump (const ComboRecord& record, int slot);

    // Records from packed data; packed bytes missing at the end read as 0.
    ProgramRecord unpackProgram (const juce::uint8* packed, size_t numPackedBytes);
    ComboRecord unpackCombo (const juce::uint8* packed, size_t numPackedBytes);

    // F0 01 26 at the start, F7 at the end, and only 7-bit bytes between.
    bool isWellFormed (const juce::uint8* message, size_t size) noexcept;
}
