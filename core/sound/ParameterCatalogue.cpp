/*
 * Translates between four numberings of the same sound parameters: layer positions 0..199, editor
 * addresses (layer A at 0..199, layer B at 200..383, four voice pages of 256 addresses from 512),
 * the synthesizer's NRPN numbers and the host's flat indices 0..799. NrpnOrderMap::build fills the
 * forward and inverse orders from nrpnNumbers, and ParameterRangeTables::build fills each
 * position's maximum and display type from rangeSpans. Both sets of arrays are zero until build
 * runs, so build must come before any lookup. The free functions split an address into a region
 * base and a position, reorder or rescale only the position, then add the base back.
 */
#include "sound/ParameterCatalogue.h"
#include "sound/SynthMode.h"

#include <cstddef>

namespace
{
constexpr int layerSize = 200;
constexpr int layerBBase = 200;
constexpr int layerBEnd = 384;       // layer B carries no name: positions 0..183 only
constexpr int firstVoicePage = 512;
// Page n starts at 512 + 256 n, so page 3 runs from 1280 to 1535; only the first 200 addresses of
// a page are layer positions.
constexpr int voicePageWidth = 256;
constexpr int numVoicePages = 4;
constexpr int voicePagesEnd = firstVoicePage + voicePageWidth * numVoicePages;   // 1536
// Four pages of 200 positions each, which is the range addressForHostIndex accepts.
constexpr int numHostParameters = 800;

// NRPN numbers of positions 0..116 in position order; the rest map to themselves.
constexpr int nrpnNumbers[] = {
      0,   1,   2,   3,   4, 114,   5,   6,   7,   8,
      9, 115,  10,  11,  12,  93,  13,  14, 116, 110,
     15,  16,  17,  18,  19,  20,  21,  22,  23,  24,
     25,  26,  27,  30,  31,  32,  33,  34,  35,  36,
     28,  29,  37,  38,  39,  40,  41,  42,  43,  44,
     45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
     55,  56,  57,  58,  59,  60,  61,  62,  63,  64,
     98,  65,  66,  67,  68,  69,  70,  71,  72,  73,
     74,  75,  76,  81,  82,  83,  84,  85,  86,  87,
     88,  89,  90,  95,  96,  99, 111, 112, 113, 118,
    119,  91,  92,  97, 100,  94, 101,  77,  78,  79,
     80, 105, 106, 107, 108, 102, 103,
};

// Counted from the table, so the static_assert below catches an added or dropped entry.
constexpr int numOrderedPositions = static_cast<int> (sizeof (nrpnNumbers) / sizeof (nrpnNumbers[0]));
static_assert (numOrderedPositions == 117, "one NRPN number per sound parameter");

// One run of positions sharing a maximum and display type.
struct RangeSpan
{
    // first and last are inclusive positions; displayType is the code that formatParameterValue
    // switches on.
    int first, last, maximum, displayType;
};

// build applies the spans in this order, so a position listed twice would take the later span's
// values. Positions that no span lists keep maximum 127 and display type 0. The codes 40108 and
// 40110 exceed the int16 range and are stored through asStored16.
constexpr RangeSpan rangeSpans[] = {
    { 0, 0, 120, 777 }, { 6, 6, 120, 777 }, { 99, 99, 120, 777 },
    { 1, 1, 100, 888 }, { 7, 7, 100, 888 },
    { 2, 2, 103, 2 }, { 8, 8, 103, 2 },

    { 3, 3, 127, 222 }, { 5, 5, 127, 222 }, { 9, 9, 127, 222 }, { 11, 11, 127, 222 },
    { 16, 19, 127, 222 }, { 21, 23, 127, 222 }, { 26, 41, 127, 222 }, { 44, 44, 127, 222 },
    { 49, 49, 127, 222 }, { 54, 54, 127, 222 }, { 59, 59, 127, 222 }, { 64, 69, 127, 222 },
    { 97, 97, 127, 222 },

    { 4, 4, 1, 333 }, { 10, 10, 1, 333 }, { 12, 12, 1, 333 }, { 24, 24, 1, 333 },
    { 46, 46, 1, 333 }, { 51, 51, 1, 333 }, { 56, 56, 1, 333 }, { 61, 61, 1, 333 },
    { 70, 70, 1, 333 }, { 95, 95, 1, 333 }, { 104, 104, 1, 333 }, { 106, 106, 1, 333 },
    { 115, 116, 1, 333 },

    { 13, 13, 3, 11 },
    { 14, 14, 5, 222 },
    { 15, 15, 12, 93 },
    { 20, 20, 164, 222 },

    { 25, 25, 254, 555 }, { 63, 63, 254, 555 }, { 72, 72, 254, 555 }, { 75, 75, 254, 555 },
    { 78, 78, 254, 555 }, { 81, 81, 254, 555 }, { 83, 83, 254, 555 }, { 85, 85, 254, 555 },
    { 87, 87, 254, 555 }, { 89, 89, 254, 555 }, { 91, 91, 254, 555 },

    { 42, 42, 166, 37 }, { 47, 47, 166, 37 }, { 52, 52, 166, 37 }, { 57, 57, 166, 37 },
    { 43, 43, 4, 38 }, { 48, 48, 4, 38 }, { 53, 53, 4, 38 }, { 58, 58, 4, 38 },

    { 45, 45, 47, 40 }, { 50, 50, 47, 40 }, { 55, 55, 47, 40 }, { 60, 60, 47, 40 },
    { 62, 62, 47, 40 }, { 73, 73, 47, 40 }, { 76, 76, 47, 40 }, { 79, 79, 47, 40 },
    { 82, 82, 47, 40 }, { 84, 84, 47, 40 }, { 86, 86, 47, 40 }, { 88, 88, 47, 40 },
    { 90, 90, 47, 40 }, { 92, 92, 47, 40 }, { 107, 107, 47, 40 }, { 109, 109, 47, 40 },

    { 71, 71, 22, 65 }, { 74, 74, 22, 65 }, { 77, 77, 22, 65 }, { 80, 80, 22, 65 },

    { 93, 93, 4, 95 },
    { 94, 94, 5, 96 },
    { 96, 96, 127, 111 },
    { 98, 98, 1, 113 },
    { 100, 100, 2, 1190 },
    { 101, 101, 250, 444 },
    { 102, 102, 12, 92 },
    { 103, 103, 14, 97 },
    { 105, 105, 5, 94 },
    { 108, 108, 48, 40108 },
    { 110, 110, 48, 40110 },
    { 111, 114, 200, 105 },
    { 117, 119, 127, 0 }, { 184, 199, 127, 0 },
    { 120, 135, 127, 567 },
    { 136, 183, 126, 567 },
};

bool isLayerPosition (int position) noexcept
{
    return position >= 0 && position < layerSize;
}

bool isOnVoicePage (int address) noexcept
{
    return address >= firstVoicePage && address < voicePagesEnd;
}

// Page 0..3 of an address known to be on a voice page.
int voicePageOf (int address) noexcept
{
    // Example: 1030 gives (1030 - 512) / 256 = 2.
    return (address - firstVoicePage) / voicePageWidth;
}

int voicePageBase (int page) noexcept
{
    return firstVoicePage + page * voicePageWidth;
}

// Stores a code up to 65535 in a signed 16-bit slot, keeping its bit pattern.
int16_t asStored16 (int value) noexcept
{
    // Example: 40108 is stored as 40108 - 65536 = -25428, and displayTypeOf casts it back to
    // uint16 to recover 40108.
    return static_cast<int16_t> (static_cast<uint16_t> (value));
}
} // namespace

//==============================================================================
void NrpnOrderMap::build()
{
    // Position 5 takes NRPN 114 from the table; positions 117..199 lie past the table and keep
    // their own number.
    for (int position = 0; position < layerSize; ++position)
        forward[static_cast<size_t> (position)] = position < numOrderedPositions ? nrpnNumbers[position] : position;

    // Starting from identity means numbers that no ordered position claims, such as 117 and every
    // number from 120 up, lead back to themselves.
    for (size_t number = 0; number < inverse.size(); ++number)
        inverse[number] = static_cast<int> (number);

    // Only the reordered positions claim their numbers, so NRPN 118 and 119 lead back
    // to positions 99 and 100 and not to the reserved positions 118 and 119.
    for (int position = 0; position < numOrderedPositions; ++position)
        inverse[static_cast<size_t> (forward[static_cast<size_t> (position)])] = position;
}

int NrpnOrderMap::numberForPosition (int position) const
{
    return isLayerPosition (position) ? forward[static_cast<size_t> (position)] : position;
}

int NrpnOrderMap::positionForNumber (int number) const
{
    return number >= 0 && number < static_cast<int> (inverse.size()) ? inverse[static_cast<size_t> (number)] : number;
}

//==============================================================================
void ParameterRangeTables::build()
{
    // Both arrays are reset first, so a second build keeps nothing from an earlier one.
    maximum.fill (127);
    displayType.fill (0);

    for (const auto& span : rangeSpans)
    {
        for (int position = span.first; position <= span.last; ++position)
        {
            maximum[static_cast<size_t> (position)] = static_cast<int16_t> (span.maximum);
            displayType[static_cast<size_t> (position)] = asStored16 (span.displayType);
        }
    }
}

int ParameterRangeTables::maximumOf (int position) const
{
    return isLayerPosition (position) ? maximum[static_cast<size_t> (position)] : 0;
}

int ParameterRangeTables::displayTypeOf (int position) const
{
    // The uint16 cast undoes asStored16, so codes above 32767 come back positive.
    return isLayerPosition (position) ? static_cast<uint16_t> (displayType[static_cast<size_t> (position)]) : 0;
}

//==============================================================================
// Positions 200..255 of a voice page hold no parameter; both halves of the order map
// pass them through, so such addresses map to themselves in either direction.
int nrpnNumberForAddress (const NrpnOrderMap& map, int address)
{
    if (address < 0)
        return 0;

    if (address < layerBBase)
        return map.numberForPosition (address);

    // Layer B: address 205 is position 5, which is NRPN 114, so 314 is sent.
    if (address < layerBEnd)
        return map.numberForPosition (address - layerBBase) + layerBBase;

    if (isOnVoicePage (address))
    {
        const int base = voicePageBase (voicePageOf (address));
        // Voice page: address 517 is page 0, position 5, giving 512 + 114 = 626.
        return map.numberForPosition (address - base) + base;
    }

    // Addresses 384..511 and from 1536 on belong to no region; for example, 400 stays 400.
    return address;
}

int addressForNrpnNumber (const NrpnOrderMap& map, int nrpnNumber)
{
    // Negative numbers pass through here, whereas nrpnNumberForAddress turns a negative address
    // into 0.
    if (nrpnNumber < 0)
        return nrpnNumber;

    if (nrpnNumber < layerBBase)
        return map.positionForNumber (nrpnNumber);

    // This inverts the layer B case: 314 becomes position 5 and then address 205.
    if (nrpnNumber < layerBEnd)
        return map.positionForNumber (nrpnNumber - layerBBase) + layerBBase;

    if (isOnVoicePage (nrpnNumber))
    {
        const int base = voicePageBase (voicePageOf (nrpnNumber));
        return map.positionForNumber (nrpnNumber - base) + base;
    }

    return nrpnNumber;
}

int flatIndexForAddress (int address)
{
    if (! isOnVoicePage (address))
        return address;

    const int page = voicePageOf (address);
    // Example: 1030 is page 2, offset 6, giving 6 + 400 = 406.
    return address - voicePageBase (page) + page * layerSize;
}

int comboLayerForAddress (int address, bool multiMode)
{
    return multiMode && isOnVoicePage (address) ? voicePageOf (address) : 0;
}

PositionAndLayer positionAndLayerForAddress (int address, bool multiMode)
{
    if (! isOnVoicePage (address))
        return { address, 0 };

    const int page = voicePageOf (address);
    // Example: 1030 with multiMode gives position 406 and layer 2; without multiMode the layer is
    // 0.
    return { page * layerSize + (address - voicePageBase (page)), multiMode ? page : 0 };
}

int addressForHostIndex (int hostIndex, int synthMode, bool multiMode)
{
    if (synthMode != programMode && synthMode != comboMode)
        return hostIndex;

    // This range check applies only to program and combo modes, because every other mode returned
    // the index above.
    if (hostIndex < 0 || hostIndex >= numHostParameters)
        return -1;

    // Program mode without multiMode uses the flat addresses 0..399 directly, so 305 stays 305
    // while 450 gives -1.
    if (synthMode == programMode && ! multiMode)
        return hostIndex < 2 * layerSize ? hostIndex : -1;

    // In every other case each block of 200 indices is one voice page; for example, 405 gives page
    // 2 and address 1024 + 5 = 1029.
    return voicePageBase (hostIndex / layerSize) + hostIndex % layerSize;
}
