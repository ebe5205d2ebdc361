// Writes every registered picture of the page gallery as a PNG.
//
//   quorvane_page_gallery <output folder>

#include "PageGallery.h"
#include "files/SystemFileDialog.h"
#include "support/XServerForTests.h"

#include <iostream>
#include <map>

namespace
{
    // Holds what a Picture leaves behind: how to draw it and what the drawing needs.
    struct Registered
    {
        PageGallery::Render render;
        PageGallery::Picture::Needs needs;
    };

    // The map is a function-local static, so Pictures constructed during other files' static
    // initialisation find it built. The map keeps pictures sorted by name, so main writes them in
    // name order.
    std::map<juce::String, Registered>& registeredPictures()
    {
        static std::map<juce::String, Registered> all;
        return all;
    }
}

PageGallery::Picture::Picture (const char* name, Render render, Needs needs)
{
    // If a name is already registered, this replaces its render.
    registeredPictures()[name] = { std::move (render), needs };
}

juce::Image PageGallery::snapshot (juce::Component& component)
{
    // Draws the whole local area at scale 1, clipped to the component's bounds.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

int main (int argc, char* argv[])
{
    // The exit code is 2 for wrong arguments, 1 if any picture failed, and 0 otherwise.
    if (argc != 2)
    {
        std::cerr << "usage: quorvane_page_gallery <output folder>\n";
        return 2;
    }

    // The X server is declared before JUCE starts, so it is destroyed after JUCE shuts down.
    const XServerForTests xServer;
    const juce::ScopedJuceInitialiser_GUI gui;
    // A relative folder is resolved against the working directory.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    int failures = 0;
    const bool onScreen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;

    for (auto& [name, picture] : registeredPictures())
    {
        if (picture.needs == PageGallery::Picture::Needs::screen && ! onScreen)
        {
            std::cout << name << ": left out, no screen\n";
            continue;
        }

        // Skips pictures of the plug-in's own file dialog box wherever the system's dialog is
        // used.
        if (picture.needs == PageGallery::Picture::Needs::fileDialogBox && SystemFileDialog::isAvailable())
        {
            std::cout << name << ": left out, the system shows its own file dialog\n";
            continue;
        }

        const auto image = picture.render();
        const auto file = folder.getChildFile (name + ".png");
        // The old file is deleted first because juce::FileOutputStream appends to a file that
        // already exists.
        file.deleteFile();

        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // An invalid image, a file that will not open, or a failed PNG write counts as one
        // failure. The loop then goes on to the next picture.
        if (! image.isValid() || ! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            ++failures;
            continue;
        }

        std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    }

    return failures == 0 ? 0 : 1;
}
