/*
 * Checks the category button grid: its 28 entries, their captions and places, how a click reaches
 * listeners only after the message loop runs, the order in which listeners are told, and how one
 * button shades on hover and press. The Chooser fixture owns a freshly laid out container and is
 * already registered as its listener, so every index delivered lands in `chosen`. `click` presses
 * and releases on one button and then drains that button's pending messages. As a result, each
 * call returns only the selections that click produced.
 */
#include <gtest/gtest.h>

#include "CatContainer.h"
#include "sound/ParameterText.h"
#include "widgets/WidgetTestSupport.h"

#include <vector>

namespace
{
    // Registering before `layout()` means the grid is ready and listened to before any test code
    // touches it.
    struct Chooser : CatListener
    {
        Chooser()                                      { container.addListener (this); container.layout(); }
        void categorySelected (int index) override     { chosen.push_back (index); }

        // Press and release on a button, then let the message loop deliver.
        std::vector<int> click (int entry, int releaseX = 50, int releaseY = 9, bool press = true)
        {
            // The default press point (50, 9) is the middle of a 100 x 18 button; only the release
            // point varies, so tests can probe the button's edges.
            auto& button = *container.getButton (entry);
            if (press)
                button.mouseDown (mouseEventAt (button, 50, 9));
            button.mouseUp (mouseEventAt (button, releaseX, releaseY));
            // `deliver` is what makes the selection arrive; `mouseUp` alone posts it and returns.
            return deliver (entry);
        }

        std::vector<int> deliver (int entry)
        {
            // Cleared first, so the returned vector holds only what this one dispatch produced.
            chosen.clear();
            // Selections are posted through the button's message queue, so nothing reaches
            // `categorySelected` until this runs.
            container.getButton (entry)->dispatchPendingMessages();
            return chosen;
        }

        CatContainer container;
        std::vector<int> chosen;
    };

    using Entries = std::vector<int>;
}

TEST (CatContainer, TwentyEightEntriesWithTheirTextsAndPlaces)
{
    Chooser c;
    // Entries are numbered 0 to 27, and each has both a button and a count label.
    ASSERT_EQ (c.container.categoryButtons.size(), 28);
    ASSERT_EQ (c.container.countLabels.size(), 28);

    EXPECT_EQ (c.container.getButton (0)->text, "-----");
    // Entries 1 to 25 take their text from the library category names, upper-cased.
    for (int e = 1; e <= 25; ++e)
        EXPECT_EQ (c.container.getButton (e)->text, getLibraryCategoryName (e).toUpperCase()) << e;
    EXPECT_EQ (c.container.getButton (1)->text, "KEYS");
    EXPECT_EQ (c.container.getButton (26)->text, "*/*");
    EXPECT_EQ (c.container.getButton (27)->text, "ALL");

    for (int e = 0; e < 28; ++e)
    {
        SCOPED_TRACE (e);
        auto* button = c.container.getButton (e);
        auto* label = c.container.getCountLabel (e);
        EXPECT_EQ (button->index, e);
        // Entry 26 exists with a button and a label but stays hidden, so it has no place to check.
        EXPECT_EQ (button->isVisible(), e != 26);
        EXPECT_EQ (label->isVisible(), e != 26);
        EXPECT_TRUE (label->text.isEmpty());
        if (e == 26)
            continue;

        // Four columns 110 px apart, rows 46 px apart, label 18 px under the button. For entry 27:
        // x = 110 * 3 = 330, y = 46 * 6 = 276, label at 294, as checked below.
        const int x = 110 * (e % 4), y = 46 * (e / 4);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, y, 100, 18));
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (x, y + 18, 100, 18));
        EXPECT_EQ (button->faceImage.getWidth(), 100);
    }

    EXPECT_EQ (c.container.getButton (27)->getPosition(), juce::Point<int> (330, 276));
    EXPECT_EQ (c.container.getCountLabel (27)->getY(), 294);
    EXPECT_EQ (c.container.getCountLabel (27)->fontHeight, 12.0f);
    EXPECT_EQ (c.container.getCountLabel (27)->backgroundColour, juce::Colour (0xff373535));
    // The container does not consume keys, so they stay available to other handlers.
    EXPECT_FALSE (c.container.keyPressed (juce::KeyPress ('a')));
}

TEST (CatContainer, AReleaseInsideTheButtonChoosesItsEntryAsynchronously)
{
    Chooser c;

    auto& all = *c.container.getButton (27);
    all.mouseDown (mouseEventAt (all, 50, 9));
    all.mouseUp (mouseEventAt (all, 50, 9));
    EXPECT_TRUE (c.chosen.empty());                 // not before the message loop runs
    EXPECT_EQ (c.deliver (27), Entries { 27 });

    EXPECT_EQ (c.click (0), Entries { 0 });
    EXPECT_EQ (c.click (13), Entries { 13 });

    struct Case { int x, y; bool sends; };
    // Release points are in button-local pixels. (0, 0) and (100, 18) still count as inside the
    // 100 x 18 button, so the far edges are inclusive. One pixel beyond any side sends nothing.
    for (const auto r : { Case { 0, 0, true }, Case { 100, 18, true }, Case { 101, 9, false }, Case { 50, 19, false },
                          Case { -1, 9, false }, Case { 50, -1, false } })
    {
        SCOPED_TRACE (juce::String (r.x) + "," + juce::String (r.y));
        EXPECT_EQ (c.click (5, r.x, r.y), r.sends ? Entries { 5 } : Entries {});
        // `pressed` is cleared by every release, whether it sent or not.
        EXPECT_FALSE (c.container.getButton (5)->pressed);
    }

    // A release without a press sends nothing; the hidden entry never does.
    EXPECT_EQ (c.click (5, 50, 9, false), Entries {});
    EXPECT_EQ (c.click (26), Entries {});
}

TEST (CatContainer, ListenersAreToldOnceEachLastAddedFirst)
{
    CatContainer container;
    std::vector<int> order;
    // Each call records tag * 100 + index, so one vector shows both which listener heard and which
    // entry it heard.
    struct Tagged : CatListener
    {
        Tagged (std::vector<int>& o, int t) : out (o), tag (t) {}
        void categorySelected (int index) override  { out.push_back (tag * 100 + index); }
        std::vector<int>& out;
        int tag;
    } one (order, 1), two (order, 2);

    container.addListener (&one);
    container.addListener (&two);
    // Adding `one` a second time does not make it hear twice.
    container.addListener (&one);
    container.changeListenerCallback (container.getButton (3));
    // 203 then 103: the last added listener (`two`) is told first, and each is told of entry 3
    // once.
    EXPECT_EQ (order, (std::vector<int> { 203, 103 }));

    // A broadcaster that is not one of the container's buttons produces no callback at all.
    juce::ChangeBroadcaster stranger;
    container.changeListenerCallback (&stranger);
    EXPECT_EQ (order.size(), 2u);
}

TEST (CatContainer, HoverAndPressShadeTheFaceAndWhitenTheText)
{
    // The button is built on its own with caption "ALL" and index 27. `setupFace` must run before
    // the face can be drawn.
    VoBut button ("ALL", 27);
    button.setupFace();

    // Each snapshot renders the button at its own size, so pixel reads from different states can
    // be compared.
    auto snapshot = [&] { return button.createComponentSnapshot (button.getLocalBounds()); };
    // Near-white pixels (brightness over 0.95) measure how much of the text has turned white.
    auto whitePixels = [] (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.95f)
                    ++n;
        return n;
    };

    const auto plain = snapshot();
    button.mouseEnter (mouseEventAt (button, 10, 9));
    const auto hovered = snapshot();
    button.mouseDown (mouseEventAt (button, 10, 9));
    const auto both = snapshot();

    // A corner without text darkens step by step.
    const auto corner = [] (const juce::Image& i) { return i.getPixelAt (5, 3).getBrightness(); };
    EXPECT_LT (corner (hovered), corner (plain));
    EXPECT_LT (corner (both), corner (hovered));

    EXPECT_TRUE (button.hovered && button.pressed);
    // Pressing while hovered turns more of the text white than hovering alone.
    EXPECT_GT (whitePixels (both), whitePixels (hovered));

    // Leaving the button clears `hovered`.
    button.mouseExit (mouseEventAt (button, 10, 9));
    EXPECT_FALSE (button.hovered);
}
