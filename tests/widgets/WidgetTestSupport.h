#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Synthetic mouse events for a component that is not on screen.
inline juce::MouseEvent mouseEventAt (juce::Component& target, int x, int y,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const juce::Point<float> position ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false);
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
