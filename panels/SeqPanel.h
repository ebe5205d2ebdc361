#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "files/MenuRunner.h"

#include "KelBut.h"
#include "KelCont.h"
#include "SeqClass.h"

class ZentorAudioProcessor;
class MidiCntrState;

// SeqPanelCode: what the page asks of the main component; read with panelValue.
enum SeqPanelCode : int
{
    seqPanelShowOverview = 500,     // the OK button: back to the four tracks
    seqPanelOpenTrack = 501         // Edit n or a thumbnail: panelValue is the track
};

// The step sequencer page: the four 16-step tracks of the shown layer or voice
// page (record positions 120..183) and its eight sequencer parameters, in an
// overview of all four tracks or one track enlarged with the other three as
// thumbnails. Every control change and queued track edit becomes a parameter
// change on the host path, wrapped in gesture begin and end.
class SeqPanel : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::ChangeListener
{
public:
    static constexpr int numTracks = 4;
    static constexpr int designWidth = 1148;
    static constexpr int designHeight = 684;

    explicit SeqPanel (ZentorAudioProcessor& owningProcessor);
    ~SeqPanel() override;

    void setScale (float s);
    void showAllTracks();
    void showSingleTrack (int track);

    // The 200 bytes of the shown page; bytes beyond the block count as 0.
    // Sends nothing and queues no gesture.
    void showProgram (const juce::MemoryBlock& pageBytes);
    void showProgram (const void* pageBytes, size_t size);

    // Shows a value, clamped to the control's range, on the given control and
    // on this page's control of the same index, without sending it.
    void showControlValue (KelCont* control, int value);

    void changeListenerCallback (juce::ChangeBroadcaster* sender) override;
    void applyTrackEdits (SeqClass& grid);
    void showDrawModeMenu();
    void paint (juce::Graphics& g) override;

    // This page's control of a parameter index (101..110), or null.
    KelCont* controlForIndex (int parameterIndex) const noexcept;

    ZentorAudioProcessor& processor;
    float scale = 1.0f;
    bool singleTrack = false;
    int shownTrack = 0;

    // In this order: Seq 1..4 Destination, Tempo, Clock Divide, Sequencer Trigger, Sequencer.
    juce::OwnedArray<KelCont> controls;
    juce::OwnedArray<SeqClass> grids;

    std::unique_ptr<KelBut> programButton, okButton, drawModeButton;
    juce::OwnedArray<KelBut> editButtons;

    int panelCode = 0;
    int panelValue = 0;

private:
    MidiCntrState& state() const noexcept;
    // The buttons, the Sequencer label and the controls' places, for the
    // overview or the single-track view (of shownTrack).
    void setView (bool single);
    void placeControls();
    void handleControlChange (KelCont& control);
    void applyDrawModeChoice (int result);
    void placeButton (KelBut& button, int x, int y, int w, int h, float fontHeight);
    void paintOverview (juce::Graphics& g);
    void paintSingleTrack (juce::Graphics& g);

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqPanel)
};
