/*
 * Tests the SysEx dump format and the record classes built on it. PackedDumpData packs bytes in
 * groups of seven, each preceded by a header byte that holds their top bits, so every packed byte
 * is seven-bit. SynthDump frames packed program and combo records as edit-buffer or slot dumps and
 * checks their framing. DSI_Program and DSI_Combo load a record from raw bytes or from either dump
 * form, chosen by size alone. They also build dumps, remember the last one built, and collect
 * whole slot dumps out of a larger buffer. Random records come from fixed seeds, so each run
 * repeats.
 */
#include <gtest/gtest.h>

#include "sound/DSI_Combo.h"
#include "sound/DSI_Program.h"
#include "sound/PackedDumpData.h"
#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"

#include <random>

namespace
{
    // Takes the low eight bits of each mt19937 draw, so every byte value can occur.
    Bytes randomBytes (std::mt19937& rng, size_t n)
    {
        Bytes b (n);
        for (auto& x : b)
            x = (juce::uint8) (rng() & 0xff);
        return b;
    }

    // Gives a record whose every dumped byte is random, including top bits that packing must carry
    // in headers.
    ProgramRecord randomProgramRecord (std::mt19937& rng)
    {
        const auto b = randomBytes (rng, ProgramRecord::dumpDataSize);
        return ProgramRecord::fromBytes (b.data(), b.size());
    }

    ComboRecord randomComboRecord (std::mt19937& rng)
    {
        const auto b = randomBytes (rng, ComboRecord::size);
        return ComboRecord::fromBytes (b.data(), b.size());
    }
}

TEST (PackedDumpDataTest, SmallVectorWorkedByHand)
{
    const Bytes source { 0x80, 0x01, 0xff, 0x00, 0x7f, 0x81, 0x02,   0xc0, 0x03, 0x04 };
    // First group: top bits of bytes 0, 2 and 5 -> header 0b0100101.
    const Bytes packed { 0x25, 0x00, 0x01, 0x7f, 0x00, 0x7f, 0x01, 0x02,   0x01, 0x40, 0x03, 0x04 };

    // Ten bytes make one full group of seven (8 packed bytes) and a short group of three (4 packed
    // bytes), 12 in all. Header bit i is the top bit of byte i in its group: 0x25 sets bits 0, 2
    // and 5. In the second group, 0xC0 gives header 0x01 and data 0x40.
    ASSERT_EQ (PackedDumpData::packedSizeOf (source.size()), packed.size());

    Bytes out (packed.size());
    PackedDumpData::pack (source.data(), source.size(), out.data(), out.size());
    EXPECT_EQ (out, packed);

    Bytes back (source.size());
    PackedDumpData::unpack (packed.data(), packed.size(), back.data(), back.size());
    EXPECT_EQ (back, source);
}

TEST (PackedDumpDataTest, FirstGroupOfAnAlmostAllSevenBitProgram)
{
    ProgramRecord r;
    r.bytes.fill (0x7f);
    // Only byte 0 has its top bit set, so the first header is 0x01 and the first data byte drops
    // to 0x00.
    r.bytes[0] = 0x80;

    const auto dump = bytesOf (SynthDump::buildProgramEditDump (r));
    // Dump bytes 4 to 11 are the first packed group, after the 4 header bytes.
    const Bytes firstGroup (dump.begin() + 4, dump.begin() + 12);
    EXPECT_EQ (firstGroup, (Bytes { 0x01, 0x00, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f }));
}

TEST (PackedDumpDataTest, SizesOfTheTwoRecords)
{
    // 384 bytes are 54 groups of seven plus 6 left over: 54 × 8 + 7 = 439. 1024 bytes are 146
    // groups plus 2: 146 × 8 + 3 = 1171.
    EXPECT_EQ (PackedDumpData::packedSizeOf (384), 439u);
    EXPECT_EQ (PackedDumpData::packedSizeOf (1024), 1171u);
}

TEST (PackedDumpDataTest, RandomRecordsSurvivePackingWithSevenBitBytesOnly)
{
    std::mt19937 rng (7);

    for (int round = 0; round < 200; ++round)
    {
        const auto program = randomProgramRecord (rng);
        const auto dump = bytesOf (SynthDump::buildProgramEditDump (program));
        // 444 = 4 header bytes + 439 packed bytes + F7. For combos, 1176 = 4 + 1171 + 1.
        ASSERT_EQ (dump.size(), 444u);
        ASSERT_TRUE (SynthDump::isWellFormed (dump.data(), dump.size()));
        EXPECT_EQ (SynthDump::unpackProgram (dump.data() + 4, 439), program);   // 381..383 from the short last group

        const auto combo = randomComboRecord (rng);
        const auto comboDump = bytesOf (SynthDump::buildComboEditDump (combo));
        ASSERT_EQ (comboDump.size(), 1176u);
        ASSERT_TRUE (SynthDump::isWellFormed (comboDump.data(), comboDump.size()));
        EXPECT_EQ (SynthDump::unpackCombo (comboDump.data() + 4, 1171), combo);  // 1022 and 1023 likewise
    }
}

TEST (PackedDumpDataTest, ProgramPackingCarriesTheHeaderBitOfByte384ButNotTheByte)
{
    auto r = ProgramRecord::makeDefault();
    r.bytes[383] = 0x80;
    r.bytes[384] = 0x80;     // not part of a dump, but its top bit lands in the last header

    const auto dump = bytesOf (SynthDump::buildProgramEditDump (r));
    // The last group starts at 4 + 54 × 8 = 436 and covers bytes 378..383, so byte 383 sets header
    // bit 5 (0x20). Bit 6 (0x40) comes from byte 384, although no data byte for it is written.
    const auto lastHeader = dump[4 + 54 * 8];
    EXPECT_EQ (lastHeader, 0x20 | 0x40);
    EXPECT_EQ (dump[443], 0xf7);

    const auto back = SynthDump::unpackProgram (dump.data() + 4, 439);
    EXPECT_EQ (back.bytes[383], 0x80);
    // Unpacking fills only the 384 dumped bytes, so byte 384 reads back zero.
    EXPECT_EQ (back.bytes[384], 0);
}

TEST (PackedDumpDataTest, ShortPackedInputReadsAsZero)
{
    ProgramRecord r;
    r.bytes.fill (0x55);
    const auto dump = bytesOf (SynthDump::buildProgramEditDump (r));

    // 16 packed bytes are two whole groups, or 14 record bytes; everything after them comes back
    // zero.
    const auto back = SynthDump::unpackProgram (dump.data() + 4, 16);   // two groups only
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (back.bytes[(size_t) i], 0x55);
    for (size_t i = 14; i < back.bytes.size(); ++i)
        ASSERT_EQ (back.bytes[i], 0);
}

TEST (SynthDumpTest, FramingOfTheFourDumps)
{
    std::mt19937 rng (11);
    const auto program = randomProgramRecord (rng);
    const auto combo = randomComboRecord (rng);

    struct Case { juce::MemoryBlock dump; size_t size; Bytes head; };
    // Commands: 03 for a program edit buffer, 02 plus bank and program for a program slot, 37 for
    // a combo edit buffer, and 22 plus slot number for a combo slot.
    const Case cases[] = {
        { SynthDump::buildProgramEditDump (program), 444, { 0xf0, 0x01, 0x26, 0x03 } },
        { SynthDump::buildProgramDump (program, 3, 127), 446, { 0xf0, 0x01, 0x26, 0x02, 0x03, 0x7f } },
        { SynthDump::buildComboEditDump (combo), 1176, { 0xf0, 0x01, 0x26, 0x37 } },
        { SynthDump::buildComboDump (combo, 127), 1177, { 0xf0, 0x01, 0x26, 0x22, 0x7f } },
    };

    for (const auto& c : cases)
    {
        const auto b = bytesOf (c.dump);
        ASSERT_EQ (b.size(), c.size);
        EXPECT_EQ (Bytes (b.begin(), b.begin() + (long) c.head.size()), c.head);
        EXPECT_EQ (b.back(), 0xf7);
        EXPECT_TRUE (SynthDump::isWellFormed (b.data(), b.size()));
    }

    // The slot form carries the same packed data as the edit-buffer form.
    const auto edit = bytesOf (cases[0].dump), slot = bytesOf (cases[1].dump);
    // The slot form's two extra bytes shift the packed data by two, so edit bytes from 4 match
    // slot bytes from 6.
    EXPECT_TRUE (std::equal (edit.begin() + 4, edit.end(), slot.begin() + 6));
}

TEST (SynthDumpTest, WellFormedNeedsHeaderTerminatorAndSevenBitBody)
{
    // The shortest accepted form: F0, the two ID bytes, one body byte, then F7.
    const Bytes good { 0xf0, 0x01, 0x26, 0x30, 0xf7 };
    EXPECT_TRUE (SynthDump::isWellFormed (good.data(), good.size()));

    const Bytes bad[] = {
        { 0xf0, 0x02, 0x26, 0x30, 0xf7 },      // another manufacturer
        { 0xf0, 0x01, 0x27, 0x30, 0xf7 },      // another device
        { 0xf0, 0x01, 0x26, 0x30 },            // unfinished
        { 0xf0, 0x01, 0x26, 0x90, 0xf7 },      // a status byte inside
        { 0xf0, 0x01, 0x26 },
        {},
    };
    for (const auto& b : bad)
        EXPECT_FALSE (SynthDump::isWellFormed (b.data(), b.size()));
}

//==============================================================================
TEST (DSI_ProgramTest, DefaultsAndNameRule)
{
    DSI_Program p;
    EXPECT_EQ (p.getRecord().getSize(), 400u);
    EXPECT_EQ (p.getName(), "----------      ");
    EXPECT_EQ ((int) p.getRecord()[101], 30);

    struct Case { juce::String in, stored; };
    // setName cuts the name to 16 characters and pads it with spaces. Characters below 20 or above
    // 159 are stored as spaces, while 159 itself is kept. getNameText returns the text before that
    // substitution.
    const Case cases[] = {
        { "Bass", "Bass            " },
        { "Twenty characters!!", "Twenty character" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9"), "Caf             " },      // e-acute is above 159
        { juce::String::charToString (19) + "x", " x              " },      // below 20 likewise
        { juce::String::charToString (159) + "y", juce::String::charToString (159) + "y              " },
    };

    for (const auto& c : cases)
    {
        p.setName (c.in);
        EXPECT_EQ (p.getNameText(), c.in.substring (0, 16).paddedRight (' ', 16));
        EXPECT_EQ (p.getName(), c.stored) << c.in;
    }

    DSI_Combo combo;
    EXPECT_EQ (combo.getName(), "Untitled        ");
    EXPECT_EQ ((int) combo.getRecord()[101], 30);
    EXPECT_EQ (combo.getRecord().getSize(), 1024u);
}

TEST (DSI_ProgramTest, LoadFromDataBySize)
{
    std::mt19937 rng (3);
    auto record = randomProgramRecord (rng);
    record.setName ("Loaded");

    auto editDump = bytesOf (SynthDump::buildProgramEditDump (record));
    editDump[1] = 0x55;     // bytes before the packed data are not examined
    editDump[3] = 0x7e;
    const auto slotDump = bytesOf (SynthDump::buildProgramDump (record, 2, 9));

    struct Case { Bytes data; bool ok; };
    // Acceptance goes by size: 400 bytes is a bare record, 444 an edit dump and 446 a slot dump.
    // Sizes of 445 and 447, and empty input, are refused and leave the default record in place.
    const Case cases[] = {
        { bytesOf (record.toBlock()), true },
        { editDump, true },
        { slotDump, true },
        { Bytes (445, 0), false },
        { Bytes (447, 0), false },
        { Bytes(), false },
    };

    for (const auto& c : cases)
    {
        DSI_Program p;
        EXPECT_EQ (p.loadFromData (blockOf (c.data)), c.ok) << c.data.size();
        if (c.ok)
        {
            EXPECT_EQ (ProgramRecord::fromBlock (p.getRecord()), record);
            EXPECT_EQ (p.getNameText(), "Loaded          ");
        }
        else
        {
            EXPECT_EQ (ProgramRecord::fromBlock (p.getRecord()), ProgramRecord::makeDefault());
        }
    }
}

TEST (DSI_ProgramTest, SetRecordTakesOnlyWholeRecords)
{
    DSI_Program p;
    // Blocks of 399 and 401 bytes are ignored; only exactly 400 bytes replace the record.
    p.setRecord (juce::MemoryBlock (399, true));
    p.setRecord (juce::MemoryBlock (401, true));
    EXPECT_EQ (ProgramRecord::fromBlock (p.getRecord()), ProgramRecord::makeDefault());

    p.setRecord (juce::MemoryBlock (400, true));
    // A zeroed 400-byte record reads as category 0 with an empty name.
    EXPECT_EQ (p.getCategory(), 0);
    EXPECT_EQ (p.getName(), "");
}

TEST (DSI_ProgramTest, BuildDumpsKeepTheLastOne)
{
    std::mt19937 rng (5);
    const auto record = randomProgramRecord (rng);
    DSI_Program p;

    // buildDump gives the edit-buffer dump of the record it is passed. Each build call replaces
    // what getLastDump returns.
    const auto edit = p.buildDump (record.toBlock());
    EXPECT_EQ (edit, SynthDump::buildProgramEditDump (record));
    EXPECT_EQ (p.getLastDump(), edit);

    const auto slot = p.buildSlotDump (record.toBlock(), 1, 100);
    EXPECT_EQ (bytesOf (slot).size(), 446u);
    EXPECT_EQ (p.getLastDump(), slot);
}

TEST (DSI_ComboTest, LoadFromDataBySize)
{
    std::mt19937 rng (9);
    const auto record = randomComboRecord (rng);
    const auto edit = bytesOf (SynthDump::buildComboEditDump (record));
    const auto slot = bytesOf (SynthDump::buildComboDump (record, 4));
    Bytes twoPrefix (slot);
    twoPrefix.insert (twoPrefix.begin() + 5, 0x00);    // 1178 bytes, packed data from byte 6

    struct Case { Bytes data; bool ok; };
    // Combo sizes accepted are 1024 for a bare record, 1176 for an edit dump, 1177 for a slot
    // dump, and 1178 with packed data from byte 6. Bare packed data (1171 bytes) and one byte
    // either side of the dump sizes are refused.
    const Case cases[] = {
        { bytesOf (record.toBlock()), true }, { edit, true }, { slot, true }, { twoPrefix, true },
        { Bytes (1175, 0), false }, { Bytes (1179, 0), false }, { Bytes (1171, 0), false },
    };

    for (const auto& c : cases)
    {
        DSI_Combo combo;
        EXPECT_EQ (combo.loadFromData (blockOf (c.data)), c.ok) << c.data.size();
        // A refused load leaves the default combo record.
        EXPECT_EQ (ComboRecord::fromBlock (combo.getRecord()), c.ok ? record : ComboRecord::makeDefault());
    }

    DSI_Combo combo;
    EXPECT_EQ (combo.buildDump (record.toBlock()), blockOf (edit));
}

TEST (DSI_ProgramTest, CollectDumpsFindsWholeDumpsAndNeverReadsPastTheEnd)
{
    const auto a = bytesOf (SynthDump::buildProgramDump (ProgramRecord::makeDefault(), 0, 1));
    auto other = ProgramRecord::makeDefault();
    other.setName ("Other");
    const auto b = bytesOf (SynthDump::buildProgramDump (other, 0, 2));

    // Junk and stray F0 bytes sit between the dumps. Only a span that starts with F0 and ends with
    // F7 at its 446th byte, with the right header and slot command, counts.
    Bytes file { 0x00, 0xf0, 0x13 };
    file.insert (file.end(), a.begin(), a.end());
    file.insert (file.end(), { 0xf7, 0xf0, 0x22 });
    file.insert (file.end(), b.begin(), b.end());
    file.insert (file.end(), a.begin(), a.begin() + 445);   // cut short: no F7 where it must be

    DSI_Program p;
    // Two dumps are found. The record becomes both dumps back to back, 2 × 446 = 892 bytes, and
    // the truncated third is dropped.
    EXPECT_EQ (p.collectDumps (blockOf (file)), 2);
    EXPECT_EQ (p.getRecord().getSize(), 892u);
    Bytes expected (a);
    expected.insert (expected.end(), b.begin(), b.end());
    EXPECT_EQ (bytesOf (p.getRecord()), expected);

    // A buffer ending in F0 (exactly sized, so ASan sees any read past it).
    EXPECT_EQ (p.collectDumps (blockOf (Bytes { 0xf0 })), 0);
    // A scan that finds nothing leaves an empty record, not the previous one.
    EXPECT_EQ (p.getRecord().getSize(), 0u);
    EXPECT_EQ (p.collectDumps (blockOf (Bytes (445, 0xf0))), 0);

    // A span of the right length with an F0 and an F7 at its ends is no dump
    // without the synthesizer's header and the slot-dump command.
    const auto edit = bytesOf (SynthDump::buildProgramEditDump (other));
    // Putting F0 00 or F0 01 before a 444-byte edit dump makes 446 bytes from F0 to F7 with the
    // wrong header bytes, so neither counts.
    for (const auto& lead : { Bytes { 0xf0, 0x00 }, Bytes { 0xf0, 0x01 } })
    {
        Bytes shifted (lead);
        shifted.insert (shifted.end(), edit.begin(), edit.end());
        ASSERT_EQ (shifted.size(), 446u);
        EXPECT_EQ (p.collectDumps (blockOf (shifted)), 0);
    }
    auto wrongCommand = a;
    // Command 03 is the edit-buffer command, so a slot-sized span carrying it is refused.
    wrongCommand[3] = 0x03;
    EXPECT_EQ (p.collectDumps (blockOf (wrongCommand)), 0);

    const auto c = bytesOf (SynthDump::buildComboDump (ComboRecord::makeDefault(), 3));
    Bytes comboFile (c);
    comboFile.insert (comboFile.end(), c.begin(), c.end());
    // A trailing F0 after two 1177-byte combo slot dumps must not be read past.
    comboFile.push_back (0xf0);
    DSI_Combo combo;
    EXPECT_EQ (combo.collectDumps (blockOf (comboFile)), 2);
    EXPECT_EQ (combo.getRecord().getSize(), 2u * 1177u);

    Bytes shiftedCombo { 0xf0 };
    const auto comboEdit = bytesOf (SynthDump::buildComboEditDump (ComboRecord::makeDefault()));
    shiftedCombo.insert (shiftedCombo.end(), comboEdit.begin(), comboEdit.end());
    // One F0 before a 1176-byte combo edit dump makes 1177 bytes framed by F0 and F7, which is
    // still refused for its header.
    EXPECT_EQ (combo.collectDumps (blockOf (shiftedCombo)), 0);
}
