/*
 * Runs the library page: presses, menu choices and question-panel answers become operations on the
 * list, whose staging area takes loaded or imported programs before they are appended or replace
 * the library. Every file dialog runs through a FileMan made fresh for it, and its callback holds
 * a SafePointer so that a page deleted meanwhile is left alone. Questions go through the question
 * panel, and the answers return with a request and sub code that a rule table in answered maps to
 * the next step. The default library file is read by loadDefaultLibrary and written back when the
 * page is destroyed.
 */
#include "LibClass.h"

#include "files/AtomicFile.h"
#include "files/FileMan.h"
#include "files/FileReader.h"
#include "LibraryPage.h"
#include "LibraryRecords.h"
#include "LibraryRequestCode.h"
#include "plugin/StateChunks.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"

namespace
{
    // The magic is appended without a terminator; its length, 18, is the character count of the
    // string.
    constexpr const char* libraryChunkMagic = "Rix1ZentorSettings";
    constexpr int libraryChunkMagicLength = 18;

    // The first 400 bytes of the sound being edited.
    juce::MemoryBlock editProgramRecord (const VirBank& bank)
    {
        return bank.getEditProgram();
    }
}

LibClass::LibClass (ZentorAudioProcessor& p)
    : processor (p)
{
    addAndMakeVisible (list);
    list.addListener (this);
    list.setRowMetrics (34, 14, 15, 12);
    list.setDefaultColours();
    list.backgroundColour = backgroundColour;

    addChildComponent (caption);

    // The table's order must match ButtonIndex, since getButton and updateButtons find each button
    // by that index.
    LibraryPage::addButtons (*this, buttons,
    {
        { "LOAD",        libButLoadLibrary, "Load Library or Bank Files" },
        { "SAVE",        libButSave,        "Save Library File" },
        { "CLEAR ALL",   libButClearAll,    "Remove all items from Library" },
        { "APPLY",       libButApply,       "Apply selected program and set as the current program" },
        { "RENAME",      libButRename,      "Rename selected program in the Library" },
        { "DELETE",      libButDelete,      "Delete selected program from the Library" },
        { "ADD CURRENT", libButAddCurrent,  "Add the current program to the Library" },
        { "DONE",        libButDone,        "" },
    }, *this);
    // updateButtons passes false for APPLY as well, so it never shows.
    getButton (applyIndex).setVisible (false);

    // setSize lays the buttons out through resized before the category chooser is set up.
    setSize (500, 600);
    updateButtons();

    addChildComponent (categories);
    categories.addListener (this);
    categories.layout();
    // The chooser and its caption sit at x 400, to the right of the list, and are shown only once
    // placed.
    categories.setBounds (400, 140, 440, 380);
    caption.setBounds (400, 16, 200, 20);
    categories.setVisible (true);
    caption.setVisible (true);

    setUpLibraryStatusLabel (statusLabel);
    addAndMakeVisible (statusLabel);
}

LibClass::~LibClass()
{
    // Destroying the page writes the library back to the default file; an empty library leaves the
    // file as it was.
    writeDefaultLibrary();
}

FileMan& LibClass::freshFileMan()
{
    // The new FileMan replaces the one before; the callbacks read chosenPath, fileData and
    // lastRead from it through self->fileMan.
    fileMan = std::make_unique<FileMan> (FileDialogRunner::forOwner (*this));
    return *fileMan;
}

bool LibClass::hasSelection() const noexcept
{
    // A selection counts only while the filter shows rows and the selected index lies inside the
    // library, so -1 gives false.
    return list.visibleRowCount > 0 && list.selectedRecord >= 0 && list.selectedRecord < list.getNumRecords();
}

void LibClass::updateButtons()
{
    const bool rows = list.visibleRowCount > 0;
    const bool selected = hasSelection();
    // The flags follow ButtonIndex order: LOAD, ADD CURRENT and DONE always show, SAVE and CLEAR
    // ALL need visible rows, RENAME and DELETE need a selection, and APPLY never shows.
    LibraryPage::showButtons (buttons, { true, rows, rows, false, selected, selected, true, true });
}

//==============================================================================
void LibClass::resized()
{
    // The button column starts 120 pixels from the right edge; on the 500-wide page x is 380.
    const int w = getWidth(), h = getHeight(), x = w - 120;

    list.setListBounds (15 * list.rowHeight);

    // The first three are placed from the top, the rest in 40-pixel steps up from the bottom (DONE
    // at 560 on a 600-high page); APPLY's negated x, -380, puts it left of the page.
    const std::pair<int, juce::Point<int>> places[] =
    {
        { loadIndex,       { x, 10 } },
        { saveIndex,       { x, 50 } },
        { clearIndex,      { x, 90 } },
        { doneIndex,       { x, h - 40 } },
        { applyIndex,      { -x, h - 90 } },
        { renameIndex,     { x, h - 130 } },
        { deleteIndex,     { x, h - 170 } },
        { addCurrentIndex, { x, h - 210 } },
    };
    for (const auto& [index, at] : places)
        getButton (index).setBounds (at.x, at.y, 100, 34);

    // The status line sits 30 pixels above the bottom edge, under the chooser.
    statusLabel.setBounds (400, h - 30, 400, 24);
    updateButtons();
}

void LibClass::paint (juce::Graphics& g)
{
    LibraryPage::paintPage (g, getWidth(), backgroundColour);
}

void LibClass::mouseDown (const juce::MouseEvent&)
{
    // A click on the page itself reapplies the filter for the list's filterCategory.
    categorySelected (list.filterCategory);
}

//==============================================================================
void LibClass::libButClicked (LibBut*, int id)
{
    switch (id)
    {
        case libButLoadLibrary: showLoadMenu(); break;
        case libButSave:        saveLibraryAs ([this] { updateButtons(); }); break;
        case libButClearAll:    clearAll(); break;
        case libButApply:       applySelectedRecord(); break;
        case libButRename:      renameSelected(); break;
        case libButDelete:      deleteSelected(); break;
        case libButAddCurrent:  addCurrentProgram(); break;
        default:                break;  // DONE: the window content closes the window
    }
}

void LibClass::libButEntered (LibBut* button, int)
{
    LibraryPage::showButtonTip (statusLabel, button);
}

void LibClass::libButExited (LibBut*, int)
{
    LibraryPage::showButtonTip (statusLabel, nullptr);
}

//==============================================================================
void LibClass::hidePanel()
{
    if (questionPanel != nullptr)
        LibraryPage::hidePanel (*questionPanel);
}

void LibClass::showStatus (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void LibClass::askQuestion (const juce::String& prompt, const juce::String& cancelCaption, const juce::String& okCaption,
                            const juce::String& noCaption, int requestCode, int subCode)
{
    // askQuestion passes false and askText passes true to openQuestionPanel; only askText supplies
    // a text and a category, while here -1 goes in its place. Both trim trailing whitespace from
    // the prompt.
    LibraryPage::openQuestionPanel (*this, questionPanel, *this, false)
        .showRequest (prompt.trimEnd(), {}, cancelCaption, okCaption, noCaption, -1, requestCode, subCode);
}

void LibClass::askText (const juce::String& prompt, const juce::String& text, int category,
                        const juce::String& cancelCaption, const juce::String& okCaption, int requestCode)
{
    LibraryPage::openQuestionPanel (*this, questionPanel, *this, true)
        .showRequest (prompt.trimEnd(), text, cancelCaption, okCaption, {}, category, requestCode, 0);
}

//==============================================================================
MenuItemList LibClass::buildLoadMenu() const
{
    using LibraryPage::addMenuItem;

    MenuItemList menu;
    addMenuItem (menu, loadLibraryFileId, "From Library File");
    addMenuItem (menu, loadProgramBankFileId, "From Program Bank File");
    addMenuItem (menu, -1, {});
    LibraryPage::addSynthBankItems (menu, processor.getMidiState(), loadSynthBankFirstId);
    addMenuItem (menu, -1, {});
    addMenuItem (menu, importPresetBankId, "Import from FX Preset Bank");
    return menu;
}

void LibClass::showLoadMenu()
{
    LibraryPage::showMenu (*this, buildLoadMenu(), getButton (loadIndex), &LibClass::loadMenuChosen);
}

void LibClass::loadMenuChosen (int id)
{
    // Synth bank items are numbered from 100: id 102 stages bank 2, as long as the id stays below
    // 100 plus numProgramBanks.
    if (id >= loadSynthBankFirstId && id < loadSynthBankFirstId + MidiCntrState::numProgramBanks)
    {
        importFromProgramBank (id - loadSynthBankFirstId);
    }
    else if (id == loadLibraryFileId)
    {
        juce::Component::SafePointer<LibClass> self (this);
        loadLibraryFileIntoStaging ([self] (bool chosen)
        {
            // Asked whenever the library holds records, also when the file gave none.
            if (self != nullptr && chosen)
                self->offerStaged();
        });
    }
    else if (id == loadProgramBankFileId)
    {
        loadProgramBankFile();
    }
    else if (id == importPresetBankId)
    {
        importFromPresetBank();
    }

    // This runs at once, before any file dialog started above has finished.
    updateButtons();
}

void LibClass::loadLibraryFileIntoStaging (std::function<void (bool)> then)
{
    juce::Component::SafePointer<LibClass> self (this);
    // Through the SafePointer the callback returns quietly if the page was deleted while the
    // dialog was open.
    freshFileMan().chooseFile (FileMan::openDialog, fkProgramLibrary, {}, [self, then] (bool chosen)
    {
        if (self == nullptr)
            return;

        if (! chosen)
        {
            // A cancelled dialog also drops anything staged earlier, and then hears false.
            self->list.staging.reset();
            if (then)
                then (false);
            return;
        }

        using Outcome = ProgramLibrary::StageOutcome;
        const auto outcome = self->list.stageLibraryFile (self->fileMan->chosenPath);
        if (outcome == Outcome::notALibrary)
            self->showStatus (notALibraryText);
        else if (outcome == Outcome::unreadable)
            self->showStatus (LibraryPage::readFailedText);

        // then hears true only for a staged file; for the other two outcomes a status text has
        // already been shown.
        if (then)
            then (outcome == Outcome::staged);
    });
}

void LibClass::loadProgramBankFile()
{
    // Staging is emptied first, so only programs from this file can be offered below.
    list.staging.reset();

    juce::Component::SafePointer<LibClass> self (this);
    freshFileMan().chooseAndLoadProgram ([self] (bool loaded)
    {
        if (self == nullptr)
            return;

        const auto& files = *self->fileMan;
        if (loaded)
            self->list.stageProgramBankDumps (files.fileData);
        else if (files.lastRead == FileReader::Outcome::unreadable)
            self->showStatus (LibraryPage::readFailedText);
        // The offer depends on staged records, not on loaded, so a failed read leaves only its
        // status text.
        if (self->list.getNumStagedRecords() > 0)
            self->offerStaged();
        self->updateButtons();
    });
}

void LibClass::saveLibraryAs (std::function<void()> then)
{
    juce::Component::SafePointer<LibClass> self (this);
    freshFileMan().chooseFile (FileMan::saveDialog, fkSaveProgramLibrary, "Untitled", [self, then] (bool chosen)
    {
        if (self == nullptr)
            return;

        // An empty library has nothing to write; a write that fails must not
        // let what waited for it (a clear, a replace) go on.
        if (chosen && self->list.getNumRecords() > 0 && ! self->list.writeLibraryFile (self->fileMan->chosenPath))
        {
            self->showStatus (LibraryPage::saveFailedText);
            self->updateButtons();
            return;
        }

        if (then)
            then();
    });
}

void LibClass::importFromProgramBank (int bankIndex)
{
    auto* bank = processor.getMidiState().getProgramBank (bankIndex);
    if (bank == nullptr)
        return;

    // All Bank_Program::numSlots slots of the bank are staged; an index with no bank returns
    // before this and stages nothing.
    list.stageProgramBank (*bank, Bank_Program::numSlots);
    offerStaged();
}

void LibClass::importFromPresetBank()
{
    // The host programs carry a program's two layers in their first 400 bytes.
    const auto& virBank = processor.getMidiState().virBank;
    juce::MemoryBlock records;
    for (int slot = 0; slot < VirBank::numHostPrograms; ++slot)
        records.append (virBank.getHostProgram (slot).getData(), (size_t) VirBank::programRecordSize);

    list.stageRecords (std::move (records), 0);
    offerStaged();
}

void LibClass::offerStaged()
{
    // With an empty library nothing is asked: the staged records become the library at once.
    if (list.getNumRecords() > 0)
    {
        // In answered, YES appends the staged records and NO asks whether to save before
        // replacing.
        askQuestion ("Append Programs?", "CANCEL", "YES", "NO", requestAppendOrSave, subAppendPrograms);
        return;
    }

    list.applyStaging (false);
    updateButtons();
}

void LibClass::saveThen (std::function<void()> then)
{
    // The answer goes on also when the save dialog is cancelled, not when
    // the chosen file could not be written.
    saveLibraryAs ([this, then]
    {
        // saveThen captures this without a SafePointer; saveLibraryAs checks the page before
        // calling this, so the page still exists here.
        updateButtons();
        then();
        updateButtons();
    });
}

void LibClass::clearAll()
{
    if (list.getNumRecords() > 0)
        askQuestion ("Save Current Library?", "CANCEL", "YES", "NO", requestClearLibrary, subSaveLibraryFirst);
    else
        list.clearLibrary();

    updateButtons();
}

//==============================================================================
void LibClass::textMsgAccepted (int requestCode, int subCode)
{
    answered (requestCode, subCode, true);
}

void LibClass::textMsgDeclined (int requestCode, int subCode)
{
    answered (requestCode, subCode, false);
}

void LibClass::answered (int requestCode, int subCode, bool accepted)
{
    // The panel is hidden before the action runs, so an action that asks a new question opens it
    // again.
    hidePanel();

    using Action = void (LibClass::*)();
    struct Rule { int request, sub; Action onYes, onNo; };
    constexpr int anySub = -1;

    static constexpr Rule rules[] =
    {
        { requestAppendOrSave, subAppendPrograms,   &LibClass::appendStaged,        &LibClass::askSaveBeforeReplacing },
        { requestAppendOrSave, subSaveLibraryFirst, &LibClass::saveThenReplace,     &LibClass::replaceByStaged },
        { requestClearLibrary, subSaveLibraryFirst, &LibClass::saveThenClear,       &LibClass::clearNow },
        { requestDeleteRecord, anySub,              &LibClass::removeSelected,      nullptr },
        { requestRenameRecord, anySub,              &LibClass::applyRename,         nullptr },
        { requestAddCurrent,   anySub,              &LibClass::addCurrentFromPanel, nullptr },
    };

    for (const auto& rule : rules)
    {
        // The first rule whose request matches and whose sub matches, or is anySub, decides; a
        // request with no rule, such as requestAlreadyInLibrary, only hides the panel.
        if (rule.request != requestCode || (rule.sub != anySub && rule.sub != subCode))
            continue;

        // A null action, the NO of the delete, rename and add questions, does nothing more.
        if (const auto action = accepted ? rule.onYes : rule.onNo)
            (this->*action)();
        return;
    }
}

void LibClass::appendStaged()
{
    list.applyStaging (true);
    updateButtons();
}

void LibClass::replaceByStaged()
{
    list.applyStaging (false);
    updateButtons();
}

void LibClass::askSaveBeforeReplacing()
{
    askQuestion ("Save the Current Library?", "CANCEL", "YES", "NO", requestAppendOrSave, subSaveLibraryFirst);
}

void LibClass::saveThenReplace()
{
    saveThen ([this] { list.applyStaging (false); });
}

void LibClass::clearNow()
{
    list.clearLibrary();
    updateButtons();
}

void LibClass::saveThenClear()
{
    saveThen ([this] { list.clearLibrary(); });
}

void LibClass::removeSelected()
{
    list.removeSelectedRecord();
    updateButtons();
}

void LibClass::addCurrentFromPanel()
{
    // The name and category are read from the panel, which hidePanel has hidden but not destroyed.
    addCurrentProgramNamed (questionPanel->editor.getText(), questionPanel->categoryIndex);
}

void LibClass::textMsgCancelled (int, int)
{
    hidePanel();
}

//==============================================================================
void LibClass::addCurrentProgram()
{
    const auto& virBank = processor.getMidiState().virBank;
    const auto name = virBank.getVoiceName (0);
    // A signed byte: 128 and above name no category, so the panel shows no field.
    const int category = (int) (juce::int8) virBank.getEditByte (VirBank::categoryOffset);

    // A program equal to one already in the library is not added twice; the OK-only notice has no
    // rule in answered, so OK just closes it.
    if (LibraryRecords::containsRecord (list.library, editProgramRecord (virBank)))
        askQuestion (name.trimEnd() + " Program already exists in the library.", {}, {}, "OK",
                     requestAlreadyInLibrary, 0);
    else
        askText ("Program name:", name.trimEnd(), category, "CANCEL", "OK", requestAddCurrent);
}

void LibClass::addCurrentProgramNamed (const juce::String& name, int category)
{
    auto record = editProgramRecord (processor.getMidiState().virBank);
    // The category chosen in the panel overwrites that byte of the copy, so -1 is stored as 255.
    static_cast<juce::uint8*> (record.getData())[VirBank::categoryOffset] = (juce::uint8) category;
    list.addRecord (name.isEmpty() ? juce::String ("Untitled") : name, record);
    updateButtons();
}

void LibClass::renameSelected()
{
    if (! hasSelection())
        return;

    const auto name = LibraryRecords::recordName (list.library, list.selectedRecord);
    // A signed byte, as for ADD CURRENT.
    const int category = (int) (juce::int8) LibraryRecords::recordCategory (list.library, list.selectedRecord);
    // The prompt shows the trimmed name; the text field starts with the name untrimmed.
    askText ("Rename " + name.trimEnd() + ":", name, category, "CANCEL", "OK", requestRenameRecord);
}

void LibClass::applyRename()
{
    const auto text = questionPanel->editor.getText();
    // An empty name leaves the record untouched, and so does a lost selection.
    if (text.isNotEmpty() && hasSelection())
    {
        LibraryRecords::setRecordName (list.library, list.selectedRecord, text);
        // Only the low byte of the panel's category is stored, so -1 is kept as 255.
        LibraryRecords::setRecordCategory (list.library, list.selectedRecord, questionPanel->categoryIndex & 0xff);
        // Reapplying the filter lets the list follow the record's new category.
        categorySelected (list.filterCategory);
        list.repaint();
    }

    updateButtons();
}

void LibClass::deleteSelected()
{
    if (hasSelection())
    {
        const auto name = LibraryRecords::recordName (list.library, list.selectedRecord);
        // Only CANCEL and OK are offered; in answered, OK removes the selected record.
        askQuestion ("Delete " + name.trimEnd() + " ?", "CANCEL", "OK", {}, requestDeleteRecord, 0);
    }

    updateButtons();
}

//==============================================================================
juce::MemoryBlock LibClass::buildLibraryProgramChunk (const juce::MemoryBlock& record)
{
    juce::MemoryBlock chunk;
    // The header is the 18 magic bytes, then the version bytes from StateChunks.
    chunk.append (libraryChunkMagic, (size_t) libraryChunkMagicLength);
    chunk.append (StateChunks::version, (size_t) StateChunks::versionLength);

    // The data part is a whole edit record: the program, then zeros.
    juce::MemoryBlock data ((size_t) VirBank::editRecordSize, true);
    // A longer record is cut to editRecordSize bytes; a shorter one is followed by zeros from the
    // zero-filled block.
    data.copyFrom (record.getData(), 0, juce::jmin (record.getSize(), (size_t) VirBank::editRecordSize));
    chunk.append (data.getData(), data.getSize());
    return chunk;
}

void LibClass::applySelectedRecord()
{
    if (! hasSelection())
        return;

    // The processor takes only its own program chunk, so this leaves the
    // sound being edited as it is.
    const auto chunk = buildLibraryProgramChunk (LibraryRecords::copyRecord (list.library, list.selectedRecord));
    processor.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    updateButtons();
}

void LibClass::kelFileChanged (int event, int)
{
    // Only a count change refreshes the labels; every event updates the buttons and sends the
    // selected record to the processor.
    if (event == kelFileCountsChanged)
    {
        // The labels repaint themselves, and only when their text changes.
        for (int c = 0; c <= 25; ++c)
            categories.getCountLabel (c)->setNumber (list.categoryCounts[(size_t) c]);

        categories.getCountLabel (CatContainer::allEntry)->setText ("Size: " + juce::String (list.getNumRecords()));
    }

    updateButtons();
    applySelectedRecord();
}

void LibClass::kelFileDoubleClicked (int, int)
{
    // A double-click acts as a DONE press and reaches the same listeners.
    getDoneButton().press();
}

void LibClass::categorySelected (int index)
{
    // Showing all records clears the caption and leaves filterCategory unchanged.
    if (index == CatContainer::allEntry)
    {
        caption.setText ({});
        list.setFilter (ProgramLibrary::allRecords);
        return;
    }

    caption.setText (getLibraryCategoryName (index));
    list.filterCategory = index;
    list.setFilter (ProgramLibrary::oneCategory);
}

//==============================================================================
void LibClass::loadDefaultLibrary()
{
    const auto file = libraryFileLocation();
    // With no location, or no file there yet, the library stays empty and the keep-aside flag
    // stays false.
    if (file == juce::File() || ! file.existsAsFile())
        return;

    const auto read = FileReader::read (file);

    // There but not readable (no permission, held open, too large): it is the
    // user's, not ours to write over.
    keepDefaultLibraryAside = read.outcome == FileReader::Outcome::unreadable;
    // Only a file that was fully read replaces the library's image, and the filter then shows all
    // records.
    if (read.outcome != FileReader::Outcome::read)
        return;

    LibraryRecords::loadLibraryImage (list.library, read.bytes);
    list.setFilter (ProgramLibrary::allRecords);
}

bool LibClass::writeDefaultLibrary()
{
    // An empty library writes nothing, so the file on disk stays.
    const auto file = libraryFileLocation();
    if (file == juce::File() || list.getNumRecords() < 1)
        return false;

    // The file found unreadable at start is kept aside first; the flag clears only after that
    // succeeds, so a failed keep-aside is tried again on the next write.
    if (keepDefaultLibraryAside && ! AtomicFile::keepAside (file, LibraryFile::keptAsideName))
        return false;

    keepDefaultLibraryAside = false;
    return list.writeLibraryFile (file.getFullPathName());
}
