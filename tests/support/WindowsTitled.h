#pragma once

// Windows only: include after <windows.h> and JUCE.

#include <vector>

// This process's shown top-level windows with that title.
inline std::vector<HWND> windowsTitled (const juce::String& title)
{
    struct Search
    {
        juce::String title;
        std::vector<HWND> found;
    } search { title, {} };

    EnumWindows ([] (HWND window, LPARAM context) -> BOOL
    {
        auto& s = *reinterpret_cast<Search*> (context);
        DWORD process = 0;
        GetWindowThreadProcessId (window, &process);
        wchar_t text[256] = {};
        GetWindowTextW (window, text, 256);

        if (process == GetCurrentProcessId() && IsWindowVisible (window) && s.title == juce::String (text))
            s.found.push_back (window);
        return TRUE;
    }, reinterpret_cast<LPARAM> (&search));

    return search.found;
}
