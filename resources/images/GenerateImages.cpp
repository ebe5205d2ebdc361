/*
 * A command-line tool that renders every role with ImageArt::draw, encodes it with
 * ImageArt::encodePng and stores it as <role name>.png in a folder taken relative to the working
 * directory. It exits with 2 on wrong arguments, with 1 on the first folder or file it cannot
 * write, and with 0 otherwise.
 */
#include "ImageArt.h"

#include <iostream>

// Writes every embedded image as <role>.png into the folder given.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quorvane_image_gen <output folder>\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    // createDirectory also succeeds when the folder already exists, so reruns into the same folder
    // work.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (int r = 0; r < EmbeddedImages::numRoles; ++r)
    {
        const auto role = (EmbeddedImages::Role) r;
        const auto png = ImageArt::encodePng (ImageArt::draw (role));
        const auto file = folder.getChildFile (juce::String (EmbeddedImages::info (role).name) + ".png");

        // Rewrite only what changed, so unchanged images keep their time stamps.
        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing == png)
            continue;

        // An empty block is how encodePng reports a failed encoding, so it is treated as a write
        // failure rather than written as an empty file.
        if (png.isEmpty() || ! file.replaceWithData (png.getData(), png.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
