#pragma once

// What a running bank transfer does; kept in the synth link while it runs.
enum TransferKind : int
{
    noTransfer = -1,
    receiveProgramBank = 0,
    receiveAllProgramBanks = 7,
    receiveComboBank = 10,
    transmitProgramBank = 100,
    transmitAllProgramBanks = 107,
    transmitComboBank = 109
};
