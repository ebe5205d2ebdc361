#pragma once

#include <juce_core/juce_core.h>

// What the editor page's four page buttons say and which page each selects,
// by synthesizer mode (48 program, 49 combo), the multi flag and the
// synthesizer's MIDI channel. Channel numbers count on past 16.
namespace PageTable
{
    // Program mode without the multi flag: layers A and B only. Any mode other
    // than 48 and 49 counts as this.
    bool isTwoLayerMode (int mode, bool multi) noexcept;

    // The text of page button 0..3; empty when the button keeps its text.
    juce::String buttonText (int mode, bool multi, int channel, int button);

    struct Page
    {
        bool changes = false;      // false: page base and label stay as they are
        int pageBase = 0;
        juce::String label;
    };

    Page page (int mode, bool multi, int channel, int index);

    // The page's 200-byte block in the edit buffer, by page base.
    int editBufferOffset (int pageBase) noexcept;
}
