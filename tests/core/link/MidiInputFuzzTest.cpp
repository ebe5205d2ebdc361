/*
 * Feeds MidiCntrState random MIDI input built from well-formed program and combo dumps, spoiled
 * copies and random bytes, each segment possibly split at random points. makePool keeps, per slot,
 * the records its dumps carried. After each round expectOnlyDumpedRecords compares the four
 * program banks and the combo bank with their state before the round, and any changed slot must
 * hold one of those records. Rounds alternate between idle and an active receive, and each ends by
 * draining the state's event, value and gesture channels and the recorded output.
 */
#include <gtest/gtest.h>

#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"
#include "support/RecordingOutput.h"
#include "support/TempDataFolder.h"

#include <map>
#include <random>

// Random byte streams, split at random points, through the MIDI input path.
// Under the sanitizer build this is where out-of-bounds reads would show; in
// every build the banks may change only to what a well-formed dump carried.
namespace
{
    // messages holds raw messages to draw from; programsBySlot, keyed by (bank, slot), and
    // combosBySlot hold every record a dump in messages carried for that slot.
    struct Pool
    {
        std::vector<Bytes> messages;
        std::map<std::pair<int, int>, std::vector<ProgramRecord>> programsBySlot;
        std::map<int, std::vector<ComboRecord>> combosBySlot;
    };

    Pool makePool (std::mt19937& rng)
    {
        Pool pool;
        // Fills the first n bytes with full 0..255 values, not only 7-bit ones.
        auto randomise = [&rng] (auto& record, size_t n)
        {
            for (size_t i = 0; i < n; ++i)
                record.bytes[i] = (juce::uint8) (rng() & 0xff);
        };

        // Two records for each slot, so slots keep changing from round to round.
        const std::pair<int, int> slots[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 1, 127 }, { 3, 77 }, { 2, 64 },
                                              { 0, 0 }, { 1, 0 }, { 1, 1 }, { 1, 127 }, { 3, 77 }, { 2, 64 } };
        for (auto slot : slots)
        {
            // A fresh record per entry, so the two records for one slot differ.
            ProgramRecord r;
            randomise (r, (size_t) ProgramRecord::dumpDataSize);
            pool.messages.push_back (bytesOf (SynthDump::buildProgramDump (r, slot.first, slot.second)));
            pool.programsBySlot[slot].push_back (r);
        }

        // Combo slots 0, 1 and 127, twice each.
        for (int slot : { 0, 1, 127, 0, 1, 127 })
        {
            ComboRecord r;
            randomise (r, r.bytes.size());
            pool.messages.push_back (bytesOf (SynthDump::buildComboDump (r, slot)));
            pool.combosBySlot[slot].push_back (r);
        }

        // Edit-buffer dumps go into messages but into neither map, so expectOnlyDumpedRecords
        // fails if one of them changes a bank slot.
        ProgramRecord edit;
        randomise (edit, (size_t) ProgramRecord::dumpDataSize);
        pool.messages.push_back (bytesOf (SynthDump::buildProgramEditDump (edit)));
        ComboRecord comboEdit;
        randomise (comboEdit, comboEdit.bytes.size());
        pool.messages.push_back (bytesOf (SynthDump::buildComboEditDump (comboEdit)));

        // Hand-written short system-exclusive messages and runs of channel messages, none of them
        // a bank dump, so none may change a record.
        pool.messages.push_back ({ 0xf0, 0x01, 0x26, 0x0f, 1, 2, 3, 4, 5, 0xf7 });
        pool.messages.push_back ({ 0xf0, 0x01, 0x26, 0x30, 0xf7 });
        pool.messages.push_back ({ 0xf0, 0x01, 0x26, 0x31, 0xf7 });
        pool.messages.push_back ({ 0xf0, 0x7e, 0x7f, 0x06, 0x02, 0x01, 0x26, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf7 });
        pool.messages.push_back ({ 0xb0, 99, 0, 0xb0, 98, 15, 0xb0, 6, 0, 0xb0, 38, 100 });
        pool.messages.push_back ({ 0xb1, 99, 3, 0xb1, 98, 29, 0xb1, 6, 0, 0xb1, 38, 1 });
        pool.messages.push_back ({ 0xb0, 0, 0, 0xb0, 32, 2, 0xc0, 5 });
        pool.messages.push_back ({ 0x90, 60, 100, 0x80, 60, 0, 0xe0, 0, 64, 0xb0, 1, 20 });
        return pool;
    }

    // Breaks a message so that it is no longer a well-formed dump.
    Bytes spoil (Bytes m, std::mt19937& rng)
    {
        // Anything shorter than 6 bytes comes back as is, which keeps every index below in range
        // (m[4], and size - 2 at least 4).
        if (m.size() < 6)
            return m;

        switch (rng() % 6)
        {
            // The new length is 1..size-1; for example, size 10 gives 1..9.
            case 0:  m.resize (1 + rng() % (m.size() - 1)); break;                       // cut short
            case 1:  m.insert (m.end() - 1, 3, (juce::uint8) (rng() & 0x7f)); break;       // 3 more: no dump has that length
            // The index is 1..size-2, so the first and last bytes stay; size 10 gives indexes
            // 1..8.
            case 2:  m[1 + rng() % (m.size() - 2)] |= 0x80; break;                       // a status byte inside
            // m[1] becomes 2..126.
            case 3:  m[1] = (juce::uint8) (2 + rng() % 0x7d); break;                     // another manufacturer
            case 4:  m.back() = (juce::uint8) (rng() & 0x7f); break;                     // never ends
            default:                                                                  // no such bank or slot
                // For program dumps byte 4 becomes 4..127; otherwise its top bit is set.
                if (m[3] == SynthDump::programDumpCommand)
                    m[4] = (juce::uint8) (4 + rng() % 0x7c);
                else
                    m[4] |= 0x80;
                break;
        }
        return m;
    }

    // Segments as a driver would hand them over, one message each; now and
    // then two run together, so pieces also straddle message boundaries.
    std::vector<Bytes> makeStream (const Pool& pool, std::mt19937& rng, int numSegments)
    {
        std::vector<Bytes> stream;
        for (int i = 0; i < numSegments; ++i)
        {
            // Rolls 0-5 (60%) take a pool message as is, 6-7 a spoiled one, 8-9 0 to 39 random
            // bytes.
            const auto roll = rng() % 10;
            Bytes segment;

            if (roll < 6)
                segment = pool.messages[rng() % pool.messages.size()];
            else if (roll < 8)
                segment = spoil (pool.messages[rng() % pool.messages.size()], rng);
            else
                for (auto n = rng() % 40; n > 0; --n)
                    segment.push_back ((juce::uint8) (rng() & 0xff));

            // One segment in five is joined to the previous entry; an empty segment is never
            // pushed, so every entry has at least one byte, which the split in the test needs.
            if (! stream.empty() && rng() % 5 == 0)
                stream.back().insert (stream.back().end(), segment.begin(), segment.end());
            else if (! segment.empty())
                stream.push_back (std::move (segment));
        }
        return stream;
    }

    // Every slot holds what it held before, or the record of a well-formed dump
    // for it; counts the slots that changed.
    void expectOnlyDumpedRecords (MidiCntrState& s, const std::vector<juce::MemoryBlock>& banksBefore,
                                  const juce::MemoryBlock& combosBefore, const Pool& pool, int& changed)
    {
        // Four banks of 128 slots, 400 bytes each in the saved block; slot 3 starts at byte 1200.
        for (int k = 0; k < 4; ++k)
        {
            for (int slot = 0; slot < 128; ++slot)
            {
                const auto now = s.getProgramBank (k)->getRecord (slot);
                if (now == ProgramRecord::fromBytes ((const char*) banksBefore[(size_t) k].getData() + slot * 400, 400))
                    continue;

                const auto it = pool.programsBySlot.find ({ k, slot });
                // A fatal assertion here returns only from this helper; the test checks
                // HasFatalFailure afterwards.
                ASSERT_TRUE (it != pool.programsBySlot.end()) << "bank " << k << " slot " << slot;
                ASSERT_NE (std::find (it->second.begin(), it->second.end(), now), it->second.end());
                ++changed;
            }
        }

        for (int slot = 0; slot < 128; ++slot)
        {
            const auto now = s.getComboBank().getRecord (slot);
            // Combo records are 1024 bytes each in the saved block.
            if (now == ComboRecord::fromBytes ((const char*) combosBefore.getData() + slot * 1024, 1024))
                continue;

            const auto it = pool.combosBySlot.find (slot);
            ASSERT_TRUE (it != pool.combosBySlot.end()) << "combo " << slot;
            ASSERT_NE (std::find (it->second.begin(), it->second.end(), now), it->second.end());
            ++changed;
        }
    }
}

TEST (MidiInputFuzzTest, RandomStreamsSplitAnywhere)
{
    // A fixed seed gives the same pool and streams on every run.
    std::mt19937 rng (20261214);
    const auto pool = makePool (rng);

    TempDataFolder folder;
    MidiCntrState state;
    RecordingOutput out;
    // out is declared after state and so is destroyed first; it is detached again at the end.
    state.setSynthOutput (&out);

    int changed = 0;

    for (int round = 0; round < 1000; ++round)
    {
        std::vector<juce::MemoryBlock> banksBefore;
        // Snapshots taken before the round's input, compared afterwards.
        for (int k = 0; k < 4; ++k)
            banksBefore.push_back (state.getProgramBank (k)->getBlock());
        const auto combosBefore = state.getComboBank().getBlock();

        // Half the rounds run inside a receive, so its bookkeeping is fed too.
        const bool receiving = round % 2 == 1;
        // Odd rounds run inside a receive; one in three of those receives a combo bank.
        state.transferActive = receiving ? 1 : 0;
        state.receiveActive = receiving ? 1 : 0;
        state.transferKind = receiving ? (int) (rng() % 3 == 0 ? receiveComboBank : receiveAllProgramBanks) : (int) noTransfer;
        state.multiMode = (int) (rng() % 2);
        state.mode = rng() % 2 == 0 ? programMode : comboMode;
        state.currentLayer = (int) (rng() % 4);
        if (receiving)
            state.sendRequest (state.transferKind == receiveComboBank ? requestCombo : requestProgram, 1, 0);

        for (const auto& segment : makeStream (pool, rng, 30))
        {
            // Whole, or in pieces split at random points.
            const size_t maxPiece = rng() % 2 == 0 ? segment.size() : 1 + rng() % 600;

            for (size_t at = 0; at < segment.size();)
            {
                // For example, a 410-byte segment with maxPiece 7 goes in pieces of 1..7 bytes,
                // the last cut to what remains; each piece becomes its own MidiMessage.
                const auto n = std::min (segment.size() - at, (size_t) (1 + rng() % maxPiece));
                state.handleIncomingMidiMessage (nullptr, juce::MidiMessage (segment.data() + at, (int) n));
                at += n;

                // One piece in fifty is followed by a one-byte partial sysex taken from the
                // segment's start.
                if (rng() % 50 == 0)
                    state.handlePartialSysexMessage (nullptr, segment.data(), 1, 0.0);
            }
        }

        expectOnlyDumpedRecords (state, banksBefore, combosBefore, pool, changed);
        // Stops at the first fatal failure rather than piling up 1000 rounds of them.
        if (HasFatalFailure())
            return;

        // Empties what the round queued and what the output recorded, so each round starts from
        // empty queues.
        state.takeEvents();
        state.getValueChannel().takeValues();
        state.getGestureBeginChannel().takeGestureBegins();
        state.flushSynthGestures();
        state.getGestureEndChannel().takeGestureEnds();
        out.sysEx.clear();
        out.messages.clear();
    }

    // The streams did carry whole dumps through.
    EXPECT_GT (changed, 20);
    // Detaches out before it is destroyed.
    state.setSynthOutput (nullptr);
}
