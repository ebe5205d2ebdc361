#pragma once

#include "link/MidiCntrState.h"
#include "sound/ComboRecord.h"
#include "sound/ProgramRecord.h"
#include "SimulatedSynth.h"

#include <utility>
#include <vector>

// What the simulated synthesizer was asked for and what it holds, read the
// way the bank receive tests compare them with the synth link's banks.
using Request = std::pair<int, int>;   // bank (0 for combos), slot

// The program and combo requests the synthesizer heard, in order.
inline std::vector<Request> requestsHeard (const SimulatedSynth& synth)
{
    std::vector<Request> result;
    for (const auto& m : synth.getReceivedMessages())
    {
        if (m.size() == 7 && m[0] == 0xf0 && m[3] == 0x05)
            result.push_back ({ m[4], m[5] });
        else if (m.size() == 6 && m[0] == 0xf0 && m[3] == 0x21)
            result.push_back ({ 0, m[4] });
    }
    return result;
}

// A program bank receive's requests: the first slot asked three times to
// start, then every slot of every bank in turn.
inline std::vector<Request> expectedProgramRequests (int firstBank, int lastBank)
{
    std::vector<Request> r { { firstBank, 0 }, { firstBank, 0 } };
    for (int b = firstBank; b <= lastBank; ++b)
        for (int p = 0; p < 128; ++p)
            r.push_back ({ b, p });
    return r;
}

inline ProgramRecord synthProgram (const SimulatedSynth& synth, int bank, int program)
{
    const auto data = synth.getProgram (bank, program);
    return ProgramRecord::fromBytes (data.data(), data.size());
}

inline ComboRecord synthCombo (const SimulatedSynth& synth, int slot)
{
    const auto data = synth.getCombo (slot);
    return ComboRecord::fromBytes (data.data(), data.size());
}

// The synth link's four program banks, whole.
inline std::vector<juce::MemoryBlock> programBanks (MidiCntrState& s)
{
    std::vector<juce::MemoryBlock> b;
    for (int k = 0; k < 4; ++k)
        b.push_back (s.getProgramBank (k)->getBlock());
    return b;
}
