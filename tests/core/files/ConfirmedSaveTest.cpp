#include <gtest/gtest.h>

#include "files/ConfirmedSave.h"
#include "files/FileReader.h"
#include "support/HeldDialogRunner.h"
#include "support/ScratchFolder.h"

#include <cstring>
#include <optional>

// The bytes are taken once, at the confirmation, and only then: a cancel, a
// refused replace or a file utility that went take nothing and write nothing.
TEST (ConfirmedSave, TakesTheBytesOnlyWhenTheSaveIsConfirmed)
{
    using Outcome = ConfirmedSave::Outcome;
    const auto root = uniqueScratchFolder ("quorvane-confirmed-save");
    ASSERT_TRUE (root.createDirectory().wasOk());

    struct Case
    {
        const char* what;
        const char* file;               // chosen in the dialog; null: cancelled
        bool exists;                    // the file is there: the question comes
        bool replace;
        const char* bytes;              // what take gives
        std::optional<Outcome> outcome; // none: done is not called
        int takes;
        const char* fileAfter;          // null: no file
    };

    const Case cases[] = {
        { "new file", "new.t4p", false, false, "fresh", Outcome::written, 1, "fresh" },
        { "replaced on Yes", "old.t4p", true, true, "fresh", Outcome::written, 1, "fresh" },
        { "kept on No", "kept.t4p", true, false, "fresh", Outcome::cancelled, 0, "old" },
        { "cancelled", nullptr, false, false, "fresh", Outcome::cancelled, 0, nullptr },
        { "nothing to write", "empty.t4p", false, false, "", Outcome::nothingToWrite, 1, nullptr },
        { "folder in the way", "blocker/x.t4p", false, false, "fresh", Outcome::failed, 1, nullptr },
    };

    ASSERT_TRUE (root.getChildFile ("blocker").replaceWithText ("a file"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto target = c.file != nullptr ? root.getChildFile (c.file) : juce::File();
        if (c.exists)
        {
            ASSERT_TRUE (target.replaceWithText ("old"));
        }

        auto runner = std::make_shared<HeldFileDialogRunner>();
        FileMan files (runner);
        int takes = 0;
        std::optional<Outcome> outcome;
        ConfirmedSave::run (files, fkSaveProgram, "Proposed",
                            [&] { ++takes; return juce::MemoryBlock (c.bytes, std::strlen (c.bytes)); },
                            [&] (Outcome o) { outcome = o; });

        ASSERT_EQ (runner->requests.size(), 1u);
        EXPECT_EQ (runner->requests[0].initialFile.getFileName(), "Proposed");
        runner->answer (target);
        if (c.exists)
            runner->answerQuestion (c.replace);

        EXPECT_EQ (takes, c.takes);
        EXPECT_EQ (outcome, c.outcome);
        if (c.fileAfter != nullptr)
        {
            EXPECT_EQ (FileReader::readWhole (target).toString(), c.fileAfter);
        }
        else if (target != juce::File())
        {
            EXPECT_FALSE (target.exists());
        }
    }

    // A file utility that goes with its dialog open: nothing is taken or told.
    auto runner = std::make_shared<HeldFileDialogRunner>();
    auto files = std::make_unique<FileMan> (runner);
    int calls = 0;
    ConfirmedSave::run (*files, fkSaveProgram, {}, [&] { ++calls; return juce::MemoryBlock ("x", 1); },
                        [&] (Outcome) { ++calls; });
    files.reset();
    runner->answer (root.getChildFile ("late.t4p"));
    EXPECT_EQ (calls, 0);
    EXPECT_FALSE (root.getChildFile ("late.t4p").exists());

    root.deleteRecursively();
}
