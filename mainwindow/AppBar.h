#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KelBut.h"
#include "KelLabel.h"

class MidiCntrState;

// The library window's opener: three bars that report a release with code 128.
class AppSetBarBut : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    static constexpr int openLibraryCode = 128;

    explicit AppSetBarBut (MidiCntrState& state);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

    MidiCntrState& midiState;
    int changeCode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};

// The 23-pixel command bar across the top of the editor window. It does no
// work: the main component listens to every button and the channel label and
// acts on the button's id. Its children keep their unscaled bounds.
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int height = 23;

    explicit AppBar (MidiCntrState& state);
    ~AppBar() override;

    void paint (juce::Graphics& g) override;

    // The button with this command id, or null.
    KelBut* buttonWithId (int commandId) const noexcept;
    // The bar's button that sent a change message, or null.
    KelBut* buttonFor (const juce::ChangeBroadcaster* sender) const noexcept;

    MidiCntrState& midiState;
    std::unique_ptr<AppSetBarBut> libraryButton;
    juce::OwnedArray<KelBut> buttons;          // in creation order, PREF included
    KelBut* programButton = nullptr;
    KelBut* comboButton = nullptr;
    KelBut* multiButton = nullptr;
    KelBut* preferencesButton = nullptr;
    std::unique_ptr<KelLabel> channelLabel;
    std::unique_ptr<KelLabel> statusLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
