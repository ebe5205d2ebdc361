#pragma once

#include "PageGallery.h"

#include "MainComp.h"
#include "ZentorAudioProcessorEditor.h"

#include <initializer_list>
#include <memory>
#include <vector>

// The whole editor window as a host shows it, for the pictures of what opens
// on it or over it.
namespace EditorWindowShots
{
    using Setup = std::function<void (MainComp&)>;

    // The editor window at an opening size with the first factory program as
    // the sound being edited, drawn after the setup and the window's update.
    // finish runs once it is drawn, to end what the setup started.
    inline PageGallery::Render window (int width, int height, Setup setup, Setup finish = {})
    {
        return [=]
        {
            PageGallery::GalleryProcessor processor;
            processor->editorWidth = width;
            processor->editorHeight = height;
            processor->getMidiState().selectProgram (0, 0, false);

            ZentorAudioProcessorEditor editor (*processor);
            auto& main = *editor.mainComp;
            main.handleUpdateNowIfNeeded();
            setup (main);
            main.handleUpdateNowIfNeeded();
            auto image = PageGallery::snapshot (editor);
            if (finish)
                finish (main);
            return image;
        };
    }

    struct Shot
    {
        const char* name;
        Setup setup;
    };

    // Registers every shot at both opening sizes, as
    // main-window-<name>-<width>x<height>.
    struct AtBothSizes
    {
        explicit AtBothSizes (std::initializer_list<Shot> shots, Setup finish = {})
        {
            for (const auto& shot : shots)
            {
                for (auto size : { juce::Point<int> (1148, 702), juce::Point<int> (975, 596) })
                {
                    const auto name = juce::String ("main-window-") + shot.name + "-"
                                      + juce::String (size.x) + "x" + juce::String (size.y);
                    pictures.push_back (std::make_unique<PageGallery::Picture> (name.toRawUTF8(),
                                                                                window (size.x, size.y, shot.setup, finish)));
                }
            }
        }

        std::vector<std::unique_ptr<PageGallery::Picture>> pictures;
    };
}
