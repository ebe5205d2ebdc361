/*
 * Checks that each overlay of the main window, opened over each page, is what the pointer reaches:
 * the whole MainComp is hit-tested at the centre of the overlay and of each of its buttons.
 * overlays() gives one table row per overlay, holding how to open it, find its component and
 * buttons, close it with a click routed through the same hit test, and ask whether it is open. The
 * first test runs every row over every Page value on a fresh WindowRig. After each close it
 * deletes the retired overlays, because no message loop runs here. Later tests cover the bank page
 * under the write window, the progress panel at several window sizes, and overlays that must stay
 * above the keyboard drawer while the write window closes beneath them.
 */
#include "WindowRig.h"

#include "FileMenu.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedRunners.h"
#include "widgets/WidgetTestSupport.h"
#include "support/MainCompTestSeam.h"

// Every overlay of the main window opens above whatever page is shown and
// takes the clicks on its own buttons, found as the pointer finds them: by a
// hit test of the whole window at the button's centre.
namespace
{
    // The page shown under the overlay.
    enum class Page { fresh, afterSequencer, bankPage, sequencer };

    // Gives the SCOPED_TRACE text for a page, so a failure names the page it happened on.
    const char* nameOf (Page p)
    {
        switch (p)
        {
            case Page::fresh:           return "fresh window";
            case Page::afterSequencer:  return "after the sequencer page";
            case Page::bankPage:        return "over the bank page";
            case Page::sequencer:       return "on the sequencer page";
        }
        return "";
    }

    // Reaches each page through the same calls the window's listeners get: the editor panel's
    // sequencer button report for the sequencer page, then also the sequencer panel's program
    // button report for the afterSequencer page, and the BANKS command for the bank page; fresh
    // leaves the window as it opened.
    void showPage (MainComp& m, Page p)
    {
        if (p == Page::afterSequencer || p == Page::sequencer)
            m.changeListenerCallback (MainCompTestSeam::editorPanel (m)->sequencerButton.get());
        if (p == Page::afterSequencer)
            m.changeListenerCallback (MainCompTestSeam::seqPanel (m)->programButton.get());
        if (p == Page::bankPage)
            m.handleCommand (cmdBanks);
    }

    // What the pointer finds at a point of the window.
    juce::Component* hitAt (MainComp& m, juce::Component& target)
    {
        // Maps the centre of the target's local bounds into MainComp coordinates and asks
        // getComponentAt, which descends from the front-most child. The result is whatever lies on
        // top at that point, which may be something other than the target.
        return m.getComponentAt (m.getLocalPoint (&target, target.getLocalBounds().getCentre()));
    }

    // Visible with every parent up to the window (the window itself is on no screen here).
    bool shownIn (MainComp& m, juce::Component& c)
    {
        // Each ancestor's own visible flag is checked, stopping at m. Reaching nullptr before m
        // means the component does not sit inside this window at all.
        for (auto* p = &c; p != &m; p = p->getParentComponent())
            if (p == nullptr || ! p->isVisible())
                return false;
        return true;
    }

    bool hits (MainComp& m, juce::Component& target)
    {
        auto* hit = hitAt (m, target);
        // A hit on a child of the target, such as the inner button of a KelBut, counts as a hit on
        // the target.
        return hit == &target || target.isParentOf (hit);
    }

    // A click on the button the pointer finds at the target's centre, with
    // every change message on the way delivered as the message loop would.
    void clickAt (MainComp& m, KelBut& target, juce::ChangeBroadcaster* relay = nullptr)
    {
        // The hit may be an inner child of the button, so the search climbs to the nearest
        // enclosing KelBut. The ASSERT_EQ makes a covered button fail the test and return here
        // instead of being clicked from underneath. relay delivers its queued change message at
        // once, standing in for the message loop.
        auto* hit = hitAt (m, target);
        auto* button = dynamic_cast<KelBut*> (hit);
        if (button == nullptr && hit != nullptr)
            button = hit->findParentComponentOfClass<KelBut>();

        ASSERT_EQ (button, &target);
        clickButton (*button);
        if (relay != nullptr)
            relay->dispatchPendingMessages();
    }

    // FILE, "Load Single Program", on a file that cannot be read, through
    // the scripted menu and dialog seams the test installs.
    void loadUnreadableFile (MainComp& m)
    {
        // The unreadable file is made once per test run, the first time this is called; the
        // static's destructor removes the folder at program exit.
        static const struct Scratch
        {
            juce::File folder = uniqueScratchFolder ("qv-overlays");
            juce::File locked = makeUnreadableFile (folder.getChildFile ("locked.t4p"));
            ~Scratch()    { folder.deleteRecursively(); }
        } scratch;
        const auto& locked = scratch.locked;
        // The casts expect the scripted runners to be installed; the first test opens
        // ScopedMenuScript and ScopedFileDialogScript before any case. The menu then answers the
        // load item and the dialog answers the locked file.
        std::static_pointer_cast<ScriptedMenuRunner> (MenuRunner::getInstalled())->answers.push_back (FileMenu::loadItem);
        std::static_pointer_cast<ScriptedFileDialogRunner> (FileDialogRunner::forOwner (m))->answers.push_back (locked);
        // The queued answers are consumed here, and the test then expects a message box to be
        // open.
        m.showFileMenu();
    }

    // Describes one overlay so that a single loop can drive every overlay in the same way.
    struct Overlay
    {
        const char* name;
        std::function<void (MainComp&)> open;
        // Expected to return nullptr once the overlay has closed, which the first test checks.
        std::function<juce::Component* (MainComp&)> component;
        // The buttons that must be reachable through the hit test. The about box has none, because
        // it closes on a click anywhere on it.
        std::function<std::vector<KelBut*> (MainComp&)> buttons;
        std::function<void (MainComp&)> close;      // through the hit test
        std::function<bool (MainComp&)> isOpen;
    };

    std::vector<Overlay> overlays()
    {
        return {
            { "write window",
              [] (MainComp& m) { m.handleCommand (cmdWrite); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::writeWindow (m).get(); },
              [] (MainComp& m) { auto& w = *MainCompTestSeam::writeWindow (m); return std::vector<KelBut*> { w.writeButton.get(), w.cancelButton.get(), w.bankButtons[2].get() }; },
              [] (MainComp& m) { clickAt (m, *MainCompTestSeam::writeWindow (m)->cancelButton); },
              [] (MainComp& m) { return m.isWriteWindowOpen(); } },

            { "MIDI set-up page",
              [] (MainComp& m) { m.handleCommand (cmdMidiSetup); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::midiSetup (m).get(); },
              [] (MainComp& m) { return std::vector<KelBut*> { &MainCompTestSeam::midiSetup (m)->okButton }; },
              [] (MainComp& m) { clickAt (m, MainCompTestSeam::midiSetup (m)->okButton, MainCompTestSeam::midiSetup (m).get()); },
              [] (MainComp& m) { return m.isMidiSetupOpen(); } },

            { "host program slot chooser",
              [] (MainComp& m) { m.handleCommand (cmdHostSlot); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::hostSlotChooser (m).get(); },
              [] (MainComp& m) { auto& c = *MainCompTestSeam::hostSlotChooser (m); return std::vector<KelBut*> { &c.okButton, &c.cancelButton }; },
              [] (MainComp& m) { clickAt (m, MainCompTestSeam::hostSlotChooser (m)->cancelButton); },
              [] (MainComp& m) { return m.isHostSlotChooserOpen(); } },

            { "message box",
              [] (MainComp& m) { m.showMessage ("A message"); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::messageBox (m).get(); },
              [] (MainComp& m) { return std::vector<KelBut*> { &MainCompTestSeam::messageBox (m)->okButton }; },
              [] (MainComp& m) { clickAt (m, MainCompTestSeam::messageBox (m)->okButton); },
              [] (MainComp& m) { return m.isMessageBoxOpen(); } },

            { "message box of a file that cannot be read",
              [] (MainComp& m) { loadUnreadableFile (m); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::messageBox (m).get(); },
              [] (MainComp& m) { return std::vector<KelBut*> { &MainCompTestSeam::messageBox (m)->okButton }; },
              [] (MainComp& m) { clickAt (m, MainCompTestSeam::messageBox (m)->okButton); },
              [] (MainComp& m) { return m.isMessageBoxOpen(); } },

            { "about box",
              [] (MainComp& m) { m.showPanel (panelAbout, true, 0); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::aboutPanel (m).get(); },
              [] (MainComp&) { return std::vector<KelBut*>(); },
              [] (MainComp& m)
              {
                  // The about box is closed by a press at its own centre, but only after the hit
                  // test shows it is on top there; dispatchPendingMessages then delivers its
                  // change report to the window.
                  auto& box = *MainCompTestSeam::aboutPanel (m);
                  auto* hit = hitAt (m, box);
                  ASSERT_TRUE (hit == &box || box.isParentOf (hit));
                  box.mouseDown (mouseEventAt (box, box.getWidth() / 2, box.getHeight() / 2));
                  box.dispatchPendingMessages();
              },
              [] (MainComp& m) { return m.isAboutShown(); } },

            { "transfer progress panel",
              [] (MainComp& m) { m.startTransfer (receiveProgramBank, 1); },
              [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::transfers (m)->getPanel(); },
              [] (MainComp& m) { return std::vector<KelBut*> { MainCompTestSeam::transfers (m)->getPanel()->cancelButton.get() }; },
              [] (MainComp& m) { clickAt (m, *MainCompTestSeam::transfers (m)->getPanel()->cancelButton); },
              [] (MainComp& m) { return MainCompTestSeam::transfers (m)->getPanel() != nullptr; } },
        };
    }
}

// Each overlay-and-page pair gets its own WindowRig, so no state carries over from an earlier
// overlay or page.
TEST (OverlayStack, EveryOverlayOpensAboveEveryPageAndTakesItsOwnClicks)
{
    // Needed only by the unreadable-file row, whose menu and dialog answers go to these scripted
    // runners.
    ScopedMenuScript menus;
    ScopedFileDialogScript dialogs;

    for (const auto& overlay : overlays())
    {
        for (auto page : { Page::fresh, Page::afterSequencer, Page::bankPage, Page::sequencer })
        {
            SCOPED_TRACE (juce::String (overlay.name) + ", " + nameOf (page));
            WindowRig rig;
            auto& editor = rig.openEditor();
            auto& m = *editor.mainComp;
            rig.deliver();

            showPage (m, page);
            overlay.open (m);
            // Stops this case at once: every later step needs the overlay to be open.
            ASSERT_TRUE (overlay.isOpen (m));

            auto* shown = overlay.component (m);
            ASSERT_NE (shown, nullptr);
            EXPECT_TRUE (shownIn (m, *shown));
            EXPECT_TRUE (hits (m, *shown));

            for (auto* button : overlay.buttons (m))
            {
                EXPECT_TRUE (shownIn (m, *button)) << button->text;
                EXPECT_TRUE (hits (m, *button)) << button->text;
            }

            // The command bar stays above the pages it closes again.
            if (shown == MainCompTestSeam::midiSetup (m).get() || shown == MainCompTestSeam::hostSlotChooser (m).get())
            {
                EXPECT_TRUE (hits (m, *MainCompTestSeam::appBar (m)->buttonWithId (cmdMidiSetup)));
            }

            overlay.close (m);
            EXPECT_FALSE (overlay.isOpen (m));
            EXPECT_EQ (overlay.component (m), nullptr);
            // Closed overlays are retired rather than deleted during the click. Deleting them here
            // keeps them from outliving the rig, since no message loop runs in the test.
            MainCompTestSeam::retired (m).deleteWaiting();
        }
    }
}

// BANKS and WRITE are both clicked before either change message is delivered, so the window
// receives the two commands back to back in that order.
TEST (OverlayStack, BanksThenWriteShowsTheWriteWindowAndItsButtonsWork)
{
    ScopedMenuScript menus;
    WindowRig rig;
    auto& editor = rig.openEditor();
    auto& m = *editor.mainComp;
    rig.deliver();

    // Both through the command bar, delivered in one go.
    auto* banks = MainCompTestSeam::appBar (m)->buttonWithId (cmdBanks);
    auto* write = MainCompTestSeam::appBar (m)->buttonWithId (cmdWrite);
    // The inner childButton is passed to buttonClicked, just as a real click on the button would
    // arrive.
    banks->buttonClicked (banks->childButton.get());
    write->buttonClicked (write->childButton.get());
    banks->dispatchPendingMessages();
    write->dispatchPendingMessages();

    ASSERT_TRUE (MainCompTestSeam::bankPageShown (m));
    ASSERT_TRUE (m.isWriteWindowOpen());
    EXPECT_TRUE (hits (m, *MainCompTestSeam::writeWindow (m)->writeButton));

    // A resize lays the bank page out again: the write window stays above it.
    editor.setSize (1000, 640);
    EXPECT_TRUE (hits (m, *MainCompTestSeam::writeWindow (m)->cancelButton));
    // clickAt asserts that CANCEL is still on top after the relayout before it clicks.
    clickAt (m, *MainCompTestSeam::writeWindow (m)->cancelButton);
    EXPECT_FALSE (m.isWriteWindowOpen());

    // With the window gone, BANKS and the page's OK act again.
    clickAt (m, *MainCompTestSeam::bankComp (m)->okButton);
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m));
}

// Also checks that resizing never pushes the progress panel or its CANCEL button outside the
// window, and that CANCEL stays under the pointer.
TEST (OverlayStack, TheProgressPanelStaysInsideTheWindowWithCancelReachable)
{
    ScopedMenuScript menus;
    WindowRig rig;
    auto& editor = rig.openEditor();
    auto& m = *editor.mainComp;
    rig.deliver();

    m.startTransfer (receiveProgramBank, 0);
    auto* panel = MainCompTestSeam::transfers (m)->getPanel();
    ASSERT_NE (panel, nullptr);
    const auto opened = panel->getBounds();

    // Each size the window takes: the panel within it, CANCEL under the pointer.
    for (auto size : { juce::Point<int> (452, 150), juce::Point<int> (800, 300), juce::Point<int> (1377, 1017) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);
        // The panel's bounds are already in the window's coordinates; CANCEL's bounds are mapped
        // from the panel into the window before the containment check.
        EXPECT_TRUE (m.getLocalBounds().contains (panel->getBounds()));
        EXPECT_TRUE (m.getLocalBounds().contains (m.getLocalArea (panel, panel->cancelButton->getBounds())));
        EXPECT_TRUE (hits (m, *panel->cancelButton));
    }

    // Where it fits it keeps the size it opened with.
    EXPECT_EQ (panel->getBounds(), opened);

    clickAt (m, *panel->cancelButton);
    EXPECT_EQ (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
}

// Runs every opener against every closer: 2 × 5 = 10 cases, each on its own rig.
TEST (OverlayStack, OverlaysOverTheWriteWindowStayAboveTheDrawerWhicheverWayItCloses)
{
    // Closing the write window docks the keyboard drawer, which comes to the
    // front: an overlay opened over the window must stay above it.
    struct Opener
    {
        const char* name;
        std::function<void (WindowRig&, MainComp&)> open;
        std::function<juce::Component* (MainComp&)> component;
        std::function<KelBut& (MainComp&)> lowestButton;
    };

    const Opener openers[] =
    {
        { "MIDI set-up page",
          [] (WindowRig&, MainComp& m) { clickAt (m, *MainCompTestSeam::appBar (m)->buttonWithId (cmdMidiSetup)); },
          [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::midiSetup (m).get(); },
          [] (MainComp& m) -> KelBut& { return MainCompTestSeam::midiSetup (m)->okButton; } },

        { "off-line message box",
          [] (WindowRig& rig, MainComp& m)
          {
              // With output port 0 selected, WRITE on the write window is expected to open a
              // message box rather than close the window.
              rig.state().selectOutputPort (0);
              clickAt (m, *MainCompTestSeam::writeWindow (m)->writeButton);
          },
          [] (MainComp& m) -> juce::Component* { return MainCompTestSeam::messageBox (m).get(); },
          [] (MainComp& m) -> KelBut& { return MainCompTestSeam::messageBox (m)->okButton; } },
    };

    // Each close as the dispatcher gets it: a click made before the overlay
    // opened and delivered after it, or a report from the synthesizer.
    struct Closer
    {
        const char* name;
        std::function<void (WindowRig&, MainComp&)> close;
    };

    const Closer closers[] =
    {
        { "WRITE on the command bar", [] (WindowRig&, MainComp& m)
          { m.changeListenerCallback (MainCompTestSeam::appBar (m)->buttonWithId (cmdWrite)); } },

        { "the window's CANCEL", [] (WindowRig&, MainComp& m)
          { m.changeListenerCallback (MainCompTestSeam::writeWindow (m)->cancelButton.get()); } },

        { "the window's WRITE", [] (WindowRig& rig, MainComp& m)
          {
              // Port 1 is selected before WRITE, so in this closer WRITE closes the write window
              // instead of opening a box.
              rig.state().selectOutputPort (1);
              m.changeListenerCallback (MainCompTestSeam::writeWindow (m)->writeButton.get());
          } },

        { "COMBO on the command bar", [] (WindowRig&, MainComp& m)
          { m.changeListenerCallback (MainCompTestSeam::appBar (m)->buttonWithId (cmdComboMode)); } },

        { "a mode report", [] (WindowRig& rig, MainComp&)
          {
              // The synthesizer's mode report reaches the window only after rig.exchange() carries
              // it across.
              rig.synth.pressModeButton (comboMode);
              rig.exchange();
          } },
    };

    for (const auto& opener : openers)
    {
        for (const auto& closer : closers)
        {
            SCOPED_TRACE (juce::String (opener.name) + ", closed by " + closer.name);
            ScopedMenuScript menus;
            WindowRig rig;
            auto& editor = rig.openEditor();
            // The size is fixed so that the drawer's title row lands where the comment further
            // down places it.
            editor.setSize (1148, 702);
            auto& m = *editor.mainComp;
            rig.deliver();

            // The write window is opened first, so every overlay in this test opens above it.
            m.handleCommand (cmdWrite);
            ASSERT_TRUE (m.isWriteWindowOpen());
            opener.open (rig, m);
            ASSERT_NE (opener.component (m), nullptr);

            closer.close (rig, m);
            ASSERT_FALSE (m.isWriteWindowOpen());
            auto* overlay = opener.component (m);
            ASSERT_NE (overlay, nullptr);

            // The overlay's lowest button must still be reachable after the write window has gone
            // and the drawer has docked.
            EXPECT_TRUE (hits (m, opener.lowestButton (m)));

            // The drawer's title (y 682 to 702) lies under the overlay.
            auto& drawer = *MainCompTestSeam::keyBrd (m);
            // The left edge, the middle and the right end of the drawer's title row.
            for (int x : { 5, 574, 1140 })
            {
                const auto title = m.getLocalPoint (&drawer, juce::Point<int> (x, 10));
                auto* hit = m.getComponentAt (title);
                EXPECT_TRUE (hit == overlay || overlay->isParentOf (hit)) << title.toString();
            }
        }
    }
}
