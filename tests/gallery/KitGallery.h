#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws the buttons, labels, LED switches, LCDs, split keyboards, envelope
// graphs and program and combo grids, filled from the factory banks, from
// y = top; returns the y below them.
int drawKitWidgets (juce::Graphics& g, int top, int pageWidth);
