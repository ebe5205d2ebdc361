#include <gtest/gtest.h>

#include "plugin/StateChunks.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/SynthDump.h"

#include <atomic>
#include <thread>

// The sound being edited and the host programs are shared by the MIDI input
// thread (edit and slot dumps, program changes), the host's threads
// (parameters, programs, chunks) and the message thread (events, change
// channels, page reads). Two sounds differing in every byte go back and forth
// between them at full speed; every record saved or read must be one of the
// two whole, never parts of both.
namespace
{
    constexpr int soundBytes = ProgramRecord::size;

    // A sound as a dump carries it: 384 bytes of one letter, then our own
    // 16 bytes, which no dump carries, at 0.
    ProgramRecord soundOf (char letter)
    {
        ProgramRecord r;
        std::fill_n (r.bytes.begin(), ProgramRecord::dumpDataSize, (juce::uint8) letter);
        return r;
    }

    struct Sounds
    {
        ProgramRecord a = soundOf ('A'), b = soundOf ('B');
        juce::String nameA = juce::String::repeatedString ("A", 16), nameB = juce::String::repeatedString ("B", 16);

        const ProgramRecord& operator[] (int i) const   { return i == 0 ? a : b; }

        // 0 or 1 for a whole sound, -1 for anything else.
        int which (const void* bytes) const
        {
            for (int i : { 0, 1 })
                if (std::memcmp (bytes, (*this)[i].bytes.data(), (size_t) soundBytes) == 0)
                    return i;
            return -1;
        }

        bool isName (const juce::String& name) const    { return name == nameA || name == nameB; }
    };

    juce::MemoryBlock chunkOf (const char* magic, const ProgramRecord& sound, int records)
    {
        juce::MemoryBlock b;
        b.append (magic, std::strlen (magic));
        b.append (StateChunks::version, (size_t) StateChunks::versionLength);
        for (int n = 0; n < records; ++n)
        {
            b.append (sound.bytes.data(), sound.bytes.size());
            b.setSize (b.getSize() + (size_t) (VirBank::editRecordSize - soundBytes), true);
        }
        return b;
    }

    juce::MidiMessage messageOf (const juce::MemoryBlock& bytes)
    {
        return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
    }
}

TEST (SharedSoundStress, EverySavedOrReadSoundIsOneWholeSound)
{
    const Sounds sounds;
    ZentorAudioProcessor p;
    auto& state = p.getMidiState();

    const juce::MemoryBlock programChunks[] = { chunkOf (StateChunks::programMagic, sounds.a, 1),
                                                chunkOf (StateChunks::programMagic, sounds.b, 1) };
    const juce::MemoryBlock bankChunks[] = { chunkOf (StateChunks::bankMagic, sounds.a, VirBank::numHostPrograms),
                                             chunkOf (StateChunks::bankMagic, sounds.b, VirBank::numHostPrograms) };

    // Everything starts as sound A; program changes pick slot 0 or 1 of bank A.
    p.setStateInformation (bankChunks[0].getData(), (int) bankChunks[0].getSize());
    p.setCurrentProgramStateInformation (programChunks[0].getData(), (int) programChunks[0].getSize());
    state.getProgramBank (0)->setRecord (0, sounds.a);
    state.getProgramBank (0)->setRecord (1, sounds.b);

    const juce::MidiMessage fromSynth[] = {
        messageOf (SynthDump::buildProgramEditDump (sounds.a)), messageOf (SynthDump::buildProgramEditDump (sounds.b)),
        messageOf (SynthDump::buildProgramDump (sounds.a, 0, 0)), messageOf (SynthDump::buildProgramDump (sounds.b, 0, 1)),
        juce::MidiMessage::programChange (1, 0), juce::MidiMessage::programChange (1, 1),
    };

    std::atomic<bool> hostDone { false };
    std::atomic<int> mixedChunks { 0 }, mixedNames { 0 };
    int seen[2] {};

    std::thread synth ([&]
    {
        for (int i = 0; ! hostDone; ++i)
            state.handleIncomingMidiMessage (nullptr, fromSynth[i % 6]);
    });

    std::thread host ([&]
    {
        const auto until = juce::Time::getMillisecondCounter() + 2000;
        juce::Random random (7);

        for (int i = 0; i < 400000 && juce::Time::getMillisecondCounter() < until; ++i)
        {
            const int n = random.nextInt (VirBank::numHostPrograms);

            juce::MemoryBlock chunk;
            p.getCurrentProgramStateInformation (chunk);
            const int sound = sounds.which (static_cast<const char*> (chunk.getData()) + ZentorAudioProcessor::programChunkHeaderSize);
            if (sound < 0)
                ++mixedChunks;
            else
                ++seen[sound];

            if (! sounds.isName (p.getProgramName (n)))
                ++mixedNames;

            // Voices 3 and 4 of a program: stored only, outside the sound.
            p.setParameter (400 + n, random.nextFloat());
            p.getParameter (n);
            p.getParameterText (n);

            switch (i % 8)
            {
                case 0: p.setCurrentProgram (n); break;
                case 1: p.setCurrentProgramStateInformation (programChunks[n & 1].getData(), (int) programChunks[n & 1].getSize()); break;
                case 2: p.setStateInformation (bankChunks[n & 1].getData(), (int) bankChunks[n & 1].getSize()); break;
                case 3:
                {
                    juce::MemoryBlock bank;
                    p.getStateInformation (bank);
                    for (int k = 0; k < VirBank::numHostPrograms; ++k)
                        if (sounds.which (static_cast<const char*> (bank.getData()) + ZentorAudioProcessor::bankChunkHeaderSize + k * VirBank::editRecordSize) < 0)
                            ++mixedChunks;
                    break;
                }
                default: break;
            }
        }
        hostDone = true;
    });

    // The message thread: the window's refresh and the change channels.
    int mixedReads = 0;
    while (! hostDone)
    {
        state.takeEvents();
        p.changeListenerCallback (&state.getValueChannel());
        p.changeListenerCallback (&state.getGestureBeginChannel());
        p.changeListenerCallback (&state.getGestureEndChannel());

        if (sounds.which (state.virBank.getEditProgram().getData()) < 0 || ! sounds.isName (state.virBank.getVoiceName (0)))
            ++mixedReads;
    }

    host.join();
    synth.join();

    EXPECT_EQ (mixedChunks.load(), 0);
    EXPECT_EQ (mixedNames.load(), 0);
    EXPECT_EQ (mixedReads, 0);
    EXPECT_GT (seen[0], 0);
    EXPECT_GT (seen[1], 0);
}

// Two host threads: one chooses programs, the other takes the current
// program's chunk (which stores the sound being edited into the current
// program). The store always goes into the program current when the sound
// was recalled: no program ever takes another's sound.
TEST (SharedSoundStress, AProgramChunkNeverStoresOneProgramsSoundIntoAnother)
{
    const Sounds sounds;
    ZentorAudioProcessor p;
    auto& bank = p.getMidiState().virBank;

    const auto recordOf = [] (const ProgramRecord& sound)
    {
        juce::MemoryBlock r (sound.bytes.data(), sound.bytes.size());
        r.setSize ((size_t) VirBank::editRecordSize, true);
        return r;
    };

    bank.putHostProgram (5, recordOf (sounds.a));
    bank.putHostProgram (7, recordOf (sounds.b));
    p.setCurrentProgram (5);

    std::atomic<bool> done { false };
    std::thread chooser ([&]
    {
        for (int i = 0; i < 20000; ++i)
            p.setCurrentProgram ((i & 1) != 0 ? 7 : 5);
        done = true;
    });

    int chunks = 0;
    while (! done || chunks == 0)
    {
        juce::MemoryBlock chunk;
        p.getCurrentProgramStateInformation (chunk);
        ++chunks;
    }
    chooser.join();

    EXPECT_EQ (sounds.which (bank.getHostProgram (5).getData()), 0);
    EXPECT_EQ (sounds.which (bank.getHostProgram (7).getData()), 1);
}

// One host thread chooses programs while the library window renames one and
// the host takes the current program's chunk: the new name goes to the
// renamed program (and to the sound being edited only while it is that one),
// never into another program.
TEST (SharedSoundStress, RenamingAProgramNeverNamesAnother)
{
    ZentorAudioProcessor p;
    auto& state = p.getMidiState();
    const auto otherName = state.virBank.getHostProgramName (7);
    p.setCurrentProgram (5);

    std::atomic<bool> done { false };
    std::thread chooser ([&]
    {
        for (int i = 0; i < 20000; ++i)
            p.setCurrentProgram ((i & 1) != 0 ? 7 : 5);
        done = true;
    });

    int renames = 0;
    while (! done || renames == 0)
    {
        state.renameHostProgram (5, "Renamed", 0);
        juce::MemoryBlock chunk;
        p.getCurrentProgramStateInformation (chunk);
        ++renames;
    }
    chooser.join();

    EXPECT_EQ (state.virBank.getHostProgramName (5).trimEnd(), "Renamed");
    EXPECT_EQ (state.virBank.getHostProgramName (7), otherName);
}
