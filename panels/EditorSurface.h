#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "files/MenuRunner.h"

#include "Envel.h"
#include "KelBut.h"
#include "KelCont.h"
#include "KelLabel.h"
#include "LCD_Comp.h"
#include "ZoneKeyClass.h"

#include "ControlRoad.h"
#include "EditorControlTable.h"

class MidiCntrState;
class ZentorAudioProcessor;

// What the program editor page and its section pop-up share: the same
// children built from the control table, the same road from a control to the
// host and the synthesizer, and the same value display. They differ in
// layout, painting and what a right-click does.
// Fields are public on purpose: the main component reads and moves the
// children (tabs, layer letter, LCD, buttons, split key, controls).
class EditorSurface : public juce::Component,
                      public juce::ChangeListener,
                      public juce::ChangeBroadcaster
{
public:
    ~EditorSurface() override;

    // Shows one page of the sound (the 200 bytes the main component cuts from
    // the edit buffer for the current page base). Missing bytes show 0. Sends
    // nothing and queues no gesture.
    void showProgram (const juce::MemoryBlock& pageBytes);
    void showProgram (const void* pageBytes, size_t size);

    // Shows one value on a control of this surface without sending it: the
    // value is clamped to the control's range first; envelope stages and the
    // split point also move their graph or the split key.
    void showControlValue (KelCont* control, int value);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void handleControlChange (KelCont* control);
    void handleEnvelopeChange (Envel* graph);

    // What a control shows of the page's byte at its index: the split point
    // and the key mode show the program's bytes 99 and 100 on every page.
    int shownByte (int index, int pageByte) const;

    // The route of one of this surface's controls on the page shown now.
    ControlRoad::Route routeOf (const KelCont& control) const;

    ZentorAudioProcessor& processor;
    float scale = 1.0f;
    juce::Image instrumentLogoImage, logoPlateImage;

    juce::OwnedArray<KelCont> controls;     // index = parameter position
    juce::OwnedArray<Envel> graphs;         // filter, amplifier, envelope 3
    std::unique_ptr<ZoneKeyClass> splitKey;
    std::unique_ptr<KelBut> assignButton, sequencerButton;
    juce::OwnedArray<KelBut> tabs;          // "Layer A", "Layer B", "Voice 3", "Voice 4"
    std::unique_ptr<KelLabel> layerLetter;
    std::unique_ptr<LCD_Comp> lcd;
    int panelCode = 0;

    // The sections' frames and headings, in section order.
    juce::Array<int> sectionX, sectionY, sectionW, sectionH;
    juce::StringArray sectionHeadings;
    int numSections = EditorControlTable::numSections;

    // Ids of the page's buttons (MainCommandIds the main component acts on).
    static constexpr int assignParamsId = 190;
    static constexpr int pushItId = 191;
    static constexpr int sequencerId = 98;
    static constexpr int firstTabId = 200;

protected:
    using Rows = std::array<EditorControlRow, EditorControlTable::numControls>;

    EditorSurface (ZentorAudioProcessor& owner, const Rows& rows);

    // Creates the 117 controls from the rows, applies their start state and
    // writes their sections.
    void buildControls (const Rows& rows);

    // Sets a control up as its row says (its section is written apart).
    static void setUpFromRow (KelCont& control, const EditorControlRow& row);

    // Live repaint on or off for every control and graph; either way what
    // was held back is drawn now.
    void setLiveRepaint (bool on);

    MidiCntrState& midiState() const;

    // One section's rounded frame at the current scale, with its heading
    // starting at (headingX, headingBaseline).
    void paintSection (juce::Graphics& g, juce::Rectangle<float> frame, const juce::String& heading,
                       int headingX, int headingBaseline) const;

    virtual void controlRightClicked (KelCont& control) = 0;
    virtual void graphRightClicked (int graphIndex) = 0;

private:
    void buildChildren();
    void showNoteMenuForSplitKey();
    void showGraphStage (KelCont& control, int value, bool force);
    void repaintGraph (Envel& graph);
    KelCont* controlFor (juce::ChangeBroadcaster* source) const;
    Envel* graphFor (juce::ChangeBroadcaster* source) const;

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSurface)
};
