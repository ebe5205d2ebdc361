/*
 * Runs the file dialogs through the runner, turns their answers into paths, and reads files and
 * loads program or combo data from them. chooseFile sets up the kind's title and patterns and
 * sends one request to the runner. For a save, finishSave then adds the default extension and asks
 * about overwriting before chosenPath is stored. The continuations hold a weak reference, so a
 * FileMan that is gone answers nothing. Every load reads through readFileWithOutcome, which resets
 * fileData and lastRead first, and chooseAndThen chains an open dialog to one of the four loads by
 * member pointer.
 */
#include "files/FileMan.h"
#include "files/FileReader.h"

FileMan::FileMan (std::shared_ptr<FileDialogRunner> dialogRunner)
    : runner (std::move (dialogRunner))
{
}

FileMan::~FileMan() = default;

//==============================================================================
void FileMan::setupFileKind (int kind)
{
    // Cleared before the lookup, so a kind not in the table leaves no patterns and getFilter falls
    // back to "*"; dialogTitle is replaced only for a known kind.
    patterns.clear();

    if (const auto* info = findFileKind (kind))
    {
        dialogTitle = info->title;

        // The table has two fixed slots; an unused one is null and skipped.
        for (const auto* pattern : info->patterns)
            if (pattern != nullptr)
                patterns.add (pattern);
    }
}

juce::String FileMan::getFilter() const
{
    const auto filter = patterns.joinIntoString (";");
    return filter.isEmpty() ? juce::String ("*") : filter;
}

void FileMan::chooseFile (int mode, int kind, const juce::String& defaultName, Done done)
{
    // An unknown mode or a missing runner answers false at once, before setupFileKind, so title
    // and patterns stay as they were.
    if ((mode != openDialog && mode != saveDialog) || runner == nullptr)
    {
        if (done)
            done (false);
        return;
    }

    setupFileKind (kind);

    FileDialogRequest request;
    request.save = mode == saveDialog;
    request.title = dialogTitle;
    request.filter = getFilter();

    if (request.save)
    {
        // Where an open dialog starts is left to the system.
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        // An empty legal name makes the documents folder itself the initial file.
        const auto name = legalFileName (defaultName);

        // A documents folder that cannot be found gives the default File, and then no initial file
        // is proposed.
        if (documents != juce::File())
            request.initialFile = name.isEmpty() ? documents : documents.getChildFile (name);
    }

    juce::WeakReference<FileMan> self (this);
    const bool save = request.save;

    // What the answer needs of this request is kept with it: another request
    // may set up another kind while this dialog is open.
    runner->chooseFile (request, [self, save, done, title = dialogTitle, firstPattern = patterns[0]] (const juce::File& chosen)
    {
        if (self == nullptr)
            return;

        // The runner reports a cancel as the default, empty File.
        if (chosen == juce::File())
        {
            if (done)
                done (false);
        }
        else if (save)
        {
            self->finishSave (chosen, title, firstPattern, done);
        }
        else
        {
            // An open dialog takes the path as chosen: no extension is added and its existence is
            // not checked here.
            self->chosenPath = chosen.getFullPathName();
            if (done)
                done (true);
        }
    });
}

void FileMan::finishSave (const juce::File& chosen, const juce::String& title, const juce::String& firstPattern,
                          const Done& done)
{
    // For example, pattern "*.syx" turns "/x/bank" into "/x/bank.syx", while "/x/bank.mid" is kept
    // because ".mid" has 4 characters.
    const auto path = withDefaultExtension (chosen.getFullPathName(), firstPattern);
    const juce::File target (path);

    // Shared by the direct save and the overwrite answer, so chosenPath changes only when the save
    // goes ahead.
    auto accept = [this, path, done]
    {
        chosenPath = path;
        if (done)
            done (true);
    };

    // A folder at the final path is refused rather than replaced.
    if (target.isDirectory())
    {
        if (done)
            done (false);
    }
    else if (target.existsAsFile())
    {
        // Asked here, once the extension is known, so the file that is
        // actually replaced is the one the user was asked about.
        juce::WeakReference<FileMan> self (this);

        // The confirmation is asynchronous too, so it checks its own weak reference before calling
        // accept.
        runner->confirmOverwrite (title, target, [self, accept, done] (bool replace)
        {
            if (self == nullptr)
                return;

            if (replace)
                accept();
            else if (done)
                done (false);
        });
    }
    else
    {
        accept();
    }
}

//==============================================================================
juce::MemoryBlock FileMan::readFile (const juce::String& path)
{
    return readFileWithOutcome (path).bytes;
}

FileReader::Result FileMan::readFileWithOutcome (const juce::String& path)
{
    // Both are reset before any check, so an early return leaves them as after a missing file.
    fileData.reset();
    lastRead = FileReader::Outcome::missing;

    // The default Result has empty bytes and the outcome missing.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};

    auto result = FileReader::read (juce::File (path));
    lastRead = result.outcome;
    return result;
}

juce::MemoryBlock FileMan::extractSysEx (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();

    // After the first F0, the inner loop searches every later byte for F7. If it finds none, a
    // later F0 cannot find one either, so the scan stops. For example, 00 F0 43 F7 F0 gives the
    // three bytes F0 43 F7.
    for (size_t start = 0; start < size; ++start)
    {
        if (data[start] != 0xf0)
            continue;

        for (size_t end = start + 1; end < size; ++end)
            if (data[end] == 0xf7)
                return juce::MemoryBlock (data + start, end - start + 1);

        break;
    }

    return {};
}

//==============================================================================
namespace
{
    // A new sound object collects the dumps in fileData; on success fileData
    // becomes the collected records.
    template <typename Sound>
    bool collectDumpsInto (std::unique_ptr<Sound>& loaded, juce::MemoryBlock& fileData)
    {
        // Replaced before the size check, so even a refused file leaves a fresh, empty object
        // here.
        loaded = std::make_unique<Sound>();

        // On failure fileData keeps the raw bytes of the file.
        if (fileData.getSize() < FileMan::minimumFileSize || loaded->collectDumps (fileData) < 1)
            return false;

        fileData = loaded->getRecord();
        return true;
    }

    // The first whole message in fileData joins the SysEx buffer and loads a
    // new sound object.
    template <typename Sound>
    bool loadFirstMessageInto (std::unique_ptr<Sound>& loaded, const juce::MemoryBlock& fileData,
                               juce::MemoryBlock& sysExBuffer)
    {
        // Unlike collectDumpsInto, a short file returns before the object is replaced, so the
        // previous one stays.
        if (fileData.getSize() < FileMan::minimumFileSize)
            return false;

        const auto message = FileMan::extractSysEx (fileData);
        if (message.isEmpty())
            return false;

        // Appended before the load is tried, so sysExBuffer keeps the message even when
        // loadFromData fails.
        sysExBuffer.append (message.getData(), message.getSize());
        loaded = std::make_unique<Sound>();
        return loaded->loadFromData (message);
    }
}

bool FileMan::loadProgramFile (const juce::String& path)
{
    fileData = readFile (path);
    return collectDumpsInto (loadedProgram, fileData);
}

bool FileMan::loadComboFile (const juce::String& path)
{
    fileData = readFile (path);
    return collectDumpsInto (loadedCombo, fileData);
}

bool FileMan::readSysExFile (const juce::String& path)
{
    fileData = readFile (path);
    return loadFirstMessageInto (loadedProgram, fileData, sysExBuffer);
}

bool FileMan::readComboFile (const juce::String& path)
{
    fileData = readFile (path);
    return loadFirstMessageInto (loadedCombo, fileData, sysExBuffer);
}

void FileMan::chooseAndThen (int kind, bool (FileMan::*load) (const juce::String&), Done done)
{
    juce::WeakReference<FileMan> self (this);
    // Reset so that a cancelled dialog does not report the outcome of an earlier read.
    lastRead = FileReader::Outcome::missing;

    chooseFile (openDialog, kind, {}, [self, load, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        // The load runs only after a choice, on the stored chosenPath, through the member pointer
        // called on the surviving object.
        const bool loaded = chosen && (self.get()->*load) (self->chosenPath);
        if (done)
            done (loaded);
    });
}

void FileMan::chooseAndReadProgramFile (Done done)
{
    // Emptied before the dialog, so it stays empty after a cancel.
    sysExBuffer.reset();
    chooseAndThen (fkProgram, &FileMan::readSysExFile, std::move (done));
}

void FileMan::chooseAndReadComboFile (Done done)
{
    sysExBuffer.reset();
    chooseAndThen (fkCombo, &FileMan::readComboFile, std::move (done));
}

void FileMan::chooseAndLoadProgram (Done done)
{
    // The bank loads leave sysExBuffer as it is.
    chooseAndThen (fkProgramBank, &FileMan::loadProgramFile, std::move (done));
}

void FileMan::chooseAndLoadCombo (Done done)
{
    chooseAndThen (fkComboBank, &FileMan::loadComboFile, std::move (done));
}

//==============================================================================
juce::String FileMan::legalFileName (const juce::String& proposed)
{
    juce::String name;

    // Control codes (the name rule lets 20..31 and 127..159 through) are not
    // legal in file names on Windows.
    for (auto p = proposed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Drops 0..31 and 127..159, so "A\tB" becomes "AB".
        if (c >= 32 && ! (c >= 127 && c < 160))
            name += juce::String::charToString (c);
    }

    name = juce::File::createLegalFileName (name).trim();

    // Windows drops trailing dots and blanks; leading dots would make "." or ".."
    // or a hidden file.
    while (name.endsWithChar ('.') || name.endsWithChar (' '))
        name = name.dropLastCharacters (1);

    // For example, "..hidden" becomes "hidden".
    name = name.trimCharactersAtStart (". ");

    static const juce::StringArray deviceNames { "CON", "PRN", "AUX", "NUL",
                                                 "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                                 "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };

    // The comparison ignores case and uses only the part before the first dot, so "con.syx"
    // becomes "con_.syx".
    const auto base = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    if (deviceNames.contains (base, true))
        name = base + "_" + name.substring (base.length());

    return name;
}

juce::String FileMan::withDefaultExtension (const juce::String& path, const juce::String& firstPattern)
{
    // "*.syx" gives ".syx"; a pattern without the star is used as it is.
    const auto extension = firstPattern.startsWithChar ('*') ? firstPattern.substring (1) : firstPattern;

    // The extension includes its dot, so "x.a" (".a", 2 characters) becomes "x.a.syx" while "x.ab"
    // is kept. No pattern leaves the path unchanged.
    if (extension.isEmpty() || juce::File (path).getFileExtension().length() >= 3)
        return path;

    return path + extension;
}
