/*
 * Tests how a file dialog is run as a separate desktop program on Linux and as the system dialog
 * on Windows. Pure checks build the argument list (DialogProgram::arguments), parse the program's
 * output (answerFrom) and search a PATH string (find). Process tests launch SystemFileDialog on
 * StandIn shell scripts that record their arguments, WINDOWID and pid. They then follow the child
 * through /proc to show three things: it is reaped, it is killed when the dialog goes, and the
 * callback gets exactly one answer. Answers reach the callback through the JUCE message loop, so
 * every wait goes through pumpUntil.
 */
#include <gtest/gtest.h>

// The X headers come through JUCE's own, for its display connection; this
// file is compiled on its own, not in a batch.
#if defined (__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include <juce_gui_basics/juce_gui_basics.h>

#include "files/DialogProgram.h"
#include "files/SystemFileDialog.h"
#include "support/OpenWindows.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"

#include <functional>

// The desktop's file dialog program on Linux: its arguments and its answer
// (pure logic, on every platform), then the dialog run as a child process
// on stand-in programs that behave as zenity or kdialog do.
namespace SystemDialogs
{
    // Pumps the message loop until the condition holds, at most timeoutMs; a
    // timer keeps the loop turning while a dialog's thread is at work.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        // The Ticker posts a timer message every 5 ms, so the blocking dispatch at the bottom of
        // the loop wakes at least that often to recheck the condition and the deadline; without it
        // the loop could sleep in the dispatch past the timeout when nothing else posts messages.
        struct Ticker : juce::Timer
        {
            Ticker()                        { startTimer (5); }
            ~Ticker() override              { stopTimer(); }
            void timerCallback() override   {}
        } ticker;

        // For example, timeoutMs 100 with the counter at 5000 gives end 5100, and the loop returns
        // false on the first pass that finds the counter above 5100.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        for (;;)
        {
            // The condition is tested before the deadline, so a condition that became true during
            // the last wait still counts even when time is up.
            pumpMessages();
            if (condition())
                return true;
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            // Passing false makes this wait for a message instead of returning at once on an empty
            // queue; the Ticker bounds the wait.
            juce::dispatchNextMessageOnSystemQueue (false);
        }
    }

    juce::MemoryBlock bytesOf (const std::string& text)
    {
        // Built from the string's size rather than a terminating NUL, so embedded NULs (the
        // 26-byte case below) reach answerFrom intact.
        return { text.data(), text.size() };
    }
}

using namespace SystemDialogs;

// The dialog programs are Linux's.
#if ! JUCE_WINDOWS
TEST (DialogProgram, ArgumentsCarryTitlesAndPathsAsSingleArguments)
{
    const auto folder = uniqueScratchFolder ("qv-sysdialog-args");
    // The folder must exist: the proposed file and anyFolder start in a real folder, unlike lost,
    // whose folder is missing.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // Quotes, command substitution, backticks, separators and globs; every expected list below
    // carries this title as one untouched argument, so nothing may split or interpret it.
    const juce::String title = "Save \"Pad\" $(touch pwned) `id`; rm -rf ~ | *";
    const auto proposed = folder.getChildFile ("it's $HOME & \"me\".t4p");

    // The expected lists show what programDialogRequest fills in: the default titles "Save Tetra
    // Program" and "Load Single Tetra Program" and the filter "*.t4p *.syx".
    FileDialogRequest save = programDialogRequest (true, proposed);
    save.title = title;
    FileDialogRequest open = programDialogRequest (false, {});
    FileDialogRequest anyFolder = programDialogRequest (false, folder);
    // With the filter "*", zenity gets no --file-filter at all (third case).
    anyFolder.filter = "*";
    // A start in a missing folder falls back to the home folder with the proposed name kept: home
    // + "/name.t4p".
    FileDialogRequest lost = programDialogRequest (true, juce::File ("/nonexistent-folder/x/name.t4p"));

    // These paths are never run; arguments() only puts the executable first in the list.
    const DialogProgram zenity { juce::File ("/usr/bin/zenity"), DialogProgram::Kind::zenity };
    const DialogProgram kdialog { juce::File ("/usr/bin/kdialog"), DialogProgram::Kind::kdialog };

    struct Case
    {
        const char* name;
        const DialogProgram& program;
        const FileDialogRequest& request;
        // Native id of the owner's window; 0 means none.
        juce::uint64 window;
        juce::StringArray expected;
    };

    // Zenity takes every option as --option=value and a start folder with a trailing slash, and
    // its window never appears among its arguments. Kdialog takes the title first, then --attach
    // with the window in decimal (0x2a00005 is 44040197), then the mode, start path and
    // parenthesised filter as separate arguments. With window 0 there is no --attach.
    const Case cases[] = {
        { "zenity save", zenity, save, 0x2a00005,
          { "/usr/bin/zenity", "--file-selection", "--save", "--title=" + title, "--file-filter=*.t4p *.syx",
            "--filename=" + proposed.getFullPathName() } },
        { "zenity open, no start", zenity, open, 0,
          { "/usr/bin/zenity", "--file-selection", "--title=Load Single Tetra Program", "--file-filter=*.t4p *.syx",
            "--filename=" + home + "/" } },
        { "zenity, any file in a folder", zenity, anyFolder, 0,
          { "/usr/bin/zenity", "--file-selection", "--title=Load Single Tetra Program",
            "--filename=" + folder.getFullPathName() + "/" } },
        { "zenity save, folder gone", zenity, lost, 0,
          { "/usr/bin/zenity", "--file-selection", "--save", "--title=Save Tetra Program", "--file-filter=*.t4p *.syx",
            "--filename=" + home + "/name.t4p" } },
        { "kdialog save", kdialog, save, 0x2a00005,
          { "/usr/bin/kdialog", "--title=" + title, "--attach", "44040197", "--getsavefilename",
            proposed.getFullPathName(), "(*.t4p *.syx)" } },
        { "kdialog open", kdialog, open, 0,
          { "/usr/bin/kdialog", "--title=Load Single Tetra Program", "--getopenfilename", home + "/", "(*.t4p *.syx)" } },
    };

    // Comparing StringArrays also checks count and order, so an extra or reordered argument fails
    // the case.
    for (const auto& c : cases)
        EXPECT_EQ (c.program.arguments (c.request, c.window), c.expected) << c.name;

    folder.deleteRecursively();
}

TEST (DialogProgram, OnlyOneAbsolutePathIsAnAnswer)
{
    struct Case { const char* name; std::string output; juce::File expected; };
    // Accepted: one absolute path, at most one trailing "\n", valid UTF-8, within maxAnswerBytes;
    // anything else, cancel's empty output included, gives a default File. The NUL case states its
    // length (14 path bytes, the NUL, 11 of "/etc/passwd" = 26) so the string keeps what follows
    // the NUL.
    const Case cases[] = {
        { "path and newline", "/home/me/Pad.t4p\n", juce::File ("/home/me/Pad.t4p") },
        { "path alone", "/home/me/Pad.t4p", juce::File ("/home/me/Pad.t4p") },
        { "spaces kept", "/home/me/ Pad .t4p\n", juce::File ("/home/me/ Pad .t4p") },
        { "UTF-8 name", "/home/me/K\xc3\xb6rper.t4p\n", juce::File (juce::String::fromUTF8 ("/home/me/K\xc3\xb6rper.t4p")) },
        { "nothing (cancel)", "", {} },
        { "a newline alone", "\n", {} },
        { "relative", "Pad.t4p\n", {} },
        { "relative upwards", "../../etc/passwd\n", {} },
        { "two lines", "/home/me/a.t4p\n/home/me/b.t4p\n", {} },
        { "a line after", "/home/me/a.t4p\nwarning\n", {} },
        { "carriage return", "/home/me/a.t4p\r\n", {} },
        { "NUL inside", std::string ("/home/me/a.t4p\0/etc/passwd", 26), {} },
        { "not UTF-8", "/home/me/\xff\xfe.t4p\n", {} },
        { "huge", "/" + std::string (DialogProgram::maxAnswerBytes, 'a') + "\n", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DialogProgram::answerFrom (bytesOf (c.output)), c.expected) << c.name;
}

 #include <signal.h>
 #include <unistd.h>

namespace SystemDialogs
{
    // The processes whose parent is this test process, by state: 'Z' for
    // the dead ones nobody reaped.
    std::vector<std::pair<int, char>> childrenOfThisProcess()
    {
        std::vector<std::pair<int, char>> found;

        // Entries with no stat file load as empty, give fewer than two fields and are skipped.
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*",
                                                                juce::File::findDirectories))
        {
            const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
            // pid (name) state ppid ...: the name may hold spaces and brackets.
            const auto afterName = stat.fromLastOccurrenceOf (")", false, false).trim();
            // fields[0] is the state letter and fields[1] the parent pid; for example, "812 (a) b)
            // Z 99 ..." gives "Z 99 ...".
            const auto fields = juce::StringArray::fromTokens (afterName, " ", {});

            if (fields.size() > 1 && fields[1].getIntValue() == (int) ::getpid())
                found.emplace_back (entry.getFile().getFileName().getIntValue(), (char) fields[0][0]);
        }

        return found;
    }

    // A stand-in dialog program: a shell script named as the real one, in a
    // folder of the test's own. It writes its arguments (NUL-separated) and
    // its WINDOWID to files beside it, then does what the test says.
    struct StandIn
    {
        // The script writes args, then windowid, then pid, then runs the behaviour, so a number in
        // the pid file means the other two files are complete.
        StandIn (DialogProgram::Kind kind, const juce::String& behaviour)
        {
            folder.createDirectory();
            program.kind = kind;
            // Named after the kind it imitates, inside this StandIn's own folder.
            program.executable = folder.getChildFile (kind == DialogProgram::Kind::zenity ? "zenity" : "kdialog");
            // "${WINDOWID-unset}" writes "unset" only when the variable is absent, so an empty
            // WINDOWID differs from none; $here puts the files beside the script whatever the
            // working folder.
            program.executable.replaceWithText ("#!/bin/sh\n"
                                                "here=\"$(dirname \"$0\")\"\n"
                                                "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$here/args\"\n"
                                                "printf '%s' \"${WINDOWID-unset}\" > \"$here/windowid\"\n"
                                                "echo $$ > \"$here/pid\"\n"
                                                + behaviour + "\n", false, false, "\n");
            // Without the execute bit the dialog could not launch the script.
            program.executable.setExecutePermission (true);
        }

        // Removes the script and its output files; a script still running is not stopped here.
        ~StandIn()      { folder.deleteRecursively(); }

        juce::StringArray arguments() const
        {
            // Splits the file at each NUL; printf ends every argument with one, so only a partly
            // written tail could be dropped. A missing file gives an empty list.
            juce::MemoryBlock bytes;
            folder.getChildFile ("args").loadFileAsData (bytes);
            juce::StringArray args;
            const auto* p = static_cast<const char*> (bytes.getData());
            for (size_t start = 0, i = 0; i < bytes.getSize(); ++i)
                if (p[i] == 0)
                {
                    args.add (juce::String::fromUTF8 (p + start, (int) (i - start)));
                    start = i + 1;
                }
            return args;
        }

        // Read raw: printf '%s' adds no newline.
        juce::String windowId() const   { return folder.getChildFile ("windowid").loadFileAsString(); }
        // 0 while the pid file is missing or still empty.
        int pid() const                 { return folder.getChildFile ("pid").loadFileAsString().getIntValue(); }
        bool hasStarted() const         { return pid() > 0; }     // the file is there before its text

        juce::File folder = uniqueScratchFolder ("qv-standin");
        DialogProgram program;
    };

    // A dialog on a stand-in, with its answers counted.
    struct OpenDialog
    {
        // The callback captures this, so an OpenDialog must stay where it was built. answers is
        // declared before dialog and so is destroyed after it; the vector outlives the dialog that
        // writes to it.
        OpenDialog (const StandIn& standIn, const FileDialogRequest& request, juce::Component& owner)
            : dialog (std::make_unique<SystemFileDialog> (request, owner, [this] (const juce::File& f)
                                                          {
                                                              answers.push_back (f);
                                                          }, standIn.program))
        {
        }

        std::vector<juce::File> answers;
        std::unique_ptr<SystemFileDialog> dialog;
    };

    bool noDeadChildren()
    {
        // False as soon as any child is in state 'Z', that is, ended but not reaped.
        for (const auto& child : childrenOfThisProcess())
            if (child.second == 'Z')
                return false;
        return true;
    }

    bool isGoneOrDead (int pid)
    {
        // An empty read means /proc has no entry for the pid: the process has ended and someone
        // reaped it.
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        return stat.isEmpty() || stat.fromLastOccurrenceOf (")", false, false).trim().startsWithChar ('Z');
    }

    bool isChild (int pid)
    {
        for (const auto& child : childrenOfThisProcess())
            if (child.first == pid)
                return true;
        return false;
    }
}

TEST (SystemFileDialog, TheProgramsAnswerArrivesOnceAndOnlyAnAbsolutePathIsAFile)
{
    juce::Component owner;
    const auto request = programDialogRequest (false, {});

    struct Case { const char* name; juce::String behaviour; juce::File expected; };
    // A path counts only with exit status 0 ("a path, then a failure" gives an empty File); a
    // cancel still answers, with an empty File.
    const Case cases[] = {
        { "chosen", "printf '/tmp/Chosen Pad.t4p\\n'; exit 0", juce::File ("/tmp/Chosen Pad.t4p") },
        { "chosen after a while", "sleep 0.2; printf '/tmp/late.t4p\\n'", juce::File ("/tmp/late.t4p") },
        { "cancel", "exit 1", {} },
        { "a path, then a failure", "printf '/tmp/x.t4p\\n'; exit 1", {} },
        { "relative", "printf 'Pad.t4p\\n'", {} },
        { "several lines", "printf '/tmp/a.t4p\\n/etc/passwd\\n'", {} },
        // More than the pipe holds: the program must not hang on its output.
        { "huge", "head -c 300000 /dev/zero | tr '\\0' a; echo", {} },
        // Something it started keeps the output open after it has ended.
        { "a helper holds the output", "sleep 2 & printf '/tmp/held.t4p\\n'; exit 0", juce::File ("/tmp/held.t4p") },
    };

    // Each case runs a fresh script; the StandIn's folder and the dialog go at the end of each
    // pass.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StandIn standIn (DialogProgram::Kind::zenity, c.behaviour);
        OpenDialog open (standIn, request, owner);

        ASSERT_TRUE (pumpUntil ([&] { return ! open.answers.empty(); }));
        // Pumps 100 ms with a condition that never holds, only to give a second answer the chance
        // to show up.
        pumpUntil ([] { return false; }, 100);
        EXPECT_EQ (open.answers, std::vector<juce::File> { c.expected });
        // Zombies still count as children, so "not a child" means the script was reaped by the
        // time its answer arrived.
        EXPECT_FALSE (isChild (standIn.pid()));
        open.dialog.reset();
        // Resetting the dialog must leave no zombie child behind.
        EXPECT_TRUE (noDeadChildren());
    }
}

// The dialog goes while the program is still open (also at once, before it
// may have started): the program and what it started are killed and reaped,
// nothing answers, and the caller is not kept waiting for it.
TEST (SystemFileDialog, ClosingWithTheProgramOpenLeavesNoProcessAndNoAnswer)
{
    juce::Component owner;
    const auto request = programDialogRequest (true, {});

    // Closing at once is raced more often (20 rounds against 3), since whether the script has
    // started varies from round to round.
    for (const bool waitForStart : { true, false })
    {
        SCOPED_TRACE (waitForStart ? "the program is up" : "closed at once");

        for (int round = 0; round < (waitForStart ? 3 : 20); ++round)
        {
            // Waits as zenity does, ignoring the polite request to end, with a
            // helper of its own that holds the output.
            StandIn standIn (DialogProgram::Kind::zenity,
                             "trap '' TERM; sleep 60 & echo $! > \"$here/helper\"; while :; do sleep 1; done");
            // trap '' TERM makes the script ignore SIGTERM, so only a stronger signal ends it; the
            // backgrounded sleep's pid goes to "helper", and that sleep inherits the output pipe.
            OpenDialog open (standIn, request, owner);

            if (waitForStart)
            {
                // Started and still a child, so the reset below meets a running program.
                ASSERT_TRUE (pumpUntil ([&] { return standIn.hasStarted() && isChild (standIn.pid()); }));
            }

            // The reset must return without waiting for the script; the checks after it poll for
            // up to 5 s.
            open.dialog.reset();
            // No children at all and no zombies: the script was both killed and reaped.
            EXPECT_TRUE (pumpUntil ([&] { return noDeadChildren() && childrenOfThisProcess().empty(); }, 5000));
            EXPECT_TRUE (pumpUntil ([] { return SystemFileDialog::threadsRunning() == 0; }, 5000));
            // 20 ms more for any stray answer.
            pumpUntil ([] { return false; }, 20);
            EXPECT_TRUE (open.answers.empty());

            // The program's helper went with it (whoever reaps it now).
            const auto helper = standIn.folder.getChildFile ("helper").loadFileAsString().getIntValue();
            if (helper > 0)
            {
                EXPECT_TRUE (pumpUntil ([&] { return isGoneOrDead (helper); }, 5000));
            }
        }
    }
}

// The program answered, but the dialog went before the answer was
// delivered: nothing arrives after it has gone.
TEST (SystemFileDialog, AnAnswerNotYetDeliveredGoesWithTheDialog)
{
    juce::Component owner;

    // Ten rounds, since the ordering of process end and delivery varies.
    for (int round = 0; round < 10; ++round)
    {
        StandIn standIn (DialogProgram::Kind::zenity, "printf '/tmp/too-late.t4p\\n'");
        OpenDialog open (standIn, programDialogRequest (false, {}), owner);

        // Waits for the program's end without turning the message loop.
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        // Yields until the script has started and is no longer a child, that is, has ended and
        // been reaped, while the message loop stays untouched; after 10 s it goes on regardless.
        while (! (standIn.hasStarted() && ! isChild (standIn.pid())) && juce::Time::getMillisecondCounter() < end)
            juce::Thread::yield();

        // The dialog goes with its answer not yet delivered; the 50 ms of pumping after it gives a
        // stray answer the chance to appear.
        open.dialog.reset();
        pumpUntil ([] { return false; }, 50);
        EXPECT_TRUE (open.answers.empty());
        EXPECT_TRUE (noDeadChildren());
    }
}

// Titles and names reach the program unchanged, as zenity and kdialog take
// them; the program gets the owner's window, and the host's own folder and
// environment stay as they were.
TEST (SystemFileDialog, ArgumentsReachTheProgramUnchangedAndTheHostIsLeftAsItWas)
{
    const auto folder = uniqueScratchFolder ("qv-sysdialog-names");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // The working folder is recorded, and WINDOWID is set next; both are checked at the end. The
    // host's own WINDOWID must survive while zenity gets the owner's window or none.
    const auto cwdBefore = juce::File::getCurrentWorkingDirectory();
    ::setenv ("WINDOWID", "12345", 1);

    auto request = programDialogRequest (true, folder.getChildFile ("Pad \"$(touch pwned)\" `id`.t4p"));
    request.title = "Save 'Pad' \"$(touch pwned)\" ; $HOME";

    juce::Component owner;
    owner.setSize (200, 100);
    // Without a display, owner gets no peer and the window passed is 0.
    const bool onScreen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    if (onScreen)
        owner.addToDesktop (0);

    for (const auto kind : { DialogProgram::Kind::zenity, DialogProgram::Kind::kdialog })
    {
        SCOPED_TRACE (kind == DialogProgram::Kind::zenity ? "zenity" : "kdialog");
        // The script answers "/x" at once, after writing its files, so args is complete when the
        // answer arrives.
        StandIn standIn (kind, "printf '/x\\n'");
        OpenDialog open (standIn, request, owner);
        ASSERT_TRUE (pumpUntil ([&] { return ! open.answers.empty(); }));

        // On X11 the native handle is the window id, compared below as the decimal WINDOWID.
        const juce::uint64 window = onScreen ? (juce::uint64) (juce::pointer_sized_uint) owner.getPeer()->getNativeHandle() : 0;
        auto expected = standIn.program.arguments (request, window);
        // Drops the executable: the script's "$@" excludes $0.
        expected.remove (0);
        EXPECT_EQ (standIn.arguments(), expected);
        // The title must arrive as a single argument with its quotes, substitution and $HOME
        // intact.
        EXPECT_TRUE (standIn.arguments().contains ("--title=Save 'Pad' \"$(touch pwned)\" ; $HOME"));

        if (kind == DialogProgram::Kind::zenity)
            EXPECT_EQ (standIn.windowId(), onScreen ? juce::String (window) : juce::String ("unset"));
        else
            EXPECT_EQ (standIn.windowId(), "unset");
    }

    // No "pwned" file shows no shell ever expanded the title or the file name.
    EXPECT_FALSE (folder.getChildFile ("pwned").exists());
    EXPECT_FALSE (cwdBefore.getChildFile ("pwned").exists());
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwdBefore);
    EXPECT_EQ (juce::SystemStats::getEnvironmentVariable ("WINDOWID", {}), "12345");

    ::unsetenv ("WINDOWID");
    folder.deleteRecursively();
}

// The program's window (found by its process) is made a transient of the
// owner's top-level window, so a window manager keeps it with the editor.
TEST (SystemFileDialog, TheProgramsWindowStaysWithTheOwnersWindow)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";
    // The X11 display connection JUCE opened; Xlib calls below hold ScopedXLock.
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (display, nullptr);

    // programWindow is a JUCE window tagged below with the script's pid, so the dialog takes it
    // for the program's own window.
    juce::Component owner, programWindow;
    for (auto* c : { &owner, &programWindow })
    {
        c->setSize (200, 100);
        c->addToDesktop (0);
        c->setVisible (true);
    }
    const auto ownerWindow = (::Window) (juce::pointer_sized_uint) owner.getPeer()->getNativeHandle();
    const auto window = (::Window) (juce::pointer_sized_uint) programWindow.getPeer()->getNativeHandle();

    // The script loops until killed; resetting the dialog at the end kills it.
    StandIn standIn (DialogProgram::Kind::zenity, "while :; do sleep 1; done");
    OpenDialog open (standIn, programDialogRequest (false, {}), owner);
    ASSERT_TRUE (pumpUntil ([&] { return standIn.hasStarted(); }));

    // A window of the stand-in's, as a program's toolkit marks its own.
    auto* x = juce::X11Symbols::getInstance();
    // _NET_WM_PID is the standard window-manager property a toolkit sets to its process id;
    // getCreating makes the atom if needed.
    const auto pidAtom = juce::XWindowSystemUtilities::Atoms::getCreating (display, "_NET_WM_PID");
    const unsigned long pid = (unsigned long) standIn.pid();
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        // With format 32, Xlib takes an array of C longs, hence the unsigned long; one item.
        x->xChangeProperty (display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*> (&pid), 1);
        // Flushed so the property reaches the server before the dialog looks for the window.
        x->xFlush (display);
    }

    const auto transientFor = [&]
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        // Reads one WINDOW item of WM_TRANSIENT_FOR; the lambda gives 0 when it is absent or
        // malformed.
        juce::XWindowSystemUtilities::GetXProperty prop (display, window, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);
        return prop.success && prop.numItems == 1 ? *reinterpret_cast<const unsigned long*> (prop.data) : 0ul;
    };

    EXPECT_TRUE (pumpUntil ([&] { return transientFor() == ownerWindow; }, 5000));

    // toFront raises the program's window over the owner's.
    const auto isAboveTheOwner = [&]
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        ::Window root = 0, parent = 0, * children = nullptr;
        unsigned int count = 0;
        int ownerAt = -1, windowAt = -1;
        // XQueryTree lists the root's children bottom to top, so a greater index is higher in the
        // stack; the owner must be found (ownerAt >= 0).
        if (x->xQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                if (children[i] == ownerWindow) ownerAt = (int) i;
                if (children[i] == window) windowAt = (int) i;
            }
            // The list was allocated by Xlib and is freed through it.
            x->xFree (children);
        }
        return windowAt > ownerAt && ownerAt >= 0;
    };

    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        // Raising the owner first puts the program window below it, so the later check shows that
        // toFront made the change.
        x->xMapRaised (display, ownerWindow);
        x->xFlush (display);
    }
    ASSERT_TRUE (pumpUntil ([&] { return ! isAboveTheOwner(); }, 5000));
    open.dialog->toFront();
    EXPECT_TRUE (pumpUntil (isAboveTheOwner, 5000));

    open.dialog.reset();
}

TEST (DialogProgram, FoundInTheAbsoluteFoldersOfThePathKDialogWhereJuceWouldPickIt)
{
    const auto root = uniqueScratchFolder ("qv-sysdialog-path");
    // z holds an executable zenity, k an executable kdialog and n a zenity without the execute
    // bit.
    const auto zenityOnly = root.getChildFile ("z"), kdialogOnly = root.getChildFile ("k"), notExecutable = root.getChildFile ("n");

    for (const auto& [folder, name, executable] : { std::tuple { zenityOnly, "zenity", true },
                                                    std::tuple { kdialogOnly, "kdialog", true },
                                                    std::tuple { notExecutable, "zenity", false } })
    {
        folder.createDirectory();
        folder.getChildFile (name).replaceWithText ("#!/bin/sh\n");
        folder.getChildFile (name).setExecutePermission (executable);
    }

    const auto cwdBefore = juce::File::getCurrentWorkingDirectory();
    // With z as working folder, any search that used relative entries (".", the empty one, "z")
    // would find z's zenity; the "relative entries" case expects nothing.
    ASSERT_TRUE (zenityOnly.setAsCurrentWorkingDirectory());

    struct Case { const char* name; juce::String path; bool kde; std::optional<juce::File> expected; };
    // Zenity wins over kdialog unless kde is true; non-executable files and missing folders are
    // passed over.
    const Case cases[] = {
        { "zenity", notExecutable.getFullPathName() + ":" + zenityOnly.getFullPathName(), false, zenityOnly.getChildFile ("zenity") },
        { "zenity before kdialog", zenityOnly.getFullPathName() + ":" + kdialogOnly.getFullPathName(), false, zenityOnly.getChildFile ("zenity") },
        { "kdialog in a KDE session", zenityOnly.getFullPathName() + ":" + kdialogOnly.getFullPathName(), true, kdialogOnly.getChildFile ("kdialog") },
        { "kdialog without zenity", "/nonexistent:" + kdialogOnly.getFullPathName(), false, kdialogOnly.getChildFile ("kdialog") },
        { "not executable", notExecutable.getFullPathName(), false, std::nullopt },
        { "relative entries are never searched", ".::z", false, std::nullopt },
        { "empty", "", false, std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto found = DialogProgram::find (c.path, c.kde);
        ASSERT_EQ (found.has_value(), c.expected.has_value()) << c.name;
        if (found.has_value())
        {
            EXPECT_EQ (found->executable, *c.expected) << c.name;
            // The kind must match the file that was found.
            EXPECT_EQ (found->kind == DialogProgram::Kind::kdialog, c.expected->getFileName() == "kdialog") << c.name;
        }
    }

    // Restores the working folder before deleting the folders.
    cwdBefore.setAsCurrentWorkingDirectory();
    root.deleteRecursively();
}
#endif

#if JUCE_WINDOWS
 #include <windows.h>

 #include "support/WindowsTitled.h"

// The system's dialog opens owned by the owner's window, in the folder and
// with the name proposed, leaves the owner enabled and the process's folder
// as it was, and ends with an answer (Save, Cancel) or with its object,
// unanswered.
TEST (SystemFileDialog, OpensOwnedByTheOwnersWindowAndEndsWithAnAnswerOrItsObject)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    const auto folder = uniqueScratchFolder ("qv-sysdialog-win");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto proposed = folder.getChildFile ("Proposed.t4p");
    const auto cwdBefore = juce::File::getCurrentWorkingDirectory();

    juce::Component owner;
    owner.setSize (400, 300);
    // A title bar makes it a real top-level window that can own the dialog.
    owner.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    owner.setVisible (true);
    const auto ownerWindow = static_cast<HWND> (owner.getPeer()->getNativeHandle());

    struct Case
    {
        const char* name;
        UINT command;       // 0: the object goes with the dialog open
        juce::File expected;
    };
    const Case cases[] = {
        { "Save", IDOK, proposed },
        { "Cancel", IDCANCEL, {} },
        { "the object goes", 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto request = programDialogRequest (true, proposed);
        // Each case's title is unique, so windowsTitled finds this case's dialog and not one left
        // closing from the last case.
        request.title = juce::String ("Save Tetra Program, ") + c.name;

        std::vector<juce::File> answers;
        auto dialog = std::make_unique<SystemFileDialog> (request, owner, [&answers] (const juce::File& f) { answers.push_back (f); });
        // Exactly one window with the title: the dialog is up.
        ASSERT_TRUE (pumpUntil ([&] { return windowsTitled (request.title).size() == 1; }));
        const auto window = windowsTitled (request.title).front();

        EXPECT_EQ (GetWindow (window, GW_OWNER), ownerWindow);
        // The owner must stay enabled while the dialog is open; polled for up to 2 s.
        EXPECT_TRUE (pumpUntil ([&] { return IsWindowEnabled (ownerWindow) != FALSE; }, 2000));
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwdBefore);

        if (c.command != 0)
        {
            // WM_COMMAND with IDOK or IDCANCEL presses Save or Cancel; Save takes the proposed
            // name already in the dialog.
            PostMessageW (window, WM_COMMAND, c.command, 0);
            ASSERT_TRUE (pumpUntil ([&] { return ! answers.empty(); }));
        }
        else
        {
            dialog.reset();
        }

        // The dialog's window closes in every case, reset included.
        EXPECT_TRUE (pumpUntil ([&] { return windowsTitled (request.title).empty(); }));
        pumpUntil ([] { return false; }, 100);
        // One answer per button press, none when the object went first.
        EXPECT_EQ (answers, c.command != 0 ? std::vector<juce::File> { c.expected } : std::vector<juce::File> {});
        EXPECT_TRUE (IsWindowEnabled (ownerWindow));
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwdBefore);
        // Already null in the "goes" case, where resetting again does nothing.
        dialog.reset();

        // The dialog's thread ends on its own, the dialog gone or not.
        EXPECT_TRUE (pumpUntil ([] { return SystemFileDialog::threadsRunning() == 0; }));
    }

    folder.deleteRecursively();
}
#endif
