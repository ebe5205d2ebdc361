#pragma once

#include <juce_core/juce_core.h>

// The factory image built into the plug-in: a complete bank file (four
// program banks and the combo bank in the data-file layout), made by the
// generator under resources/factory.
namespace FactoryImage
{
    const juce::uint8* data() noexcept;
    size_t size() noexcept;
}
