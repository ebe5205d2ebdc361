#include <gtest/gtest.h>

#include "FileMenu.h"
#include "MainComp.h"
#include "WindowRig.h"
#include "link/TransferKind.h"

#include "support/MainCompTestSeam.h"
#include "support/OpenWindows.h"
#include "support/ScriptedRunners.h"
#include "support/WindowDialogs.h"

// What covers the whole editor while it is open (a file dialog on its
// shield, the about box, the message box, the transfer progress) takes the
// window's clicks and keys: delivered through the window's peer as the system
// delivers them, several in one go, none reaches a control beneath. The
// keyboard focus is the window's own, so these run on a screen of their own
// (QV_OWN_SCREEN), where no other process takes it.
namespace DialogShieldOnScreen
{
    // Counts the keys that reach the main component from whatever has the focus.
    struct KeysSeen : juce::KeyListener
    {
        bool keyPressed (const juce::KeyPress&, juce::Component*) override     { ++count; return false; }
        int count = 0;
    };

    // The X server answers on its own time: at most 5 s.
    bool pumpUntil (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! condition() && juce::Time::getMillisecondCounter() < end)
        {
            pumpMessages();
            juce::Thread::yield();
        }
        return condition();
    }

    struct Overlay
    {
        const char* name;
        std::function<void (MainComp&, ScriptedMenuRunner&)> open;
        std::function<bool (MainComp&)> isOpen;
    };
}

using namespace DialogShieldOnScreen;

class DialogShieldOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("QV_OWN_SCREEN", {}).isEmpty()
            || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a screen of its own";
    }
};

TEST_F (DialogShieldOnScreenTest, ClicksAndKeysInOneGoReachNothingBeneathWhatCoversTheWindow)
{
    const Overlay overlays[] = {
        { "file dialog", [] (MainComp& m, ScriptedMenuRunner& menus)
          {
              menus.answers.push_back (FileMenu::loadItem);
              m.showFileMenu();
          },
          [] (MainComp& m) { return theOnlyFileDialogIn (m) != nullptr; } },
        { "about box", [] (MainComp& m, ScriptedMenuRunner&) { m.showPanel (panelAbout, true, 0); },
          [] (MainComp& m) { return m.isAboutShown(); } },
        { "message box", [] (MainComp& m, ScriptedMenuRunner&) { m.showMessage ("Program Bank B received"); },
          [] (MainComp& m) { return m.isMessageBoxOpen(); } },
        { "transfer progress", [] (MainComp& m, ScriptedMenuRunner&) { m.startTransfer (receiveProgramBank, 1); },
          [] (MainComp& m) { return MainCompTestSeam::transfers (m)->getPanel() != nullptr; } },
    };

    for (const auto& overlay : overlays)
    {
        SCOPED_TRACE (overlay.name);
        ScopedMenuScript menus;
        WindowRig rig;
        auto& editor = rig.openEditor();
        auto& m = *editor.mainComp;
        editor.addToDesktop (0);
        editor.setVisible (true);
        editor.toFront (true);
        auto* peer = editor.getPeer();
        ASSERT_NE (peer, nullptr);

        // A text field of the window, with the keys, where the boxes lie.
        juce::TextEditor beneath;
        m.addAndMakeVisible (beneath);
        beneath.setBounds (m.getLocalBounds().withSizeKeepingCentre (200, 24));
        beneath.grabKeyboardFocus();
        ASSERT_TRUE (pumpUntil ([&] { return beneath.hasKeyboardFocus (false); })) << "the window has the keys";

        KeysSeen seen;
        m.addKeyListener (&seen);

        overlay.open (m, *menus);
        ASSERT_TRUE (overlay.isOpen (m));
        ASSERT_TRUE (pumpUntil ([&] { return ! beneath.hasKeyboardFocus (false); })) << "the overlay took the keys";
        const auto menusShown = menus->menus.size();
        const auto soundBefore = rig.state().virBank.getEditRecord();

        // In one go: FILE, the text field, a knob; then keys.
        auto& fileButton = *MainCompTestSeam::appBar (m)->buttonWithId (cmdFileMenu);
        const auto fileAt = m.getLocalPoint (&fileButton, fileButton.getLocalBounds().getCentre()).toFloat();
        const auto fieldAt = beneath.getBounds().getCentre().toFloat();
        const auto knobAt = juce::Point<float> (50.0f, 70.0f);
        juce::int64 time = juce::Time::currentTimeMillis();

        for (const auto at : { fileAt, fieldAt, knobAt, fileAt })
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                    juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time += 300);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time += 10);
        }
        for (const char c : juce::String ("xyz"))
            peer->handleKeyPress (juce::KeyPress (c, 0, c));

        pumpMessages();
        EXPECT_EQ (menus->menus.size(), menusShown) << "a menu opened";
        EXPECT_EQ (beneath.getText(), "");
        EXPECT_EQ (seen.count, 0) << "keys got out of the overlay";
        EXPECT_FALSE (beneath.hasKeyboardFocus (false));
        EXPECT_EQ (rig.state().virBank.getEditRecord(), soundBefore) << "a control beneath changed the sound";

        if (auto* dialog = theOnlyFileDialogIn (m))
        {
            EXPECT_EQ (dialog->getFileNameBox()->getText(), "xyz") << "the dialog has the keys";
        }

        m.removeKeyListener (&seen);
        m.removeChildComponent (&beneath);
    }
}

// The window lost the system's focus with the dialog's file list holding the
// keys; a click into the file name box brings the focus back, and the
// window's focus gain and the keys typed come in the same go as the click:
// the keys reach the box, not the list the window hands them back to.
TEST_F (DialogShieldOnScreenTest, AClickThatBringsTheFocusBackGivesTheKeysToWhatItClicked)
{
    ScopedMenuScript menus;
    WindowRig rig;
    auto& editor = rig.openEditor();
    auto& m = *editor.mainComp;
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.toFront (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    menus->answers.push_back (FileMenu::saveItem);
    m.showFileMenu();
    auto* dialog = theOnlyFileDialogIn (m);
    ASSERT_NE (dialog, nullptr);
    auto* nameBox = dialog->getFileNameBox();
    auto* list = firstInside<juce::FileListComponent> (dialog->getBrowser());
    ASSERT_NE (list, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return nameBox->hasKeyboardFocus (false); })) << "the dialog has the keys";

    list->grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return list->hasKeyboardFocus (true); }));

    nameBox->setText ({});
    pumpMessages();

    // In one go, as the window gets them when it has been away: it loses the
    // system's focus (and keeps the list as the one to hand the keys back
    // to), the click, the focus gain, the keys.
    const auto at = editor.getLocalArea (nameBox, nameBox->getLocalBounds()).getCentre().toFloat();
    const auto time = juce::Time::currentTimeMillis();
    peer->handleFocusLoss();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                            juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 10);
    peer->handleFocusGain();
    for (const char c : juce::String ("abc"))
        peer->handleKeyPress (juce::KeyPress (c, 0, c));

    EXPECT_EQ (nameBox->getText(), "abc");
    pumpMessages();
    EXPECT_TRUE (nameBox->hasKeyboardFocus (false)) << "the keys stay with the box";
    EXPECT_TRUE (list->getWantsKeyboardFocus()) << "the list takes the keys again";
}

// Keys that end up nowhere while the window has the system's focus go back
// into the dialog, to what had them there last, not to where it started.
TEST_F (DialogShieldOnScreenTest, KeysLostInTheWindowGoBackToWhatHadThemInTheDialog)
{
    ScopedMenuScript menus;
    WindowRig rig;
    auto& editor = rig.openEditor();
    auto& m = *editor.mainComp;
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.toFront (true);

    menus->answers.push_back (FileMenu::saveItem);
    m.showFileMenu();
    auto* dialog = theOnlyFileDialogIn (m);
    ASSERT_NE (dialog, nullptr);
    auto* list = firstInside<juce::FileListComponent> (dialog->getBrowser());
    ASSERT_TRUE (pumpUntil ([&] { return dialog->getFileNameBox()->hasKeyboardFocus (false); }));
    list->grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return list->hasKeyboardFocus (true); }));
    pumpMessages();

    juce::Component::unfocusAllComponents();
    EXPECT_TRUE (pumpUntil ([&] { return list->hasKeyboardFocus (true); }));
    EXPECT_FALSE (dialog->getFileNameBox()->hasKeyboardFocus (false));
}
