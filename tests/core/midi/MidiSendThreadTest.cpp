#include <gtest/gtest.h>

#include "midi/MidiSendThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A real device's output: what the synth link hands over goes out on the
// sending thread, in order, and a long message can wait until it has.
TEST (MidiSendThread, SendsInOrderOnItsOwnThreadAndIsWaitedOnUntilEmpty)
{
    std::mutex lock;
    std::condition_variable changed;
    bool deviceTakes = false;
    std::vector<int> sent;
    std::vector<std::thread::id> threads;

    MidiSendThread sender ([&] (const juce::MidiMessage& m)
    {
        std::unique_lock<std::mutex> sl (lock);
        changed.wait (sl, [&] { return deviceTakes; });
        sent.push_back (m.getControllerValue());
        threads.push_back (std::this_thread::get_id());
    });

    auto add = [&] (int first, int count)
    {
        juce::MidiBuffer block;
        for (int i = first; i < first + count; ++i)
            block.addEvent (juce::MidiMessage::controllerEvent (1, 7, i), 0);
        sender.add (block, juce::Time::getMillisecondCounter(), 1000.0);
    };
    auto sentSoFar = [&] { const std::lock_guard<std::mutex> sl (lock); return sent; };

    sender.start();
    add (0, 20);

    // The device takes nothing yet: the queue does not empty.
    EXPECT_FALSE (sender.waitUntilSent (0));
    {
        const std::lock_guard<std::mutex> sl (lock);
        deviceTakes = true;
    }
    changed.notify_all();
    ASSERT_TRUE (sender.waitUntilSent (5000));

    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back (i);
    EXPECT_EQ (sentSoFar(), expected);
    for (auto id : threads)
        EXPECT_NE (id, std::this_thread::get_id());

    // Stopped, what is added waits for the next start; cleared, it is gone.
    sender.stop();
    add (20, 2);
    EXPECT_FALSE (sender.waitUntilSent (0));
    sender.start();
    ASSERT_TRUE (sender.waitUntilSent (5000));
    expected.push_back (20);
    expected.push_back (21);
    EXPECT_EQ (sentSoFar(), expected);

    sender.stop();
    add (22, 1);
    sender.clear();
    sender.start();
    EXPECT_TRUE (sender.waitUntilSent (5000));
    EXPECT_EQ (sentSoFar(), expected);
}

// An output that goes (another port chosen, the instance removed) sends what
// was handed to it before, even what is not due yet.
TEST (MidiSendThread, AnOutputThatGoesSendsWhatWasHandedToItFirst)
{
    std::mutex lock;
    std::vector<int> sent;
    {
        MidiSendThread sender ([&] (const juce::MidiMessage& m)
        {
            const std::lock_guard<std::mutex> sl (lock);
            sent.push_back (m.getNoteNumber());
        });
        sender.start();

        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        block.addEvent (juce::MidiMessage::noteOff (1, 64), 1);
        sender.add (block, juce::Time::getMillisecondCounter() + 50.0, 1000.0);
    }

    EXPECT_EQ (sent, (std::vector<int> { 60, 64 }));
}
