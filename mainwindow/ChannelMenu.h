#pragma once

#include "WindowMenu.h"

// The command bar's channel label menu: the synthesizer's MIDI channel 1..16.
class ChannelMenu : public WindowMenu
{
public:
    static constexpr int numChannels = 16;

    using WindowMenu::WindowMenu;

    // "Channel 1" .. "Channel 16" with ids 1..16.
    juce::PopupMenu build() const;

    // Channel id becomes the synthesizer's channel and settings byte 6 (the
    // settings file keeps it when it is next saved); the window then labels it.
    void choose (int id);
    void show (juce::Component* target);
};
