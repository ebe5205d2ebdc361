// The keyboard drawer at the bottom of the editor, open and docked, at the
// window's full scale and at 0.85.

#include "PageGallery.h"
#include "KeyBrd.h"
#include "sound/ParameterText.h"

namespace
{
    // The bottom of an editor window of that scale holding the drawer.
    class WindowBottom : public juce::Component
    {
    public:
        explicit WindowBottom (float s)
        {
            setSize ((int) (1148.0f * s), (int) (702.0f * s));
            setOpaque (true);
        }

        void paint (juce::Graphics& g) override     { g.fillAll (juce::Colour (0xff232323)); }
    };

    juce::Image drawDrawer (float s, bool open, bool alternateSettings)
    {
        PageGallery::GalleryProcessor processor;
        auto& state = processor->getMidiState();

        if (alternateSettings)
        {
            state.keyboardVelocity = 3;
            state.keyboardOctave = 4;
            state.keyboardChannel = 5;
        }

        WindowBottom window (s);
        KeyBrd drawer (*processor);
        window.addAndMakeVisible (drawer);
        drawer.setScale (s);
        drawer.setStatusText ("DSI:  TETRA ON-LINE");

        if (open)
        {
            drawer.setTopLeftPosition (0, (int) (530.0f * s));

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

    const PageGallery::Picture open100 ("keyboard-drawer-open-1.00", [] { return drawDrawer (1.0f, true, false); });
    const PageGallery::Picture open085 ("keyboard-drawer-open-0.85", [] { return drawDrawer (0.85f, true, true); });
    const PageGallery::Picture docked100 ("keyboard-drawer-docked-1.00", [] { return drawDrawer (1.0f, false, false); });
    const PageGallery::Picture docked085 ("keyboard-drawer-docked-0.85", [] { return drawDrawer (0.85f, false, false); });
}
