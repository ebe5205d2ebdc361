// The X headers come through JUCE's own, for its display connection; their
// macros stay in this file (it is compiled on its own, not in a batch).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "files/DialogProgram.h"
#include "files/SystemFileDialogThread.h"

#if JUCE_LINUX || JUCE_BSD

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct SystemFileDialog::Native
{
    Native()
    {
        int fds[2] = { -1, -1 };

        if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) == 0)
        {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    }

    ~Native()
    {
        if (wakeRead >= 0)  ::close (wakeRead);
        if (wakeWrite >= 0) ::close (wakeWrite);
    }

    // Tells the dialog's thread to close it.
    void wake() const
    {
        const char byte = 1;
        if (wakeWrite >= 0)
            juce::ignoreUnused (::write (wakeWrite, &byte, 1));
    }

    int wakeRead = -1, wakeWrite = -1;
    std::atomic<pid_t> child { 0 };     // the running dialog process, 0 when none

    JUCE_DECLARE_NON_COPYABLE (Native)
};

namespace
{
    // Plain C strings for the system's calls, owned here.
    struct CStrings
    {
        explicit CStrings (const juce::StringArray& strings)
        {
            for (const auto& s : strings)
                storage.push_back (s.toStdString());
            for (auto& s : storage)
                pointers.push_back (s.data());
            pointers.push_back (nullptr);
        }

        std::vector<std::string> storage;
        std::vector<char*> pointers;
    };

    // The host's environment for the child, WINDOWID replaced by the owner's
    // window (zenity stays with it); the host's own is left untouched.
    juce::StringArray childEnvironment (const DialogProgram& program, juce::uint64 windowId)
    {
        juce::StringArray env;

        for (auto** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
            if (! juce::String (juce::CharPointer_UTF8 (*entry)).startsWith ("WINDOWID="))
                env.add (juce::String (juce::CharPointer_UTF8 (*entry)));

        if (program.kind == DialogProgram::Kind::zenity && windowId != 0)
            env.add ("WINDOWID=" + juce::String (windowId));

        return env;
    }

    // The X window the window manager knows for the owner: the top of the
    // owner's window chain below the root (a plug-in's window sits inside
    // the host's), the client window rather than the manager's frame.
    juce::uint64 ownerTopLevelWindow (juce::Component& owner)
    {
        auto* top = owner.getTopLevelComponent();
        auto* peer = top != nullptr ? top->getPeer() : nullptr;
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        if (peer == nullptr || display == nullptr)
            return 0;

        auto* x = juce::X11Symbols::getInstance();
        juce::XWindowSystemUtilities::ScopedXLock xLock;

        std::vector<::Window> chain { (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() };

        for (int depth = 0; depth < 32; ++depth)
        {
            ::Window root = 0, parent = 0, * children = nullptr;
            unsigned int count = 0;

            if (x->xQueryTree (display, chain.back(), &root, &parent, &children, &count) == 0)
                break;
            if (children != nullptr)
                x->xFree (children);
            if (parent == 0 || parent == root)
                break;

            chain.push_back (parent);
        }

        const auto wmState = juce::XWindowSystemUtilities::Atoms::getIfExists (display, "WM_STATE");

        if (wmState != None)
        {
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            {
                juce::XWindowSystemUtilities::GetXProperty state (display, *it, wmState, 0, 1, false, wmState);
                if (state.success && state.actualType == wmState)
                    return (juce::uint64) *it;
            }
        }

        return (juce::uint64) chain.back();
    }

    // The mapped window of a process (by _NET_WM_PID), among the root's
    // children and theirs (a window manager's frames hold the clients).
    ::Window windowOfProcess (::Display* display, pid_t pid)
    {
        auto* x = juce::X11Symbols::getInstance();
        const auto pidAtom = juce::XWindowSystemUtilities::Atoms::getIfExists (display, "_NET_WM_PID");

        if (pidAtom == None)
            return 0;

        const auto ofProcess = [&] (::Window w)
        {
            juce::XWindowSystemUtilities::GetXProperty prop (display, w, pidAtom, 0, 1, false, XA_CARDINAL);
            return prop.success && prop.numItems == 1 && prop.actualFormat == 32
                   && (pid_t) *reinterpret_cast<const unsigned long*> (prop.data) == pid;
        };

        std::vector<::Window> level { DefaultRootWindow (display) };

        for (int depth = 0; depth < 2; ++depth)
        {
            std::vector<::Window> next;

            for (auto w : level)
            {
                ::Window root = 0, parent = 0, * children = nullptr;
                unsigned int count = 0;

                if (x->xQueryTree (display, w, &root, &parent, &children, &count) == 0)
                    continue;

                for (unsigned int i = 0; i < count; ++i)
                {
                    XWindowAttributes attributes {};

                    if (x->xGetWindowAttributes (display, children[i], &attributes) != 0
                        && attributes.map_state == IsViewable && ofProcess (children[i]))
                    {
                        const auto found = children[i];
                        x->xFree (children);
                        return found;
                    }

                    next.push_back (children[i]);
                }

                if (children != nullptr)
                    x->xFree (children);
            }

            level = std::move (next);
        }

        return 0;
    }

    // Makes the dialog program's window, once it is there, a transient of
    // the owner's: the window manager then keeps it over the owner and hides
    // it with it. zenity's file selection takes neither WINDOWID nor --attach
    // for that, so it is done from here, on the program's window.
    class ProgramWindowWatch : public juce::Timer
    {
    public:
        ProgramWindowWatch (std::shared_ptr<SystemFileDialog::Native> n, juce::uint64 ownerWindow)
            : native (std::move (n)), owner ((::Window) ownerWindow)
        {
            startTimer (50);
        }

        ~ProgramWindowWatch() override   { stopTimer(); }

    private:
        void timerCallback() override
        {
            const auto pid = native->child.load();
            auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
            auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

            if (display == nullptr || ++ticks > 600 || (pid == 0 && hadChild))
            {
                stopTimer();
                return;
            }

            if (pid == 0)
                return;

            hadChild = true;
            juce::XWindowSystemUtilities::ScopedXLock xLock;

            if (const auto window = windowOfProcess (display, pid); window != 0)
            {
                auto* x = juce::X11Symbols::getInstance();
                x->xChangeProperty (display, window, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*> (&owner), 1);
                x->xFlush (display);
                stopTimer();
            }
        }

        std::shared_ptr<SystemFileDialog::Native> native;
        ::Window owner;
        int ticks = 0;
        bool hadChild = false;
    };

    // Kills the dialog process (and whatever it started in its group) and
    // reaps it.
    void endDialogProcess (pid_t pid)
    {
        ::kill (-pid, SIGKILL);
        ::kill (pid, SIGKILL);

        while (::waitpid (pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
    }

    // Runs on the dialog's thread: starts the program, reads its answer and
    // reaps it; on a wake from the owner it kills it unanswered.
    juce::File runDialogProcess (SystemFileDialog::Native& native, const juce::StringArray& args,
                                 const juce::StringArray& env)
    {
        if (native.wakeRead < 0)
            return {};

        int out[2] = { -1, -1 };
        if (::pipe2 (out, O_CLOEXEC) != 0)
            return {};

        ::fcntl (out[0], F_SETFL, ::fcntl (out[0], F_GETFL) | O_NONBLOCK);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init (&actions);
        posix_spawnattr_init (&attributes);

        posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2 (&actions, out[1], 1);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
       #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // None of the host's own files goes with the dialog.
        posix_spawn_file_actions_addclosefrom_np (&actions, 3);
       #endif

        // A group of its own, so a close ends whatever the program started;
        // signals as a fresh program has them, whatever the host changed.
        sigset_t defaults, none;
        sigemptyset (&defaults);
        for (auto sig : { SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD })
            sigaddset (&defaults, sig);
        sigemptyset (&none);
        posix_spawnattr_setpgroup (&attributes, 0);
        posix_spawnattr_setsigdefault (&attributes, &defaults);
        posix_spawnattr_setsigmask (&attributes, &none);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        CStrings argv (args), envp (env);
        pid_t pid = 0;
        const auto started = ::posix_spawn (&pid, argv.pointers[0], &actions, &attributes,
                                            argv.pointers.data(), envp.pointers.data());

        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
        ::close (out[1]);

        if (started != 0)
        {
            ::close (out[0]);
            return {};
        }

        native.child = pid;

        juce::MemoryBlock answer;
        bool tooLong = false, outputOpen = true, exitedWell = false;

        const auto readOutput = [&]
        {
            char buffer[4096];

            for (;;)
            {
                const auto n = ::read (out[0], buffer, sizeof (buffer));

                if (n > 0)
                {
                    if (answer.getSize() + (size_t) n > DialogProgram::maxAnswerBytes)
                        tooLong = true;
                    else
                        answer.append (buffer, (size_t) n);
                    continue;
                }

                if (n == 0)
                    outputOpen = false;
                else if (errno == EINTR)
                    continue;

                return;
            }
        };

        for (;;)
        {
            pollfd fds[2] = { { native.wakeRead, POLLIN, 0 }, { out[0], POLLIN, 0 } };

            // Also wakes now and then to see whether the program has ended
            // while something it started still holds its output.
            if (::poll (fds, outputOpen ? 2 : 1, 50) < 0 && errno != EINTR)
                break;

            if ((fds[0].revents & POLLIN) != 0)
            {
                native.child = 0;
                endDialogProcess (pid);
                ::close (out[0]);
                return {};
            }

            if (outputOpen)
                readOutput();

            int status = 0;
            const auto reaped = ::waitpid (pid, &status, WNOHANG);

            if (reaped == pid || (reaped < 0 && errno == ECHILD))
            {
                // Without the status (the host lets the system reap its
                // children) the answer alone tells.
                exitedWell = reaped != pid || (WIFEXITED (status) && WEXITSTATUS (status) == 0);
                native.child = 0;
                readOutput();
                // Whatever it started and left behind goes with it (the
                // group keeps its number while any of it is there).
                ::kill (-pid, SIGKILL);
                ::close (out[0]);
                return exitedWell && ! tooLong ? DialogProgram::answerFrom (answer) : juce::File();
            }
        }

        native.child = 0;
        endDialogProcess (pid);
        ::close (out[0]);
        return {};
    }

    const std::optional<DialogProgram>& programOnThePath()
    {
        static const auto program = DialogProgram::find (
            juce::SystemStats::getEnvironmentVariable ("PATH", {}),
            juce::SystemStats::getEnvironmentVariable ("KDE_FULL_SESSION", {}).equalsIgnoreCase ("true"));
        return program;
    }
}

bool SystemFileDialog::isAvailable()
{
    return programOnThePath().has_value();
}

SystemFileDialog::SystemFileDialog (const FileDialogRequest& request, juce::Component& owner,
                                    std::function<void (const juce::File&)> done)
    : SystemFileDialog (request, owner, std::move (done),
                        programOnThePath().value_or (DialogProgram { juce::File ("/nonexistent/zenity") }))
{
}

SystemFileDialog::SystemFileDialog (const FileDialogRequest& request, juce::Component& owner,
                                    std::function<void (const juce::File&)> done, const DialogProgram& program)
    : native (std::make_shared<Native>()),
      thread (std::make_unique<Thread> (std::move (done)))
{
    const auto windowId = ownerTopLevelWindow (owner);
    auto args = program.arguments (request, windowId);
    auto env = childEnvironment (program, windowId);

    thread->start ([n = native, args, env]
    {
        return runDialogProcess (*n, args, env);
    });

    if (windowId != 0)
        windowWatch = std::make_unique<ProgramWindowWatch> (native, windowId);
}

SystemFileDialog::~SystemFileDialog()
{
    windowWatch.reset();
    native->wake();
    thread->finish (closeWaitMs);
}

void SystemFileDialog::toFront()
{
    const auto pid = native->child.load();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (pid <= 0 || display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    const auto window = windowOfProcess (display, pid);

    if (window == 0)
        return;

    // Asked of the window manager where there is one, raised directly where not.
    if (const auto active = juce::XWindowSystemUtilities::Atoms::getIfExists (display, "_NET_ACTIVE_WINDOW"); active != None)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = active;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;    // from a pager-like source: no focus stealing rules
        event.xclient.data.l[1] = CurrentTime;
        x->xSendEvent (display, DefaultRootWindow (display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    x->xMapRaised (display, window);
    x->xFlush (display);
}

#endif
