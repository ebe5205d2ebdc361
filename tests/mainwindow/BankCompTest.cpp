/*
 * Checks the bank browser page: where setLayout puts its frame, lists and buttons at the 1148 by
 * 658 design size and at other sizes and scales, which list and bank buttons each mode shows, and
 * which codes its buttons report through bankBrowserCode. BrowserRig sets the mode and a scale of
 * 1 before the first setLayout, so every test starts from a laid-out page; tests that change mode
 * or scale call setLayout again. Category buttons filter the grid of the current mode directly,
 * while bank buttons only report a code.
 */
#include "TransferRig.h"

#include "BankComp.h"
#include "sound/ParameterText.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
    // Builds the browser over a MidiRig's state; browser is declared after rig so the state it
    // references already exists.
    struct BrowserRig
    {
        explicit BrowserRig (int mode = programMode)
        {
            state().mode = mode;
            state().scaleFactor = 1.0f;
            // Laying out in the constructor lets tests read bounds without a call of their own.
            browser.setLayout (1148, 658);
        }

        MidiCntrState& state()      { return *rig.state; }

        MidiRig rig;
        BankComp browser { *rig.state };
    };

    // Returns the bank index of each entry the grid lists, in list order.
    juce::Array<int> banksOf (const KelGrid& grid)      { return grid.entryBanks; }
}

TEST (BankComp, LayoutAtTheDesignSize)
{
    BrowserRig b;
    auto& page = b.browser;

    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 1148, 658));
    EXPECT_EQ (page.frame, juce::Rectangle<int> (13, 174, 1122, 478));
    EXPECT_EQ (page.programGrid->getBounds(), juce::Rectangle<int> (299, 214, 350, 416));
    EXPECT_EQ (page.okButton->getBounds(), juce::Rectangle<int> (913, 612, 70, 18));
    EXPECT_EQ (page.fileButton->getBounds(), juce::Rectangle<int> (299, 184, 70, 18));
    EXPECT_EQ (page.transferButton->getBounds(), juce::Rectangle<int> (377, 184, 70, 18));
    EXPECT_EQ (page.presetsButton->getBounds(), juce::Rectangle<int> (455, 184, 70, 18));
    EXPECT_EQ (page.dataSwitch->getPosition(), juce::Point<int> (543, 190));

    for (int k = 0; k < 4; ++k)
    {
        // Bank buttons stack in one column, 36 pixels apart, 100 to the left of the list, with ids
        // 0 to 3.
        EXPECT_EQ (page.bankButtons[k]->getBounds(), juce::Rectangle<int> (199, 214 + 36 * k, 70, 18));
        EXPECT_TRUE (page.bankButtons[k]->isVisible());
        EXPECT_EQ (page.bankButtons[k]->id, k);
    }

    // Four columns of seven rows; 26 and 27 never shown.
    for (int i = 0; i < 28; ++i)
    {
        // Example: button 9 is column 1, row 2, so it sits at x 679 + 78 = 757, y 214 + 72 = 286.
        EXPECT_EQ (page.categoryButtons[i]->getBounds(),
                   juce::Rectangle<int> (679 + 78 * (i % 4), 214 + 36 * (i / 4), 70, 18)) << i;
        EXPECT_EQ (page.categoryButtons[i]->isVisible(), i < 26) << i;
        // Button 0 is labelled with dashes rather than getCategoryName (0); the others take their
        // category's name.
        EXPECT_EQ (page.categoryButtons[i]->text, i == 0 ? juce::String ("-----") : getCategoryName (i)) << i;
    }

    EXPECT_TRUE (page.programGrid->isVisible());
    EXPECT_FALSE (page.comboGrid->isVisible());
    EXPECT_EQ (page.programGrid->rowCount, 128);
    EXPECT_EQ (page.programGrid->rowHeight, 26);
    EXPECT_EQ (page.programGrid->columnCount, 2);
    EXPECT_EQ (page.programGrid->scrollBarWidth, 32);
    EXPECT_EQ (page.programGrid->columnWidths, (juce::Array<int> { 50, 140, 100, 0 }));
}

TEST (BankComp, LayoutFollowsSizeAndScale)
{
    // Each case gives the scale and the page width and height, then the expected list x, list top
    // and list height.
    struct Case { float s; int w, h; int gx, top, listHeight; };
    const Case cases[] = {
        { 975.0f / 1148.0f, 975, 560, 212, 187, 338 },
        { 452.0f / 1148.0f, 452, 200, -49, 108, 52 },     // narrower than 550: controls start left of the edge
        { 1.0f, 1148, 230, 299, 214, 0 },                 // not one row fits
        { 1.0f, 1148, 100, 299, 214, 0 },
    };

    for (const auto& c : cases)
    {
        // The trace label packs width and height into one number, e.g. 975560 for 975 by 560.
        SCOPED_TRACE (c.w * 1000 + c.h);
        BrowserRig b;
        b.state().scaleFactor = c.s;
        b.browser.setLayout (c.w, c.h);

        // The frame origin is the design offset 13, 174 scaled and truncated toward zero, e.g. 13
        // × 975 / 1148 gives 11 and 174 × 975 / 1148 gives 147.
        EXPECT_EQ (b.browser.frame.getX(), (int) (13.0f * c.s));
        EXPECT_EQ (b.browser.frame.getY(), (int) (174.0f * c.s));
        EXPECT_EQ (b.browser.programGrid->getBounds(), juce::Rectangle<int> (c.gx, c.top, 350, c.listHeight));
        // OK stays 614 right of the list and bottom-aligned with it, so with a zero-height list it
        // sits 18 above the list top.
        EXPECT_EQ (b.browser.okButton->getBounds(), juce::Rectangle<int> (c.gx + 614, c.top + c.listHeight - 18, 70, 18));
        EXPECT_EQ (b.browser.bankButtons[0]->getBounds(), juce::Rectangle<int> (c.gx - 100, c.top, 70, 18));
    }
}

TEST (BankComp, ComboModeShowsTheComboList)
{
    BrowserRig b (comboMode);
    for (auto& bank : b.browser.bankButtons)
        EXPECT_FALSE (bank->isVisible());
    EXPECT_TRUE (b.browser.comboGrid->isVisible());
    EXPECT_FALSE (b.browser.programGrid->isVisible());
    EXPECT_EQ (b.browser.comboGrid->getBounds(), juce::Rectangle<int> (299, 214, 350, 416));

    // Back to program mode on the next layout.
    b.state().mode = programMode;
    // Changing the mode and laying out again brings the bank buttons back and hides the combo
    // list.
    b.browser.setLayout (1148, 658);
    EXPECT_TRUE (b.browser.bankButtons[2]->isVisible());
    EXPECT_FALSE (b.browser.comboGrid->isVisible());
}

TEST (BankComp, ButtonsReportTheirCodes)
{
    // The file, transfer, presets and switch codes are expected to be the same in both modes.
    for (const int mode : { (int) programMode, (int) comboMode })
    {
        SCOPED_TRACE (mode);
        BrowserRig b (mode);
        auto& page = b.browser;
        // The recorder reads bankBrowserCode at delivery time, so each click is delivered before
        // the next one overwrites the field.
        ChangeRecorder owner (page, [&page] { return page.bankBrowserCode; });

        struct Case { KelBut* button; int code; };
        const Case cases[] = {
            { page.fileButton.get(), 890 }, { page.transferButton.get(), 891 },
            { page.presetsButton.get(), 201 },
        };

        for (const auto& c : cases)
        {
            clickButton (*c.button);
            EXPECT_EQ (owner.deliver(), Codes { c.code });
        }

        // The switch toggles itself, then reports.
        page.dataSwitch->mouseDown (mouseEventAt (*page.dataSwitch, 5, 5));
        // The switch's own pending messages are dispatched before its state and the page's report
        // are checked.
        page.dataSwitch->dispatchPendingMessages();
        EXPECT_EQ (page.dataSwitch->state, 1);
        EXPECT_EQ (owner.deliver(), Codes { 206 });

        // OK and the grids are the main component's: the browser reports nothing.
        clickButton (*page.okButton);
        // A change message from the grid itself is dispatched too, showing the page does not
        // forward grid changes as its own.
        page.programGrid->sendChangeMessage();
        page.programGrid->dispatchPendingMessages();
        EXPECT_TRUE (owner.deliver().empty());
    }
}

TEST (BankComp, BankButtonNamesTheBankWithoutRefilling)
{
    BrowserRig b;
    auto& grid = *b.browser.programGrid;
    // Bank 0 is listed whole before the click so the test can tell whether the click refilled the
    // list.
    grid.fillProgramList (KelGrid::wholeBank, 0);
    // The recorded code combines the page code and the grid's filter value: 2002 is page code 200
    // with filter value 2, the clicked bank.
    ChangeRecorder owner (b.browser, [&] { return b.browser.bankBrowserCode * 10 + grid.programFilterValue; });

    clickButton (*b.browser.bankButtons[2]);
    EXPECT_EQ (owner.deliver(), Codes { 2002 });
    EXPECT_EQ (grid.programFilterMode, (int) KelGrid::wholeBank);
    EXPECT_EQ (banksOf (grid)[0], 0);   // the list changes only once the main component acts
}

TEST (BankComp, CategoryButtonsFilterTheListOfTheMode)
{
    BrowserRig b;
    auto& s = b.state();
    // Only program 5 of bank 0 and program 9 of bank 3 get category 0; every other program in
    // banks 0 to 3 gets 7, so category 7 holds 512 − 2 = 510 entries.
    s.getProgramBank (0)->setCategory (5, 0);
    s.getProgramBank (3)->setCategory (9, 0);
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < 128; ++p)
            if (! ((k == 0 && p == 5) || (k == 3 && p == 9)))
                s.getProgramBank (k)->setCategory (p, 7);
    // Only combo 77 gets category 0; the other 127 combos get 3.
    s.getComboBank().setCategory (77, 0);
    for (int c = 0; c < 128; ++c)
        if (c != 77)
            s.getComboBank().setCategory (c, 3);

    ChangeRecorder owner (b.browser, [&] { return b.browser.bankBrowserCode; });

    // "-----" lists category 0 across banks A to D; nothing is reported.
    clickButton (*b.browser.categoryButtons[0]);
    EXPECT_TRUE (owner.deliver().empty());
    auto& programs = *b.browser.programGrid;
    EXPECT_EQ (programs.programFilterMode, (int) KelGrid::oneCategory);
    // entryBanks and entryNumbers are parallel arrays: entry i is slot entryNumbers[i] of bank
    // entryBanks[i].
    EXPECT_EQ (programs.entryBanks, (juce::Array<int> { 0, 3 }));
    EXPECT_EQ (programs.entryNumbers, (juce::Array<int> { 5, 9 }));

    clickButton (*b.browser.categoryButtons[7]);
    EXPECT_EQ (programs.rowCount, 510);

    // In combo mode the same buttons filter the combos.
    s.mode = comboMode;
    b.browser.setLayout (1148, 658);
    clickButton (*b.browser.categoryButtons[0]);
    EXPECT_EQ (b.browser.comboGrid->entryNumbers, (juce::Array<int> { 77 }));
    EXPECT_EQ (b.browser.comboGrid->comboFilterMode, (int) KelGrid::oneCategory);
    // The program list keeps its category 7 filter, so a combo-mode click touches only the combo
    // grid.
    EXPECT_EQ (programs.rowCount, 510);

    // Bank buttons do nothing in combo mode.
    clickButton (*b.browser.bankButtons[1]);
    EXPECT_TRUE (owner.deliver().empty());
}
