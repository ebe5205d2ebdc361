#include <gtest/gtest.h>

#include "EmbeddedImages.h"
#include "ImageArt.h"
#include "link/KelResor.h"

#include <cstdlib>

using namespace EmbeddedImages;

namespace
{
    juce::String nameOf (int role)    { return info ((Role) role).name; }

    int countVisiblePixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x40)
                    ++count;
        return count;
    }
}

TEST (EmbeddedImages, EveryRoleIsCompiledInAtItsSize)
{
    ASSERT_EQ ((int) numRoles, 32);

    for (int r = 0; r < numRoles; ++r)
    {
        SCOPED_TRACE (nameOf (r));
        const auto& role = info ((Role) r);

        int size = 0;
        ASSERT_NE (getData ((Role) r, size), nullptr);
        EXPECT_GT (size, 8);

        const auto image = get ((Role) r);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), role.width);
        EXPECT_EQ (image.getHeight(), role.height);
        EXPECT_EQ (image.hasAlphaChannel(), role.hasAlpha);
    }

    // Sizes the painters address directly.
    EXPECT_EQ (info (knobStripImage).width, 54 * knobFramePitch + knobFrameSize);
    EXPECT_EQ (info (switchImage).width, 74);
    EXPECT_EQ (info (wheelStripImage).width, 1888);

    int size = -1;
    EXPECT_EQ (getData ((Role) numRoles, size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_FALSE (get ((Role) -1).isValid());
}

TEST (EmbeddedImages, DecodedOnceAndShared)
{
    // A second editor page gets the very same pixels from the cache.
    const auto first = get (knobStripImage);
    const auto second = get (knobStripImage);
    EXPECT_EQ (first.getPixelData(), second.getPixelData());

    KelResor a, b;
    EXPECT_EQ (a.whiteKeyUpImage.getPixelData(), b.whiteKeyUpImage.getPixelData());
    EXPECT_EQ (a.blackKeyDownImage.getPixelData(), get (blackKeyDownImage).getPixelData());
}

TEST (EmbeddedImages, UndecodableBytesGiveANullImage)
{
    static const char garbage[] = "not a picture at all";
    EXPECT_FALSE (decode (garbage, (int) sizeof (garbage)).isValid());
    EXPECT_FALSE (decode (nullptr, 100).isValid());
    EXPECT_FALSE (decode (garbage, 0).isValid());

    // Drawing a null image draws nothing and does not fail.
    juce::Image canvas (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (canvas);
    g.drawImage (decode (garbage, (int) sizeof (garbage)), 0, 0, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ (canvas.getPixelAt (5, 5).getARGB(), 0u);
}

TEST (EmbeddedImages, KeyImageHolderKeepsTheFourKeys)
{
    KelResor keys;
    const struct { const juce::Image& image; int w, h; } cases[] = {
        { keys.whiteKeyUpImage, 25, 152 }, { keys.whiteKeyDownImage, 25, 152 },
        { keys.blackKeyUpImage, 16, 100 }, { keys.blackKeyDownImage, 16, 100 },
    };

    for (auto& k : cases)
    {
        ASSERT_TRUE (k.image.isValid());
        EXPECT_EQ (k.image.getBounds(), juce::Rectangle<int> (0, 0, k.w, k.h));
    }

    // A sounding key must look different from a resting one.
    EXPECT_NE (keys.whiteKeyUpImage.getPixelAt (12, 140), keys.whiteKeyDownImage.getPixelAt (12, 140));
}

TEST (EmbeddedImages, EmbeddedPngsMatchTheArtwork)
{
    // The committed PNGs must be exactly what the art code draws now; when this
    // fails, run the quorvane_regenerate_images target and commit the PNGs.
    for (int r = 0; r < numRoles; ++r)
    {
        SCOPED_TRACE (nameOf (r) + ": run the quorvane_regenerate_images target");
        const auto png = ImageArt::encodePng (ImageArt::draw ((Role) r));
        const auto drawn = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
        const auto embedded = get ((Role) r);

        ASSERT_TRUE (drawn.isValid());
        ASSERT_EQ (drawn.getBounds(), embedded.getBounds());

        // One level of slack per channel absorbs another platform's last-bit
        // differences in trigonometry, and nothing more.
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
        {
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                const auto a = drawn.getPixelAt (x, y), b = embedded.getPixelAt (x, y);
                const int worst = juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                              std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
                if (worst > 1)
                    ++differing;
            }
        }

        EXPECT_EQ (differing, 0);
    }
}

TEST (EmbeddedImages, StripsKeepTheirFrameLayout)
{
    const auto knobs = get (knobStripImage);

    // Every frame has a knob, the two gap columns after it stay empty, and
    // the pointer moves: first, middle and last frame all differ.
    for (int frame = 0; frame < knobFrameCount; ++frame)
    {
        SCOPED_TRACE (frame);
        const int x = frame * knobFramePitch;
        EXPECT_GT (countVisiblePixels (knobs, { x, 0, knobFrameSize, knobFrameSize }), 400);

        if (frame < knobFrameCount - 1)
        {
            EXPECT_EQ (countVisiblePixels (knobs, { x + knobFrameSize, 0, 2, knobFrameSize }), 0);
        }
    }

    auto framePixels = [&] (int frame)
    {
        return knobs.getClippedImage ({ frame * knobFramePitch, 0, knobFrameSize, knobFrameSize }).createCopy();
    };

    auto differs = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };

    EXPECT_TRUE (differs (framePixels (0), framePixels (27)));
    EXPECT_TRUE (differs (framePixels (27), framePixels (54)));

    // The last frame is the area (3132, 0, 56, 56), inside the strip.
    EXPECT_EQ (54 * knobFramePitch, 3132);
    EXPECT_EQ (54 * knobFramePitch + knobFrameSize, knobs.getWidth());

    // Switch: the off area (0, 0, 37, 20) and the on area (36, 0, 37, 20)
    // share column 36; both are opaque and plainly different where the
    // lever is (the widget tests tie that place to the press zone).
    const auto sw = get (switchImage);
    int differing = 0;
    for (int y = 0; y < 20; ++y)
    {
        for (int x = 0; x < 37; ++x)
        {
            EXPECT_EQ (sw.getPixelAt (x, y).getAlpha(), 0xff);
            EXPECT_EQ (sw.getPixelAt (x + 36, y).getAlpha(), 0xff);
            if (sw.getPixelAt (x, y) != sw.getPixelAt (x + 36, y))
                ++differing;
        }
    }
    EXPECT_GT (differing, 150);

    const auto leds = get (ledPairImage);
    EXPECT_GT (countVisiblePixels (leds, { 0, 0, 14, 9 }), 40);
    EXPECT_GT (countVisiblePixels (leds, { 15, 0, 13, 9 }), 40);
}
