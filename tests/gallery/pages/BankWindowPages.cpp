// The editor window as a host shows it with the bank page, a transfer or the
// write window open, at the design size and at the smaller opening size.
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
            processor->getMidiState().selectProgram (0, 0, false);

            ZentorAudioProcessorEditor editor (*processor);
            auto& main = *editor.mainComp;
            main.handleUpdateNowIfNeeded();
            setup (main);
            main.handleUpdateNowIfNeeded();
            auto image = PageGallery::snapshot (editor);
            main.endTransfer();
            return image;
        };
    }

    void bankPage (MainComp& m)
    {
        m.midiState.layerProgram[0] = 20;
        m.handleCommand (cmdBanks);
    }

    void comboBankPage (MainComp& m)
    {
        m.handleCommand (cmdComboMode);
        m.handleCommand (cmdBanks);
    }

    void receiving (MainComp& m)
    {
        m.handleCommand (cmdBanks);
        m.startTransfer (receiveAllProgramBanks, 0);
        m.showTransferProgress (1, 99);
    }

    void writeWindow (MainComp& m)      { m.handleCommand (cmdWrite); }

    struct Shot { const char* name; Setup setup; };

    const Shot shots[] = {
        { "banks-program", bankPage },
        { "banks-combo", comboBankPage },
        { "banks-receiving", receiving },
        { "write", writeWindow },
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
