/*
 * Builds the grid of category buttons and count labels and turns button clicks into CatListener
 * notices. The constructor creates all 28 button and label pairs and registers as each button's
 * change listener; the destructor removes that registration. layout places them, and
 * changeListenerCallback finds the clicked button and passes its index to every listener.
 */
#include "CatContainer.h"
#include "sound/ParameterText.h"

CatContainer::CatContainer()
{
    setBufferedToImage (true);

    for (int e = 0; e < numEntries; ++e)
    {
        // Every entry except 0 and 27 takes its caption from getLibraryCategoryName, including the
        // hidden one.
        const auto caption = e == 0 ? juce::String ("-----")
                           : e == allEntry ? juce::String ("ALL")
                           : getLibraryCategoryName (e).toUpperCase();
        // The button's index is the entry number e, which changeListenerCallback later reports.
        auto* button = categoryButtons.add (new VoBut (caption, e));
        button->addChangeListener (this);
        addChildComponent (button);

        auto* label = countLabels.add (new SimpleLabel (12.0f, backgroundColour, 0, juce::Font::plain,
                                                        juce::Justification::centred));
        addChildComponent (label);

        // Entry 26 ("*/*") stands for no category and is never shown.
        if (e == hiddenEntry)
            continue;

        button->setupFace();
        button->setVisible (true);
        label->setSize (VoBut::faceWidth, VoBut::faceHeight);
        label->setVisible (true);
    }
}

CatContainer::~CatContainer()
{
    for (auto* button : categoryButtons)
        button->removeChangeListener (this);
}

void CatContainer::addListener (CatListener* listener)
{
    catListeners.add (listener);
}

void CatContainer::removeListener (CatListener* listener)
{
    catListeners.remove (listener);
}

void CatContainer::layout()
{
    for (int e = 0; e < numEntries; ++e)
    {
        // Entry 5 sits in column 1, row 1, at (110, 46), with its label at (110, 46 + faceHeight).
        const int x = 110 * (e % 4), y = 46 * (e / 4);
        categoryButtons[e]->setPosition (x, y);
        countLabels[e]->setTopLeftPosition (x, y + VoBut::faceHeight);
    }
}

void CatContainer::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    int entry = -1;
    // A hidden button stands for nothing the user can choose.
    for (auto* button : categoryButtons)
        if (button == source && button->isVisible())
            entry = button->index;

    if (entry < 0)
        return;

    catListeners.call ([entry] (CatListener& l) { l.categorySelected (entry); });
}

void CatContainer::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

bool CatContainer::keyPressed (const juce::KeyPress&)
{
    return false;
}

void CatContainer::resized()
{
}
