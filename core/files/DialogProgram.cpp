/*
 * Finds zenity or kdialog on a colon-separated search path and builds the command line for an open
 * or save dialog from a FileDialogRequest. It also turns the program's output into one absolute
 * file, rejecting anything else.
 */
#include "files/DialogProgram.h"

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace
{
    juce::File findExecutable (const juce::StringArray& folders, const char* name)
    {
        for (const auto& folder : folders)
        {
            // Relative entries are skipped, so the current folder is never searched.
            if (! juce::File::isAbsolutePath (folder))
                continue;

            const auto candidate = juce::File (folder).getChildFile (name);

           #if JUCE_WINDOWS
            // No candidate is accepted on Windows, so nothing is ever found there.
            juce::ignoreUnused (candidate);
           #else
            // A candidate must be a file this process may execute.
            if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
                return candidate;
           #endif
        }

        return {};
    }
}

std::optional<DialogProgram> DialogProgram::find (const juce::String& searchPath, bool kdeSession)
{
    juce::StringArray folders;
    folders.addTokens (searchPath, ":", {});

    const auto zenity = findExecutable (folders, "zenity");
    const auto kdialog = findExecutable (folders, "kdialog");

    // kdialog wins in a KDE session or when zenity is missing; with both found outside KDE, zenity
    // is used.
    if (kdialog != juce::File() && (kdeSession || zenity == juce::File()))
        return DialogProgram { kdialog, Kind::kdialog };

    if (zenity != juce::File())
        return DialogProgram { zenity, Kind::zenity };

    return std::nullopt;
}

juce::String DialogProgram::startPath (const FileDialogRequest& request)
{
    const auto& start = request.initialFile;

    // A folder gets exactly one trailing slash, for example "/home/u/", so the dialog opens inside
    // it.
    if (start.isDirectory())
        return start.getFullPathName().trimCharactersAtEnd ("/") + "/";

    if (start != juce::File() && start.getParentDirectory().isDirectory())
        return start.getFullPathName();

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                          .getFullPathName().trimCharactersAtEnd ("/") + "/";
    // Falls back to the home folder; a save keeps the proposed name, for example "/home/u/x.bin".
    return request.save ? home + start.getFileName() : home;
}

juce::StringArray DialogProgram::arguments (const FileDialogRequest& request, juce::uint64 windowId) const
{
    juce::StringArray patterns;
    patterns.addTokens (request.filter, ";", {});
    patterns.removeEmptyStrings();
    // With no patterns, "*" or "*.*", kdialog gets "(*)" and zenity gets no filter at all.
    const bool anyFile = patterns.isEmpty() || patterns.contains ("*") || patterns.contains ("*.*");

    juce::StringArray args;
    args.add (executable.getFullPathName());

    if (kind == Kind::kdialog)
    {
        if (request.title.isNotEmpty())
            args.add ("--title=" + request.title);

        // A window id of 0 means no window, so nothing is attached.
        if (windowId != 0)
        {
            args.add ("--attach");
            args.add (juce::String (windowId));
        }

        args.add (request.save ? "--getsavefilename" : "--getopenfilename");
        args.add (startPath (request));
        // Patterns are joined by spaces inside parentheses: "*.a;*.b" becomes "(*.a *.b)".
        args.add ("(" + (anyFile ? juce::String ("*") : patterns.joinIntoString (" ")) + ")");
        return args;
    }

    args.add ("--file-selection");

    if (request.save)
        args.add ("--save");

    if (request.title.isNotEmpty())
        args.add ("--title=" + request.title);

    if (! anyFile)
        args.add ("--file-filter=" + patterns.joinIntoString (" "));

    args.add ("--filename=" + startPath (request));
    return args;
}

juce::File DialogProgram::answerFrom (const juce::MemoryBlock& output)
{
    auto size = output.getSize();

    // Empty output, or output over maxAnswerBytes, gives no file.
    if (size == 0 || size > maxAnswerBytes)
        return {};

    const auto* bytes = static_cast<const char*> (output.getData());

    // Only one trailing newline is stripped.
    if (bytes[size - 1] == '\n')
        --size;

    // Only an absolute path is accepted.
    if (size == 0 || bytes[0] != '/')
        return {};

    // A newline, carriage return or NUL anywhere left means several lines or a malformed answer,
    // so no file is returned.
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\0')
            return {};

    // Bytes that are not valid UTF-8 give no file.
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return {};

    return juce::File (juce::String::fromUTF8 (bytes, (int) size));
}
