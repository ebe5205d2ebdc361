#include "files/SystemFileDialogThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

struct SystemFileDialog::Thread::Shared
{
    std::mutex lock;
    std::condition_variable ended;
    bool dropped = false;       // the answer is not wanted (any more)
    bool finished = false;      // the body has returned
    Done done;                  // set and taken on the message thread only
};

namespace
{
    using DialogShared = SystemFileDialog::Thread::Shared;

    std::atomic<int> runningDialogThreads { 0 };

    // Called on the message thread: the answer, unless it was dropped meanwhile.
    void deliverDialogAnswer (const std::shared_ptr<DialogShared>& shared, const juce::File& answer)
    {
        SystemFileDialog::Thread::Done done;
        {
            const std::lock_guard<std::mutex> lock (shared->lock);

            if (shared->dropped)
                return;

            shared->dropped = true;
            done = std::move (shared->done);
        }

        if (done)
            done (answer);
    }

    // Called with the shared lock held and the answer still wanted, so the
    // dialog's owner, and with it the message loop, is still there.
    void postDialogAnswer (const std::shared_ptr<DialogShared>& shared, const juce::File& answer)
    {
        juce::MessageManager::callAsync ([shared, answer] { deliverDialogAnswer (shared, answer); });
    }

   #if ! JUCE_WINDOWS
    // Dialog threads that outlasted their dialog's close, until they end.
    class LingeringDialogThreads
    {
    public:
        static LingeringDialogThreads& get()
        {
            static LingeringDialogThreads threads;
            return threads;
        }

        void adopt (std::thread thread, std::shared_ptr<DialogShared> shared)
        {
            const std::lock_guard<std::mutex> lock (listLock);
            joinFinished();
            kept.push_back ({ std::move (thread), std::move (shared) });
        }

        ~LingeringDialogThreads()
        {
            // The module is going: its code must not run after this. A closed
            // dialog's thread ends within moments (its process killed, its
            // window told to close); the wait is bounded all the same.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);

            for (auto& entry : kept)
            {
                std::unique_lock<std::mutex> lock (entry.shared->lock);
                entry.shared->ended.wait_until (lock, deadline, [&] { return entry.shared->finished; });
            }

            for (auto& entry : kept)
            {
                if (hasFinished (entry))
                    entry.thread.join();
                else
                    entry.thread.detach();
            }
        }

    private:
        struct Entry
        {
            std::thread thread;
            std::shared_ptr<DialogShared> shared;
        };

        static bool hasFinished (Entry& entry)
        {
            const std::lock_guard<std::mutex> lock (entry.shared->lock);
            return entry.shared->finished;
        }

        void joinFinished()
        {
            for (auto it = kept.begin(); it != kept.end();)
            {
                if (hasFinished (*it))
                {
                    it->thread.join();
                    it = kept.erase (it);
                }
                else
                {
                    ++it;
                }
            }
        }

        std::mutex listLock;
        std::vector<Entry> kept;
    };
   #endif
}

int SystemFileDialog::threadsRunning()
{
    return runningDialogThreads.load();
}

SystemFileDialog::Thread::Thread (Done done)
    : shared (std::make_shared<Shared>())
{
    shared->done = std::move (done);
}

SystemFileDialog::Thread::~Thread()
{
    finish (closeWaitMs);
}

void SystemFileDialog::Thread::start (std::function<juce::File()> body)
{
    auto run = [s = shared, body = std::move (body)]() mutable
    {
        const auto answer = body();

        // What the body holds goes before its end is told.
        body = nullptr;

        {
            const std::lock_guard<std::mutex> lock (s->lock);

            if (! s->dropped)
                postDialogAnswer (s, answer);

            s->finished = true;
        }

        s->ended.notify_all();
        --runningDialogThreads;
    };

    bool started = false;
    ++runningDialogThreads;

   #if JUCE_WINDOWS
    started = startHoldingModule (std::move (run));
   #else
    try
    {
        thread = std::thread (std::move (run));
        started = true;
    }
    catch (const std::system_error&)
    {
    }
   #endif

    if (! started)
    {
        --runningDialogThreads;
        const std::lock_guard<std::mutex> lock (shared->lock);
        shared->finished = true;
        postDialogAnswer (shared, {});
    }
}

void SystemFileDialog::Thread::finish (int waitMs)
{
    if (std::exchange (finishing, true))
        return;

    Done unwanted;
    {
        const std::lock_guard<std::mutex> lock (shared->lock);
        shared->dropped = true;
        unwanted = std::move (shared->done);
    }
    unwanted = nullptr;

    bool finished = false;
    {
        std::unique_lock<std::mutex> lock (shared->lock);
        finished = shared->ended.wait_for (lock, std::chrono::milliseconds (juce::jmax (0, waitMs)),
                                           [this] { return shared->finished; });
    }

   #if JUCE_WINDOWS
    // The thread ends on its own, with its hold on the module.
    juce::ignoreUnused (finished);
   #else
    if (! thread.joinable())
        return;

    if (finished)
        thread.join();
    else
        LingeringDialogThreads::get().adopt (std::move (thread), shared);
   #endif
}
