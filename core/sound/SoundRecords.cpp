/*
 * Builds program and combo records and gives access to their names. fromBytes copies the leading
 * bytes of the data into a zeroed record, and makeDefault sets the tempo byte and the default
 * name. The name accessors apply SoundName's coding to the 16 bytes at nameOffset.
 */
#include "sound/ComboRecord.h"
#include "sound/ProgramRecord.h"
#include "sound/SoundName.h"

namespace
{
    template <typename Record>
    Record recordFromBytes (const void* data, size_t numBytes)
    {
        // bytes is value-initialised, so every byte the copy does not reach stays 0.
        Record r;
        const auto n = juce::jmin (numBytes, r.bytes.size());
        // Null data or zero length leaves the record all zero; longer data is cut to the record
        // size, so 500 bytes give the first 400 of a ProgramRecord.
        if (data != nullptr && n > 0)
            std::memcpy (r.bytes.data(), data, n);
        return r;
    }
}

ProgramRecord ProgramRecord::makeDefault()
{
    ProgramRecord r;
    r.bytes[tempoOffset] = defaultTempo;
    r.setName (defaultName);
    return r;
}

ProgramRecord ProgramRecord::fromBytes (const void* data, size_t numBytes)
{
    return recordFromBytes<ProgramRecord> (data, numBytes);
}

juce::String ProgramRecord::getName() const
{
    return SoundName::decode (bytes.data() + nameOffset);
}

void ProgramRecord::setName (const juce::String& text)
{
    SoundName::encode (text, bytes.data() + nameOffset);
}

//==============================================================================
ComboRecord ComboRecord::makeDefault()
{
    ComboRecord r;
    r.bytes[tempoOffset] = defaultTempo;
    r.setName (defaultName);
    return r;
}

ComboRecord ComboRecord::fromBytes (const void* data, size_t numBytes)
{
    return recordFromBytes<ComboRecord> (data, numBytes);
}

juce::String ComboRecord::getName() const
{
    return SoundName::decode (bytes.data() + nameOffset);
}

void ComboRecord::setName (const juce::String& text)
{
    SoundName::encode (text, bytes.data() + nameOffset);
}
