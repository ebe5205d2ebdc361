/*
 * Keeps one list of device entries per side, rebuilt from the backend only when the system's list
 * changes, and the open input and output ride with their entries. openPort opens a device through
 * the backend by identifier or by list position, per the rule the holder was built with, and
 * stores the port in the entry. The name lists are read from the backend apart from the entries,
 * so their positions can differ until refreshDeviceList has run. One lock guards the lists,
 * indices and flags; ports are always closed after it is released, and the senders copy the output
 * pointer under it and send outside it.
 */
#include "midi/MIDI_PORTS_Control.h"
#include "midi/MidiChannel.h"
#include "midi/MidiWire.h"

#include <atomic>
#include <vector>

namespace
{
    // Read once per holder at construction; changing it later affects only holders built
    // afterwards.
    std::atomic<MIDI_PORTS_Control::OpenRule> defaultOpenRule { MIDI_PORTS_Control::OpenRule::byIdentifier };

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (const auto& d : devices)
            names.add (d.name);
        return names;
    }
}

MIDI_PORTS_Control::MIDI_PORTS_Control (std::shared_ptr<MidiBackend> backendToUse)
    : backend (std::move (backendToUse)),
      openRule (defaultOpenRule.load())
{
    jassert (backend != nullptr);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // Inputs are side 1 and outputs side 0; a side that was never opened has index -1 and is
    // skipped.
    closePort (1, getInputIndex());
    closePort (0, getOutputIndex());

    // The entries are moved out under the lock and released when this array goes out of scope,
    // after the lock, so the ports they hold close outside it.
    juce::ReferenceCountedArray<MidiDeviceListEntry> released;
    {
        const juce::ScopedLock sl (lock);
        released.addArray (inputEntries);
        released.addArray (outputEntries);
        inputEntries.clear();
        outputEntries.clear();
    }
}

void MIDI_PORTS_Control::setDefaultOpenRule (OpenRule rule) noexcept
{
    defaultOpenRule = rule;
}

MIDI_PORTS_Control::OpenRule MIDI_PORTS_Control::getDefaultOpenRule() noexcept
{
    return defaultOpenRule.load();
}

//==============================================================================
juce::ReferenceCountedArray<MidiDeviceListEntry>& MIDI_PORTS_Control::entriesFor (int isInput) noexcept
{
    // Returns a reference into guarded state: callers hold the lock while they use it.
    return isInput != 0 ? inputEntries : outputEntries;
}

juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::listDevices (int isInput) const
{
    return isInput != 0 ? backend->getInputDevices() : backend->getOutputDevices();
}

bool MIDI_PORTS_Control::deviceListChanged (const juce::Array<juce::MidiDeviceInfo>& newList, int isInput) const
{
    const juce::ScopedLock sl (lock);
    const auto& entries = isInput != 0 ? inputEntries : outputEntries;

    // The comparison is by position, so the same devices listed in another order count as a
    // change.
    if (newList.size() != entries.size())
        return true;

    for (int i = 0; i < newList.size(); ++i)
        if (newList.getReference (i).name != entries.getUnchecked (i)->name
            || newList.getReference (i).identifier != entries.getUnchecked (i)->identifier)
            return true;

    return false;
}

void MIDI_PORTS_Control::refreshDeviceList (int isInput)
{
    const auto devices = listDevices (isInput);

    if (! deviceListChanged (devices, isInput))
        return;

    // Entries that are not reused die after the lock is released: closing an
    // input waits for its callback, which may be sending through this holder.
    juce::ReferenceCountedArray<MidiDeviceListEntry> rebuilt;
    {
        const juce::ScopedLock sl (lock);
        auto& entries = entriesFor (isInput);

        for (const auto& device : devices)
        {
            MidiDeviceListEntry::Ptr reused;

            // An entry already taken is skipped, so two devices with the same name and identifier
            // each get their own entry rather than sharing one.
            for (auto* entry : entries)
                if (entry->name == device.name && entry->identifier == device.identifier && ! rebuilt.contains (entry))
                {
                    reused = entry;
                    break;
                }

            rebuilt.add (reused != nullptr ? reused : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (device)));
        }

        // The open port moves with its entry; one whose device went away is
        // released with the entry and counts as closed.
        auto& index = isInput != 0 ? inputIndex : outputIndex;
        auto& open = isInput != 0 ? inputOpen : outputOpen;

        if (index >= 0)
        {
            // An index past the end yields null and counts as gone. If the open entry sat at 2 and
            // the device at 0 vanished, the entry is found again at 1.
            auto* openEntry = entries[index].get();
            index = openEntry != nullptr ? rebuilt.indexOf (openEntry) : -1;

            if (index < 0)
                open = false;
        }

        // After the swap, rebuilt holds the old list, released when the method returns.
        entries.swapWith (rebuilt);
    }
}

void MIDI_PORTS_Control::fillInputNames()
{
    // The backend is asked outside the lock; only the swap happens under it.
    auto names = namesOf (backend->getInputDevices());
    const juce::ScopedLock sl (lock);
    inputNames.swapWith (names);
}

void MIDI_PORTS_Control::fillOutputNames()
{
    auto names = namesOf (backend->getOutputDevices());
    const juce::ScopedLock sl (lock);
    outputNames.swapWith (names);
}

juce::StringArray MIDI_PORTS_Control::getInputNames() const
{
    const juce::ScopedLock sl (lock);
    return inputNames;
}

juce::StringArray MIDI_PORTS_Control::getOutputNames() const
{
    const juce::ScopedLock sl (lock);
    return outputNames;
}

int MIDI_PORTS_Control::getNumEntries (int isInput) const
{
    const juce::ScopedLock sl (lock);
    return (isInput != 0 ? inputEntries : outputEntries).size();
}

//==============================================================================
bool MIDI_PORTS_Control::openPort (int isInput, int position, juce::MidiInputCallback* callback)
{
    // Only the names are refreshed here, not the entries; position indexes the entries from the
    // last refreshDeviceList.
    if (isInput != 0)
        fillInputNames();
    else
        fillOutputNames();

    MidiDeviceListEntry::Ptr entry;
    std::unique_ptr<MidiInputPort> oldInput;
    std::vector<std::shared_ptr<MidiOutputPort>> oldOutputs;
    {
        const juce::ScopedLock sl (lock);
        auto& entries = entriesFor (isInput);

        // The side is marked closed before anything is opened, so any failure below leaves it
        // closed.
        if (isInput != 0)
        {
            inputIndex = -1;
            inputOpen = false;
        }
        else
        {
            outputIndex = -1;
            outputOpen = false;
        }

        // One output at a time: the one chosen before is closed too, not
        // left open with its entry.
        if (isInput == 0)
            for (auto* e : entries)
                if (e->output != nullptr)
                    oldOutputs.push_back (std::move (e->output));

        // An out-of-range position still closes what was open before and then returns false.
        if (position >= 0 && position < entries.size())
        {
            entry = entries.getUnchecked (position);

            if (isInput != 0)
                oldInput = std::move (entry->input);
        }
    }

    // What the entries held before is closed outside the lock (see refreshDeviceList).
    oldInput.reset();
    oldOutputs.clear();

    if (entry == nullptr)
        return false;

    // By position, the holder's entry position is passed to the backend as it stands.
    const bool byPosition = openRule == OpenRule::byListPosition;

    if (isInput != 0)
    {
        auto input = byPosition ? backend->openInputAt (position, callback)
                                : backend->openInput (entry->identifier, callback);
        if (input == nullptr)
            return false;

        const juce::ScopedLock sl (lock);
        entry->input = std::move (input);
        inputOpen = true;
        entry->input->start();
        inputIndex = position;
        return true;
    }

    // Held as a shared pointer so currentOutput can hand copies to senders.
    std::shared_ptr<MidiOutputPort> output = byPosition ? backend->openOutputAt (position)
                                                        : backend->openOutput (entry->identifier);
    if (output == nullptr)
        return false;

    const juce::ScopedLock sl (lock);
    entry->output = std::move (output);
    outputOpen = true;
    outputIndex = position;
    return true;
}

void MIDI_PORTS_Control::closePort (int isInput, int position)
{
    std::unique_ptr<MidiInputPort> input;
    std::shared_ptr<MidiOutputPort> output;
    {
        const juce::ScopedLock sl (lock);

        // A negative position returns before the flag is touched; an out-of-range one finds no
        // entry but still clears it.
        if (position < 0)
            return;

        if (auto* entry = entriesFor (isInput)[position].get())
        {
            if (isInput != 0)
                input = std::move (entry->input);
            else
                output = std::move (entry->output);
        }

        (isInput != 0 ? inputOpen : outputOpen) = false;
    }

    // The input is stopped and then destroyed here, and a taken output is released at return, both
    // outside the lock.
    if (input != nullptr)
        input->stop();
}

std::shared_ptr<MidiOutputPort> MIDI_PORTS_Control::detachOutput()
{
    const juce::ScopedLock sl (lock);
    std::shared_ptr<MidiOutputPort> detached;

    // Takes whichever entry holds an output, not only the one at outputIndex, which is left as it
    // was.
    for (auto* e : outputEntries)
        if (e->output != nullptr)
            detached = std::move (e->output);

    outputOpen = false;
    return detached;
}

juce::String MIDI_PORTS_Control::getOpenPortName (int isInput) const
{
    const juce::ScopedLock sl (lock);
    const bool open = isInput != 0 ? inputOpen : outputOpen;
    const int index = isInput != 0 ? inputIndex : outputIndex;
    const auto& entries = isInput != 0 ? inputEntries : outputEntries;

    // With index -1 or past the end the lookup yields null and the name is empty.
    if (auto* entry = entries[index].get(); open && entry != nullptr)
        return entry->name;

    return {};
}

MIDI_PORTS_Control::Listing MIDI_PORTS_Control::list()
{
    fillOutputNames();
    fillInputNames();

    Listing listing;
    listing.inputNames = getInputNames();
    listing.outputNames = getOutputNames();
    listing.openInputName = getOpenPortName (1);
    listing.openOutputName = getOpenPortName (0);
    listing.inputIndex = getInputIndex();
    listing.outputIndex = getOutputIndex();
    return listing;
}

void MIDI_PORTS_Control::closeInput()
{
    closePort (1, getInputIndex());
}

int MIDI_PORTS_Control::getInputIndex() const
{
    const juce::ScopedLock sl (lock);
    return inputIndex;
}

int MIDI_PORTS_Control::getOutputIndex() const
{
    const juce::ScopedLock sl (lock);
    return outputIndex;
}

bool MIDI_PORTS_Control::isInputOpen() const
{
    const juce::ScopedLock sl (lock);
    return inputOpen;
}

bool MIDI_PORTS_Control::isOutputOpen() const
{
    const juce::ScopedLock sl (lock);
    return outputOpen;
}

//==============================================================================
std::shared_ptr<MidiOutputPort> MIDI_PORTS_Control::currentOutput() const
{
    const juce::ScopedLock sl (lock);

    // The pointer is copied under the lock, so the port stays alive while a sender uses it after
    // the lock is released.
    if (! outputOpen || outputIndex < 0 || outputIndex >= outputEntries.size())
        return {};

    return outputEntries.getUnchecked (outputIndex)->output;
}

double MIDI_PORTS_Control::queuedMs() const
{
    auto out = currentOutput();
    return out != nullptr ? out->queuedMs() : 0.0;
}

bool MIDI_PORTS_Control::sendBlockNow (const juce::MidiBuffer& buffer)
{
    auto out = currentOutput();
    // No open output counts as success. A rate of 1000 positions per second makes position p due p
    // milliseconds from now.
    return out == nullptr || out->send (buffer, MidiWire::nowMs(), 1000.0);
}

bool MIDI_PORTS_Control::sendBlockAt (const juce::MidiBuffer& buffer, double positionsPerSecond)
{
    // A non-positive rate sends nothing and reports success.
    if (positionsPerSecond <= 0.0)
        return true;

    auto out = currentOutput();
    return out == nullptr || out->send (buffer, MidiWire::nowMs(), positionsPerSecond);
}

bool MIDI_PORTS_Control::sendChannelMessage (const juce::MidiMessage& message)
{
    juce::MidiBuffer buffer;
    buffer.addEvent (message, 0);
    return sendBlockNow (buffer);
}

bool MIDI_PORTS_Control::sendController (int channel, int number, int value)
{
    // Channels above 16 are skipped and report success; number and value keep their low seven
    // bits, so 130 becomes 2.
    return channel > 16
        || sendChannelMessage (juce::MidiMessage::controllerEvent (clampedMidiChannel (channel), number & 0x7f, value & 0x7f));
}

bool MIDI_PORTS_Control::sendProgramChange (int channel, int program)
{
    // A program outside 0 to 127 is skipped and reports success.
    return program < 0 || program > 127
        || sendChannelMessage (juce::MidiMessage::programChange (clampedMidiChannel (channel), program));
}

bool MIDI_PORTS_Control::sendPitchBend (int channel, int value)
{
    // The value keeps its low fourteen bits, so 16384 becomes 0.
    return channel > 16
        || sendChannelMessage (juce::MidiMessage::pitchWheel (clampedMidiChannel (channel), value & 0x3fff));
}

bool MIDI_PORTS_Control::sendNoteOn (int channel, int note, int velocity)
{
    // A velocity with bit 7 set, such as 128 or 200, is sent as 127.
    return channel > 16
        || sendChannelMessage (juce::MidiMessage::noteOn (clampedMidiChannel (channel), note & 0x7f,
                                                          (juce::uint8) ((velocity & 0x80) != 0 ? 127 : velocity)));
}

bool MIDI_PORTS_Control::sendNoteOff (int channel, int note)
{
    return channel > 16
        || sendChannelMessage (juce::MidiMessage::noteOff (clampedMidiChannel (channel), note & 0x7f, (juce::uint8) 0));
}

bool MIDI_PORTS_Control::sendSysEx (const juce::MemoryBlock& message)
{
    // One message however long: the output's thread sends it whole, with
    // nothing between its bytes, in its place among the rest.
    if (message.getSize() == 0 || message.getSize() > 0xffff)
        return message.getSize() == 0;

    // An empty message counts as sent and one over 65535 bytes is refused; the rest go as a single
    // event at position 0.
    juce::MidiBuffer buffer;
    buffer.addEvent (message.getData(), (int) message.getSize(), 0);
    return sendBlockNow (buffer);
}
