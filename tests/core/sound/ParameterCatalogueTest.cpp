/*
 * Tests the parameter number maps. NrpnOrderMap swaps a record position for the NRPN number sent
 * for it, and the address maps build on it for the two layers and the four combo voice pages. The
 * host-index map and the range tables of maximums and display types are tested as well. Addresses
 * 0..199 are layer A, 200..383 are layer B and 384..511 lie on no page. Voice pages start at 512,
 * 768, 1024 and 1280, each 256 wide with 200 positions in use. The fixture builds both tables
 * before each test because the lookups read the built tables.
 */
#include "sound/ParameterCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace
{
struct ParameterCatalogueTest : ::testing::Test
{
    void SetUp() override
    {
        order.build();
        ranges.build();
    }

    NrpnOrderMap order;
    ParameterRangeTables ranges;
};

// Values far outside every table, including both ends of int. They check that lookups pass such
// values through or return zero instead of indexing a table.
constexpr int extremes[] = { INT_MIN, INT_MIN + 1, -1000000, -256, -1, 200, 255, 256, 1000000, INT_MAX - 1, INT_MAX };
} // namespace

//==============================================================================
TEST_F (ParameterCatalogueTest, OrderMapNumbersAreZeroTo119WithoutTheThreeGaps)
{
    // Only the first 117 positions are remapped. Sorted, their numbers must be 0..119 without 104,
    // 109 and 117, each appearing once.
    std::vector<int> numbers (order.forward.begin(), order.forward.begin() + 117);
    std::sort (numbers.begin(), numbers.end());

    std::vector<int> expected;
    for (int n = 0; n < 120; ++n)
        if (n != 104 && n != 109 && n != 117)
            expected.push_back (n);

    EXPECT_EQ (numbers, expected);
    EXPECT_EQ (std::set<int> (numbers.begin(), numbers.end()).size(), 117u);

    // Positions 117 to 199 keep their own number.
    for (int position = 117; position < 200; ++position)
        EXPECT_EQ (order.numberForPosition (position), position) << position;
}

TEST_F (ParameterCatalogueTest, OrderMapSpotChecksAndInverse)
{
    struct Case { int position, number; };
    const Case cases[] = {
        { 0, 0 }, { 5, 114 }, { 11, 115 }, { 15, 93 }, { 18, 116 }, { 19, 110 }, { 33, 30 },
        { 40, 28 }, { 70, 98 }, { 99, 118 }, { 100, 119 }, { 105, 94 }, { 110, 80 },
        { 111, 105 }, { 116, 103 },
    };

    for (const auto& c : cases)
    {
        // Each spot check must hold in both directions, so the map is a one-to-one swap on these
        // pairs.
        EXPECT_EQ (order.numberForPosition (c.position), c.number) << c.position;
        EXPECT_EQ (order.positionForNumber (c.number), c.position) << c.number;
    }

    // Numbers no position owns come back as themselves; 118 and 119 belong to 99 and 100.
    struct Inverse { int number, position; };
    // Numbers from 120 up lie past every remapped number, so they pass through unchanged.
    const Inverse inverses[] = { { 104, 104 }, { 109, 109 }, { 117, 117 }, { 118, 99 }, { 119, 100 },
                                 { 120, 120 }, { 150, 150 }, { 255, 255 } };

    for (const auto& c : inverses)
        EXPECT_EQ (order.positionForNumber (c.number), c.position) << c.number;
}

TEST_F (ParameterCatalogueTest, OrderMapPassesOutOfRangeValuesThrough)
{
    for (int value : extremes)
    {
        // The two maps have different bounds, 200 positions against 256 numbers, so each has its
        // own pass-through range.
        if (value < 0 || value >= 200)
        {
            EXPECT_EQ (order.numberForPosition (value), value) << value;
        }

        if (value < 0 || value >= 256)
        {
            EXPECT_EQ (order.positionForNumber (value), value) << value;
        }
    }
}

//==============================================================================
TEST_F (ParameterCatalogueTest, AddressesAndNrpnNumbersBothWays)
{
    struct Case { int address, number; };
    // An address maps to its page base plus the NRPN number of its position. For example, 517 is
    // page base 512 plus position 5, and position 5 sends 114, giving 626. Position 99 sends 118,
    // so 611 gives 630.
    const Case cases[] = {
        { 5, 114 },  { 205, 314 },                  // layers A and B keep their base
        { 517, 626 }, { 773, 882 },                  // voice pages 1 and 2, position 5
        { 1029, 1138 }, { 1285, 1394 },              // voice pages 3 and 4
        { 611, 630 }, { 1379, 1398 },                // position 99 -> NRPN 118 on pages 1 and 4
        { 400, 400 }, { 384, 384 }, { 511, 511 },    // on no page
        { 1536, 1536 }, { 5000, 5000 },              // beyond the pages
        { 0, 0 }, { 383, 383 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (nrpnNumberForAddress (order, c.address), c.number) << c.address;
        EXPECT_EQ (addressForNrpnNumber (order, c.number), c.address) << c.number;
    }
}

TEST_F (ParameterCatalogueTest, ReceivedReservedAndSharedNumbers)
{
    struct Case { int number, address; };
    // Incoming numbers 118 and 119 are taken as positions 99 and 100 on whatever page they fall.
    // For example, 318 is layer B base 200 + 118, giving 200 + 99 = 299. 512 + 117 stays put
    // because 117 is a gap that no position owns.
    const Case cases[] = {
        { 104, 104 }, { 118, 99 }, { 150, 150 },
        { 318, 299 }, { 319, 300 },              // layer B
        { 512 + 118, 512 + 99 }, { 512 + 117, 512 + 117 },   // voice page 1
        { 1280 + 119, 1280 + 100 },              // voice page 4
        { -1, -1 }, { INT_MIN, INT_MIN }, { INT_MAX, INT_MAX },
    };

    for (const auto& c : cases)
        EXPECT_EQ (addressForNrpnNumber (order, c.number), c.address) << c.number;
}

TEST_F (ParameterCatalogueTest, NegativeAddressSendsZeroAndExtremesStayBounded)
{
    // A negative address gives number 0, while INT_MAX, past every page, comes back unchanged.
    EXPECT_EQ (nrpnNumberForAddress (order, -1), 0);
    EXPECT_EQ (nrpnNumberForAddress (order, INT_MIN), 0);
    EXPECT_EQ (nrpnNumberForAddress (order, INT_MAX), INT_MAX);

    // The unused tail of every voice page maps to itself in both directions.
    for (int base : { 512, 768, 1024, 1280 })
        for (int offset = 200; offset < 256; ++offset)
        {
            EXPECT_EQ (nrpnNumberForAddress (order, base + offset), base + offset);
            EXPECT_EQ (addressForNrpnNumber (order, base + offset), base + offset);
        }
}

TEST_F (ParameterCatalogueTest, EveryPageAddressSurvivesTheRoundTrip)
{
    std::vector<int> addresses;
    for (int position = 0; position < 200; ++position)
        addresses.push_back (position);
    for (int position = 0; position < 184; ++position)
        addresses.push_back (200 + position);
    for (int base : { 512, 768, 1024, 1280 })
        for (int position = 0; position < 200; ++position)
            addresses.push_back (base + position);
    for (int address = 384; address < 512; ++address)
        addresses.push_back (address);

    for (int address : addresses)
    {
        // Works out the position within its page, or -1 for 384..511, where no position applies.
        // For example, 773 is (773 - 512) % 256 = 5.
        const int position = address < 384 ? address % 200 : (address >= 512 ? (address - 512) % 256 : -1);

        // Reserved positions 118 and 119 send numbers that belong to positions 99 and 100.
        const int expected = position == 118 || position == 119 ? address - 19 : address;

        // Address 118 sends number 118, which reads back as position 99, so it returns as 99 = 118
        // - 19. Likewise 630 (page 1, position 118) returns as 611.
        EXPECT_EQ (addressForNrpnNumber (order, nrpnNumberForAddress (order, address)), expected) << address;
    }
}

//==============================================================================
TEST (ParameterAddressMaps, FlatIndexLayerAndRecordPosition)
{
    struct Case { int address, flat; int layerInMulti; };
    // Below 512 the flat index is the address itself. On page p (base 512 + 256p) it is 200p plus
    // the offset: 1300 is 1280 + 20, giving 620, and 1535 at offset 255 gives 855. From 1536 up,
    // and below 0, the flat index is the address again.
    const Case cases[] = {
        { 0, 0, 0 }, { 250, 250, 0 }, { 399, 399, 0 }, { 511, 511, 0 },
        { 512, 0, 0 }, { 517, 5, 0 }, { 711, 199, 0 },
        { 768, 200, 1 }, { 773, 205, 1 },
        { 1024, 400, 2 }, { 1223, 599, 2 },
        { 1280, 600, 3 }, { 1300, 620, 3 }, { 1479, 799, 3 },
        { 1535, 855, 3 },   // unused tail of page 4: plain base arithmetic
        { 1536, 1536, 0 }, { -5, -5, 0 }, { INT_MIN, INT_MIN, 0 }, { INT_MAX, INT_MAX, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (flatIndexForAddress (c.address), c.flat) << c.address;
        // Only in multi mode does the page give a layer; otherwise every address is layer 0.
        EXPECT_EQ (comboLayerForAddress (c.address, true), c.layerInMulti) << c.address;
        EXPECT_EQ (comboLayerForAddress (c.address, false), 0) << c.address;

        for (bool multi : { false, true })
        {
            // positionAndLayerForAddress returns the flat index as its position in both modes.
            const auto record = positionAndLayerForAddress (c.address, multi);
            EXPECT_EQ (record.position, c.flat) << c.address;
            EXPECT_EQ (record.layer, multi ? c.layerInMulti : 0) << c.address;
        }
    }
}

TEST (ParameterAddressMaps, HostIndexToAddress)
{
    // These are the mode values for program and combo as addressForHostIndex reads them. Any other
    // mode passes the host index through.
    constexpr int program = 48, combo = 49;

    struct Case { int host, mode; bool multi; int address; };
    // In program mode without multi, host indices 0..399 are addresses and 400 up give -1. With
    // multi, or in combo mode whatever the flag, host h goes to page h / 200 at offset h % 200:
    // 450 is page 2, so 1024 + 50 = 1074. Outside 0..799 both modes give -1.
    const Case cases[] = {
        { 0, program, false, 0 }, { 199, program, false, 199 }, { 205, program, false, 205 },
        { 390, program, false, 390 }, { 399, program, false, 399 },
        { 400, program, false, -1 }, { 450, program, false, -1 }, { 799, program, false, -1 },

        { 0, program, true, 512 }, { 205, program, true, 773 }, { 450, program, true, 1074 },
        { 799, program, true, 1479 },
        { 5, combo, false, 517 }, { 205, combo, true, 773 }, { 600, combo, false, 1280 },

        { 450, 0, false, 450 }, { 450, 50, true, 450 }, { -3, 7, false, -3 }, { 5000, 7, true, 5000 },

        { -1, program, false, -1 }, { 800, program, true, -1 }, { INT_MIN, combo, false, -1 },
        { INT_MAX, combo, true, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (addressForHostIndex (c.host, c.mode, c.multi), c.address)
            << "host " << c.host << " mode " << c.mode << " multi " << c.multi;
}

TEST (ParameterAddressMaps, HostIndexRoundTripsThroughFlatIndex)
{
    for (int mode : { 48, 49 })
        for (int host = 0; host < 800; ++host)
        {
            // On 0..799, addressForHostIndex and flatIndexForAddress are inverses, and the page
            // number is the voice layer.
            const int address = addressForHostIndex (host, mode, true);
            EXPECT_EQ (flatIndexForAddress (address), host) << host;
            EXPECT_EQ (comboLayerForAddress (address, true), host / 200) << host;
        }
}

//==============================================================================
TEST_F (ParameterCatalogueTest, RangeTableRows)
{
    struct Case { int position, maximum, displayType; };
    // Positions 117 to 199 outside the sequencer steps have display type 0 and maximum 127. Steps
    // 120 to 135 allow 127, and steps from 136 allow 126.
    const Case cases[] = {
        { 0, 120, 777 }, { 6, 120, 777 }, { 99, 120, 777 },
        { 1, 100, 888 }, { 8, 103, 2 }, { 3, 127, 222 }, { 41, 127, 222 }, { 97, 127, 222 },
        { 4, 1, 333 }, { 104, 1, 333 }, { 116, 1, 333 },
        { 13, 3, 11 }, { 14, 5, 222 }, { 15, 12, 93 }, { 20, 164, 222 },
        { 25, 254, 555 }, { 91, 254, 555 },
        { 57, 166, 37 }, { 58, 4, 38 }, { 62, 47, 40 }, { 109, 47, 40 }, { 80, 22, 65 },
        { 93, 4, 95 }, { 94, 5, 96 }, { 96, 127, 111 }, { 98, 1, 113 }, { 100, 2, 1190 },
        { 101, 250, 444 },   // tempo: host value 0.5 is raw 125
        { 102, 12, 92 }, { 103, 14, 97 }, { 105, 5, 94 },
        { 108, 48, 40108 }, { 110, 48, 40110 },
        { 111, 200, 105 }, { 114, 200, 105 },
        { 117, 127, 0 }, { 119, 127, 0 }, { 184, 127, 0 }, { 199, 127, 0 },
        { 120, 127, 567 }, { 135, 127, 567 }, { 136, 126, 567 }, { 183, 126, 567 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ranges.maximumOf (c.position), c.maximum) << c.position;
        EXPECT_EQ (ranges.displayTypeOf (c.position), c.displayType) << c.position;
    }

    // Every sound parameter gets an explicit display type.
    for (int position = 0; position < 117; ++position)
        EXPECT_NE (ranges.displayTypeOf (position), 0) << position;
}

TEST_F (ParameterCatalogueTest, RangeTablesOutsideALayerGiveZero)
{
    for (int position : extremes)
    {
        // Positions outside 0..199 read as 0 in both tables rather than indexing past them.
        EXPECT_EQ (ranges.maximumOf (position), 0) << position;
        EXPECT_EQ (ranges.displayTypeOf (position), 0) << position;
    }
}
