#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "files/FileDialogRunner.h"

#include <functional>
#include <memory>

class DialogProgram;

// The system's own file dialog, opened and closed by code of ours: zenity or
// kdialog as a child process on Linux, the common file dialog on Windows.
// It runs on a thread of its own (one per dialog), stays with the owner's
// top-level window and never makes a JUCE component modal, so other editors
// and other instances go on answering while it is open.
//
// done gets the chosen file, or juce::File() for a cancel: once, on the
// message thread, from the message loop (never from inside a call of this
// object), and never after the object has gone. An object that goes with its
// dialog open closes it unanswered: the calling thread waits at most
// closeWaitMs for the dialog's thread, a child process is killed and reaped,
// and what the thread still uses stays alive, shared, until it ends.
class SystemFileDialog
{
public:
    // Windows: always. Linux: zenity or kdialog is on the PATH (looked up
    // once, without a shell).
    static bool isAvailable();

    SystemFileDialog (const FileDialogRequest& request, juce::Component& owner,
                      std::function<void (const juce::File&)> done);
    ~SystemFileDialog();

    // Brings the open dialog to the front where the system allows.
    void toFront();

    static constexpr int closeWaitMs = 100;

    // Dialog threads of this module that have not ended yet, gone dialogs'
    // included (for tests: they end on their own).
    static int threadsRunning();

    // What the dialog's thread shares with this object (one per platform),
    // and the thread (files/SystemFileDialogThread.h).
    struct Native;
    class Thread;

   #if ! JUCE_WINDOWS
    // The same dialog on the program given, in place of the one found on
    // the PATH.
    SystemFileDialog (const FileDialogRequest& request, juce::Component& owner,
                      std::function<void (const juce::File&)> done, const DialogProgram& program);
   #endif

private:
    std::shared_ptr<Native> native;
    std::unique_ptr<Thread> thread;
    std::unique_ptr<juce::Timer> windowWatch;   // Linux: gives the program's window to the owner's

    JUCE_DECLARE_NON_COPYABLE (SystemFileDialog)
};
