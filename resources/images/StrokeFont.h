#pragma once

#include <juce_graphics/juce_graphics.h>

// A small stroked capital font for the artwork. It needs no installed typeface,
// so the generated bitmaps come out the same on every machine.
namespace StrokeFont
{
    // Centre lines of the text with its left edge at x and its baseline at
    // baselineY; capital letters are capHeight tall. Stroke the result.
    juce::Path textPath (const juce::String& text, float x, float baselineY, float capHeight,
                         float extraSpacing = 0.0f);

    float textWidth (const juce::String& text, float capHeight, float extraSpacing = 0.0f);

    // Strokes the text centred horizontally on centreX.
    void drawCentred (juce::Graphics& g, const juce::String& text, float centreX, float baselineY,
                      float capHeight, float thickness, float extraSpacing = 0.0f);

    void draw (juce::Graphics& g, const juce::String& text, float x, float baselineY,
               float capHeight, float thickness, float extraSpacing = 0.0f);
}
