#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KelBut.h"
#include "KelGrid.h"

constexpr auto leftButton = juce::ModifierKeys::leftButtonModifier;
constexpr auto rightButton = juce::ModifierKeys::rightButtonModifier;

// Synthetic mouse events for a component that is not on screen.
inline juce::MouseEvent mouseEventAt (juce::Component& target, int x, int y,
                                      juce::ModifierKeys mods = leftButton)
{
    const juce::Point<float> position ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false);
}

// A component painted alone on a transparent canvas, larger than itself by
// margin on the right and bottom so that whatever it draws outside its
// bounds shows too.
inline juce::Image renderComponent (juce::Component& c, int margin = 0)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth() + margin), juce::jmax (1, c.getHeight() + margin), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// The smallest rectangle holding every pixel in which two images of one size differ.
inline juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> area;
    bool any = false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                area = any ? area.getUnion (pixel) : pixel;
                any = true;
            }

    return area;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && differingArea (a, b).isEmpty();
}

inline juce::MouseWheelDetails wheelDelta (float deltaY)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

// A grid set up as the bank browser sets it up: 128 rows of 26 pixels,
// widths 50, 140, 100, 0 with two counted columns, a 32-pixel bar, and
// 328 x 338 (13 visible rows; the list ends at x 296).
inline void setUpBrowserGrid (KelGrid& grid)
{
    grid.rowCount = 128;
    grid.rowHeight = 26;
    grid.fontHeight = 15.0f;
    grid.setColumnWidths ({ 50, 140, 100, 0 });
    grid.columnCount = 2;
    grid.scrollBarWidth = 32;
    grid.setBounds (0, 0, 328, 338);
}

// A click on a button, delivered to its listeners as the message loop would.
inline void clickButton (KelBut& button)
{
    button.buttonClicked (button.childButton.get());
    button.dispatchPendingMessages();
}

// A press on a grid row as it is shown (0 the first visible row), delivered
// to the grid's listeners.
inline void pressGridRow (KelGrid& grid, int visibleRow,
                          juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int x = 20)
{
    grid.mouseDown (mouseEventAt (grid, x, visibleRow * grid.rowHeight + 5, mods));
    grid.dispatchPendingMessages();
}
