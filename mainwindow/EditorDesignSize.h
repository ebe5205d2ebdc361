#pragma once

// The main surface is designed 1148 wide; everything below the command bar
// is scaled by width / 1148.
namespace EditorDesignSize
{
    constexpr int designWidth = 1148;
    constexpr int buildHeight = 676;
    constexpr int barHeight = 23;               // at every scale

    constexpr int bankStripHeight = 170;        // editor page strip above the bank browser

    // The small editor over the sequencer page.
    constexpr int insetX = 680, insetY = 200, insetWidth = 456, insetHeight = 264;
    constexpr float insetScale = 0.39721254f;   // 456 / 1148

    // The plug-in editor's size limits.
    constexpr int minWidth = 452, minHeight = 150;
    constexpr int maxWidth = 1377, maxHeight = 1017;

    constexpr float scaleForWidth (int width) noexcept   { return (float) width / (float) designWidth; }
}
