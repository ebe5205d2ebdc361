/*
 * Checks that an app bar built over a fresh controller state places its twelve command buttons,
 * its hidden library opener and its two labels at fixed bounds, and that clicks turn into change
 * messages carrying the expected codes. Each test builds a BarRig, so the temporary data folder
 * and the state exist before the bar that reads them.
 */
#include <gtest/gtest.h>

#include "AppBar.h"
#include "MainCommandId.h"
#include "link/MidiCntrState.h"
#include "support/TempDataFolder.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
    // Members are constructed in declaration order, so state is complete before bar binds to it by
    // reference, and bar is destroyed before it.
    struct BarRig
    {
        TempDataFolder data;
        MidiCntrState state;
        AppBar bar { state };
    };
}

TEST (AppBar, ButtonsSitAtTheirPlacesWithTheirIdsAndStyles)
{
    BarRig rig;
    auto& bar = rig.bar;

    // Expected text, command id, style value and bounds for each button, in the order the bar
    // stores them; PREF's empty bounds go with it being hidden.
    struct Row { const char* text; int id; int style; juce::Rectangle<int> bounds; };
    const Row rows[] = {
        { "PROGRAM", 48,  135, {  49, 4, 70, 16 } },
        { "COMBO",   49,  135, { 122, 4, 70, 16 } },
        { "MULTI",   100, 135, { 195, 4, 70, 16 } },
        { "BANKS",   99,  130, { 273, 4, 50, 16 } },
        { "HOST",    729, 130, { 326, 4, 50, 16 } },
        { "FILE",    75,  130, { 384, 4, 50, 16 } },
        { "EDIT",    73,  130, { 437, 4, 50, 16 } },
        { "MIDI",    77,  130, { 490, 4, 50, 16 } },
        { "PREF",    730, 130, {} },
        { "Send",    701, 130, { 543, 4, 50, 16 } },
        { "Recv",    71,  130, { 596, 4, 50, 16 } },
        { "WRITE",   969, 130, { 654, 4, 50, 16 } },
    };

    // The loop reads rows by position, so the count has to match before any element is touched.
    ASSERT_EQ (bar.buttons.size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        const auto& row = rows[i];
        auto* b = bar.buttons[i];
        SCOPED_TRACE (row.text);
        EXPECT_EQ (b->text, row.text);
        EXPECT_EQ (b->id, row.id);
        EXPECT_EQ (b->style, row.style);
        EXPECT_EQ (b->getBounds(), row.bounds);
        // Visibility depends on cmdPreferences alone: any row with that id must be hidden and
        // every other row shown.
        EXPECT_EQ (b->isVisible(), row.id != cmdPreferences);
        EXPECT_EQ (b->getParentComponent(), &bar);
        // buttonWithId must return this exact object, so the ids in the table have to be distinct
        // for each lookup to land on its own button.
        EXPECT_EQ (bar.buttonWithId (row.id), b);
    }

    // PREF never got a style: no inner button, nothing to click.
    EXPECT_EQ (bar.preferencesButton->childButton, nullptr);

    // The bar's own size is fixed at 1024 by 23, whatever the buttons span.
    EXPECT_EQ (bar.getHeight(), 23);
    EXPECT_EQ (bar.getWidth(), 1024);
}

TEST (AppBar, LibraryOpenerIsHiddenAndLabelsAreSetUp)
{
    BarRig rig;
    auto& bar = rig.bar;

    ASSERT_NE (bar.libraryButton, nullptr);
    // The opener sits at a negative y, reaching above the bar's top edge, and starts hidden while
    // still parented to the bar.
    EXPECT_EQ (bar.libraryButton->getBounds(), juce::Rectangle<int> (6, -3, 36, 36));
    EXPECT_FALSE (bar.libraryButton->isVisible());
    EXPECT_EQ (bar.libraryButton->getParentComponent(), &bar);

    auto& channel = *bar.channelLabel;
    EXPECT_EQ (channel.getBounds(), juce::Rectangle<int> (772, 3, 60, 17));
    EXPECT_EQ (channel.fontHeight, 12.0f);
    // Justification is compared as a raw integer flag value.
    EXPECT_EQ (channel.justification, 36);
    EXPECT_EQ (channel.backgroundMode, KelLabel::borderedBackground);
    EXPECT_EQ (channel.backgroundColour, juce::Colour (0xff000000));
    EXPECT_EQ (channel.borderColour, juce::Colour (0xff9f9f9f));
    EXPECT_TRUE (channel.isVisible());

    auto& status = *bar.statusLabel;
    EXPECT_EQ (status.getBounds(), juce::Rectangle<int> (852, 2, 300, 15));
    EXPECT_EQ (status.fontHeight, 13.0f);
    EXPECT_EQ (status.justification, 1);
    EXPECT_EQ (status.backgroundMode, KelLabel::filledBackground);
    EXPECT_EQ (status.backgroundColour, juce::Colour (0xff2e3335));
    EXPECT_TRUE (status.isVisible());
    EXPECT_TRUE (status.text.isEmpty());
}

TEST (AppBar, ClickingBanksDeliversOneMessageFromId99AndTheOpenerReports128)
{
    BarRig rig;
    auto& bar = rig.bar;
    auto* banks = bar.buttonWithId (cmdBanks);
    ASSERT_NE (banks, nullptr);

    // The recorder reads the button's id at each delivery and records it as the code.
    ChangeRecorder owner (*banks, [&] { return banks->id; });
    banks->buttonClicked (banks->childButton.get());
    // Two clicks before one delivery still yield a single code, because pending change messages
    // from one broadcaster are merged.
    banks->buttonClicked (banks->childButton.get());
    EXPECT_EQ (owner.deliver(), Codes { 99 });

    // For the opener the code is read from its changeCode field, which a mouse-up at (10, 10)
    // inside it sets to 128.
    ChangeRecorder opener (*bar.libraryButton, [&] { return bar.libraryButton->changeCode; });
    bar.libraryButton->mouseUp (mouseEventAt (*bar.libraryButton, 10, 10));
    EXPECT_EQ (opener.deliver(), Codes { 128 });
}
