#pragma once

#include <juce_core/juce_core.h>

#include "files/FileDialogRunner.h"

#include <optional>

// The desktop's file dialog program on Linux (zenity or kdialog): which one
// to run, the argument vector for a request, and how its answer is read.
// Pure logic: running it is SystemFileDialog's job.
class DialogProgram
{
public:
    enum class Kind { zenity, kdialog };

    juce::File executable;
    Kind kind = Kind::zenity;

    // Looks for the programs in the absolute folders of a PATH value (a
    // relative entry, the current folder included, is never searched).
    // kdialog where JUCE would pick it: in a KDE session, or without zenity.
    static std::optional<DialogProgram> find (const juce::String& searchPath, bool kdeSession);

    // The whole argument vector, the program first. Titles, patterns and
    // paths go in as single arguments, never through a shell. windowId, when
    // not 0, is the X window the dialog stays with (kdialog takes it as an
    // argument, zenity through WINDOWID in its environment).
    juce::StringArray arguments (const FileDialogRequest& request, juce::uint64 windowId) const;

    // Where the dialog starts: a folder (with a closing slash) or a file in
    // an existing folder; the home folder when the request names neither.
    static juce::String startPath (const FileDialogRequest& request);

    // The chosen file from what the program printed: one absolute path and
    // at most a closing newline. Anything else (nothing, a relative path,
    // several lines, a NUL, more than maxAnswerBytes) is a cancel: File().
    static juce::File answerFrom (const juce::MemoryBlock& output);

    static constexpr size_t maxAnswerBytes = 16384;
};
