// The library window's list views and category chooser, filled from the
// factory banks as the library pages show them.

#include "PageGallery.h"

#include "CatContainer.h"
#include "KelFile.h"
#include "Plugin_File.h"
#include "sound/ParameterText.h"
#include "widgets/WidgetTestSupport.h"

namespace LibraryListsPages
{
    template <typename List>
    void setUpAsPage (List& list)
    {
        list.setRowMetrics (34, 14, 15, 12);
        list.setDefaultColours();
        list.backgroundColour = juce::Colour (0xff373535);
        list.setListBounds (15 * 34);
    }

    // Banks A and B of the factory image, as two LOAD FROM choices would append them.
    void fillFromFactoryBanks (KelFile& list, ZentorAudioProcessor& processor)
    {
        for (int bank = 0; bank < 2; ++bank)
        {
            list.stageProgramBank (*processor.getMidiState().getProgramBank (bank), Bank_Program::numSlots);
            list.applyStaging (true);
        }
    }

    // The counts as the library page writes them: empty for none, and the size under ALL.
    void showCounts (CatContainer& chooser, const KelFile& list)
    {
        for (int c = 0; c <= 25; ++c)
            chooser.getCountLabel (c)->setText (list.categoryCounts[(size_t) c] > 0 ? juce::String (list.categoryCounts[(size_t) c])
                                                                                 : juce::String());
        chooser.getCountLabel (CatContainer::allEntry)->setText ("Size: " + juce::String (list.getNumRecords()));
    }

    const PageGallery::Picture programList ("library-program-list", []
    {
        PageGallery::GalleryProcessor processor;
        KelFile list;
        setUpAsPage (list);
        fillFromFactoryBanks (list, *processor);
        list.setScroll (3);
        list.selectRow (5);
        return PageGallery::snapshot (list);
    });

    // A row dragged 100 rows past the bottom edge and let go: the thumb has
    // caught up with the rows shown.
    const PageGallery::Picture draggedList ("library-program-list-after-row-drag", []
    {
        PageGallery::GalleryProcessor processor;
        KelFile list;
        setUpAsPage (list);
        fillFromFactoryBanks (list, *processor);
        list.mouseDown (mouseEventAt (list, 100, 100));
        for (int i = 0; i < 100; ++i)
            list.mouseDrag (mouseEventAt (list, 100, 600));
        list.mouseUp (mouseEventAt (list, 100, 600));
        return PageGallery::snapshot (list);
    });

    const PageGallery::Picture filteredList ("library-program-list-filtered", []
    {
        PageGallery::GalleryProcessor processor;
        KelFile list;
        setUpAsPage (list);
        fillFromFactoryBanks (list, *processor);
        list.filterCategory = 3;
        list.setFilter (ProgramLibrary::oneCategory);
        list.selectRow (0);
        return PageGallery::snapshot (list);
    });

    const PageGallery::Picture hostPrograms ("library-host-program-list", []
    {
        PageGallery::GalleryProcessor processor;

        // Bank C's programs in the host programs, as the preset bank page loads them.
        auto& state = processor->getMidiState();
        for (int slot = 0; slot < Plugin_File::numRows; ++slot)
        {
            auto host = state.virBank.getHostProgram (slot);
            host.copyFrom (state.getProgramBank (2)->getProgram (slot).getData(), 0, ProgramRecord::size);
            state.virBank.putHostProgram (slot, host);
        }
        processor->setCurrentProgram (20);

        Plugin_File list (*processor, {});
        list.setColumnsAndFill ({ 50, 180, 0, 0 });
        list.columnCount = 2;
        setUpAsPage (list);
        list.showRow (processor->getCurrentProgram());
        return PageGallery::snapshot (list);
    });

    const PageGallery::Picture chooser ("library-category-chooser", []
    {
        PageGallery::GalleryProcessor processor;
        KelFile list;
        fillFromFactoryBanks (list, *processor);

        CatContainer categories;
        categories.layout();
        categories.setBounds (400, 140, 440, 380);
        showCounts (categories, list);

        // One button under the mouse and pressed, to show both shades.
        auto& pressed = *categories.getButton (5);
        pressed.hovered = true;
        pressed.pressed = true;
        return PageGallery::snapshot (categories);
    });
}
