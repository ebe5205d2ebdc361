#include <juce_gui_basics/juce_gui_basics.h>

#include "files/SystemFileDialogThread.h"

#if JUCE_WINDOWS

// The system's own declarations, from the compiler's Windows headers; this
// file is compiled on its own, so their macros stay in it.
#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

struct SystemFileDialog::Native
{
    std::mutex lock;
    bool closing = false;               // the owner asked for the dialog to close
    std::vector<HWND> windows;          // the thread's dialog windows, the newest last

    HWND owner = nullptr;               // the top-level window of the editor
    bool keepOwnerEnabled = false;      // it was enabled when the dialog opened

    // Asks every dialog window of the thread to close, the newest (a
    // question over the dialog) first; windows made later are asked as
    // they come.
    void close()
    {
        std::vector<HWND> open;
        {
            const std::lock_guard<std::mutex> guard (lock);
            closing = true;
            open = windows;
        }

        // Outside the lock: the dialog's thread takes it in its hook.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            letGo (*it);
    }

    // Out of sight at once and no longer tied to the owner, which may be
    // destroyed right after (the editor closing); then told to close, which
    // the system's dialog may take its time over.
    static void letGo (HWND window)
    {
        ShowWindowAsync (window, SW_HIDE);
        SetWindowLongPtrW (window, GWLP_HWNDPARENT, 0);
        PostMessageW (window, WM_CLOSE, 0, 0);
    }

    HWND newestWindow()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return windows.empty() ? nullptr : windows.back();
    }
};

namespace
{
    // The dialog of the thread the creation hook runs on.
    thread_local SystemFileDialog::Native* hookedDialog = nullptr;

    bool isDialogWindow (HWND window, LONG style)
    {
        if ((style & WS_CHILD) != 0)
            return false;

        wchar_t className[16] = {};
        GetClassNameW (window, className, 16);
        return lstrcmpW (className, L"#32770") == 0 || (style & WS_CAPTION) == WS_CAPTION;
    }

    // A modal dialog disables its owner, the host's window that holds the
    // editor; it is enabled again at once on the message thread, so the host
    // and the other editors in that window go on answering.
    void keepOwnerEnabled (SystemFileDialog::Native& native)
    {
        if (! native.keepOwnerEnabled || IsWindowEnabled (native.owner))
            return;

        const std::lock_guard<std::mutex> guard (native.lock);

        // While the dialog's object is there, so is the message loop.
        if (! native.closing)
            juce::MessageManager::callAsync ([owner = native.owner]
            {
                if (IsWindow (owner) && ! IsWindowEnabled (owner))
                    EnableWindow (owner, TRUE);
            });
    }

    LRESULT CALLBACK dialogWindowHook (int code, WPARAM wParam, LPARAM lParam)
    {
        if (code >= 0 && hookedDialog != nullptr)
        {
            auto& native = *hookedDialog;
            const auto window = reinterpret_cast<HWND> (wParam);

            if (code == HCBT_CREATEWND)
            {
                const auto* create = reinterpret_cast<CBT_CREATEWNDW*> (lParam);

                if (isDialogWindow (window, create->lpcs->style))
                {
                    bool closing = false;
                    {
                        const std::lock_guard<std::mutex> guard (native.lock);
                        native.windows.push_back (window);
                        closing = native.closing;
                    }

                    if (closing)
                        SystemFileDialog::Native::letGo (window);
                    else
                        keepOwnerEnabled (native);
                }
            }
            else if (code == HCBT_DESTROYWND)
            {
                const std::lock_guard<std::mutex> guard (native.lock);
                native.windows.erase (std::remove (native.windows.begin(), native.windows.end(), window),
                                      native.windows.end());
            }
            else if (code == HCBT_ACTIVATE)
            {
                keepOwnerEnabled (native);
            }
        }

        return CallNextHookEx (nullptr, code, wParam, lParam);
    }

    template <typename Interface>
    struct ComRef
    {
        ~ComRef()                   { if (p != nullptr) p->Release(); }
        Interface* operator->() const noexcept  { return p; }
        Interface* p = nullptr;
    };

    struct DialogSetup
    {
        bool save = false;
        juce::String title, filter, fileName, folder;
    };

    juce::File showFileDialog (const DialogSetup& setup, HWND owner)
    {
        ComRef<IFileDialog> dialog;

        if (FAILED (CoCreateInstance (setup.save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                      CLSCTX_INPROC_SERVER, IID_IFileDialog, reinterpret_cast<void**> (&dialog.p))))
            return {};

        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions (&options);
        // Never the process's current folder: it is the host's. The caller
        // asks before replacing a file, once the final name is known.
        options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
        options &= ~(FILEOPENDIALOGOPTIONS) FOS_OVERWRITEPROMPT;
        if (! setup.save)
            options |= FOS_FILEMUSTEXIST;
        dialog->SetOptions (options);

        dialog->SetTitle (setup.title.toWideCharPointer());

        const COMDLG_FILTERSPEC types[] = { { setup.filter.toWideCharPointer(), setup.filter.toWideCharPointer() } };
        dialog->SetFileTypes (1, types);

        if (setup.folder.isNotEmpty())
        {
            ComRef<IShellItem> folder;

            if (SUCCEEDED (SHCreateItemFromParsingName (setup.folder.toWideCharPointer(), nullptr, IID_IShellItem,
                                                        reinterpret_cast<void**> (&folder.p))))
                dialog->SetFolder (folder.p);
        }

        if (setup.fileName.isNotEmpty())
            dialog->SetFileName (setup.fileName.toWideCharPointer());

        if (dialog->Show (owner) != S_OK)
            return {};

        ComRef<IShellItem> result;
        if (FAILED (dialog->GetResult (&result.p)) || result.p == nullptr)
            return {};

        LPWSTR path = nullptr;
        if (FAILED (result->GetDisplayName (SIGDN_FILESYSPATH, &path)) || path == nullptr)
            return {};

        const juce::String chosen (path);
        CoTaskMemFree (path);
        return juce::File::isAbsolutePath (chosen) ? juce::File (chosen) : juce::File();
    }

    // Runs on the dialog's thread.
    juce::File runFileDialog (SystemFileDialog::Native& native, const DialogSetup& setup)
    {
        const auto com = CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

        hookedDialog = &native;
        const auto hook = SetWindowsHookExW (WH_CBT, dialogWindowHook, nullptr, GetCurrentThreadId());

        juce::File chosen;
        bool closing = false;
        {
            const std::lock_guard<std::mutex> guard (native.lock);
            closing = native.closing;
        }

        // Without the hook the dialog could not be closed from outside.
        if (hook != nullptr && ! closing)
            chosen = showFileDialog (setup, native.owner);

        if (hook != nullptr)
            UnhookWindowsHookEx (hook);
        hookedDialog = nullptr;

        if (SUCCEEDED (com))
            CoUninitialize();

        return chosen;
    }
}

namespace
{
    DWORD WINAPI dialogThreadMain (LPVOID param)
    {
        {
            std::unique_ptr<std::function<void()>> work (static_cast<std::function<void()>*> (param));
            (*work)();
        }

        // Lets go of the module and ends in one call of the system's, so no
        // code of the module runs after it may have been unloaded.
        HMODULE module = nullptr;
        GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR> (&dialogThreadMain), &module);
        FreeLibraryAndExitThread (module, 0);
    }
}

bool SystemFileDialog::Thread::startHoldingModule (std::function<void()> work)
{
    HMODULE module = nullptr;

    if (! GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                              reinterpret_cast<LPCWSTR> (&dialogThreadMain), &module))
        return false;

    auto owned = std::make_unique<std::function<void()>> (std::move (work));
    DWORD id = 0;

    if (const auto handle = CreateThread (nullptr, 0, dialogThreadMain, owned.get(), 0, &id))
    {
        owned.release();
        CloseHandle (handle);
        return true;
    }

    FreeLibrary (module);
    return false;
}

bool SystemFileDialog::isAvailable()
{
    return true;
}

SystemFileDialog::SystemFileDialog (const FileDialogRequest& request, juce::Component& owner,
                                    std::function<void (const juce::File&)> done)
    : native (std::make_shared<Native>()),
      thread (std::make_unique<Thread> (std::move (done)))
{
    if (auto* top = owner.getTopLevelComponent())
        if (auto* peer = top->getPeer())
            native->owner = GetAncestor (static_cast<HWND> (peer->getNativeHandle()), GA_ROOT);

    native->keepOwnerEnabled = native->owner != nullptr && IsWindowEnabled (native->owner);

    DialogSetup setup;
    setup.save = request.save;
    setup.title = request.title;
    setup.filter = request.filter.isEmpty() ? juce::String ("*") : request.filter;

    const auto& start = request.initialFile;

    if (start.isDirectory())
    {
        setup.folder = start.getFullPathName();
    }
    else if (start != juce::File())
    {
        setup.fileName = start.getFileName();
        if (start.getParentDirectory().isDirectory())
            setup.folder = start.getParentDirectory().getFullPathName();
    }

    thread->start ([n = native, setup]
    {
        return runFileDialog (*n, setup);
    });
}

SystemFileDialog::~SystemFileDialog()
{
    native->close();
    thread->finish (closeWaitMs);
}

void SystemFileDialog::toFront()
{
    if (const auto window = native->newestWindow())
    {
        // Asynchronous: the dialog's thread may be busy.
        if (IsIconic (window))
            ShowWindowAsync (window, SW_RESTORE);
        SetWindowPos (window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
        SetForegroundWindow (window);
    }
}

#endif
