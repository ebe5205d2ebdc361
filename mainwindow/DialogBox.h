#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "WidgetDrawing.h"

// What the message box and the host program slot chooser share: a box of a
// fixed size centred in the component that covers the window, drawn as a
// black framed panel with a shadow over a darkened window.
namespace DialogBox
{
    inline juce::Rectangle<int> centredBox (int componentWidth, int componentHeight, int w, int h) noexcept
    {
        return { (componentWidth - w) / 2, (componentHeight - h) / 2, w, h };
    }

    inline void paintFrame (juce::Graphics& g, juce::Rectangle<int> box)
    {
        g.fillAll (juce::Colour (0x55000000));

        const auto b = box.toFloat();
        g.setColour (juce::Colour (0x56000000));
        g.fillRoundedRectangle (b.translated (10.0f, 10.0f), 10.0f);
        g.setColour (juce::Colour (0xff000000));
        g.fillRoundedRectangle (b, 10.0f);
        g.setColour (juce::Colour (0xff777777));
        g.drawRoundedRectangle (b, 10.0f, 2.0f);
    }

    // The box's one-line texts: "Arial" 18, centred, not editable.
    inline void setUpLabel (juce::Label& label)
    {
        label.setFont (WidgetDrawing::arial (18.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    }
}
