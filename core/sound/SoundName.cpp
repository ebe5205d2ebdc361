/*
 * Converts between text and a 16-byte name field. encode cuts or blank-pads the text through
 * normalise and then writes one byte per character. decode reads the bytes back and skips zeros,
 * so padding blanks survive the round trip.
 */
#include "sound/SoundName.h"

namespace SoundName
{
    juce::String normalise (const juce::String& text)
    {
        auto s = text.substring (0, length);
        return s.paddedRight (' ', length);
    }

    void encode (const juce::String& text, juce::uint8* dest) noexcept
    {
        const auto s = normalise (text);

        for (int i = 0; i < length; ++i)
        {
            const auto c = (juce::uint32) s[i];
            // Example: é (233) is written as 32.
            dest[i] = (c >= 20 && c <= 159) ? (juce::uint8) c : (juce::uint8) 32;
        }
    }

    juce::String decode (const juce::uint8* src, int available)
    {
        juce::String s;
        const int n = juce::jmin (available, length);

        for (int i = 0; i < n; ++i)
            if (src[i] != 0)
                s += juce::String::charToString ((juce::juce_wchar) src[i]);

        return s;
    }
}
