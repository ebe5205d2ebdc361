/*
 * Builds the 16-channel menu and stores a choice as both the base channel and the settings byte
 * before telling the window.
 */
#include "ChannelMenu.h"

juce::PopupMenu ChannelMenu::build() const
{
    juce::PopupMenu menu;
    for (int channel = 1; channel <= numChannels; ++channel)
        menu.addItem (channel, "Channel " + juce::String (channel));
    return menu;
}

void ChannelMenu::choose (int id)
{
    // Out-of-range ids, including 0, leave the channel unchanged.
    if (id < 1 || id > numChannels)
        return;

    state.baseChannel = id;
    state.settingsBlob.setByte (SettingsBlob::channelOffset, id);

    hooks.channelChanged (id);
}

void ChannelMenu::show (juce::Component* target)
{
    run (build(), target, [this] (int id) { choose (id); });
}
