// The whole editor window, as a host shows it, at both opening sizes.
#include "PageGallery.h"

#include "MainComp.h"
#include "ZentorAudioProcessorEditor.h"

namespace
{
    using Setup = std::function<void (MainComp&)>;

    PageGallery::Render window (int width, int height, Setup setup)
    {
        return [=]
        {
            PageGallery::GalleryProcessor processor;
            processor->editorWidth = width;
            processor->editorHeight = height;

            // The first factory program is the sound being edited.
            processor->getMidiState().selectProgram (0, 0, false);

            ZentorAudioProcessorEditor editor (*processor);
            auto& main = *editor.mainComp;
            main.handleUpdateNowIfNeeded();
            setup (main);
            main.handleUpdateNowIfNeeded();
            return PageGallery::snapshot (editor);
        };
    }

    void programMode (MainComp&) {}
    void comboMode (MainComp& m)
    {
        m.handleCommand (cmdComboMode);
        m.midiState.selectProgram (0, 0, false);
    }

    void multiMode (MainComp& m)        { m.handleCommand (cmdMulti); }
    void layerB (MainComp& m)           { m.handleCommand (cmdFirstPageButton + 1); }
    void sequencerPage (MainComp& m)    { m.handleCommand (cmdSequencerPage); }

    struct Shot
    {
        const char* name;
        Setup setup;
    };

    const Shot shots[] = {
        { "program", programMode },
        { "combo", comboMode },
        { "multi", multiMode },
        { "layer-b", layerB },
        { "sequencer", sequencerPage },
    };

    struct Registrations
    {
        Registrations()
        {
            for (const auto& shot : shots)
            {
                for (auto size : { juce::Point<int> (1148, 702), juce::Point<int> (975, 596) })
                {
                    const auto name = juce::String ("main-window-") + shot.name + "-"
                                      + juce::String (size.x) + "x" + juce::String (size.y);
                    pictures.push_back (std::make_unique<PageGallery::Picture> (name.toRawUTF8(), window (size.x, size.y, shot.setup)));
                }
            }
        }

        std::vector<std::unique_ptr<PageGallery::Picture>> pictures;
    };

    const Registrations registrations;
}
