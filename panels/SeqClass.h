#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

// SeqViewKind: how a track grid is shown on the sequencer page.
enum SeqViewKind : int
{
    seqOverview = 0,    // the four tracks one above the other
    seqBig = 1,         // the one track being edited
    seqThumbnail = 2    // a small copy above the big track; a click opens it
};

// SeqDrawMode: what a drag edits.
enum SeqDrawMode : int
{
    seqSliders = 0,     // the step that was pressed
    seqPen = 1          // the step under the pointer
};

// SeqEditCode: the first number of a queued edit triple.
enum SeqEditCode : int
{
    seqStepToggled = 64,    // a press on the reset row changed the step
    seqGestureEnd = 66,
    seqGestureBegin = 67,
    seqValueOut = 68,       // a value handed out for the step
    seqOpenTrack = 69       // the thumbnail was clicked
};

// The note name of a step value in the synthesizer's quarter-tone steps:
// 0 gives "C0", 60 "F#2", 125 "D+5".
juce::String stepValueToNoteName (int value);

// One track of the step sequencer: 16 steps of 0..127, drawn as bars with a
// value label and a reset cell each (126 shows "RST", 127 "OFF"). It sends
// nothing itself: presses, drags and the wheel queue (code, step + 120, value)
// triples and broadcast; the page drains the queue. Presses and drags do not
// move the bars: the value comes back through setStepValue. Only the wheel
// changes the shown value at once. Fields are public: the page reads and
// writes them directly.
class SeqClass : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    static constexpr int numSteps = 16;
    static constexpr int firstStepPosition = 120;
    static constexpr int allSteps = 999;            // postGestureBegin / End: every step
    static constexpr int resetValue = 126;
    static constexpr int offValue = 127;
    static constexpr int gestureEndDelayMs = 30;
    static constexpr int designWidth = 522;         // the overview size the units refer to
    static constexpr int designHeight = 155;

    using Steps = std::array<int, numSteps>;
    using StepBytes = std::array<juce::uint8, numSteps>;

    // Three parallel lists, one entry per queued triple.
    struct EditQueue
    {
        juce::Array<int> codes, steps, values;

        int size() const noexcept   { return codes.size(); }
        void clear()                { codes.clearQuick(); steps.clearQuick(); values.clearQuick(); }
    };

    explicit SeqClass (int track);
    ~SeqClass() override;

    // Unscaled geometry; both recompute the scaled bounds and units.
    void setGeometry (int x, int y, int w, int h);
    void setScale (float s);

    // A program's steps: bytes of 128 or more show as 127; each becomes its
    // step's saved value too. Repaints the grid.
    void setSteps (const StepBytes& bytes);

    // One incoming value, clamped to 0..127; repaints only its column.
    void setStepValue (int step, int value);

    // Note names for the pitch destinations 1, 2 and 3, numbers otherwise.
    void setNoteDisplay (int destination);

    void postEdit (int code, int step, int value);
    void postGestureBegin (int step);
    void postGestureEnd (int step);
    void postStepChange (int step, int value);

    void setOutputValue (int step, int a);
    void stepByWheel (int step, int a);

    // Where a step stands once the page has taken the queue: the newest
    // value queued for it, else the shown value. Presses and the wheel work
    // from it, so input that comes faster than the page takes the queue
    // ends where the user left it.
    int latestValue (int step) const noexcept;

    // The step strictly inside whose column x lies, or -1.
    int stepAt (int x) const noexcept;

    // The area a single step's repaint covers.
    juce::Rectangle<int> stepColumn (int step) const noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    int trackIndex = 0;
    Steps shownValues {};
    Steps outputValues {};
    Steps dragValues {};
    Steps savedValues {};
    int pressedStep = -1;
    bool dragArmed = false;
    int viewKind = seqOverview;
    int drawMode = seqSliders;
    bool quantize = false;
    bool noteNames = false;
    EditQueue editQueue;

    int geometryX = 0, geometryY = 0, geometryWidth = 0, geometryHeight = 0;
    float scale = 1.0f;
    float scaledWidth = 0.0f, scaledHeight = 0.0f;
    int stepWidth = 0;
    float xUnit = 0.0f, yUnit = 0.0f;
    int cellWidth = 0, cellHeight = 0;

    juce::Image backgroundImage;

private:
    void recomputeGeometry();
    void postGesture (int code, int step);

    // a clamped to 0..127 becomes the stored value unless it already is;
    // Quantize then takes the even value below. True when it was stored.
    bool applyStepRule (int& stored, int a) const noexcept;
    void repaintStep (int step);
    void paintGridLines (juce::Graphics& g) const;
    void paintTopCell (juce::Graphics& g, int step) const;
    void paintValueLabel (juce::Graphics& g, int x, int y, int value) const;

    // The step whose gesture the last press opened: the release ends that
    // one even when a wheel turn in between moved pressedStep elsewhere.
    int gestureStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqClass)
};
