/*
 * Checks the library window as createLibraryWindow builds it for a processor: its 1000 x 620
 * layout, the preset bank page opening on the current host program, closing through the owner's
 * callback, moving by the top strip and the test strip, tab switching that keeps pages alive, the
 * status line, and how MainComp builds, hides, reopens and deletes it. The last test drives
 * WinMovCan on its own. ToolOwner logs each windowToolClicked as (sender, code), so the tests can
 * compare the exact calls.
 */
#include <gtest/gtest.h>

#include "LibClass.h"
#include "LibraryWindowTestSupport.h"
#include "Lib_Manager_Comp.h"
#include "Lib_Manager_Win.h"
#include "MainComp.h"
#include "Plugin_Bank.h"
#include "support/MainCompTestSeam.h"

namespace
{
    struct ToolOwner : winToolListener
    {
        void windowToolClicked (juce::Component* sender, int code) override   { heard.push_back ({ sender, code }); }
        std::vector<std::pair<juce::Component*, int>> heard;
    };

    // The window as the main component's factory builds it.
    struct Window
    {
        Window()
        {
            built = createLibraryWindow (*rig.processor, owner, false);
            // window stays null if the cast fails, and content() dereferences it without a check.
            window = dynamic_cast<Lib_Manager_Win*> (built.window.get());
        }

        Lib_Manager_Comp& content()     { return window->getLibraryContent(); }

        // Declared first, so the processor outlives the owner and the window built from both.
        LibraryRig rig;
        ToolOwner owner;
        LibraryWindow built;
        Lib_Manager_Win* window = nullptr;
    };
}

TEST (LibraryWindow, OpensOnThePresetBankPageWithTheCurrentHostProgramSelected)
{
    LibraryRig rig;
    rig.processor->setCurrentProgram (7);

    ToolOwner owner;
    auto built = createLibraryWindow (*rig.processor, owner, false);
    auto* window = dynamic_cast<Lib_Manager_Win*> (built.window.get());
    ASSERT_NE (window, nullptr);
    auto& c = window->getLibraryContent();

    // No title bar, so the content fills the whole window, as its bounds show.
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_EQ (window->getWidth(), 1000);
    EXPECT_EQ (window->getHeight(), 620);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (0, 0, 1000, 620));
    EXPECT_EQ (c.ownerWindow, window);
    EXPECT_EQ (built.toolStrip, c.toolStrip.get());

    EXPECT_TRUE (c.tabButtons[0]->isVisible());
    EXPECT_FALSE (c.tabButtons[1]->isVisible());
    EXPECT_EQ (c.tabButtons[0]->caption, "PRESET BANK");
    EXPECT_EQ (c.tabButtons[0]->getBounds(), juce::Rectangle<int> (20, 22, 100, 34));
    EXPECT_EQ (c.tabButtons[1]->getBounds(), juce::Rectangle<int> (130, 22, 100, 34));
    EXPECT_EQ (c.toolStrip->getBounds(), juce::Rectangle<int> (980, 6, 18, 22));
    EXPECT_EQ (c.testStrip->getBounds(), juce::Rectangle<int> (100, 4, 200, 20));
    EXPECT_EQ (c.statusLabel.getBounds(), juce::Rectangle<int> (600, 590, 400, 24));

    EXPECT_EQ (c.title, "PRESET BANK");
    ASSERT_NE (c.presetBankPage, nullptr);
    // The library page stays null until its tab is pressed.
    EXPECT_EQ (c.libraryPage, nullptr);
    EXPECT_EQ (c.presetBankPage->getBounds(), juce::Rectangle<int> (0, 50, 1000, 528));
    EXPECT_EQ (c.presetBankPage->list.selectedRow, 7);
    EXPECT_EQ (c.presetBankPage->list.selectedSlot, 7);
}

TEST (LibraryWindow, TheCloseToolAndEachPagesDoneHideThroughTheOwner)
{
    Window w;
    auto& c = w.content();
    auto* strip = c.toolStrip.get();

    // The close tool acts on release, wherever the mouse is released.
    strip->mouseDown (mouseEventAt (*strip, 5, 5));
    EXPECT_TRUE (w.owner.heard.empty());
    // The release at (400, -300) is far outside the 18 x 22 strip, yet 122 is still sent once,
    // unlike WinMovCan's three-tool mode below.
    strip->mouseUp (mouseEventAt (*strip, 400, -300));
    const std::vector<std::pair<juce::Component*, int>> once { { strip, 122 } };
    EXPECT_EQ (w.owner.heard, once);

    w.owner.heard.clear();
    // DONE on the bank page reports on mouse down, with the same sender and code as the close
    // tool.
    c.presetBankPage->getDoneButton().mouseDown (mouseEventAt (c.presetBankPage->getDoneButton(), 5, 5));
    EXPECT_EQ (w.owner.heard, once);

    // A double click on a host program row selects it, then closes.
    w.owner.heard.clear();
    auto& list = c.presetBankPage->list;
    // Rows are 34 high, so y 112 is in row 3; the double click makes program 3 current, then
    // closes.
    list.mouseDown (mouseEventAt (list, 60, 34 * 3 + 10));
    list.mouseDoubleClick (mouseEventAt (list, 60, 34 * 3 + 10));
    EXPECT_EQ (w.rig.processor->getCurrentProgram(), 3);
    EXPECT_EQ (w.owner.heard, once);

    // The library page's DONE does the same.
    c.tabButtons[1]->press();
    w.owner.heard.clear();
    c.libraryPage->getDoneButton().press();
    EXPECT_EQ (w.owner.heard, once);
}

TEST (LibraryWindow, MovesByItsTopStripAndTheTestStrip)
{
    Window w;
    auto& c = w.content();
    w.window->setTopLeftPosition (100, 100);

    // y 19 is the last row of the drag strip; dragging by (+30, -10) moves the window from (100,
    // 100) to (130, 90).
    c.mouseDown (mouseEventAt (c, 500, 19));
    EXPECT_TRUE (c.dragArmed);
    c.mouseDrag (mouseEventAt (c, 530, 9));
    EXPECT_EQ (w.window->getPosition(), juce::Point<int> (130, 90));
    EXPECT_EQ (w.window->getWidth(), 1000);

    c.mouseDown (mouseEventAt (c, 500, 20));
    EXPECT_FALSE (c.dragArmed);
    // The press at y 20 did not arm, so this drag moves nothing.
    c.mouseDrag (mouseEventAt (c, 600, 300));
    EXPECT_EQ (w.window->getPosition(), juce::Point<int> (130, 90));

    // The strip forwards in the content's coordinates and always arms.
    auto& strip = *c.testStrip;
    strip.mouseDown (mouseEventAt (strip, 10, 10));
    // The strip sits at (100, 4), so local (10, 10) is (110, 14); the drag to local (5, 30),
    // content (105, 34), moves the window by (-5, +20) to (125, 110).
    EXPECT_EQ (c.pressPosition, juce::Point<int> (110, 14));
    strip.mouseDrag (mouseEventAt (strip, 5, 30));
    EXPECT_EQ (w.window->getPosition(), juce::Point<int> (125, 110));

    c.mouseMove (mouseEventAt (c, 10, 19));
    EXPECT_EQ (c.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    c.mouseMove (mouseEventAt (c, 10, 20));
    EXPECT_EQ (c.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST (LibraryWindow, TabsSwitchPagesThatLiveOnAndTheStatusLineFollowsTheHover)
{
    Window w;
    auto& c = w.content();
    auto* bankPage = c.presetBankPage.get();

    c.tabButtons[1]->press();
    ASSERT_NE (c.libraryPage, nullptr);
    EXPECT_EQ (c.title, "LIBRARY");
    EXPECT_FALSE (bankPage->isVisible());
    // The hidden page is parked off screen at 20 x 20, not destroyed, so pressing its tab again
    // returns the same object.
    EXPECT_EQ (bankPage->getBounds(), juce::Rectangle<int> (-1000, -1000, 20, 20));
    EXPECT_EQ (c.libraryPage->getBounds(), juce::Rectangle<int> (0, 50, 1000, 528));

    auto* libraryPage = c.libraryPage.get();
    c.tabButtons[0]->press();
    EXPECT_EQ (c.presetBankPage.get(), bankPage);
    EXPECT_TRUE (bankPage->isVisible());
    EXPECT_FALSE (libraryPage->isVisible());
    c.tabButtons[1]->press();
    EXPECT_EQ (c.libraryPage.get(), libraryPage);

    // Tabs and DONE buttons have no tooltip: the line is empty over them.
    c.statusLabel.setText ("old", juce::dontSendNotification);
    c.tabButtons[0]->mouseEnter (mouseEventAt (*c.tabButtons[0], 1, 1));
    EXPECT_TRUE (c.statusLabel.getText().isEmpty());

    // The other buttons write the page's own line.
    auto& load = c.libraryPage->getButton (LibClass::loadIndex);
    load.mouseEnter (mouseEventAt (load, 1, 1));
    // A page button's text goes to the page's own label while the window's stays empty, and
    // leaving the button clears the page's label.
    EXPECT_EQ (c.libraryPage->statusLabel.getText(), "Load Library or Bank Files");
    EXPECT_TRUE (c.statusLabel.getText().isEmpty());
    load.mouseExit (mouseEventAt (load, 1, 1));
    EXPECT_TRUE (c.libraryPage->statusLabel.getText().isEmpty());
}

TEST (LibraryWindow, TheMainComponentBuildsItOnceShowsItAndDeletesIt)
{
    LibraryRig rig;
    // The factory is static on MainComp, so the test sets it back to null at the end.
    MainComp::setLibraryWindowFactory ([] (ZentorAudioProcessor& p, winToolListener& l)
    {
        return createLibraryWindow (p, l, false);
    });

    auto main = std::make_unique<MainComp> (*rig.processor);
    main->openLibraryWindow();
    ASSERT_NE (MainCompTestSeam::libraryWindow (*main).window, nullptr);
    auto* window = dynamic_cast<Lib_Manager_Win*> (MainCompTestSeam::libraryWindow (*main).window.get());
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isAlwaysOnTop());

    // Close tool: hidden, kept, with its page and selection.
    auto& c = window->getLibraryContent();
    auto* page = c.presetBankPage.get();
    // Row 2 is selected before closing so the reopened page can be checked for it.
    page->list.mouseDown (mouseEventAt (page->list, 60, 34 * 2 + 5));
    c.toolStrip->mouseDown (mouseEventAt (*c.toolStrip, 3, 3));
    c.toolStrip->mouseUp (mouseEventAt (*c.toolStrip, 3, 3));
    EXPECT_FALSE (window->isVisible());

    main->openLibraryWindow();
    // Reopening shows the hidden window again instead of building a new one.
    EXPECT_EQ (MainCompTestSeam::libraryWindow (*main).window.get(), window);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getLibraryContent().presetBankPage.get(), page);
    EXPECT_EQ (page->list.selectedRow, 2);

    // SafePointer turns null when the window is deleted, which proves that destroying MainComp
    // deletes it.
    juce::Component::SafePointer<juce::Component> watch (window);
    main.reset();
    EXPECT_EQ (watch.getComponent(), nullptr);
    MainComp::setLibraryWindowFactory (nullptr);
}

TEST (WinMovCan, ThreeToolModeSendsOnlyAReleaseOnThePressedTool)
{
    WinMovCan tools (false);
    ToolOwner owner;
    tools.addListener (&owner);
    EXPECT_EQ (tools.getWidth(), 54);

    struct Case { int pressX, releaseX, releaseY; int sent; };
    const Case cases[] = {
        { 5, 10, 5, 120 },      // minimise
        { 25, 30, 5, 121 },     // full screen
        { 45, 50, 5, 122 },     // close
        { 5, 30, 5, 0 },        // pressed one tool, released on another
        { 45, 60, 5, 0 },       // released outside
        { 45, 45, 40, 0 },
    };
    for (const auto& c : cases)
    {
        owner.heard.clear();
        tools.mouseDown (mouseEventAt (tools, c.pressX, 5));
        tools.mouseUp (mouseEventAt (tools, c.releaseX, c.releaseY));
        if (c.sent == 0)
        {
            EXPECT_TRUE (owner.heard.empty()) << c.pressX << " " << c.releaseX;
        }
        else
        {
            ASSERT_EQ (owner.heard.size(), 1u);
            EXPECT_EQ (owner.heard[0].second, c.sent);
        }
    }

    // x 25 is over the middle tool, so only the maximise hover flag is set.
    tools.mouseMove (mouseEventAt (tools, 25, 5));
    EXPECT_TRUE (tools.hoverMaximise);
    EXPECT_FALSE (tools.hoverMinimise || tools.hoverClose);
    tools.mouseExit (mouseEventAt (tools, 25, 5));
    EXPECT_FALSE (tools.hoverMaximise);

    WinMovCan closeOnly;
    EXPECT_EQ (closeOnly.getWidth(), 17);
}
