#pragma once

#include "support/MidiTestRig.h"

#include <utility>
#include <vector>

// NRPN (number, value) pairs in the order a receiver reads them, with the
// channel each went on and how many bytes of the stream had arrived when its
// last byte did. A value whose number (or value MSB) the stream never named
// is unpaired.
struct NrpnReader
{
    int numberMsb = -1, numberLsb = -1, valueMsb = -1, unpaired = 0;
    size_t bytesRead = 0;
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> channels;
    std::vector<size_t> endsAtByte;

    void read (const Bytes& m)
    {
        bytesRead += m.size();
        if (m.size() != 3 || (m[0] & 0xf0) != 0xb0)
            return;

        switch (m[1])
        {
            case 99: numberMsb = m[2]; break;
            case 98: numberLsb = m[2]; break;
            case 6:  valueMsb = m[2]; break;
            case 38:
                if (numberMsb < 0 || numberLsb < 0 || valueMsb < 0)
                {
                    ++unpaired;
                }
                else
                {
                    pairs.push_back ({ numberMsb * 128 + numberLsb, valueMsb * 128 + m[2] });
                    channels.push_back ((m[0] & 0x0f) + 1);
                    endsAtByte.push_back (bytesRead);
                }
                break;
            default: break;
        }
    }
};

inline NrpnReader readNrpns (const std::vector<Bytes>& messages)
{
    NrpnReader reader;
    for (const auto& m : messages)
        reader.read (m);
    return reader;
}
