#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "CatListener.h"
#include "LibListeners.h"
#include "SimpleLabel.h"
#include "VoBut.h"

// The category chooser of the LIBRARY page: a grid of 28 category buttons,
// each with a count label under it. Entry 0 is "-----", 1 to 25 the
// category names, 26 stays hidden and 27 is "ALL". A click tells the
// listeners the entry; the page writes the labels' texts.
class CatContainer : public juce::Component,
                     public juce::ChangeListener
{
public:
    static constexpr int numEntries = 28;
    static constexpr int hiddenEntry = 26;
    static constexpr int allEntry = 27;

    CatContainer();
    ~CatContainer() override;

    // Adds under the lock unless already there; called last added first.
    void addListener (CatListener* listener);
    void removeListener (CatListener* listener);

    // Four buttons a row, 110 apart, rows 46 apart, each label under its button.
    void layout();

    VoBut* getButton (int entry) const noexcept          { return categoryButtons[entry]; }
    SimpleLabel* getCountLabel (int entry) const noexcept { return countLabels[entry]; }

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::OwnedArray<VoBut> categoryButtons;
    juce::OwnedArray<SimpleLabel> countLabels;
    juce::Colour backgroundColour { 0xff373535 };

private:
    LibListeners<CatListener> catListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CatContainer)
};
