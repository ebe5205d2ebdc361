/*
 * Drives FileMan's dialog flow through a scripted runner. The runner records each request and
 * answers from queued files and queued overwrite replies. setupFileKind turns a kind number into a
 * title, patterns and a filter. chooseFile shows the dialog, completes a save name with its kind's
 * extension, asks about overwriting an existing file, stores chosenPath and calls the continuation
 * with the result. The same file checks the static helpers legalFileName and extractSysEx. It also
 * checks that a continuation is dropped once its FileMan is gone, and that a dialog still open
 * keeps its own kind when another is set up.
 */
#include <gtest/gtest.h>

#include "files/AtomicFile.h"
#include "files/FileMan.h"
#include "support/ScriptedRunners.h"
#include "support/ScratchFolder.h"

namespace
{
    class FileManDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override       { ASSERT_TRUE (root.createDirectory().wasOk()); }
        void TearDown() override    { root.deleteRecursively(); }

        // Runs one dialog and returns the continuation's answer (-1: not called).
        int choose (int mode, int kind, const juce::String& defaultName = {})
        {
            int result = -1;
            fileMan.chooseFile (mode, kind, defaultName, [&result] (bool ok) { result = ok ? 1 : 0; });
            return result;
        }

        const juce::File root = uniqueScratchFolder ("quorvane-dialogs");
        // The runner is declared before fileMan so that it exists when fileMan is built from it;
        // members are built in declaration order.
        std::shared_ptr<ScriptedFileDialogRunner> script = std::make_shared<ScriptedFileDialogRunner>();
        FileMan fileMan { script };
    };
}

TEST_F (FileManDialogTest, KindsGiveTitlesAndFilters)
{
    struct Case { int kind; const char* title; const char* filter; };
    // Load kinds are below 100 and save kinds from 100 up. A load filter may list two library
    // extensions, while a save filter lists the one extension a save adds.
    const Case cases[] = {
        { 1, "Load Single Tetra Program", "*.t4p;*.syx" },
        { 101, "Save Tetra Program", "*.t4p;*.syx" },
        { 4, "Load Program Library", "*.t4l;*.t4b" },
        { 104, "Save Tetra Program Library", "*.t4l" },
        { 7, "Load Sysex File", "*.syx" },
        { 108, "Save Tetra Combo", "*.t4_c;*.syx" },
        { 10, "Load Combo Library", "*.t4cl;*.t4cb" },
        { 111, "Save FX Preset", "*.fxp" },
        { 122, "Save FX Preset Bank", "*.fxb" },
    };

    for (const auto& c : cases)
    {
        fileMan.setupFileKind (c.kind);
        EXPECT_EQ (fileMan.dialogTitle, c.title) << c.kind;
        EXPECT_EQ (fileMan.getFilter(), c.filter) << c.kind;
    }

    // Not in the table (the SysEx file has no save dialog): no patterns, the
    // previous title stays, the dialog filters with "*".
    fileMan.setupFileKind (107);
    EXPECT_TRUE (fileMan.patterns.isEmpty());
    EXPECT_EQ (fileMan.dialogTitle, "Save FX Preset Bank");
    EXPECT_EQ (fileMan.getFilter(), "*");
}

TEST_F (FileManDialogTest, OpenDialogReportsChoiceOrCancelAndOtherModesShowNothing)
{
    const auto chosen = root.getChildFile ("bank.t4b");
    // The first call takes the chosen file. The second gets an empty File, which the runner passes
    // on as a cancel.
    script->answers = { chosen, juce::File() };

    // In open mode the default name is not used, so initialFile stays empty.
    EXPECT_EQ (choose (FileMan::openDialog, 3, "ignored"), 1);
    EXPECT_EQ (fileMan.chosenPath, chosen.getFullPathName());
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_FALSE (script->requests[0].save);
    EXPECT_EQ (script->requests[0].title, "Load Tetra Program Bank");
    EXPECT_EQ (script->requests[0].filter, "*.t4b;*.syx");
    EXPECT_EQ (script->requests[0].initialFile, juce::File());

    // A cancel leaves chosenPath at the previous choice.
    EXPECT_EQ (choose (FileMan::openDialog, 3), 0);          // cancelled
    EXPECT_EQ (fileMan.chosenPath, chosen.getFullPathName());

    // Mode 97 is neither open nor save. The continuation still runs, with false (0, not −1), and
    // no request reaches the runner.
    EXPECT_EQ (choose (97, 3), 0);
    EXPECT_EQ (script->requests.size(), 2u);
}

TEST_F (FileManDialogTest, SaveDialogAddsExtensionBeforeAskingAboutOverwrite)
{
    struct Case { int kind; const char* typed; const char* expected; };
    // An extension already in the kind's filter is kept. Any other text gets the kind's extension
    // appended: "mybank.b" becomes "mybank.b.t4b".
    const Case cases[] = {
        { 103, "mybank", "mybank.t4b" },
        { 103, "mybank.syx", "mybank.syx" },
        { 103, "mybank.b", "mybank.b.t4b" },      // a one-letter extension is kept and extended
        { 111, "preset", "preset.fxp" },
        { 108, "combo", "combo.t4_c" },
        { 122, "presets.fxb", "presets.fxb" },
    };

    for (const auto& c : cases)
    {
        script->answers = { root.getChildFile (c.typed) };
        EXPECT_EQ (choose (FileMan::saveDialog, c.kind), 1) << c.typed;
        EXPECT_EQ (fileMan.chosenPath, root.getChildFile (c.expected).getFullPathName());
    }
    // None of these files existed, so no overwrite question was asked.
    EXPECT_TRUE (script->overwriteQuestions.empty());

    // "old" typed without extension names the existing old.t4b: the question
    // is asked about that file, and "no" keeps the previous choice.
    const auto existing = root.getChildFile ("old.t4b");
    ASSERT_TRUE (AtomicFile::write (existing, "x", 1));
    const auto before = fileMan.chosenPath;

    // The typed "old" gets its extension first, so the question concerns old.t4b, the file that
    // exists. Answering no gives false.
    script->answers = { root.getChildFile ("old") };
    script->overwriteAnswers = { false };
    EXPECT_EQ (choose (FileMan::saveDialog, 103), 0);
    ASSERT_EQ (script->overwriteQuestions.size(), 1u);
    EXPECT_EQ (script->overwriteQuestions[0], existing);
    EXPECT_EQ (fileMan.chosenPath, before);

    // Answering yes takes the existing file as chosenPath.
    script->answers = { root.getChildFile ("old") };
    script->overwriteAnswers = { true };
    EXPECT_EQ (choose (FileMan::saveDialog, 103), 1);
    EXPECT_EQ (fileMan.chosenPath, existing.getFullPathName());

    // A folder is never a save target.
    ASSERT_TRUE (root.getChildFile ("dir.t4b").createDirectory().wasOk());
    // "dir" is completed to dir.t4b, which is a folder, so the choice is refused with false.
    script->answers = { root.getChildFile ("dir") };
    EXPECT_EQ (choose (FileMan::saveDialog, 103), 0);
}

TEST_F (FileManDialogTest, SaveDialogProposesALegalNameInTheDocumentsFolder)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // The proposed name loses its slash and question mark and its trailing spaces, and lands in
    // the documents folder.
    choose (FileMan::saveDialog, 101, "Bass/Lead?      ");
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_TRUE (script->requests[0].save);
    EXPECT_EQ (script->requests[0].title, "Save Tetra Program");
    EXPECT_EQ (script->requests[0].initialFile, documents.getChildFile ("BassLead"));

    // ".." has an empty legal name, so the dialog opens on the documents folder itself.
    choose (FileMan::saveDialog, 101, "..");
    EXPECT_EQ (script->requests[1].initialFile, documents);
}

TEST (FileManNames, LegalFileNames)
{
    struct Case { const char* proposed; const char* legal; };
    const Case cases[] = {
        { "Fat Bass        ", "Fat Bass" },
        { "a/b\\c:d*e?f\"g<h>i|j", "abcdefghij" },
        { "..", "" },
        { "../../etc/passwd", "etcpasswd" },
        { "  .hidden.", "hidden" },
        { "CON", "CON_" },
        { "lpt1.t4p", "lpt1_.t4p" },
        { "Console", "Console" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FileMan::legalFileName (c.proposed), c.legal) << c.proposed;

    // Control codes that the name rule lets into a record.
    EXPECT_EQ (FileMan::legalFileName (juce::String::charToString (0x14) + "Pad" + juce::String::charToString (0x9f)), "Pad");
}

TEST (FileManSysEx, ExtractsTheFirstMessage)
{
    // Builds a block from byte values; each int is cast to one unsigned byte.
    auto block = [] (std::initializer_list<int> v)
    {
        juce::MemoryBlock b;
        for (auto x : v)
        {
            const auto byte = (juce::uint8) x;
            b.append (&byte, 1);
        }
        return b;
    };

    // Bytes before the first F0 are skipped. The result ends at the first F7, and any later
    // message is ignored.
    EXPECT_EQ (FileMan::extractSysEx (block ({ 0x00, 0xf0, 0x01, 0xf7, 0xf0, 0x02, 0xf7 })), block ({ 0xf0, 0x01, 0xf7 }));
    // Without an F7 there is no message.
    EXPECT_EQ (FileMan::extractSysEx (block ({ 0xf0, 0x01, 0x02 })).getSize(), 0u);
    // A second F0 before the F7 does not restart the message: it runs from the first F0 to the
    // first F7.
    EXPECT_EQ (FileMan::extractSysEx (block ({ 0xf0, 0x01, 0xf0, 0x02, 0xf7 })), block ({ 0xf0, 0x01, 0xf0, 0x02, 0xf7 }));
    // An F7 that comes before any F0 is skipped.
    EXPECT_EQ (FileMan::extractSysEx (block ({ 0xf7, 0xf0, 0xf7 })), block ({ 0xf0, 0xf7 }));
    // With no F0 there is no message, whatever else the block holds.
    EXPECT_EQ (FileMan::extractSysEx (block ({ 0x01, 0xf7 })).getSize(), 0u);
    EXPECT_EQ (FileMan::extractSysEx ({}).getSize(), 0u);
}

TEST (FileManLifetime, ContinuationOfADestroyedFileManIsDropped)
{
    // A runner that keeps the continuation, as the system's dialog does while open.
    struct HoldingRunner : ScriptedFileDialogRunner
    {
        std::function<void (const juce::File&)> pending;
        // The runner stores the continuation and calls nothing, so the test decides when the
        // dialog answers.
        void chooseFile (const FileDialogRequest&, std::function<void (const juce::File&)> done) override   { pending = done; }
    };

    auto runner = std::make_shared<HoldingRunner>();
    bool called = false;
    {
        // The FileMan is destroyed at the end of this block, while its dialog is still pending.
        FileMan fm (runner);
        fm.chooseFile (FileMan::openDialog, 1, {}, [&called] (bool) { called = true; });
    }
    ASSERT_TRUE (runner->pending != nullptr);
    // The late answer reaches FileMan's continuation, which must not call the caller's callback.
    runner->pending (juce::File ("/tmp/x.t4p"));
    EXPECT_FALSE (called);
}

// The system's dialogs are not modal: another request (refused while one is
// open) may set up another kind before the open save dialog answers. The
// answer still takes its own kind's extension and asks under its own title.
TEST (FileManLifetime, AnOpenSaveDialogAnswersForItsOwnKind)
{
    struct HoldingRunner : ScriptedFileDialogRunner
    {
        std::vector<std::function<void (const juce::File&)>> pending;
        // Each request's continuation is kept in order, so either dialog can be answered later.
        void chooseFile (const FileDialogRequest&, std::function<void (const juce::File&)> done) override   { pending.push_back (done); }
    };

    const auto root = uniqueScratchFolder ("quorvane-dialogs");
    ASSERT_TRUE (root.createDirectory().wasOk());
    ASSERT_TRUE (root.getChildFile ("kept.t4_c").replaceWithText ("combo"));

    auto runner = std::make_shared<HoldingRunner>();
    FileMan fm (runner);
    std::vector<bool> answers;
    // Two save dialogs are opened back to back, so kind 103 is set up while the combo dialog (108)
    // is still open.
    for (const int kind : { 108, 103 })      // a combo's save dialog, then a program bank's
        fm.chooseFile (FileMan::saveDialog, kind, {}, [&answers] (bool ok) { answers.push_back (ok); });
    ASSERT_EQ (runner->pending.size(), 2u);

    runner->overwriteAnswers = { true };
    // The first dialog answers after the second kind was set up. "kept" still gets .t4_c, not
    // .t4b, and the question names kept.t4_c under the combo title.
    runner->pending[0] (root.getChildFile ("kept"));
    EXPECT_EQ (runner->overwriteQuestions, std::vector<juce::File> { root.getChildFile ("kept.t4_c") });
    EXPECT_EQ (runner->overwriteTitles, juce::StringArray { "Save Tetra Combo" });
    // The second dialog is never answered, so only the first continuation has run.
    EXPECT_EQ (answers, std::vector<bool> { true });
    EXPECT_EQ (fm.chosenPath, root.getChildFile ("kept.t4_c").getFullPathName());
    root.deleteRecursively();
}
