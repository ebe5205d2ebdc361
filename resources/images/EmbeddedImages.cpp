/*
 * Pairs each role with its PNG among the compiled-in resources, in one pass on the first getData
 * call, and keeps the result in a table indexed by role. get reads that table and hands the bytes
 * to decode, which goes through JUCE's image cache and returns a null image for null or empty
 * data.
 */
#include "EmbeddedImages.h"

#include "QuorvaneImageData.h"

#include <array>

namespace EmbeddedImages
{
namespace
{
    bool isRole (Role role) noexcept    { return role >= 0 && role < numRoles; }
}

const void* getData (Role role, int& sizeInBytes) noexcept
{
    struct Block { const char* data = nullptr; int size = 0; };

    // Matched once by file name, so a PNG left out of the build is simply absent.
    static const auto blocks = []
    {
        std::array<Block, numRoles> found {};

        for (int r = 0; r < numRoles; ++r)
        {
            const auto fileName = juce::String (roleTable[r].name) + ".png";

            for (int i = 0; i < QuorvaneImageData::namedResourceListSize; ++i)
            {
                // The inner loop does not stop at a match, so if two resources share a file name
                // the later one is kept.
                if (fileName == QuorvaneImageData::originalFilenames[i])
                {
                    int size = 0;
                    auto* data = QuorvaneImageData::getNamedResource (QuorvaneImageData::namedResourceList[i], size);

                    if (data != nullptr && size > 0)
                        found[(size_t) r] = { data, size };
                }
            }
        }

        return found;
    }();

    // Zeroed before the role check, so an out-of-range role yields null and 0.
    sizeInBytes = 0;

    if (! isRole (role))
        return nullptr;

    const auto& block = blocks[(size_t) role];
    sizeInBytes = block.size;
    return block.data;
}

juce::Image get (Role role)
{
    int size = 0;
    auto* data = getData (role, size);
    return decode (data, size);
}

juce::Image decode (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, sizeInBytes);
}
}
