#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "plugin/ZentorAudioProcessor.h"
#include "support/TempDataFolder.h"

// The page gallery: every page, window and dialog drawn as it shows on screen,
// filled with factory data, one PNG each. A file in this folder registers its
// pictures with a static PageGallery::Picture; the gallery's main draws them
// all into the folder it is given. The files are compiled together, so each
// keeps its helpers in a namespace named after itself.
namespace PageGallery
{
    using Render = std::function<juce::Image()>;

    // Registers a picture: written as <name>.png. One of a window that JUCE
    // only makes on a screen is left out when there is none; one of the
    // plug-in's own file dialog box is left out where the system shows a file
    // dialog of its own instead (Windows).
    struct Picture
    {
        enum class Needs { nothing, screen, fileDialogBox };

        Picture (const char* name, Render render, Needs needs = Needs::nothing);
    };

    // Draws a component (and its children) at its current size.
    juce::Image snapshot (juce::Component& component);

    // A processor on a scratch data folder: factory banks, default settings, no
    // MIDI ports. One per picture, so pictures never depend on each other.
    struct GalleryProcessor
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;

        ZentorAudioProcessor& operator*()   { return processor; }
        ZentorAudioProcessor* operator->()  { return &processor; }
    };
}
