#pragma once

#include "files/FileDialogRunner.h"
#include "files/MenuRunner.h"

#include <deque>
#include <vector>

// Answers file dialogs and overwrite questions from a script, at once, and
// keeps every request. An empty script answers "cancel" and "do not replace".
class ScriptedFileDialogRunner : public FileDialogRunner
{
public:
    std::deque<juce::File> answers;             // juce::File() = cancel
    std::deque<bool> overwriteAnswers;
    std::vector<FileDialogRequest> requests;
    std::vector<juce::File> overwriteQuestions;
    juce::StringArray overwriteTitles;

    void chooseFile (const FileDialogRequest& request, std::function<void (const juce::File&)> done) override
    {
        requests.push_back (request);
        auto answer = answers.empty() ? juce::File() : answers.front();
        if (! answers.empty())
            answers.pop_front();
        done (answer);
    }

    void confirmOverwrite (const juce::String& title, const juce::File& file, std::function<void (bool)> done) override
    {
        overwriteQuestions.push_back (file);
        overwriteTitles.add (title);
        const bool answer = ! overwriteAnswers.empty() && overwriteAnswers.front();
        if (! overwriteAnswers.empty())
            overwriteAnswers.pop_front();
        done (answer);
    }
};

// Answers menus with scripted item ids (0 = dismissed) and keeps each menu shown.
class ScriptedMenuRunner : public MenuRunner
{
public:
    std::deque<int> answers;
    std::vector<juce::PopupMenu> menus;
    std::vector<juce::Component*> targets;

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done) override
    {
        menus.push_back (menu);
        targets.push_back (options.getTargetComponent());
        const int answer = answers.empty() ? 0 : answers.front();
        if (! answers.empty())
            answers.pop_front();
        done (answer);
    }
};

// A single program's open or save dialog, starting at the file or folder given.
inline FileDialogRequest programDialogRequest (bool save, const juce::File& start)
{
    FileDialogRequest request;
    request.save = save;
    request.title = save ? "Save Tetra Program" : "Load Single Tetra Program";
    request.filter = "*.t4p;*.syx";
    request.initialFile = start;
    return request;
}

// Installs a runner as the default for one test and restores the system's after it.
template <typename Runner, typename Seam>
class ScopedDefaultRunner
{
public:
    ScopedDefaultRunner() : runner (std::make_shared<Runner>())     { Seam::setDefault (runner); }
    ~ScopedDefaultRunner()                                           { Seam::setDefault (nullptr); }

    Runner& operator*() const noexcept                               { return *runner; }
    Runner* operator->() const noexcept                              { return runner.get(); }

    std::shared_ptr<Runner> runner;
};

using ScopedFileDialogScript = ScopedDefaultRunner<ScriptedFileDialogRunner, FileDialogRunner>;
using ScopedMenuScript = ScopedDefaultRunner<ScriptedMenuRunner, MenuRunner>;
