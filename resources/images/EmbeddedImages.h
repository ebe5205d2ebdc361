#pragma once

#include <juce_graphics/juce_graphics.h>

// The bitmaps compiled into the plug-in: one PNG per role, decoded once
// through JUCE's image cache and shared by every widget that draws it.
// Painters address fixed source rectangles, so each role's size is binding.
namespace EmbeddedImages
{
    enum Role
    {
        knobStripImage,
        listBoxBodyImage,
        listBoxArrowImage,
        listBoxFrameImage,
        switchImage,
        ledPairImage,
        miniKeyboardImage,
        lcdBackgroundImage,
        glassOverlayImage,
        envelopeBackgroundImage,
        gridBackgroundImage,
        gridScrollThumbImage,
        instrumentLogoImage,
        logoPlateImage,
        trackPanelImage,
        wheelStripImage,
        wheelHousingImage,
        drawerTitleBarImage,
        velocityIndicatorImage,
        aboutBackgroundImage,
        aboutPictureImage,
        windowToolsImage,
        libButtonImage,
        libButtonCapImage,
        libButtonActiveImage,
        libButtonActiveCapImage,
        listScrollThumbImage,
        categoryButtonImage,
        whiteKeyUpImage,
        whiteKeyDownImage,
        blackKeyUpImage,
        blackKeyDownImage,
        numRoles
    };

    struct RoleInfo
    {
        const char* name;   // also the PNG's file name without ".png"
        int width;
        int height;
        bool hasAlpha;      // RGBA when true, RGB otherwise
    };

    // Knob strip: 55 frames of 56 x 56, frame n at x = 58 n.
    constexpr int knobFrameCount = 55;
    constexpr int knobFrameSize = 56;
    constexpr int knobFramePitch = 58;

    // Wheel strip: 35 frames of 55 x 200 at a pitch of 54 (the last one is cut).
    constexpr int wheelFrameCount = 35;
    constexpr int wheelFrameWidth = 55;
    constexpr int wheelFramePitch = 54;

    inline constexpr RoleInfo roleTable[numRoles] =
    {
        { "knobStripImage",          3188,  56, true  },
        { "listBoxBodyImage",         200,  18, false },
        { "listBoxArrowImage",         14,  18, true  },
        { "listBoxFrameImage",        113,  17, true  },
        { "switchImage",               74,  20, true  },
        { "ledPairImage",              28,   9, true  },
        { "miniKeyboardImage",        269,  18, false },
        { "lcdBackgroundImage",       188,  41, false },
        { "glassOverlayImage",        210,  65, true  },
        { "envelopeBackgroundImage",  218,  73, false },
        { "gridBackgroundImage",      246, 360, false },
        { "gridScrollThumbImage",      14,  31, true  },
        { "instrumentLogoImage",      245,  31, true  },
        { "logoPlateImage",           179,  52, true  },
        { "trackPanelImage",          458, 155, false },
        { "wheelStripImage",         1888, 200, false },
        { "wheelHousingImage",         81, 206, true  },
        { "drawerTitleBarImage",      100,  20, false },
        { "velocityIndicatorImage",    27,  13, true  },
        { "aboutBackgroundImage",     584, 304, false },
        { "aboutPictureImage",        389, 162, true  },
        { "windowToolsImage",          54,  30, true  },
        { "libButtonImage",           200,  48, true  },
        { "libButtonCapImage",         10,  48, true  },
        { "libButtonActiveImage",     200,  48, true  },
        { "libButtonActiveCapImage",   10,  48, true  },
        { "listScrollThumbImage",      25,  43, true  },
        { "categoryButtonImage",      100,  18, true  },
        { "whiteKeyUpImage",           25, 152, false },
        { "whiteKeyDownImage",         25, 152, false },
        { "blackKeyUpImage",           16, 100, false },
        { "blackKeyDownImage",         16, 100, false },
    };

    constexpr RoleInfo info (Role role) noexcept
    {
        return role >= 0 && role < numRoles ? roleTable[role] : RoleInfo { "", 0, 0, false };
    }

    // The role's compiled-in PNG bytes; null and 0 when the role has none.
    const void* getData (Role role, int& sizeInBytes) noexcept;

    // The decoded image, shared through juce::ImageCache; a null image when the
    // bytes are missing or cannot be decoded (drawing it then draws nothing).
    juce::Image get (Role role);

    // Decodes any PNG block through the cache under the block's address.
    juce::Image decode (const void* data, int sizeInBytes);
}
