#pragma once

#include <juce_core/juce_core.h>

#include "sound/DSI_Combo.h"
#include "sound/DSI_Program.h"
#include "files/FileDialogRunner.h"
#include "files/FileKind.h"
#include "files/FileReader.h"

#include <functional>
#include <memory>

// The program's file utility: runs the open and save dialogs for every kind of
// user file, reads whole files, and loads single programs, single combos and
// program or combo bank files into records that the caller then takes over. The dialogs are asynchronous: an operation
// returns at once and calls its continuation with the result (on the message
// thread; at once when no dialog is shown). Its dialogs are its own: a
// FileMan that goes closes the one still open, and its continuation is not called.
class FileMan
{
public:
    static constexpr int openDialog = 98;
    static constexpr int saveDialog = 99;

    using Done = std::function<void (bool)>;

    // The runner shows this utility's dialogs: FileDialogRunner::forOwner of
    // the window that uses it. Without one, every dialog is a cancel.
    explicit FileMan (std::shared_ptr<FileDialogRunner> dialogRunner);
    ~FileMan();

    // Title and patterns of the kind; a kind not in the table empties the
    // patterns and keeps the previous title.
    void setupFileKind (int kind);

    // The patterns joined by ";", or "*" when there are none.
    juce::String getFilter() const;

    // Open (98) or save (99) dialog of the kind. done (true) when a file was
    // chosen, its path then in chosenPath; done (false) for a cancel, a refused
    // overwrite or another mode, chosenPath then unchanged. A save dialog
    // proposes defaultName (made a legal file name) in the documents folder,
    // adds the kind's extension to a chosen name whose extension is shorter
    // than 3 characters, and only then asks before replacing an existing file.
    void chooseFile (int mode, int kind, const juce::String& defaultName, Done done);

    // Empties fileData and returns the whole file; empty when the path is empty,
    // relative, a folder, missing or larger than any file of ours.
    juce::MemoryBlock readFile (const juce::String& path);

    // The same read, with how it went: an empty or relative path counts as no
    // file; a file that could not be read (or is too large) as unreadable.
    // Every load below reads through it, and lastRead keeps the outcome.
    FileReader::Result readFileWithOutcome (const juce::String& path);

    // From the first F0 to the first F7 after it, both included; empty without both.
    static juce::MemoryBlock extractSysEx (const juce::MemoryBlock& bytes);

    // Files of 9 bytes or fewer are refused by every load below.
    static constexpr size_t minimumFileSize = 10;

    // A program bank file: every complete 446-byte program dump in it, back to
    // back in fileData (loadedProgram is the new record object that collected
    // them). False when the file holds none.
    bool loadProgramFile (const juce::String& path);

    // The same for combo bank files and 1177-byte combo dumps (loadedCombo).
    bool loadComboFile (const juce::String& path);

    // A single program file: its first System Exclusive message is appended to
    // sysExBuffer and loaded into a new loadedProgram (a 444- or 446-byte dump).
    bool readSysExFile (const juce::String& path);

    // The same for a single combo file (1176-, 1177- or 1178-byte dumps).
    bool readComboFile (const juce::String& path);

    // Open dialog of kind 1, 8, 3 or 9, then the matching load above on the
    // chosen file; done (false) when nothing was chosen or loaded (lastRead
    // then tells a file that could not be read). The first two empty
    // sysExBuffer before the dialog.
    void chooseAndReadProgramFile (Done done);
    void chooseAndReadComboFile (Done done);
    void chooseAndLoadProgram (Done done);
    void chooseAndLoadCombo (Done done);

    // A name proposed for a save dialog as a file name that is legal on every
    // system: no path separators or reserved characters, no control codes, no
    // leading or trailing blanks and dots, no device names. May be empty.
    static juce::String legalFileName (const juce::String& proposed);

    // The path with the pattern's extension added when its own extension (dot
    // included) is shorter than 3 characters.
    static juce::String withDefaultExtension (const juce::String& path, const juce::String& firstPattern);

    juce::MemoryBlock sysExBuffer;
    juce::MemoryBlock fileData;
    juce::String chosenPath;
    juce::String dialogTitle;
    juce::StringArray patterns;
    std::unique_ptr<DSI_Program> loadedProgram;
    std::unique_ptr<DSI_Combo> loadedCombo;
    // How the last read went: a caller tells the user of a file that is
    // there but could not be read. "missing" until a file was read.
    FileReader::Outcome lastRead = FileReader::Outcome::missing;

private:
    void finishSave (const juce::File& chosen, const juce::String& title, const juce::String& firstPattern,
                     const Done& done);
    void chooseAndThen (int kind, bool (FileMan::*load) (const juce::String&), Done done);

    std::shared_ptr<FileDialogRunner> runner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FileMan)
    JUCE_DECLARE_NON_COPYABLE (FileMan)
};
