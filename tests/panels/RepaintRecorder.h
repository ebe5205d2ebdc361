#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the areas a component and its children ask to have repainted, in the
// component's own pixels, without a window. It works as the component's
// cached image, which sees every repaint that reaches the component; the
// component owns that image, the recorder only points at it.
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& c) : component (c)
    {
        component.setVisible (true);
        component.setCachedComponentImage (image = new Watch (component));
        take();
    }

    ~RepaintRecorder()
    {
        component.setCachedComponentImage (nullptr);
    }

    // Everything asked for since the last take, and forgets it.
    juce::RectangleList<int> take()
    {
        auto all = image->dirty;
        image->dirty.clear();
        return all;
    }

    // Paints what was asked for into the canvas (the component's size), as a
    // window would, forgets it and returns it.
    juce::RectangleList<int> paintDirty (juce::Image& canvas)
    {
        const auto area = take();
        if (! area.isEmpty())
        {
            juce::Graphics g (canvas);
            g.reduceClipRegion (area);
            component.paintEntireComponent (g, false);
        }
        return area;
    }

private:
    struct Watch : public juce::CachedComponentImage
    {
        explicit Watch (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override          { owner.paintEntireComponent (g, false); }
        bool invalidateAll() override                      { dirty.add (owner.getLocalBounds()); return true; }
        bool invalidate (const juce::Rectangle<int>& r) override { dirty.add (r); return true; }
        void releaseResources() override                   {}

        juce::Component& owner;
        juce::RectangleList<int> dirty;
    };

    juce::Component& component;
    Watch* image = nullptr;
};

// True when both lists cover exactly the same pixels.
inline bool sameArea (juce::RectangleList<int> a, const juce::RectangleList<int>& b)
{
    auto rest = b;
    rest.subtract (a);
    a.subtract (b);
    return a.isEmpty() && rest.isEmpty();
}

inline juce::RectangleList<int> areaOf (std::initializer_list<juce::Rectangle<int>> rectangles)
{
    juce::RectangleList<int> list;
    for (auto& r : rectangles)
        list.add (r);
    return list;
}
