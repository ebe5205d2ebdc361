#include "sound/VirBank.h"
#include "sound/SoundName.h"

namespace
{
    constexpr int defaultTempoOffset = 101;
    constexpr int defaultTempo = 30;

    // Copies size bytes from src (len available) into dest, zero where src is short.
    void copyPadded (juce::uint8* dest, size_t size, const void* src, size_t len) noexcept
    {
        const auto n = juce::jmin (size, len);
        if (n > 0)
            std::memcpy (dest, src, n);
        if (n < size)
            std::memset (dest + n, 0, size - n);
    }
}

VirBank::VirBank()
    : hostBank ((size_t) hostBankSize, 0)
{
    juce::uint8 layer[layerSize] {};
    layer[defaultTempoOffset] = defaultTempo;
    SoundName::encode ("----------", layer + nameOffset);

    juce::uint8 templ[editRecordSize] {};
    for (int v = 0; v < 4; ++v)
        std::memcpy (templ + v * layerSize, layer, layerSize);

    for (int n = 0; n < numHostPrograms; ++n)
        std::memcpy (hostBank.data() + n * editRecordSize, templ, editRecordSize);

    std::memcpy (editRecord, templ, editRecordSize);
}

juce::MemoryBlock VirBank::getEditRecord() const
{
    const juce::ScopedLock sl (lock);
    return { editRecord, (size_t) editRecordSize };
}

void VirBank::setEditRecord (const void* data, size_t size)
{
    const juce::ScopedLock sl (lock);
    copyPadded (editRecord, editRecordSize, data, size);
}

void VirBank::setFromProgram (const juce::MemoryBlock& program)
{
    const juce::ScopedLock sl (lock);
    copyPadded (editRecord, programRecordSize, program.getData(), program.getSize());
}

void VirBank::setFromCombo (const juce::MemoryBlock& combo)
{
    const juce::ScopedLock sl (lock);
    const auto* src = static_cast<const juce::uint8*> (combo.getData());
    const auto size = combo.getSize();

    for (int v = 0; v < 4; ++v)
    {
        const auto start = (size_t) (v * comboVoiceSize);
        const auto available = size > start ? size - start : 0;
        copyPadded (editRecord + v * layerSize, layerSize, available > 0 ? src + start : nullptr, available);
    }
}

juce::MemoryBlock VirBank::getEditProgram() const
{
    const juce::ScopedLock sl (lock);
    return { editRecord, (size_t) programRecordSize };
}

juce::MemoryBlock VirBank::getVoiceLayers() const
{
    const juce::ScopedLock sl (lock);
    return { editRecord, (size_t) (4 * layerSize) };
}

void VirBank::setEditName (const juce::String& name)
{
    const juce::ScopedLock sl (lock);
    SoundName::encode (name, editRecord + nameOffset);
}

juce::String VirBank::getVoiceName (int voice) const
{
    if (voice < 0 || voice > 3)
        return {};
    const juce::ScopedLock sl (lock);
    return SoundName::decode (editRecord + voice * layerSize + nameOffset);
}

void VirBank::setEditCategory (int value)
{
    const juce::ScopedLock sl (lock);
    editRecord[categoryOffset] = (juce::uint8) value;
}

int VirBank::getVoiceCategory (int voice) const
{
    if (voice < 0 || voice > 3)
        return 0;
    const juce::ScopedLock sl (lock);
    return editRecord[voice * layerSize + categoryOffset];
}

void VirBank::setVoiceLayer (int voice, const juce::MemoryBlock& layer)
{
    if (voice < 0 || voice > 3)
        return;
    const juce::ScopedLock sl (lock);
    copyPadded (editRecord + voice * layerSize, layerSize, layer.getData(), layer.getSize());
}

juce::uint8 VirBank::getEditByte (int index) const noexcept
{
    const juce::ScopedLock sl (lock);
    return (index >= 0 && index < editRecordSize) ? editRecord[index] : (juce::uint8) 0;
}

void VirBank::setEditByte (int index, int value) noexcept
{
    const juce::ScopedLock sl (lock);
    if (index >= 0 && index < editRecordSize)
        editRecord[index] = (juce::uint8) value;
}

juce::MemoryBlock VirBank::getHostProgram (int n) const
{
    if (! isValidHostProgram (n))
        return {};
    const juce::ScopedLock sl (lock);
    return { hostBank.data() + n * editRecordSize, (size_t) editRecordSize };
}

juce::MemoryBlock VirBank::storeHostProgram (int n)
{
    if (! isValidHostProgram (n))
        return {};
    const juce::ScopedLock sl (lock);
    std::memcpy (hostBank.data() + n * editRecordSize, editRecord, editRecordSize);
    return { editRecord, (size_t) editRecordSize };
}

void VirBank::putHostProgram (int n, const juce::MemoryBlock& block)
{
    if (! isValidHostProgram (n))
        return;
    const juce::ScopedLock sl (lock);
    copyPadded (hostBank.data() + n * editRecordSize, editRecordSize, block.getData(), block.getSize());
    std::memcpy (editRecord, hostBank.data() + n * editRecordSize, editRecordSize);
}

void VirBank::setHostProgramName (int n, const juce::String& name)
{
    if (! isValidHostProgram (n))
        return;
    const juce::ScopedLock sl (lock);
    SoundName::encode (name, hostBank.data() + n * editRecordSize + nameOffset);
}

juce::String VirBank::getHostProgramName (int n) const
{
    if (! isValidHostProgram (n))
        return {};
    const juce::ScopedLock sl (lock);
    return SoundName::decode (hostBank.data() + n * editRecordSize + nameOffset);
}

int VirBank::getHostCategory (int n) const
{
    const juce::ScopedLock sl (lock);
    return isValidHostProgram (n) ? hostBank[(size_t) (n * editRecordSize + categoryOffset)] : 0;
}

void VirBank::setHostCategory (int n, int value)
{
    const juce::ScopedLock sl (lock);
    if (isValidHostProgram (n))
        hostBank[(size_t) (n * editRecordSize + categoryOffset)] = (juce::uint8) value;
}

juce::MemoryBlock VirBank::getHostBank() const
{
    juce::MemoryBlock copy ((size_t) hostBankSize);
    const juce::ScopedLock sl (lock);
    copy.copyFrom (hostBank.data(), 0, (size_t) hostBankSize);
    return copy;
}

void VirBank::copyIntoHostBank (const void* data, size_t size) noexcept
{
    const juce::ScopedLock sl (lock);
    const auto n = juce::jmin (size, (size_t) hostBankSize);
    if (n > 0)
        std::memcpy (hostBank.data(), data, n);
}

void VirBank::setSpareRecord (const juce::MemoryBlock& block)
{
    const juce::ScopedLock sl (lock);
    if (block.getSize() >= (size_t) layerSize)
    {
        spareRecord = block;
        spareStored = true;
    }
    else
    {
        spareRecord.reset();
    }
}

juce::MemoryBlock VirBank::getSpareRecord() const
{
    const juce::ScopedLock sl (lock);
    return spareRecord;
}

juce::String VirBank::getSpareName() const
{
    const juce::ScopedLock sl (lock);
    if (spareRecord.getSize() < (size_t) layerSize)
        return {};
    return SoundName::decode (static_cast<const juce::uint8*> (spareRecord.getData()) + nameOffset);
}
