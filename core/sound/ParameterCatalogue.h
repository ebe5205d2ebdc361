#pragma once

#include <array>
#include <cstdint>

// How a parameter's layer position, its editor address, its host index and the
// synthesizer's NRPN number relate. Everything here is pure; the two tables are
// built once at start-up and are read-only afterwards, so any thread may read them.

// The synthesizer's NRPN numbering of the 200 layer positions, and its inverse.
class NrpnOrderMap
{
public:
    void build();

    // NRPN number of a layer position 0..199; any other value is returned unchanged.
    int numberForPosition (int position) const;

    // Layer position of an NRPN number 0..255; any other value is returned unchanged.
    int positionForNumber (int number) const;

    std::array<int, 200> forward {};
    std::array<int, 256> inverse {};
};

// Maximum raw value and display type per position (both signed 16-bit as stored).
class ParameterRangeTables
{
public:
    void build();

    // Largest raw value of a position; 0 for a position outside 0..199.
    int maximumOf (int position) const;

    // Display type of a position as an unsigned 16-bit code; 0 outside 0..199.
    int displayTypeOf (int position) const;

    std::array<int16_t, 200> maximum {};
    std::array<int16_t, 200> displayType {};
};

// NRPN number to send for a parameter address. Layer B and voice pages keep their
// base, only the position part is reordered; addresses on no page pass unchanged,
// a negative address gives 0.
int nrpnNumberForAddress (const NrpnOrderMap& map, int address);

// Parameter address of a received NRPN number: the inverse of nrpnNumberForAddress.
int addressForNrpnNumber (const NrpnOrderMap& map, int nrpnNumber);

// Host parameter index of a voice-page address (pages 1-4 become 0, 200, 400, 600);
// any address outside 512..1535 is returned unchanged.
int flatIndexForAddress (int address);

// Layer 0-3 of a voice-page address when multiMode is set, otherwise 0.
int comboLayerForAddress (int address, bool multiMode);

// Record position and layer of a parameter address: voice page n (0-3) gives
// 200 * n + (address - pageStart), with layer n when multiMode is set and 0 otherwise;
// any address below 512 or from 1536 on gives position = address, layer 0.
struct PositionAndLayer
{
    int position;
    int layer;
};

PositionAndLayer positionAndLayerForAddress (int address, bool multiMode);

// Parameter address of a host parameter index for a synth mode (48 program,
// 49 combo). Returns -1 when the index has no address: in program mode without
// multiMode the indices 400..799 are only stored, and in either of these modes an
// index outside 0..799 names nothing. Any other mode passes the index through.
int addressForHostIndex (int hostIndex, int synthMode, bool multiMode);
