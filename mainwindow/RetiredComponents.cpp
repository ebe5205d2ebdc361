#include "RetiredComponents.h"

RetiredComponents::~RetiredComponents()
{
    cancelPendingUpdate();
}

void RetiredComponents::retire (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;

    component->setVisible (false);
    if (auto* parent = component->getParentComponent())
        parent->removeChildComponent (component.get());

    waiting.push_back (std::move (component));
    triggerAsyncUpdate();
}

void RetiredComponents::handleAsyncUpdate()
{
    // Deleting may retire more (a box closing its own child): take the list first.
    auto deleting = std::move (waiting);
    waiting.clear();
    deleting.clear();
}
