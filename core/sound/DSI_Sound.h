#pragma once

#include "sound/SoundName.h"
#include <juce_core/juce_core.h>

// What a program and a combo object share: the record bytes (one record, or
// the dumps a file held), the name text and the last dump built. Record gives
// the size, the name and category offsets and the default record and name.
template <typename Record>
class DSI_Sound
{
public:
    void setName (const juce::String& text)
    {
        nameText = SoundName::normalise (text);

        if (record.getSize() >= (size_t) (Record::nameOffset + SoundName::length))
            SoundName::encode (nameText, static_cast<juce::uint8*> (record.getData()) + Record::nameOffset);
    }

    juce::String getName()
    {
        const auto size = (int) record.getSize();
        const int available = juce::jlimit (0, (int) SoundName::length, size - Record::nameOffset);

        nameText = available > 0 ? SoundName::decode (static_cast<const juce::uint8*> (record.getData()) + Record::nameOffset, available)
                                 : juce::String();
        return nameText;
    }

    int getCategory() const noexcept
    {
        return record.getSize() > (size_t) Record::categoryOffset ? (int) record[Record::categoryOffset] : 0;
    }

    // Takes the block only when it is exactly one record.
    void setRecord (const juce::MemoryBlock& block)
    {
        if (block.getSize() == (size_t) Record::size)
            record = block;
    }

    const juce::MemoryBlock& getRecord() const noexcept        { return record; }
    const juce::String& getNameText() const noexcept           { return nameText; }
    const juce::MemoryBlock& getLastDump() const noexcept      { return lastDump; }

protected:
    DSI_Sound() : record (Record::makeDefault().toBlock())
    {
        setName (Record::defaultName);
    }

    juce::MemoryBlock record;
    juce::String nameText;
    juce::MemoryBlock lastDump;
};
