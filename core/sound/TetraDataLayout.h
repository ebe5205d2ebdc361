#pragma once

#include <cstddef>

// Layout of the bank file "data.tt4" (and of the factory image, which is such
// a file): text markers without terminators around four program banks and the
// combo bank. Plain constants, shared with the factory image generator.
namespace TetraDataLayout
{
    constexpr int programRecordSize = 400;
    constexpr int comboRecordSize = 1024;
    constexpr int slotsPerBank = 128;
    constexpr int numProgramBanks = 4;
    constexpr int programBankSize = programRecordSize * slotsPerBank;    // 51,200
    constexpr int comboBankSize = comboRecordSize * slotsPerBank;        // 131,072

    constexpr const char* fileStartMarker = "*Tetra  Data >";
    constexpr const char* fileEndMarker = "< Tetra  Data";
    constexpr const char* programBankStartMarkers[numProgramBanks] = { "T4 PrgBnk 0>", "T4 PrgBnk 1>", "T4 PrgBnk 2>", "T4 PrgBnk 3>" };
    constexpr const char* programBankEndMarkers[numProgramBanks] = { "<T4 PrgBnk 0", "<T4 PrgBnk 1", "<T4 PrgBnk 2", "<T4 PrgBnk 3" };
    constexpr const char* comboBankStartMarker = "T4 CmbBnk 0>";
    constexpr const char* comboBankEndMarker = "<T4 CmbBnk 0";

    constexpr int fileStartMarkerSize = 14;
    constexpr int bankMarkerSize = 12;
    constexpr int fileEndMarkerSize = 13;

    // Each bank sits between its start and end markers, one after the other.
    constexpr int programBankOffset (int bank) noexcept
    {
        return fileStartMarkerSize + bankMarkerSize
             + bank * (programBankSize + 2 * bankMarkerSize);
    }

    constexpr int comboBankOffset = programBankOffset (numProgramBanks);
    constexpr int fileSize = comboBankOffset + comboBankSize + bankMarkerSize + fileEndMarkerSize;

    static_assert (programBankOffset (0) == 26, "bank A follows the two opening markers");
    static_assert (programBankOffset (1) == 51250, "bank B");
    static_assert (programBankOffset (2) == 102474, "bank C");
    static_assert (programBankOffset (3) == 153698, "bank D");
    static_assert (comboBankOffset == 204922, "combo bank");
    static_assert (fileSize == 336019, "whole file");
}
