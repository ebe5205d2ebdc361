#pragma once

#include "files/SystemFileDialog.h"

#include <thread>

// The thread a system dialog runs on, and the hand-over of its answer to the
// message thread. What the thread uses is shared with it and stays until it
// ends, its code included: on Windows the thread holds the plug-in's module
// loaded until it has ended (a host may unload it as soon as the instance is
// gone, while the system's dialog still takes its time to end); elsewhere a
// thread that outlasts its dialog's close is kept until it ends, at the
// latest when the module goes. No thread is killed.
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
    // end, without taking part in it; only the first call waits.
    void finish (int waitMs);

    struct Shared;

   #if JUCE_WINDOWS
    // Runs work on a thread that holds this module loaded until it has
    // ended (SystemFileDialogWindows.cpp); false when none could be started.
    static bool startHoldingModule (std::function<void()> work);
   #endif

private:
    std::shared_ptr<Shared> shared;
    bool finishing = false;
   #if ! JUCE_WINDOWS
    std::thread thread;
   #endif

    JUCE_DECLARE_NON_COPYABLE (Thread)
};
