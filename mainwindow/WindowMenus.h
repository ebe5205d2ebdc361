#pragma once

#include "BankFileMenu.h"
#include "CategoryMenu.h"
#include "ChannelMenu.h"
#include "EditMenu.h"
#include "FileMenu.h"
#include "ListMenu.h"
#include "PresetsMenu.h"
#include "SendMenu.h"
#include "SlotMenu.h"

// Every pop-up menu of the main window, on one synth link and one file
// utility, with the hooks through which they reach the window.
struct WindowMenus
{
    WindowMenus (MidiCntrState& state, FileMan& files)
        : file (state, files, hooks), edit (state, files, hooks), send (state, files, hooks),
          channel (state, files, hooks), category (state, files, hooks), slot (state, files, hooks),
          list (state, files, hooks), presets (state, files, hooks), bankFile (state, files, hooks)
    {
    }

    MenuHooks hooks;
    FileMenu file;
    EditMenu edit;
    SendMenu send;
    ChannelMenu channel;
    CategoryMenu category;
    SlotMenu slot;
    ListMenu list;
    PresetsMenu presets;
    BankFileMenu bankFile;

    JUCE_DECLARE_NON_COPYABLE (WindowMenus)
};
