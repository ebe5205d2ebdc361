// The library window: building it, switching to a full library page, and the
// small updates a user makes (a row click, a test note, a hovered button),
// each painted as the window would repaint it, beside one full paint.

#include "WindowBench.h"

#include "LibClass.h"
#include "Lib_Manager_Comp.h"
#include "Plugin_Bank.h"
#include "plugin/ZentorAudioProcessor.h"
#include "support/TempDataFolder.h"
#include "widgets/WidgetTestSupport.h"

namespace LibraryWindowBench
{
    // Paints only the given area of the window into the canvas (the window's
    // size), as a repaint of it would.
    void paintArea (juce::Component& window, juce::Image& canvas, juce::Rectangle<int> area)
    {
        // The clip confines the drawing to the area; the whole tree is still walked, as it is in a
        // real partial repaint.
        juce::Graphics g (canvas);
        g.reduceClipRegion (area);
        window.paintEntireComponent (g, false);
    }

    const WindowBench::Registration libraryWindow ("Library window: build, pages and small updates", []
    {
        TempDataFolder data;
        ZentorAudioProcessor processor;
        juce::Image canvas (juce::Image::ARGB, 1000, 620, true);

        // A fresh window on each run, so this times construction plus its first paint.
        const double full = WindowBench::medianMicroseconds (21, [&]
        {
            Lib_Manager_Comp content (processor);
            content.setSize (1000, 620);
            paintArea (content, canvas, content.getLocalBounds());
        });
        WindowBench::print ("build the window on its preset bank page and paint it", full);

        // This one window is reused by every measurement that follows.
        Lib_Manager_Comp content (processor);
        content.setSize (1000, 620);
        const double paint = WindowBench::medianMicroseconds (21, [&] { paintArea (content, canvas, content.getLocalBounds()); });
        WindowBench::print ("one full paint (baseline)", paint);

        // Each run ends back on the preset bank page, so the next run starts from the same state.
        const double library = WindowBench::medianMicroseconds (21, [&]
        {
            content.showLibraryPage();
            auto& page = *content.libraryPage;
            // Stages bank 0's 128 programs and then applies them, the two steps a real fill takes.
            page.list.stageProgramBank (*processor.getMidiState().getProgramBank (0), 128);
            page.list.applyStaging (false);
            paintArea (content, canvas, content.getLocalBounds());
            content.showPresetBankPage();
        });
        WindowBench::print ("switch to the library page, fill it with a bank, paint", library, paint);

        auto& list = content.presetBankPage->list;
        int row = 0;
        const double click = WindowBench::medianMicroseconds (101, [&]
        {
            // Rows 0 to 14 in turn, clicked 34 px apart: row 2 is clicked at y 78. Only the list's
            // bounds, moved into window coordinates by the page's position, are repainted.
            row = (row + 1) % 15;
            list.mouseDown (mouseEventAt (list, 60, 34 * row + 10));
            paintArea (content, canvas, list.getBoundsInParent() + content.presetBankPage->getPosition());
        });
        WindowBench::print ("host program row click (recall) and its list repaint", click, paint);

        auto& strip = *content.testStrip;
        const double note = WindowBench::medianMicroseconds (101, [&]
        {
            strip.keyPressed (juce::KeyPress ('z'));
            // Clearing the note flags after each key press means every run starts with no note
            // flagged.
            strip.noteFlags.fill (0);
            paintArea (content, canvas, strip.getBoundsInParent());
        });
        WindowBench::print ("test note and the strip's repaint", note, paint);

        auto& save = content.presetBankPage->getButton (Plugin_Bank::saveIndex);
        const double hover = WindowBench::medianMicroseconds (101, [&]
        {
            save.mouseEnter (mouseEventAt (save, 1, 1));
            // The hover is measured by the status line's repaint, moved into window coordinates by
            // the page's position.
            paintArea (content, canvas, content.presetBankPage->statusLabel.getBoundsInParent() + content.presetBankPage->getPosition());
        });
        WindowBench::print ("button hover and the status line's repaint", hover, paint);
    });
}
