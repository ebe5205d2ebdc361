/*
 * Exposes the embedded factory bank file as a byte pointer and its length.
 */
#include "sound/FactoryImage.h"
#include "FactoryImageData.h"

namespace FactoryImage
{
    const juce::uint8* data() noexcept
    {
        return reinterpret_cast<const juce::uint8*> (FactoryImageData::factory_tt4);
    }

    size_t size() noexcept
    {
        return (size_t) FactoryImageData::factory_tt4Size;
    }
}
