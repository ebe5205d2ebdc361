// The keyboard drawer at the bottom of the editor, open and docked, at the
// scales of the two opening sizes (1148 and 975 wide).

#include "PageGallery.h"
#include "KeyBrd.h"
#include "KeyboardRules.h"
#include "sound/ParameterText.h"

namespace KeyDrawerGallery
{
    // The bottom of an editor window of that size holding the drawer.
    class WindowBottom : public juce::Component
    {
    public:
        WindowBottom (int width, int height)
        {
            setSize (width, height);
            setOpaque (true);
        }

        void paint (juce::Graphics& g) override     { g.fillAll (juce::Colour (0xff232323)); }
    };

    // At the scale the window gives its width, as the main component does.
    juce::Image drawDrawer (int width, int height, bool open, bool alternateSettings)
    {
        const float s = (float) width / 1148.0f;
        PageGallery::GalleryProcessor processor;
        auto& state = processor->getMidiState();

        if (alternateSettings)
        {
            state.keyboardVelocity = 3;
            state.keyboardOctave = 4;
            state.keyboardChannel = 5;
        }

        WindowBottom window (width, height);
        KeyBrd drawer (*processor);
        window.addAndMakeVisible (drawer);
        drawer.setScale (s);
        drawer.setStatusText ("DSI:  TETRA ON-LINE");

        if (open)
        {
            drawer.setTopLeftPosition (0, KeyboardRules::openTop (s));

            // A chord held down, and the wheels away from rest.
            for (int key : { 12, 16, 19, 22 })
                drawer.pianoPad->keys[key]->sounding = true;
            drawer.modWheel->setValue (80.0f, false);
            drawer.pitchWheel->setValue (alternateSettings ? 127.0f : 96.0f, false);
        }

        const int top = (int) (480.0f * s);
        auto image = PageGallery::snapshot (window).getClippedImage ({ 0, top, window.getWidth(), window.getHeight() - top });

        for (auto* key : drawer.pianoPad->keys)
            key->sounding = false;
        return image.createCopy();
    }

    const PageGallery::Picture open1148 ("keyboard-drawer-open-1148", [] { return drawDrawer (1148, 702, true, false); });
    const PageGallery::Picture open975 ("keyboard-drawer-open-975", [] { return drawDrawer (975, 596, true, true); });
    const PageGallery::Picture docked1148 ("keyboard-drawer-docked-1148", [] { return drawDrawer (1148, 702, false, false); });
    const PageGallery::Picture docked975 ("keyboard-drawer-docked-975", [] { return drawDrawer (975, 596, false, false); });
}
