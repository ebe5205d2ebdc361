/*
 * Maps the mode, the multi flag and the channel to page button texts and page bases, and page
 * bases to edit-buffer offsets.
 */
#include "PageTable.h"
#include "sound/SynthMode.h"

namespace
{
    // Bases of the four voice or channel pages; the two-layer pages use 0 and 200 instead.
    constexpr int voicePageBases[4] = { 512, 768, 1024, 1280 };
}

bool PageTable::isTwoLayerMode (int mode, bool multi) noexcept
{
    return mode != comboMode && ! (mode == programMode && multi);
}

juce::String PageTable::buttonText (int mode, bool multi, int channel, int button)
{
    if (button < 0 || button > 3)
        return {};

    // With multi on, the buttons count on from the current channel: channel 3 gives "Chan. 3" to
    // "Chan. 6".
    if (multi && (mode == programMode || mode == comboMode))
        return "Chan. " + juce::String (channel + button);

    if (mode == comboMode)
        return "Voice " + juce::String (button + 1);

    // In two-layer mode, buttons 2 and 3 get empty text.
    return button == 0 ? "Layer A" : button == 1 ? "Layer B" : juce::String();
}

PageTable::Page PageTable::page (int mode, bool multi, int channel, int index)
{
    if (index < 0 || index > 3)
        return {};

    if (isTwoLayerMode (mode, multi))
    {
        if (index > 1)
            return {};
        // Layer A is base 0 and layer B is base 200.
        return { true, index * 200, index == 0 ? "A" : "B" };
    }

    const auto label = multi ? "Ch-" + juce::String (channel + index)
                             : "V-" + juce::String (index + 1);
    return { true, voicePageBases[index], label };
}

int PageTable::editBufferOffset (int pageBase) noexcept
{
    switch (pageBase)
    {
        case 200:
        // Base 200 (layer B) and base 768 (the second voice) share offset 200; 512 and any unknown
        // base fall to 0.
        case 768:   return 200;
        case 1024:  return 400;
        case 1280:  return 600;
        default:    return 0;
    }
}
