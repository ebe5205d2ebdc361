#include <gtest/gtest.h>

#include "midi/MidiSendThread.h"
#include "midi/MidiWire.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    // A device the test lets take messages, or not (a hung device).
    struct GatedDevice
    {
        std::mutex lock;
        std::condition_variable changed;
        bool takes = false;
        std::vector<std::vector<juce::uint8>> taken;
        std::vector<std::thread::id> threads;

        MidiSendThread::Device device()
        {
            return [this] (const juce::MidiMessage& m)
            {
                std::unique_lock<std::mutex> sl (lock);
                changed.wait (sl, [this] { return takes; });
                taken.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
                threads.push_back (std::this_thread::get_id());
            };
        }

        void setTakes (bool t)
        {
            { const std::lock_guard<std::mutex> sl (lock); takes = t; }
            changed.notify_all();
        }

        // Declared after the sender: it goes first, so a failed test leaves
        // no thread waiting on a gate that is gone.
        struct OpenAtEnd
        {
            GatedDevice& gate;
            ~OpenAtEnd()    { gate.setTakes (true); }
        };

        std::vector<std::vector<juce::uint8>> takenSoFar()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return taken;
        }
    };

    juce::MidiBuffer controllers (int first, int count)
    {
        juce::MidiBuffer block;
        for (int i = first; i < first + count; ++i)
            block.addEvent (juce::MidiMessage::controllerEvent (1, 7, i), 0);
        return block;
    }
}

// What the synth link hands over goes out on the output's own thread, in
// order; a long System Exclusive message goes to the device whole, in one
// call, in its place; the queue can be waited on until it is empty.
TEST (MidiSendThread, SendsInOrderAndWholeOnItsOwnThreadAndIsWaitedOnUntilEmpty)
{
    GatedDevice gate;
    MidiSendThread sender (gate.device());
    const GatedDevice::OpenAtEnd openAtEnd { gate };

    std::vector<juce::uint8> longMessage (700, 0x11);
    longMessage.front() = 0xf0;
    longMessage.back() = 0xf7;

    ASSERT_TRUE (sender.send (controllers (0, 10), MidiWire::nowMs(), 1000.0));
    juce::MidiBuffer sysEx;
    sysEx.addEvent (longMessage.data(), (int) longMessage.size(), 0);
    ASSERT_TRUE (sender.send (sysEx, MidiWire::nowMs(), 1000.0));
    ASSERT_TRUE (sender.send (controllers (10, 10), MidiWire::nowMs(), 1000.0));

    // The device takes nothing yet: the queue does not empty, and says how
    // long the wire needs for what waits (the message in hand included).
    EXPECT_FALSE (sender.waitUntilSent (0));
    EXPECT_DOUBLE_EQ (sender.queuedMs(), MidiWire::wireMs (20 * 3 + longMessage.size()));

    gate.setTakes (true);
    ASSERT_TRUE (sender.waitUntilSent (5000));
    EXPECT_DOUBLE_EQ (sender.queuedMs(), 0.0);

    const auto taken = gate.takenSoFar();
    ASSERT_EQ (taken.size(), 21u);
    for (int i = 0; i < 21; ++i)
    {
        if (i == 10)
            EXPECT_EQ (taken[10], longMessage);
        else
            EXPECT_EQ (taken[(size_t) i], (std::vector<juce::uint8> { 0xb0, 7, (juce::uint8) (i < 10 ? i : i - 1) })) << i;
    }

    for (auto id : gate.threads)
        EXPECT_NE (id, std::this_thread::get_id());
}

// An output that goes (another port chosen, the instance removed) sends what
// was handed to it before, even what is not due yet.
TEST (MidiSendThread, AnOutputThatGoesSendsWhatWasHandedToItFirst)
{
    GatedDevice gate;
    gate.setTakes (true);
    {
        MidiSendThread sender (gate.device());

        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        block.addEvent (juce::MidiMessage::noteOff (1, 64), 1);
        sender.send (block, MidiWire::nowMs() + 50.0, 1000.0);
    }

    const auto taken = gate.takenSoFar();
    ASSERT_EQ (taken.size(), 2u);
    EXPECT_EQ (taken[0][1], 60);
    EXPECT_EQ (taken[1][1], 64);
}

// A device that hangs takes nothing: the queue stops at its bound instead of
// growing with everything handed over; past it a send is refused (after a
// bounded wait, then at once), and says so. Once the device takes again,
// everything accepted goes out, in order, and sends are taken again.
TEST (MidiSendThread, AHungDeviceNeverGrowsTheQueuePastItsBound)
{
    GatedDevice gate;
    MidiSendThread sender (gate.device());
    const GatedDevice::OpenAtEnd openAtEnd { gate };

    int accepted = 0, refused = 0;
    for (int i = 0; i < 100000 && refused < 3; ++i)
    {
        if (sender.send (controllers (i % 128, 1), MidiWire::nowMs(), 1000.0))
            ++accepted;
        else
            ++refused;

        ASSERT_LT (sender.queuedMs(), MidiWire::queueBoundMs + MidiWire::wireMs (3));
    }

    EXPECT_EQ (refused, 3);
    EXPECT_EQ (accepted, (int) std::ceil (MidiWire::queueBoundMs / MidiWire::wireMs (3)));

    gate.setTakes (true);
    ASSERT_TRUE (sender.waitUntilSent (5000));
    EXPECT_TRUE (sender.send (controllers (5, 1), MidiWire::nowMs(), 1000.0));
    ASSERT_TRUE (sender.waitUntilSent (5000));

    const auto taken = gate.takenSoFar();
    ASSERT_EQ ((int) taken.size(), accepted + 1);
    for (int i = 0; i < accepted; ++i)
        EXPECT_EQ (taken[(size_t) i][2], i % 128) << i;
}
