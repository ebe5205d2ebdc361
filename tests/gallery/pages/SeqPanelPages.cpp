// The step sequencer page: the overview of four tracks and the single-track
// view, on the factory program with note names on track 1 and a few reset
// (RST) and off (OFF) steps.

#include "PageGallery.h"
#include "SeqPanel.h"

namespace SeqPanelPages
{
    juce::MemoryBlock shownPage (MidiCntrState& state)
    {
        auto bytes = state.virBank.getEditRecord();
        bytes.setSize (VirBank::layerSize);

        bytes[107] = 1;      // track 1 plays "Osc 1 Freq": note names
        bytes[108] = 9;
        bytes[106] = 1;
        bytes[101] = 120;

        const int track1[] = { 48, 60, 55, 126, 72, 84, 67, 127, 36, 125, 0, 62, 60, 126, 49, 24 };
        const int track3[] = { 125, 100, 75, 50, 25, 5, 0, 127, 126, 10, 110, 64, 32, 96, 16, 80 };
        for (int i = 0; i < 16; ++i)
        {
            bytes[(size_t) (120 + i)] = (char) track1[i];
            bytes[(size_t) (152 + i)] = (char) track3[i];
        }

        return bytes;
    }

    juce::Image render (float scale, int singleTrack)
    {
        PageGallery::GalleryProcessor processor;
        SeqPanel page (*processor);
        page.setScale (scale);
        page.showAllTracks();
        page.showProgram (shownPage (processor->getMidiState()));

        if (singleTrack >= 0)
            page.showSingleTrack (singleTrack);

        page.setSize ((int) (1148.0f * scale), (int) (684.0f * scale));
        return PageGallery::snapshot (page);
    }

    const PageGallery::Picture overview ("sequencer-overview", [] { return render (1.0f, -1); });
    const PageGallery::Picture overviewSmall ("sequencer-overview-0.6", [] { return render (0.6f, -1); });
    const PageGallery::Picture singleTrack ("sequencer-single-track", [] { return render (1.0f, 0); });
    const PageGallery::Picture singleTrackLarge ("sequencer-single-track-1.2", [] { return render (1.2f, 2); });
}
