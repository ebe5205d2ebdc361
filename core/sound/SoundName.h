#pragma once

#include <juce_core/juce_core.h>

// The 16-character names stored in sound records: one byte per character,
// codes 20..159 as themselves, anything else as a blank; always 16 long.
namespace SoundName
{
    constexpr int length = 16;

    // The text cut or blank-padded to 16 characters.
    juce::String normalise (const juce::String& text);

    // Writes the 16 name bytes of text to dest[0..15].
    void encode (const juce::String& text, juce::uint8* dest) noexcept;

    // Reads up to 16 bytes; a zero byte adds nothing.
    juce::String decode (const juce::uint8* src, int available = length);
}
