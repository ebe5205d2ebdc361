#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

// Overlays and pop-ups are closed from their own callbacks (a button of the
// box itself); they are taken off screen at once and deleted on the message
// loop, after that callback has returned. Whatever is still waiting goes with
// this object.
class RetiredComponents : private juce::AsyncUpdater
{
public:
    ~RetiredComponents() override;

    // Hides the component, takes it out of its parent and deletes it later.
    void retire (std::unique_ptr<juce::Component> component);

    int numWaiting() const noexcept                 { return (int) waiting.size(); }

    // Deletes what is waiting now (the message loop's turn, for tests).
    void deleteWaiting()                            { handleUpdateNowIfNeeded(); }

private:
    void handleAsyncUpdate() override;

    std::vector<std::unique_ptr<juce::Component>> waiting;
};
