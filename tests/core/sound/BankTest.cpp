/*
 * Checks the two bank classes, which each hold 128 fixed-size records in one block: program banks
 * of 400-byte records (51,200 bytes) and a combo bank of 1024-byte records (131,072 bytes). Bank
 * dumps built by SynthDump are loaded slot by slot, and single slots are turned back into
 * edit-buffer or slot dumps. Slots outside the bank are ignored, and banks are filled from the
 * factory image at the offsets TetraDataLayout gives. The last test runs the same loading through
 * MidiCntrState, which owns four program banks and one combo bank. Banks made here are first set
 * up by initialiseAllSlots or a factory load, so every slot starts from a known record.
 */
#include <gtest/gtest.h>

#include "sound/Bank_Combo.h"
#include "sound/Bank_Program.h"
#include "sound/FactoryImage.h"
#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"
#include "sound/TetraDataLayout.h"
#include "support/TempDataFolder.h"

#include <random>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    // Builds the record a bank should hold after loading one dump. Every byte is set to fill
    // except the zeroed tail, and the name is written over the filled bytes. Keeping the tail zero
    // lets ASSERT_EQ compare whole records.
    ProgramRecord programNamed (const juce::String& name, int fill)
    {
        ProgramRecord r;
        r.bytes.fill ((juce::uint8) fill);
        std::fill (r.bytes.begin() + 384, r.bytes.end(), 0);    // no dump carries these
        r.setName (name);
        return r;
    }

    juce::MemoryBlock programDumps (int count, int firstFill)
    {
        juce::MemoryBlock block;
        // Each dump is the 446-byte slot form for bank 1 with its own fill value, so dump i can be
        // told apart by its bytes. The program number wraps with i & 127, so dump 128 names
        // program 0 again.
        for (int i = 0; i < count; ++i)
            block.append (SynthDump::buildProgramDump (programNamed ("Dump " + juce::String (i), firstFill + i), 1, i & 127).getData(), 446);
        return block;
    }
}

TEST (BankTest, ProgramBankDumpLoadsReplaceUpTo128Slots)
{
    struct Case { int dumps; size_t extraBytes; int replaced; };
    // The last case gives 445 bytes of F0, one byte short of a slot dump, so no slot changes.
    const Case cases[] = {
        { 128, 0, 128 },
        { 128, 12, 128 },     // 57,100 bytes: the tail is ignored
        { 3, 0, 3 },
        { 130, 0, 128 },      // more dumps than slots: the extra ones are ignored
        { 0, 445, 0 },
    };

    for (const auto& c : cases)
    {
        Bank_Program bank ("Program Bank B");
        bank.initialiseAllSlots();

        auto block = programDumps (c.dumps, 1);
        // The trailing bytes are F0, the SysEx start byte, so the tail looks like the start of
        // another dump without being one.
        block.append (Bytes (c.extraBytes, 0xf0).data(), c.extraBytes);
        bank.loadBankDump (block);

        // Slots fill in dump order. With 130 dumps, dumps 128 and 129 name programs 0 and 1, yet
        // slots 0 and 1 must still hold dumps 0 and 1. Slots past the replaced count keep the
        // default record.
        for (int slot = 0; slot < 128; ++slot)
        {
            const auto expected = slot < c.replaced ? programNamed ("Dump " + juce::String (slot), 1 + slot)
                                                    : ProgramRecord::makeDefault();
            ASSERT_EQ (bank.getRecord (slot), expected) << c.dumps << " dumps, slot " << slot;
        }
        // The block keeps its 128 × 400 = 51,200 bytes whatever the size of the input.
        EXPECT_EQ (bank.getBlock().getSize(), 51200u);
    }
}

TEST (BankTest, ComboBankDumpLoads)
{
    Bank_Combo bank ("Combo Bank");
    bank.initialiseAllSlots();

    juce::MemoryBlock block;
    // All 130 dumps carry combo number 0, yet the names below land in slots 0 and 127, so
    // placement follows dump order. Names come back space-padded to 16 characters.
    for (int i = 0; i < 130; ++i)
    {
        auto r = ComboRecord::makeDefault();
        r.setName ("Combo " + juce::String (i));
        block.append (SynthDump::buildComboDump (r, 0).getData(), 1177);
    }
    bank.loadBankDump (block);

    EXPECT_EQ (bank.getComboName (0), "Combo 0         ");
    EXPECT_EQ (bank.getComboName (127), "Combo 127       ");
    // 128 × 1024 = 131,072 bytes, unchanged by the two surplus dumps.
    EXPECT_EQ (bank.getBlock().getSize(), 131072u);

    Bank_Combo partial ("Combo Bank");
    partial.initialiseAllSlots();
    // Two whole 1177-byte dumps plus 100 bytes of the third. The partial dump is skipped, so slot
    // 2 keeps its default name.
    juce::MemoryBlock two (block.getData(), 2 * 1177 + 100);
    partial.loadBankDump (two);
    EXPECT_EQ (partial.getComboName (1), "Combo 1         ");
    EXPECT_EQ (partial.getComboName (2), "Untitled        ");
}

TEST (BankTest, DumpsBuiltFromSlots)
{
    Bank_Program bank ("Program Bank A");
    bank.initialiseAllSlots();

    // A slot's own dump is the 444-byte edit-buffer form: 4 header bytes (F0, two ID bytes,
    // command 03), 439 packed bytes, then F7. Unpacking it gives back the initialised slot's
    // default name.
    const auto dump = bank.buildProgramDump (5);
    ASSERT_EQ (dump.getSize(), 444u);
    const auto* d = static_cast<const juce::uint8*> (dump.getData());
    EXPECT_EQ (Bytes (d, d + 4), (Bytes { 0xf0, 0x01, 0x26, 0x03 }));
    EXPECT_EQ (d[443], 0xf7);
    EXPECT_EQ (SynthDump::unpackProgram (d + 4, 439).getName(), "----------      ");

    // buildSlotDump adds a bank byte and a program byte after the command, giving 446 bytes in
    // all.
    const auto slotDump = bank.buildSlotDump (2, 5);
    ASSERT_EQ (slotDump.getSize(), 446u);
    EXPECT_EQ (((const juce::uint8*) slotDump.getData())[4], 2);
    EXPECT_EQ (((const juce::uint8*) slotDump.getData())[5], 5);

    Bank_Combo combos ("Combo Bank");
    combos.initialiseAllSlots();
    // With the flag true, the combo dump carries the slot number (here 7F) in byte 4 and is 1177
    // bytes long. With the flag false the slot byte is left out, giving 1176.
    const auto c = combos.buildComboDump (true, 127);
    ASSERT_EQ (c.getSize(), 1177u);
    const auto* cb = static_cast<const juce::uint8*> (c.getData());
    EXPECT_EQ (Bytes (cb, cb + 5), (Bytes { 0xf0, 0x01, 0x26, 0x22, 0x7f }));
    EXPECT_EQ (combos.buildComboDump (false, 127).getSize(), 1176u);

    // Slot numbers outside 0..127 give an empty block rather than a dump.
    EXPECT_TRUE (bank.buildProgramDump (128).isEmpty());
    EXPECT_TRUE (combos.buildComboDump (true, -1).isEmpty());
}

TEST (BankTest, SlotAccessOutsideTheBankChangesNothing)
{
    Bank_Program bank ("Program Bank A");
    bank.initialiseAllSlots();
    // A copy of the whole bank, taken to prove that out-of-range writes touch no slot.
    const auto before = bank.getBlock();

    juce::MemoryBlock junk (400);
    junk.fillWith (0x33);
    for (int slot : { -1, 128, 100000 })
    {
        // Each of -1, 128 and 100000 lies outside the 128 slots. The setters must do nothing, and
        // the getters must return an empty block, a blank name or zero.
        bank.setProgram (slot, junk);
        bank.setCategory (slot, 9);
        EXPECT_TRUE (bank.getProgram (slot).isEmpty());
        EXPECT_EQ (bank.getProgramName (slot), "");
        EXPECT_EQ (bank.getCategory (slot), 0);
    }
    EXPECT_EQ (bank.getBlock(), before);

    // A short block fills the rest of the slot with zeros; a long one is cut.
    bank.setProgram (7, juce::MemoryBlock (junk.getData(), 10));
    // Byte 9 is the last copied byte and byte 10 the first zero-filled one.
    EXPECT_EQ (bank.getProgram (7)[9], 0x33);
    EXPECT_EQ (bank.getProgram (7)[10], 0);
    bank.setCategory (7, 12);
    EXPECT_EQ (bank.getCategory (7), 12);
}

TEST (BankTest, FactoryBanksAndImageSections)
{
    const auto* image = FactoryImage::data();

    // Each of the four factory program banks is the 51,200-byte section at programBankOffset(k) in
    // the factory image.
    for (int k = 0; k < 4; ++k)
    {
        Bank_Program bank ("x");
        bank.loadFactoryBank (k);
        const auto expected = juce::MemoryBlock (image + TetraDataLayout::programBankOffset (k), 51200);
        EXPECT_EQ (bank.getBlock(), expected) << k;
    }

    Bank_Program bank ("Program Bank A");
    bank.loadFactoryBank (0);
    EXPECT_EQ (bank.getProgramName (0), "Saw Lead A001   ");

    // Outside 0..3 nothing happens.
    const auto before = bank.getBlock();
    // Indices 4 and -1 lie outside the four factory banks.
    bank.loadFactoryBank (4);
    bank.loadFactoryBank (-1);
    EXPECT_EQ (bank.getBlock(), before);

    Bank_Combo combos ("Combo Bank");
    combos.loadFactoryBank();
    EXPECT_EQ (combos.getBlock(), juce::MemoryBlock (image + TetraDataLayout::comboBankOffset, 131072));

    // A data-file image too short for the section changes nothing.
    EXPECT_FALSE (bank.loadFromImage (3, image, (size_t) TetraDataLayout::programBankOffset (3) + 51199));
    // Both lengths stop one byte short of their section. Bank 3's section ends at its offset +
    // 51,200. The combo section ends at 335,994, which is fileSize - 25, so fileSize - 26 misses
    // its last byte. loadFromImage returns false and leaves the block as it was.
    EXPECT_FALSE (combos.loadFromImage (image, (size_t) TetraDataLayout::fileSize - 26));
    EXPECT_EQ (bank.getBlock(), before);
}

TEST (BankTest, SynthLinkStartsFromTheFactoryImageAndFillsFromAWholeImage)
{
    TempDataFolder folder;     // no bank file: the factory image
    // A fresh state with no bank file in the temporary folder fills its banks from the factory
    // image.
    MidiCntrState state;

    const char* names[] = { "Program Bank A", "Program Bank B", "Program Bank C", "Program Bank D" };
    for (int k = 0; k < 4; ++k)
    {
        ASSERT_NE (state.getProgramBank (k), nullptr);
        EXPECT_EQ (state.getProgramBank (k)->getName(), names[k]);
        EXPECT_EQ (state.getProgramBank (k)->getBlock(),
                   juce::MemoryBlock (FactoryImage::data() + TetraDataLayout::programBankOffset (k), 51200));
    }
    // Only indices 0 to 3 have a program bank; index 4 gives nullptr.
    EXPECT_EQ (state.getProgramBank (4), nullptr);
    EXPECT_EQ (state.getComboBank().getName(), "Combo Bank");
    EXPECT_EQ (state.getComboBank().getComboName (0), "Combo 001 Saw   ");

    // An image whose sections each hold one byte value, markers left out (not read).
    Bytes image ((size_t) TetraDataLayout::fileSize, 0xee);
    // Each program section gets its own value (1 to 4) and the combo section gets 9, with 0xEE
    // everywhere else. Any section copied from the wrong offset therefore shows up.
    for (int k = 0; k < 4; ++k)
        std::fill_n (image.begin() + TetraDataLayout::programBankOffset (k), 51200, (juce::uint8) (k + 1));
    std::fill_n (image.begin() + TetraDataLayout::comboBankOffset, 131072, (juce::uint8) 9);

    // One byte short of the full file size is refused even though every section would still fit,
    // which ends at 335,994. The banks keep their factory contents.
    EXPECT_FALSE (state.loadBanksFromImage (image.data(), image.size() - 1));
    EXPECT_EQ (state.getProgramBank (0)->getProgramName (0), "Saw Lead A001   ");

    ASSERT_TRUE (state.loadBanksFromImage (image.data(), image.size()));
    for (int k = 0; k < 4; ++k)
    {
        const auto block = state.getProgramBank (k)->getBlock();
        const auto* b = static_cast<const juce::uint8*> (block.getData());
        EXPECT_TRUE (std::all_of (b, b + block.getSize(), [k] (juce::uint8 x) { return x == k + 1; })) << k;
    }
    const auto combos = state.getComboBank().getBlock();
    const auto* cb = static_cast<const juce::uint8*> (combos.getData());
    EXPECT_TRUE (std::all_of (cb, cb + combos.getSize(), [] (juce::uint8 x) { return x == 9; }));

    // loadFactoryBanks puts the factory image back over the filled banks.
    state.loadFactoryBanks();
    EXPECT_EQ (state.getProgramBank (3)->getProgramName (127), "Perc Hit D128   ");
}
