/*
 * Checks two panels. TextInputCont shows a prompt with up to three buttons, placed according to
 * which captions are given, plus an optional name editor and a category field with its own popup.
 * TextSetCurCont names the current sound and chooses a program slot. Answers records every
 * callback as a letter plus two ints, so one comparison checks both order and arguments.
 * ScopedMenuScript stands in for popup menus: it supplies answers and records each menu and its
 * target.
 */
#include <gtest/gtest.h>

#include "LibraryWindowTestSupport.h"
#include "TextInputCont.h"
#include "TextSetCurCont.h"

namespace
{
    struct Answers : textmsgListener, textSetCurListener
    {
        void textMsgAccepted (int r, int s) override    { heard.push_back ({ 'A', r, s }); }
        void textMsgDeclined (int r, int s) override    { heard.push_back ({ 'D', r, s }); }
        void textMsgCancelled (int r, int s) override   { heard.push_back ({ 'C', r, s }); }
        void setCurrentAccepted (int slot) override     { heard.push_back ({ 'S', slot, 0 }); }
        void setCurrentCancelled() override             { heard.push_back ({ 'X', 0, 0 }); }
        std::vector<std::array<int, 3>> heard;
    };

    using Heard = std::vector<std::array<int, 3>>;
}

TEST (TextInputCont, CaptionsChooseTheButtonsAndTheirRow)
{
    TextInputCont panel;
    // A fresh, visible panel shows only the OK button.
    panel.setVisible (true);
    EXPECT_TRUE (panel.okButton.isVisible());
    EXPECT_FALSE (panel.noButton.isVisible());
    EXPECT_FALSE (panel.cancelButton.isVisible());

    // Three answers: OK, NO and Cancel side by side, 120 apart, centred.
    panel.showRequest ("Append Programs?   ", {}, "CANCEL", "YES", "NO", -1, 256, 5);
    // Trailing spaces in the prompt are trimmed.
    EXPECT_EQ (panel.promptLabel.getText(), "Append Programs?");
    EXPECT_EQ (panel.okButton.caption, "YES");
    EXPECT_EQ (panel.noButton.caption, "NO");
    EXPECT_EQ (panel.cancelButton.caption, "CANCEL");
    // Buttons are 100 wide with a 120 px pitch; the middle one is centred on x 300.
    EXPECT_EQ (panel.okButton.getBounds(), juce::Rectangle<int> (130, 116, 100, 34));
    EXPECT_EQ (panel.noButton.getBounds(), juce::Rectangle<int> (250, 116, 100, 34));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (370, 116, 100, 34));
    // A category index of -1 means no category field.
    EXPECT_FALSE (panel.categoryShown);

    // Only the NO position: one button, centred, reported as declined.
    Answers a;
    panel.addListener (&a);
    // Only the NO caption is given, so only that button shows.
    panel.showRequest ("Foo Program already exists in the library.", {}, {}, {}, "OK", -1, 0, 0);
    EXPECT_FALSE (panel.okButton.isVisible());
    EXPECT_FALSE (panel.cancelButton.isVisible());
    EXPECT_TRUE (panel.noButton.isVisible());
    EXPECT_EQ (panel.noButton.caption, "OK");
    EXPECT_EQ (panel.noButton.getBounds().getCentreX(), panel.getWidth() / 2);
    // Hidden buttons keep their last captions.
    EXPECT_EQ (panel.okButton.caption, "YES");

    panel.noButton.press();
    // The decline carries the request and sub codes passed in, here 0 and 0.
    EXPECT_EQ (a.heard, (Heard { { 'D', 0, 0 } }));

    // OK and Cancel without NO: the pair is centred, under the category field.
    panel.showRequest ("Program name:", "Brass One", "CANCEL", "OK", {}, 1, 1536, 0);
    EXPECT_TRUE (panel.categoryShown);
    EXPECT_EQ (panel.categoryArea, juce::Rectangle<int> (160, 94, 280, 30));
    EXPECT_EQ (panel.okButton.getBounds(), juce::Rectangle<int> (190, 136, 100, 34));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (310, 136, 100, 34));
    EXPECT_EQ (panel.editor.getText(), "Brass One");
    EXPECT_EQ (panel.editor.getBounds(), juce::Rectangle<int> (160, 64, 280, 24));

    a.heard.clear();
    panel.okButton.press();
    panel.cancelButton.press();
    // Accept and cancel both carry request 1536 and sub 0.
    EXPECT_EQ (a.heard, (Heard { { 'A', 1536, 0 }, { 'C', 1536, 0 } }));
    // The panel does not hide itself.
    EXPECT_TRUE (panel.isVisible());
}

TEST (TextInputCont, CategoryFieldNamesAndPicksTheCategory)
{
    ScopedMenuScript menus;
    TextInputCont panel;

    struct Case { int index; bool shown; const char* name; };
    const Case cases[] = { { 1, true, "KEYS" }, { 0, true, "- NOT ASSIGNED -" }, { 26, true, "*/*" }, { 127, true, "*/*" },
                           { -128, false, nullptr }, { -1, false, nullptr } };
    for (const auto& c : cases)
    {
        panel.showRequest ("Rename", "x", "CANCEL", "OK", {}, c.index, 1280, 0);
        EXPECT_EQ (panel.categoryShown, c.shown) << c.index;
        EXPECT_EQ (panel.categoryIndex, c.index);
        if (c.shown)
        {
            EXPECT_EQ (panel.categoryName, c.name);
        }
    }

    panel.showRequest ("Rename", "x", "CANCEL", "OK", {}, 5, 1280, 0);
    const auto area = panel.categoryArea;

    // Dismissed: nothing changes.
    menus->answers = { 0 };
    // A press in the middle of the field opens the category menu aimed at the editor. Answer 0
    // means it was dismissed.
    panel.mouseDown (mouseEventAt (panel, area.getCentreX(), area.getCentreY()));
    ASSERT_EQ (menus->menus.size(), 1u);
    EXPECT_EQ (menus->targets[0], &panel.editor);
    EXPECT_EQ (panel.categoryIndex, 5);

    // "Keys" is item 2.
    menus->answers = { 2 };
    panel.mouseDown (mouseEventAt (panel, area.getCentreX(), area.getCentreY()));
    // The item id minus one becomes the index.
    EXPECT_EQ (panel.categoryIndex, 1);
    EXPECT_EQ (panel.categoryName, "KEYS");

    // The border lines open nothing.
    for (auto p : { area.getTopLeft(), area.getBottomRight(), juce::Point<int> (area.getX(), area.getCentreY()),
                    juce::Point<int> (area.getCentreX(), area.getBottom()) })
        panel.mouseDown (mouseEventAt (panel, p.x, p.y));
    // None of the border presses opened a menu, so the count stays at 2.
    EXPECT_EQ (menus->menus.size(), 2u);

    // Without the field a press there opens nothing either.
    panel.showRequest ("Delete x ?", {}, "CANCEL", "OK", {}, -1, 1024, 0);
    panel.mouseDown (mouseEventAt (panel, area.getCentreX(), area.getCentreY()));
    EXPECT_EQ (menus->menus.size(), 2u);
}

TEST (TextSetCurCont, SetupNamesTheSoundAndTheCurrentSlot)
{
    LibraryRig rig;
    ScopedMenuScript menus;
    // Built on the processor so it can read the bank's names and the current program.
    TextSetCurCont panel (*rig.processor);
    Answers a;
    panel.addListener (&a);

    struct Case { const char* editName; const char* shown; };
    // The init name, an empty name and a blank name all show as "Untitled". Other names keep their
    // leading spaces.
    const Case cases[] = { { "---Init---", "Untitled" }, { "", "Untitled" }, { "    ", "Untitled" }, { "Bright Pad", "Bright Pad" },
                           { "  Lead", "  Lead" } };
    for (const auto& c : cases)
    {
        rig.bank().setEditName (c.editName);
        panel.setup();
        EXPECT_EQ (panel.editor.getText(), c.shown) << c.editName;
    }

    rig.processor->setCurrentProgram (0);
    rig.bank().setHostProgramName (0, "First");
    panel.setup();
    // The slot follows the processor's current program.
    EXPECT_EQ (panel.slot, 0);
    // The slot text is the one-based number followed by the padded name.
    EXPECT_EQ (panel.slotText, "1    First           ");
    EXPECT_EQ (panel.slotArea, juce::Rectangle<int> (160, 140, 280, 30));
    EXPECT_EQ (panel.okButton.getBounds(), juce::Rectangle<int> (190, 256, 100, 34));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (310, 256, 100, 34));

    // The slot menu: 128 items 1000 + i.
    const auto menu = panel.buildSlotMenu();
    juce::PopupMenu::MenuItemIterator it (menu);
    int count = 0;
    while (it.next())
    {
        EXPECT_EQ (it.getItem().itemID, 1000 + count);
        EXPECT_EQ (it.getItem().text, panel.slotTextOf (count));
        ++count;
    }
    EXPECT_EQ (count, 128);

    menus->answers = { 1127 };
    // (300, 155) lies inside the slot field, which spans 160 to 440 across and 140 to 170 down.
    panel.mouseDown (mouseEventAt (panel, 300, 155));
    EXPECT_EQ (panel.slot, 127);
    EXPECT_EQ (panel.slotText, panel.slotTextOf (127));

    // Dismissed, or a press on the field's border: the slot stays.
    menus->answers = { 0 };
    panel.mouseDown (mouseEventAt (panel, 300, 155));
    // x 160 is the field's left border and y 170 its bottom border, so neither press opens a menu.
    // Only the dismissed press adds one.
    panel.mouseDown (mouseEventAt (panel, 160, 155));
    panel.mouseDown (mouseEventAt (panel, 300, 170));
    EXPECT_EQ (menus->menus.size(), 2u);
    EXPECT_EQ (panel.slot, 127);

    panel.okButton.press();
    panel.cancelButton.press();
    // OK reports the chosen slot; cancel reports no slot.
    EXPECT_EQ (a.heard, (Heard { { 'S', 127, 0 }, { 'X', 0, 0 } }));
}
