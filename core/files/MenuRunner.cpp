#include "files/MenuRunner.h"
#include "files/PopupPickers.h"

#include <mutex>

namespace
{
    std::mutex menuRunnerLock;
    std::shared_ptr<MenuRunner> installedMenuRunner;
}

std::shared_ptr<MenuRunner> MenuRunner::getDefault()
{
    const std::lock_guard<std::mutex> lock (menuRunnerLock);

    if (installedMenuRunner == nullptr)
        installedMenuRunner = std::make_shared<JuceMenuRunner>();

    return installedMenuRunner;
}

void MenuRunner::setDefault (std::shared_ptr<MenuRunner> runner)
{
    const std::lock_guard<std::mutex> lock (menuRunnerLock);
    installedMenuRunner = std::move (runner);
}

void JuceMenuRunner::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           std::function<void (int)> done)
{
    // JUCE deletes the menu window before it calls the result callback, so a
    // look held by the callback outlives every use of it.
    std::shared_ptr<juce::LookAndFeel> look (createPopupLookAndFeel());

    auto shown = menu;
    shown.setLookAndFeel (look.get());
    shown.showMenuAsync (options, [look, done] (int result)
    {
        if (done)
            done (result);
    });
}
