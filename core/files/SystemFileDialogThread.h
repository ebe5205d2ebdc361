#pragma once

#include "files/SystemFileDialog.h"

#include <thread>

// The thread a system dialog runs on, and the hand-over of its answer to the
// message thread. What the thread uses is shared with it and stays until it
// ends; a thread that outlasts its dialog's close is kept until it ends (at
// the latest when the module goes), never killed.
class SystemFileDialog::Thread
{
public:
    using Done = std::function<void (const juce::File&)>;

    explicit Thread (Done done);
    ~Thread();

    // Runs body on a thread of its own; the file it returns goes to done
    // (juce::File() for a cancel). Where no thread can be started, done gets
    // a cancel.
    void start (std::function<juce::File()> body);

    // From now on done is not called. Waits at most waitMs for the body's
    // end, without taking part in it.
    void finish (int waitMs);

    struct Shared;

private:
    std::shared_ptr<Shared> shared;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (Thread)
};
