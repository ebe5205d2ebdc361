/*
 * The PRESET BANK page of the library window: a two-column list of the host's programs with
 * buttons that load and save preset and bank files, copy a synth program bank into the host
 * programs, rename a program and store the edited sound into a slot. Picking a row makes it the
 * processor's current program, and updateButtons runs after each change so the buttons follow the
 * list's rows and selection. File work goes through the page's FileMan; renaming and storing use
 * two panels laid over the page, each made on first use. Every asynchronous callback holds a
 * SafePointer and does nothing once the page is gone.
 */
#include "Plugin_Bank.h"

#include "files/ConfirmedSave.h"
#include "files/FileMan.h"
#include "LibraryPage.h"
#include "LibraryRequestCode.h"
#include "plugin/StateChunks.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/Bank_Program.h"
#include "sound/SynthDump.h"

#include <cstring>

namespace
{
    // The page's fill, also given to the list as its background so the two match.
    const juce::Colour pageColour { 0xff373535 };

    bool startsWith (const juce::MemoryBlock& data, const char* magic, size_t length)
    {
        // Data shorter than the magic never matches, so memcmp never reads past its end.
        return data.getSize() >= length && std::memcmp (data.getData(), magic, length) == 0;
    }

    // A file is applied only as a whole chunk: its header and everything
    // behind it (the record of a preset, all 128 host programs of a bank), so
    // a cut file never leaves programs half replaced.
    bool isProgramChunk (const juce::MemoryBlock& data)
    {
        return startsWith (data, StateChunks::programMagic, (size_t) StateChunks::programMagicLength)
            && data.getSize() >= (size_t) ZentorAudioProcessor::programChunkSize;
    }

    bool isBankChunk (const juce::MemoryBlock& data)
    {
        // The same test as isProgramChunk, with the bank header and the size of a whole bank.
        return startsWith (data, StateChunks::bankMagic, (size_t) StateChunks::bankMagicLength)
            && data.getSize() >= (size_t) ZentorAudioProcessor::bankChunkSize;
    }
}

// The FileMan runs on the window's dialog runner, or lays its dialogs over this page when none is
// given.
Plugin_Bank::Plugin_Bank (ZentorAudioProcessor& p, std::shared_ptr<FileDialogRunner> dialogs)
    : processor (p), list (p, {}),
      fileMan (LibraryPage::makeFileMan (*this, std::move (dialogs)))
{
    // Selection changes, right clicks and double clicks reach the page through PlugFileListener.
    list.addListener (this);
    // Two shown columns, the number 50 and the name 180 wide; the other two widths are zero.
    list.setColumnsAndFill ({ 50, 180, 0, 0 });
    list.setRowMetrics (34, 14, 15, 12);
    list.setDefaultColours();
    list.columnCount = 2;
    list.backgroundColour = pageColour;
    addAndMakeVisible (list);

    // The order of the descriptions fixes each button's place in buttons, the order updateButtons
    // passes its flags in.
    LibraryPage::addButtons (*this, buttons,
    {
        { "LOAD",        libButLoadPreset, "Load Preset or preset bank from files." },
        { "SAVE",        libButSave,       "Save the current preset or preset bank." },
        { "APPLY",       libButApply,      "Apply the current preset from the preset bank." },
        { "RENAME",      libButRename,     "Rename the current preset." },
        { "SET CURRENT", libButSetCurrent, "Import current preset to the preset bank." },
        { "DONE",        libButDone,       "" },
    }, *this);
    // APPLY stays hidden: choosing a row already makes that program current.
    getButton (applyIndex).setVisible (false);

    // setSize lays the page out through resized; updateButtons then sets visibility for the list
    // as it is now.
    setSize (500, 600);
    updateButtons();

    setUpLibraryStatusLabel (statusLabel);
    addAndMakeVisible (statusLabel);
}

Plugin_Bank::~Plugin_Bank()
{
    // A dialog still open must not call back into a page that is gone.
    fileMan.reset();
}

bool Plugin_Bank::hasSelection() const noexcept
{
    // An empty list means no selection even when selectedSlot still holds a valid number.
    return list.visibleRowCount > 0 && VirBank::isValidHostProgram (list.selectedSlot);
}

void Plugin_Bank::updateButtons()
{
    const bool rows = list.visibleRowCount > 0;
    // Flags in button order: LOAD, SET CURRENT and DONE always, SAVE with any row, RENAME only
    // with a selection, APPLY never.
    LibraryPage::showButtons (buttons, { true, rows, false, hasSelection(), true, true });
}

//==============================================================================
void Plugin_Bank::resized()
{
    const int w = getWidth(), h = getHeight();

    // The list is fifteen rows tall.
    list.setListBounds (15 * list.rowHeight);

    // The buttons stand in a column 120 pixels from the right edge: on a 500 x 600 page x is 380,
    // DONE sits at y 560, RENAME at 470 and SET CURRENT at 430.
    const std::pair<int, juce::Point<int>> places[] =
    {
        { loadIndex,       { w - 120, 10 } },
        { saveIndex,       { w - 120, 50 } },
        { doneIndex,       { w - 120, h - 40 } },
        { applyIndex,      { -(w - 120), h - 90 } },
        { renameIndex,     { w - 120, h - 130 } },
        { setCurrentIndex, { w - 120, h - 170 } },
    };
    for (const auto& [index, at] : places)
    {
        getButton (index).setBounds (at.x, at.y, 100, 34);
        getButton (index).repaint();
    }

    updateButtons();
    statusLabel.setBounds (400, h - 30, 400, 24);
}

void Plugin_Bank::paint (juce::Graphics& g)
{
    LibraryPage::paintPage (g, getWidth(), pageColour);
}

//==============================================================================
void Plugin_Bank::libButClicked (LibBut*, int id)
{
    switch (id)
    {
        case libButLoadPreset:  showLoadMenu(); break;
        case libButSave:        showSaveMenu(); break;
        case libButRename:      startRename(); break;
        case libButSetCurrent:  openSetCurrentPanel(); break;

        case libButApply:
            // Without a selection APPLY does nothing.
            if (hasSelection())
                processor.setCurrentProgram (list.selectedSlot);
            break;

        default:
            // DONE: the window content, also listening, closes the window.
            break;
    }
}

void Plugin_Bank::libButEntered (LibBut* button, int)
{
    // While the mouse is over a button the status line shows its tooltip; leaving clears it.
    LibraryPage::showButtonTip (statusLabel, button);
}

void Plugin_Bank::libButExited (LibBut*, int)
{
    LibraryPage::showButtonTip (statusLabel, nullptr);
}

//==============================================================================
void Plugin_Bank::plugFileChanged (int, int)
{
    // Every list message, selection or right click, rechecks the buttons; with a valid selection
    // that slot becomes the processor's current program, so clicking a row switches the host's
    // program.
    updateButtons();
    if (hasSelection())
        processor.setCurrentProgram (list.selectedSlot);
}

void Plugin_Bank::plugFileDoubleClicked (int, int)
{
    // Pressing DONE lets the window, which listens to that button too, close on a double click.
    getDoneButton().press();
}

//==============================================================================
MenuItemList Plugin_Bank::buildLoadMenu() const
{
    using LibraryPage::addMenuItem;

    MenuItemList menu;
    addMenuItem (menu, loadPresetId, "Load Single Preset File");
    addMenuItem (menu, loadPresetBankId, "Load Preset Bank File");
    // An item with id -1 and no text stands between the groups.
    addMenuItem (menu, -1, {});
    addMenuItem (menu, loadProgramBankFileId, "Load Program Bank from File");
    addMenuItem (menu, -1, {});
    // The synth's banks come last, with ids from loadSynthBankFirstId, one per program bank of the
    // link.
    LibraryPage::addSynthBankItems (menu, processor.getMidiState(), loadSynthBankFirstId);
    return menu;
}

MenuItemList Plugin_Bank::buildSaveMenu() const
{
    using LibraryPage::addMenuItem;

    MenuItemList menu;
    // The stored name's trailing blanks are trimmed so the item reads "Save <name> Preset as".
    const auto name = processor.getMidiState().virBank.getHostProgramName (saveMenuProgram).trimEnd();
    addMenuItem (menu, savePresetId, "Save " + name + " Preset as");
    addMenuItem (menu, savePresetBankId, "Save Preset Bank as");
    return menu;
}

void Plugin_Bank::showLoadMenu()
{
    LibraryPage::showMenu (*this, buildLoadMenu(), getButton (loadIndex), &Plugin_Bank::loadMenuChosen);
}

void Plugin_Bank::showSaveMenu()
{
    auto& state = processor.getMidiState();
    // A negative current host program is reset to 0 before the current program is read.
    if (state.currentHostProgram < 0)
        state.currentHostProgram = 0;

    // The program is fixed when the menu opens: both the item's label and the later save use it,
    // even if the host switches program before a choice is made.
    saveMenuProgram = processor.getCurrentProgram();
    LibraryPage::showMenu (*this, buildSaveMenu(), getButton (saveIndex), &Plugin_Bank::saveMenuChosen);
}

void Plugin_Bank::loadMenuChosen (int id)
{
    switch (id)
    {
        case loadPresetId:          loadChunkFile (fkPreset); break;
        case loadPresetBankId:      loadChunkFile (fkPresetBank); break;
        case loadProgramBankFileId: loadProgramBankFile(); break;

        default:
            // An id in the synth range gives the bank index by subtraction; a missing bank (null)
            // copies nothing.
            if (id >= loadSynthBankFirstId && id < loadSynthBankFirstId + MidiCntrState::numProgramBanks)
                if (auto* bank = processor.getMidiState().getProgramBank (id - loadSynthBankFirstId))
                    copyProgramBankIntoHostPrograms (*bank, Bank_Program::numSlots);
            break;
    }

    // For the file items this runs before the dialog answers; their callbacks repaint and update
    // again once data is applied.
    list.repaint();
    updateButtons();
}

void Plugin_Bank::saveMenuChosen (int id)
{
    if (id == savePresetId)
    {
        const auto& bank = processor.getMidiState().virBank;
        // The program's trimmed name is offered as the file name.
        saveChunkFile (fkSavePreset, bank.getHostProgramName (saveMenuProgram).trimEnd(), saveMenuProgram);
    }
    else if (id == savePresetBankId)
    {
        saveChunkFile (fkSavePresetBank, "Tetra Preset Bank");
    }

    updateButtons();
}

void Plugin_Bank::loadChunkFile (int kind)
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    fileMan->chooseFile (FileMan::openDialog, kind, {}, [self, kind] (bool chosen)
    {
        // A cancelled dialog or a closed page ends here with no message.
        if (self == nullptr || ! chosen)
            return;

        auto& page = *self;
        // A folder or a missing file says nothing; a file too large for ours
        // is one that could not be read.
        const auto file = page.fileMan->readFileWithOutcome (page.fileMan->chosenPath);
        const auto& data = file.bytes;
        const bool preset = kind == fkPreset;

        if (file.outcome == FileReader::Outcome::unreadable)
        {
            page.statusLabel.setText (LibraryPage::readFailedText, juce::dontSendNotification);
            return;
        }

        // The header and size must match the kind chosen: a bank file picked as a single preset is
        // refused.
        if (preset ? ! isProgramChunk (data) : ! isBankChunk (data))
        {
            if (file.outcome == FileReader::Outcome::read)
                page.statusLabel.setText (preset ? "Not a preset file." : "Not a preset bank file.", juce::dontSendNotification);
            return;
        }

        // A preset replaces only the current program; a bank file replaces the processor's whole
        // state.
        if (preset)
            page.processor.setCurrentProgramStateInformation (data.getData(), (int) data.getSize());
        else
            page.processor.setStateInformation (data.getData(), (int) data.getSize());

        page.list.repaint();
        page.updateButtons();
    });
}

void Plugin_Bank::saveChunkFile (int kind, const juce::String& defaultName, int program)
{
    juce::Component::SafePointer<Plugin_Bank> self (this);

    // The chunk is taken at the confirmation: the program the menu named, as
    // it is then (with the sound being edited while it is the current one),
    // its name and data from one read, even when the host has moved to
    // another program meanwhile.
    ConfirmedSave::run (*fileMan, kind, defaultName, [self, kind, program]
    {
        juce::MemoryBlock chunk;
        // When the page is gone the chunk stays empty.
        if (self != nullptr && kind == fkSavePreset)
            self->processor.getProgramStateInformation (program, chunk);
        else if (self != nullptr)
            self->processor.getStateInformation (chunk);
        return chunk;
    },
    [self] (ConfirmedSave::Outcome outcome)
    {
        // A cancelled save changes nothing on the page.
        if (self == nullptr || outcome == ConfirmedSave::Outcome::cancelled)
            return;

        // The file is replaced as a whole; a failed write leaves the old one.
        if (outcome == ConfirmedSave::Outcome::failed)
            self->statusLabel.setText (LibraryPage::saveFailedText, juce::dontSendNotification);
        self->updateButtons();
    });
}

void Plugin_Bank::loadProgramBankFile()
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    fileMan->chooseFile (FileMan::openDialog, fkProgramBank, {}, [self] (bool chosen)
    {
        if (self == nullptr || ! chosen)
            return;

        auto& page = *self;
        // A failed load shows a message only when the file could not be read.
        if (! page.fileMan->loadProgramFile (page.fileMan->chosenPath))
        {
            if (page.fileMan->lastRead == FileReader::Outcome::unreadable)
                page.statusLabel.setText (LibraryPage::readFailedText, juce::dontSendNotification);
            return;
        }

        // Only the dumps the file holds are copied, never blank slots.
        const int found = (int) (page.fileMan->fileData.getSize() / SynthDump::programDumpSize);
        Bank_Program bank ("Program Bank File");
        bank.loadBankDump (page.fileMan->fileData);
        // Three whole dumps plus a partial one give found = 3, so only host programs 0 to 2
        // change.
        page.copyProgramBankIntoHostPrograms (bank, juce::jmin (found, Bank_Program::numSlots));

        page.list.repaint();
        page.updateButtons();
    });
}

void Plugin_Bank::copyProgramBankIntoHostPrograms (const Bank_Program& bank, int count)
{
    // Only the programs' own bytes change, in one step under the host
    // programs' lock: a host state call meanwhile is never undone.
    const int n = juce::jlimit (0, Bank_Program::numSlots, count);
    // Zero-filled, so a program shorter than a record leaves zeros after its bytes.
    juce::MemoryBlock programs ((size_t) (n * VirBank::programRecordSize), true);

    for (int slot = 0; slot < n; ++slot)
    {
        const auto program = bank.getProgram (slot);
        // Slot i lands at i times programRecordSize; a longer program is cut to the record size.
        programs.copyFrom (program.getData(), slot * VirBank::programRecordSize,
                           juce::jmin (program.getSize(), (size_t) VirBank::programRecordSize));
    }

    // The record size is passed as the stride between programs in the block.
    processor.getMidiState().virBank.patchHostPrograms (programs, VirBank::programRecordSize);
}

//==============================================================================
void Plugin_Bank::startRename()
{
    // Without a selection no panel opens.
    if (! hasSelection())
        return;

    const int slot = list.selectedSlot;
    const auto& virBank = processor.getMidiState().virBank;
    const auto name = virBank.getHostProgramName (slot);
    // The stored byte is read as signed: 0xFF becomes -1, which the mask in applyRename turns back
    // into 255.
    const int category = (int) (juce::int8) virBank.getHostCategory (slot);

    // The slot travels as the sub code and comes back in textMsgAccepted.
    LibraryPage::openQuestionPanel (*this, questionPanel, *this, true)
        .showRequest ("Rename " + name.trimEnd() + ":", name, "CANCEL", "OK", {}, category, requestRenameHostProgram, slot);
}

void Plugin_Bank::textMsgAccepted (int requestCode, int subCode)
{
    // The panel is hidden on any answer, before anything is applied.
    LibraryPage::hidePanel (*questionPanel);
    // Only the rename request is acted on here; other codes just close the panel.
    if (requestCode == requestRenameHostProgram && subCode >= 0)
        applyRename (subCode);
}

void Plugin_Bank::textMsgDeclined (int, int)
{
    LibraryPage::hidePanel (*questionPanel);
}

void Plugin_Bank::textMsgCancelled (int, int)
{
    LibraryPage::hidePanel (*questionPanel);
}

void Plugin_Bank::applyRename (int slot)
{
    // The slot is checked again since it returns through the panel.
    if (! VirBank::isValidHostProgram (slot))
        return;

    auto& state = processor.getMidiState();
    const auto text = questionPanel->editor.getText();
    // A hidden category field keeps the byte: its negative index has the same low byte.
    const int category = questionPanel->categoryIndex & 0xff;

    // The sound being edited is the current host program: it takes the new
    // name too, or the next preset save would write the old one back.
    const bool current = state.renameHostProgram (slot, text, category);

    // The edit buffer change is announced only when the renamed program is the current one and the
    // state is in program or combo mode.
    if (current && (state.mode == programMode || state.mode == comboMode))
        state.postEvent (evEditBufferReplaced);

    list.repaint();
    updateButtons();
}

//==============================================================================
void Plugin_Bank::openSetCurrentPanel()
{
    // The panel is made once, as a hidden child listening to this page, and kept.
    if (setCurrentPanel == nullptr)
    {
        setCurrentPanel = std::make_unique<TextSetCurCont> (processor);
        setCurrentPanel->addListener (this);
        addChildComponent (setCurrentPanel.get());
    }

    // The name editor is shown each time, before the panel appears.
    setCurrentPanel->editor.setVisible (true);
    LibraryPage::showPanel (*this, *setCurrentPanel);
    // setup runs only after the panel is laid over the page.
    setCurrentPanel->setup();
}

void Plugin_Bank::setCurrentAccepted (int slot)
{
    // The name is read before the panel is hidden.
    const auto name = setCurrentPanel->editor.getText();
    LibraryPage::hidePanel (*setCurrentPanel);

    // An invalid slot closes the panel and stores nothing.
    if (! VirBank::isValidHostProgram (slot))
        return;

    processor.getMidiState().virBank.storeEditProgramAsHost (slot, name);

    // The stored slot becomes current and the list scrolls to show it.
    processor.setCurrentProgram (slot);
    list.showRow (slot);
    list.repaint();
    updateButtons();
}

void Plugin_Bank::setCurrentCancelled()
{
    LibraryPage::hidePanel (*setCurrentPanel);
}
