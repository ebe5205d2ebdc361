#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "KelBut.h"

// The small rename box of the write window: a 16-character name editor over
// OK and Cancel. Its owner listens to the two buttons and reads the editor.
class RenameCnt : public juce::Component
{
public:
    static constexpr int boxWidth = 188;
    static constexpr int boxHeight = 43;
    static constexpr int maxNameLength = 16;
    static constexpr int okId = 1111;
    static constexpr int cancelId = 1113;

    RenameCnt (int x, int y, const juce::String& name);

    void paint (juce::Graphics& g) override     { g.fillAll (juce::Colour (0xff221414)); }
    void resized() override                     {}

    std::unique_ptr<KelBut> okButton, cancelButton;
    std::unique_ptr<juce::TextEditor> nameEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
