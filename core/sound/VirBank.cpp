/*
 * Holds the edit record as 1000 atomic bytes, the 128 host programs as one flat vector, and the
 * clipboard as a shared pointer. Host program n starts at n * 1000 in hostBank. The edit record
 * and each host program are laid out as four 200-byte layers, with layer v at v * 200 and its name
 * and category at fixed offsets inside it. Every multi-byte copy runs under the one lock. Name
 * encoding, decoding and block allocation are done before taking the lock or after releasing it.
 * Single edit bytes bypass the lock through getEditByte and setEditByte.
 */
#include "sound/VirBank.h"
#include "sound/SoundName.h"

namespace
{
    constexpr int defaultTempoOffset = 101;
    constexpr int defaultTempo = 30;

    using NameBytes = std::array<juce::uint8, SoundName::length>;

    // Encoded before the lock is taken: the lock only covers the copy.
    NameBytes encodedName (const juce::String& name)
    {
        // Zero-initialised, so any byte encode leaves unwritten is 0.
        NameBytes bytes {};
        SoundName::encode (name, bytes.data());
        return bytes;
    }

    juce::String decodedName (const NameBytes& bytes)
    {
        return SoundName::decode (bytes.data());
    }

    // Copies size bytes from src (len available) into dest, zero where src is short.
    void copyPadded (juce::uint8* dest, size_t size, const void* src, size_t len) noexcept
    {
        // With size 1000 and len 400, 400 bytes are copied and 600 are zeroed. With len 0 the
        // memcpy is skipped, so src may then be null, and all of dest is zeroed.
        const auto n = juce::jmin (size, len);
        if (n > 0)
            std::memcpy (dest, src, n);
        if (n < size)
            std::memset (dest + n, 0, size - n);
    }
}

// hostBank starts as 128 * 1000 zero bytes.
VirBank::VirBank()
    : hostBank ((size_t) hostBankSize, 0)
{
    juce::uint8 layer[layerSize] {};
    layer[defaultTempoOffset] = defaultTempo;
    SoundName::encode ("----------", layer + nameOffset);

    juce::uint8 templ[editRecordSize] {};
    // The four layers fill bytes 0..799 of the template; bytes 800..999 stay zero.
    for (int v = 0; v < 4; ++v)
        std::memcpy (templ + v * layerSize, layer, layerSize);

    // Every host program starts as the same default template.
    for (int n = 0; n < numHostPrograms; ++n)
        std::memcpy (hostBank.data() + n * editRecordSize, templ, editRecordSize);

    // All 1000 atomic bytes of the edit record get a defined value here, not only the layers.
    writeEdit (0, templ, editRecordSize);
}

//==============================================================================
void VirBank::readEdit (int offset, juce::uint8* dest, int n) const noexcept
{
    // No bounds check here: callers keep offset + n within 0..1000 and hold the lock.
    for (int i = 0; i < n; ++i)
        dest[i] = editRecord[(size_t) (offset + i)].load (std::memory_order_relaxed);
}

void VirBank::writeEdit (int offset, const juce::uint8* src, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        editRecord[(size_t) (offset + i)].store (src[i], std::memory_order_relaxed);
}

void VirBank::writeEditPadded (int offset, int size, const void* src, size_t available) noexcept
{
    // A null src counts as zero bytes available. With size 400 and available 100, 100 bytes are
    // copied and the other 300 are stored as 0.
    const auto n = (int) juce::jmin ((size_t) size, src != nullptr ? available : (size_t) 0);
    writeEdit (offset, static_cast<const juce::uint8*> (src), n);
    for (int i = n; i < size; ++i)
        editRecord[(size_t) (offset + i)].store (0, std::memory_order_relaxed);
}

//==============================================================================
juce::MemoryBlock VirBank::getEditRecord() const
{
    // Allocated before the lock, so only the byte copy is done while holding it.
    juce::MemoryBlock copy ((size_t) editRecordSize);
    const juce::ScopedLock sl (lock);
    readEdit (0, static_cast<juce::uint8*> (copy.getData()), editRecordSize);
    return copy;
}

void VirBank::setEditRecord (const void* data, size_t size)
{
    const juce::ScopedLock sl (lock);
    writeEditPadded (0, editRecordSize, data, size);
}

void VirBank::setFromProgram (const juce::MemoryBlock& program)
{
    const juce::ScopedLock sl (lock);
    // Only bytes 0..399 change: a short program is zero-padded to 400, and bytes 400..999 of the
    // edit record keep their old values.
    writeEditPadded (0, programRecordSize, program.getData(), program.getSize());
}

void VirBank::setFromCombo (const juce::MemoryBlock& combo)
{
    const auto* src = static_cast<const juce::uint8*> (combo.getData());
    const auto size = combo.getSize();

    const juce::ScopedLock sl (lock);
    for (int v = 0; v < 4; ++v)
    {
        // Combo voices are 256 bytes apart, but only the first 200 of each fit a layer. For a
        // 600-byte combo, voice 2 starts at 512 and gets 88 bytes plus 112 zeros. Voice 3 starts
        // at 768, has nothing available and is zeroed.
        const auto start = (size_t) (v * comboVoiceSize);
        const auto available = size > start ? size - start : 0;
        writeEditPadded (v * layerSize, layerSize, available > 0 ? src + start : nullptr, available);
    }
}

juce::MemoryBlock VirBank::getEditProgram() const
{
    juce::MemoryBlock copy ((size_t) programRecordSize);
    const juce::ScopedLock sl (lock);
    readEdit (0, static_cast<juce::uint8*> (copy.getData()), programRecordSize);
    return copy;
}

juce::MemoryBlock VirBank::getVoiceLayers() const
{
    juce::MemoryBlock copy ((size_t) (4 * layerSize));
    const juce::ScopedLock sl (lock);
    // Bytes 0..799, the four layers; bytes 800..999 are left out.
    readEdit (0, static_cast<juce::uint8*> (copy.getData()), 4 * layerSize);
    return copy;
}

void VirBank::setEditName (const juce::String& name)
{
    const auto bytes = encodedName (name);
    const juce::ScopedLock sl (lock);
    // The name goes into layer 0 only; the other layers keep their names.
    writeEdit (nameOffset, bytes.data(), SoundName::length);
}

juce::String VirBank::getVoiceName (int voice) const
{
    if (voice < 0 || voice > 3)
        return {};

    NameBytes bytes;
    {
        const juce::ScopedLock sl (lock);
        readEdit (voice * layerSize + nameOffset, bytes.data(), SoundName::length);
    }
    return decodedName (bytes);
}

int VirBank::getVoiceCategory (int voice) const
{
    if (voice < 0 || voice > 3)
        return 0;
    // One byte, read lock-free through getEditByte.
    return getEditByte (voice * layerSize + categoryOffset);
}

void VirBank::setVoiceLayer (int voice, const juce::MemoryBlock& layer)
{
    if (voice < 0 || voice > 3)
        return;
    const juce::ScopedLock sl (lock);
    // Longer blocks are cut to 200 bytes; shorter ones are zero-padded.
    writeEditPadded (voice * layerSize, layerSize, layer.getData(), layer.getSize());
}

juce::MemoryBlock VirBank::nameEditAndTake (const juce::String& name, int category, int numBytes)
{
    // Clamped, so a request of 5000 returns 1000 bytes and a negative one returns an empty block.
    numBytes = juce::jlimit (0, editRecordSize, numBytes);
    const auto bytes = encodedName (name);
    juce::MemoryBlock copy ((size_t) numBytes);

    const juce::ScopedLock sl (lock);
    // Category, name and read-back happen under one hold of the lock, so the returned bytes carry
    // this name and category.
    editRecord[(size_t) categoryOffset].store ((juce::uint8) category, std::memory_order_relaxed);
    writeEdit (nameOffset, bytes.data(), SoundName::length);
    readEdit (0, static_cast<juce::uint8*> (copy.getData()), numBytes);
    return copy;
}

juce::uint8 VirBank::getEditByte (int index) const noexcept
{
    // Out-of-range indexes read 0. The relaxed atomic load needs no lock.
    return (index >= 0 && index < editRecordSize) ? editRecord[(size_t) index].load (std::memory_order_relaxed)
                                                  : (juce::uint8) 0;
}

void VirBank::setEditByte (int index, int value) noexcept
{
    // The value is truncated to its low 8 bits: 300 is stored as 44. Out-of-range indexes are
    // ignored.
    if (index >= 0 && index < editRecordSize)
        editRecord[(size_t) index].store ((juce::uint8) value, std::memory_order_relaxed);
}

//==============================================================================
juce::MemoryBlock VirBank::getHostProgram (int n) const
{
    if (! isValidHostProgram (n))
        return {};
    juce::MemoryBlock copy ((size_t) editRecordSize);
    const juce::ScopedLock sl (lock);
    copy.copyFrom (hostBank.data() + n * editRecordSize, 0, (size_t) editRecordSize);
    return copy;
}

juce::MemoryBlock VirBank::storeHostProgram (int n)
{
    if (! isValidHostProgram (n))
        return {};
    juce::MemoryBlock copy ((size_t) editRecordSize);
    const juce::ScopedLock sl (lock);
    // The edit record is copied into slot n, and the slot into the returned block, under one hold.
    // The caller therefore gets exactly what was stored.
    readEdit (0, hostBank.data() + n * editRecordSize, editRecordSize);
    copy.copyFrom (hostBank.data() + n * editRecordSize, 0, (size_t) editRecordSize);
    return copy;
}

void VirBank::putHostProgram (int n, const juce::MemoryBlock& block)
{
    if (! isValidHostProgram (n))
        return;
    const juce::ScopedLock sl (lock);
    auto* host = hostBank.data() + n * editRecordSize;
    // The slot is padded or cut to 1000 bytes first, then copied whole into the edit record, so
    // both end up identical.
    copyPadded (host, editRecordSize, block.getData(), block.getSize());
    writeEdit (0, host, editRecordSize);
}

void VirBank::recallHostProgram (int n)
{
    if (! isValidHostProgram (n))
        return;
    const juce::ScopedLock sl (lock);
    writeEdit (0, hostBank.data() + n * editRecordSize, editRecordSize);
}

void VirBank::setHostProgramName (int n, const juce::String& name)
{
    if (! isValidHostProgram (n))
        return;
    const auto bytes = encodedName (name);
    const juce::ScopedLock sl (lock);
    // Changes only layer 0's name in the stored slot; the edit record is untouched.
    std::memcpy (hostBank.data() + n * editRecordSize + nameOffset, bytes.data(), bytes.size());
}

juce::String VirBank::getHostProgramName (int n) const
{
    if (! isValidHostProgram (n))
        return {};
    NameBytes bytes;
    {
        const juce::ScopedLock sl (lock);
        std::memcpy (bytes.data(), hostBank.data() + n * editRecordSize + nameOffset, bytes.size());
    }
    return decodedName (bytes);
}

int VirBank::getHostCategory (int n) const
{
    const juce::ScopedLock sl (lock);
    // Reads layer 0's category byte of the slot.
    return isValidHostProgram (n) ? hostBank[(size_t) (n * editRecordSize + categoryOffset)] : 0;
}

void VirBank::renameHostProgram (int n, const juce::String& name, int category, bool alsoEdit)
{
    if (! isValidHostProgram (n))
        return;

    // An empty name leaves the stored name alone, while the category is written in every case.
    const bool keepName = name.isEmpty();
    const auto bytes = encodedName (name);

    const juce::ScopedLock sl (lock);
    auto* host = hostBank.data() + n * editRecordSize;

    if (! keepName)
        std::memcpy (host + nameOffset, bytes.data(), bytes.size());
    host[categoryOffset] = (juce::uint8) category;

    if (alsoEdit)
    {
        if (! keepName)
            writeEdit (nameOffset, bytes.data(), SoundName::length);
        editRecord[(size_t) categoryOffset].store ((juce::uint8) category, std::memory_order_relaxed);
    }
}

void VirBank::storeEditProgramAsHost (int n, const juce::String& name)
{
    if (! isValidHostProgram (n))
        return;

    const auto bytes = encodedName (name);
    const juce::ScopedLock sl (lock);
    auto* host = hostBank.data() + n * editRecordSize;
    // Only the first 400 bytes are taken, so bytes 400..999 of the slot keep their old contents.
    // The name is written after the copy, so it replaces the edit record's name in the slot
    // without changing the edit record itself.
    readEdit (0, host, programRecordSize);
    std::memcpy (host + nameOffset, bytes.data(), bytes.size());
}

void VirBank::patchHostPrograms (const juce::MemoryBlock& records, int recordSize)
{
    if (recordSize <= 0 || recordSize > editRecordSize)
        return;

    // Only whole records count, and at most 128. With recordSize 400, a 1000-byte block patches
    // programs 0 and 1 and ignores the last 200 bytes.
    const int count = juce::jmin (numHostPrograms, (int) (records.getSize() / (size_t) recordSize));
    const auto* src = static_cast<const juce::uint8*> (records.getData());

    const juce::ScopedLock sl (lock);
    for (int n = 0; n < count; ++n)
        std::memcpy (hostBank.data() + n * editRecordSize, src + n * recordSize, (size_t) recordSize);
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
    // Copies at most 128000 bytes from the front. A shorter block leaves the rest of the bank as
    // it was, without zero padding.
    const auto n = juce::jmin (size, (size_t) hostBankSize);
    if (n > 0)
        std::memcpy (hostBank.data(), data, n);
}

//==============================================================================
void VirBank::setSpareRecord (const juce::MemoryBlock& block)
{
    // Copied before the lock; under it only the pointer changes hands.
    std::shared_ptr<const juce::MemoryBlock> copy;
    // A block shorter than one layer leaves copy null, and the swap then empties the clipboard.
    // spareStored is never set back to false here.
    if (block.getSize() >= (size_t) layerSize)
        copy = std::make_shared<const juce::MemoryBlock> (block);

    {
        const juce::ScopedLock sl (lock);
        // After the swap, copy holds the previous clipboard block, which is released at function
        // exit after the lock is gone.
        spareRecord.swap (copy);
        if (spareRecord != nullptr)
            spareStored = true;
    }
}

juce::MemoryBlock VirBank::getSpareRecord() const
{
    std::shared_ptr<const juce::MemoryBlock> spare;
    {
        const juce::ScopedLock sl (lock);
        // Copying the shared pointer under the lock keeps the block alive. The MemoryBlock copy
        // itself is then made outside the lock.
        spare = spareRecord;
    }
    return spare != nullptr ? *spare : juce::MemoryBlock();
}

juce::String VirBank::getSpareName() const
{
    const auto spare = getSpareRecord();
    // An empty clipboard yields an empty block and so an empty name.
    if (spare.getSize() < (size_t) layerSize)
        return {};
    return SoundName::decode (static_cast<const juce::uint8*> (spare.getData()) + nameOffset);
}
