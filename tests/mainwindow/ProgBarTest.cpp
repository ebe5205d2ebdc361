/*
 * Checks the transfer progress panel: where its track, bar, label and CANCEL sit on a surface of
 * the given size, how setProgress turns a step into a bar width and a label text, and that a
 * progress update repaints only the box around the track and label.
 */
#include <gtest/gtest.h>

#include "ProgBar.h"
#include "panels/RepaintRecorder.h"

TEST (ProgBar, BoxCentredOnTheSurface)
{
    // Every case fits a 400 × 40 box centred on the surface with bx = (w - 400) / 2 and by = (h -
    // 40) / 2. For example, (1148 - 400) / 2 = 374 and (676 - 40) / 2 = 318; 575 / 2 truncates to
    // 287; a 300 × 20 surface gives -50 and -10.
    struct Case { int w, h, bx, by; };
    const Case cases[] = {
        { 1148, 676, 374, 318 },
        { 975, 574, 287, 267 },
        { 300, 20, -50, -10 },     // smaller than the box: partly off the surface
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.w);
        ProgBar panel (c.w, c.w, c.h);
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, c.w, c.h));
        EXPECT_EQ (panel.track->getBounds(), juce::Rectangle<int> (c.bx, c.by, 384, 24));
        EXPECT_EQ (panel.bar->getBounds(), juce::Rectangle<int> (c.bx, c.by, 0, 24));
        EXPECT_EQ (panel.label->getBounds(), juce::Rectangle<int> (c.bx, c.by + 40, 88, 24));
        EXPECT_EQ (panel.cancelButton->getBounds(), juce::Rectangle<int> (c.bx + 319, c.by + 40, 60, 24));
    }
}

TEST (ProgBar, ShowsWhatItIsTold)
{
    ProgBar panel (1148, 1148, 676);

    // Before the first progress event: an empty bar and "-".
    EXPECT_EQ (panel.progressStep, 0);
    EXPECT_EQ (panel.label->getText(), "-");
    EXPECT_EQ (panel.cancelButton->id, 999);
    EXPECT_EQ (panel.cancelButton->text, "CANCEL");

    struct Case { int step; int width; int kept; };
    // The bar width is three pixels per kept step, with steps clamped to 0..127: 4 gives 12, and
    // 127, 128 and 5000 all give 381. The label always shows the text passed in, even when the
    // step is clamped.
    const Case cases[] = { { 4, 12, 4 }, { 127, 381, 127 }, { 128, 381, 127 }, { 5000, 381, 127 }, { -1, 0, 0 } };

    for (const auto& c : cases)
    {
        panel.setProgress (c.step, "C:" + juce::String (c.step + 1));
        EXPECT_EQ (panel.progressStep, c.kept);
        EXPECT_EQ (panel.bar->getWidth(), c.width);
        EXPECT_EQ (panel.bar->getPosition(), panel.track->getPosition());
        EXPECT_EQ (panel.label->getText(), "C:" + juce::String (c.step + 1));
        EXPECT_EQ (panel.progressText, panel.label->getText());
    }
}

TEST (ProgBar, ProgressRepaintsOnlyTheBarAndLabel)
{
    ProgBar panel (1148, 1148, 676);
    panel.setProgress (10, "A:11");
    // The recorder starts after the first setProgress, so only the repaint caused by the second
    // update is measured.
    RepaintRecorder repaints (panel);

    panel.setProgress (11, "A:12");
    const auto dirty = repaints.take().getBounds();
    const auto box = panel.track->getBounds().getUnion (panel.label->getBounds());
    EXPECT_FALSE (dirty.isEmpty());
    EXPECT_TRUE (box.contains (dirty)) << dirty.toString();
}
