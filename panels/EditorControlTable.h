#pragma once

#include <array>
#include <cstddef>

// The editor page's 117 parameter controls and the 11 framed sections they
// sit in. The editor page and its section pop-up are both built from these
// rows; a control's index is its place in its panel's list and the parameter
// position it edits on the shown page.

// One control. y is the value handed to KelCont::setup, which puts the top
// edge at y - 16, so the control's design bounds are (x, y - 16, w, h).
struct EditorControlRow
{
    int index;
    const char* label;
    int x, y, w, h;
    int minimum, maximum;
    int style;      // KelContStyle: 0 list box, 1 switch, 3 knob, 101 centred switch
    int format;     // DisplayType of the value text
    int section;    // EditorSection, or EditorControlTable::noSection
};

// One section: a heading and a frame in design pixels of the 1148 x 684 page.
struct EditorSectionRow
{
    const char* heading;
    int x, y, w, h;
};

// A section's size and heading in the pop-up (its x and y stay those of the page).
struct PopupSectionRow
{
    const char* heading;
    int w, h;
};

// Which four controls an envelope graph mirrors, in stage order.
struct EnvelopeStageRow
{
    int section;
    std::array<int, 4> stages;   // attack, decay, sustain, release
};

namespace EditorControlTable
{
    constexpr int numControls = 117;
    constexpr int numSections = 11;
    constexpr int numEnvelopes = 3;
    constexpr int noSection = -1;

    // Parameter positions with a role of their own on the page.
    constexpr int splitPoint = 99;       // "S/P": a note, mirrored by the split key
    constexpr int keyMode = 100;         // "Stack A/B"
    constexpr int firstSequenceDestination = 107;
    constexpr int lastSequenceDestination = 110;
    constexpr int firstAssignKnob = 111;
    constexpr int lastAssignKnob = 114;
    constexpr int firstPushItControl = 96;
    constexpr int lastPushItControl = 98;
    constexpr int pushItSection = 9;
    constexpr int splitSection = 10;

    // The editor page's rows, index 0 to 116.
    const std::array<EditorControlRow, numControls>& rows() noexcept;

    // The pop-up's copy: the page's rows, except the fourth LFO's "Amount"
    // (59), which is wider there.
    const std::array<EditorControlRow, numControls>& popupRows() noexcept;

    // The rows the pop-up sets its split point and key mode up with again.
    const EditorControlRow& popupSplitPointRow() noexcept;
    const EditorControlRow& popupKeyModeRow() noexcept;

    const std::array<EditorSectionRow, numSections>& sections() noexcept;
    const std::array<PopupSectionRow, numSections>& popupSections() noexcept;

    // Graph 0 filter envelope, 1 amplifier envelope, 2 envelope 3.
    const std::array<EnvelopeStageRow, numEnvelopes>& envelopes() noexcept;

    // The graph (0..2) that mirrors a control, and the control's stage
    // (0 attack .. 3 release); -1 for both when it mirrors none.
    int envelopeOf (int controlIndex) noexcept;
    int envelopeStageOf (int controlIndex) noexcept;

    // "Knob 1" to "Knob 4" stand this much further right, and 9 + 3k lower,
    // in the pop-up than their section-relative place.
    constexpr int popupKnobShiftX = 140;
    constexpr int popupKnobShiftY = 9;
    constexpr int popupKnobStepY = 3;
}
