#include "files/MenuRunner.h"
#include "files/PopupPickers.h"

#include <mutex>

namespace
{
    std::mutex menuRunnerLock;
    std::shared_ptr<MenuRunner> installedMenuRunner;

    // The name JUCE gives its menu windows, submenus included.
    const char* const menuWindowName = "menu";
}

std::shared_ptr<MenuRunner> MenuRunner::getInstalled()
{
    const std::lock_guard<std::mutex> lock (menuRunnerLock);
    return installedMenuRunner;
}

void MenuRunner::setDefault (std::shared_ptr<MenuRunner> runner)
{
    const std::lock_guard<std::mutex> lock (menuRunnerLock);
    installedMenuRunner = std::move (runner);
}

//==============================================================================
JuceMenuRunner::~JuceMenuRunner()
{
    auto* manager = juce::ModalComponentManager::getInstanceWithoutCreating();
    if (manager == nullptr)
        return;

    // A submenu is a modal window of its own, above the menu it belongs to.
    juce::Array<juce::Component*> closing;

    for (auto& opened : openMenus)
    {
        auto* menu = opened.getComponent();
        if (menu == nullptr || ! manager->isModal (menu))
            continue;

        for (int i = 0; auto* c = manager->getModalComponent (i); ++i)
        {
            if (c == menu)
                break;
            if (c->getName() == menuWindowName)
                closing.addIfNotAlreadyThere (c);
        }

        closing.addIfNotAlreadyThere (menu);
    }

    // JUCE deletes each window once the modal manager has taken the ending;
    // the weak reference in the callbacks keeps them from answering.
    for (auto* c : closing)
    {
        c->exitModalState (0);
        c->setVisible (false);
    }
}

void JuceMenuRunner::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           std::function<void (int)> done)
{
    openMenus.removeIf ([] (const auto& m) { return m == nullptr || ! m->isCurrentlyModal (false); });

    // JUCE deletes the menu window before it calls the result callback, so a
    // look held by the callback outlives every use of it.
    std::shared_ptr<juce::LookAndFeel> look (createPopupLookAndFeel());
    juce::WeakReference<JuceMenuRunner> self (this);

    auto shown = menu;
    shown.setLookAndFeel (look.get());

    auto* before = juce::Component::getCurrentlyModalComponent();

    shown.showMenuAsync (options, [look, self, done] (int result)
    {
        if (self != nullptr && done)
            done (result);
    });

    // The menu window is the newest modal component (an empty menu shows none).
    if (auto* window = juce::Component::getCurrentlyModalComponent(); window != nullptr && window != before)
        openMenus.add (window);
}

//==============================================================================
void MenuOwner::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      std::function<void (int)> done)
{
    if (auto installed = MenuRunner::getInstalled())
    {
        installed->show (menu, options, std::move (done));
        return;
    }

    if (screen == nullptr)
        screen = std::make_unique<JuceMenuRunner>();

    screen->show (menu, options, std::move (done));
}
