/*
 * Holds the controller's shared state: the edit buffer in virBank, channels of host values and
 * gesture begins/ends, a locked event queue read by the GUI, and the NRPN sender to the
 * synthesizer output. applyParameterChange is the common path for one change: it queues a
 * normalised host value or writes the edit byte, then may send an NRPN and post a GUI event. A
 * loaded record either replaces the edit buffer at once or is replayed layer by layer through that
 * path. Separate locks guard the events, the listeners, the gesture flags and the NRPN cache.
 */
#include "MidiCntrState.h"

namespace
{
    // In multi mode, a number above 511 sent on layer L is reduced by pageStarts[L]. For example,
    // number 800 on layer 1 goes out as 32.
    constexpr int pageStarts[4] = { 512, 768, 1024, 1280 };

    int channelNibble (int channel) noexcept
    {
        // Maps channel 1..16 to nibble 0..15 and clamps anything else: 0 gives 0, and 20 gives 15.
        return juce::jlimit (0, 15, channel - 1);
    }

    float normalised (int raw, int maximum) noexcept
    {
        // A maximum of zero or below gives 0 rather than a division by zero.
        return maximum > 0 ? (float) raw / (float) maximum : 0.0f;
    }
}

MidiCntrState::MidiCntrState()
{
    initialise();
}

MidiCntrState::~MidiCntrState()
{
    // Nothing may call back into a half-destroyed object.
    stopTimer();
    {
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }
}

void MidiCntrState::initialise()
{
    nrpnOrderMap.build();
    rangeTables.build();

    // The saved channel is used only when it lies in 1..16. Anything else is replaced by 1, and
    // that 1 is written back to the blob.
    const int channel = settingsBlob.getByte (SettingsBlob::channelOffset);
    if (channel < 1 || channel > 16)
    {
        baseChannel = 1;
        settingsBlob.setByte (SettingsBlob::channelOffset, 1);
    }
    else
    {
        baseChannel = channel;
    }

    // The three channels are created here, so any queue call made before initialise would have no
    // channel to use.
    valueChannel = std::make_unique<HandlerComp>();
    gestureEndChannel = std::make_unique<HandlerComp>();
    gestureBeginChannel = std::make_unique<HandlerComp>();

    // One flag per host parameter. A nonzero flag means a synth gesture is open on that index.
    synthGestureFlags.assign ((size_t) numHostParameters, 0);
    eventQueue.reserve (1024);
}

//==============================================================================
void MidiCntrState::postEvent (int code, int b, int c, int d)
{
    {
        const juce::ScopedLock sl (eventLock);
        // The event is queued under eventLock. Listeners are then called after that lock is
        // released, on the calling thread.
        eventQueue.push_back (MidiStateEvent::make (code, b, c, d));
    }

    const juce::ScopedLock sl (listenerLock);
    // The loop runs downward, so a listener that removes itself during its callback does not make
    // the loop skip another listener.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->midiStateChanged (*this);
}

std::vector<juce::uint64> MidiCntrState::takeEvents()
{
    std::vector<juce::uint64> taken;
    const juce::ScopedLock sl (eventLock);
    // The swap hands out the whole queue and leaves an empty one, both under a single lock.
    taken.swap (eventQueue);
    return taken;
}

int MidiCntrState::getNumPendingEvents() const
{
    const juce::ScopedLock sl (eventLock);
    return (int) eventQueue.size();
}

void MidiCntrState::addListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void MidiCntrState::removeListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void MidiCntrState::applyParameterChange (int address, int value, bool sendToSynth, bool forwardToHost, bool postEventToGui)
{
    const auto pl = positionAndLayerForAddress (address, multiMode != 0);

    if (forwardToHost)
        valueChannel->pushValue (pl.position, normalised (value, maximumOf (((pl.position % 200) + 200) % 200)));
    else
        setEditByte (pl.position, value);

    if (sendToSynth)
        sendNrpn (pl.layer, nrpnNumberForAddress (address), value);

    if (postEventToGui)
        postEvent (evParameterValue, 0, address, value);
}

void MidiCntrState::queueHostValue (int hostIndex, int rawValue)
{
    valueChannel->pushValue (hostIndex, normalised (rawValue, maximumOf (((hostIndex % 200) + 200) % 200)));
}

void MidiCntrState::queueGestureBegin (int index)
{
    gestureBeginChannel->pushGestureBegin (index);
}

void MidiCntrState::queueGestureEnd (int index)
{
    gestureEndChannel->pushGestureEnd (index);
}

int MidiCntrState::getEditByte (int position) const noexcept
{
    return virBank.getEditByte (position);
}

void MidiCntrState::setEditByte (int position, int value) noexcept
{
    virBank.setEditByte (position, value);
}

// Only the first call for an index while its flag is clear queues a begin. Every call restarts the
// timer, so all open gestures end gestureTimeoutMs after the last call. An out-of-range index is
// never flagged, so each call for it queues another begin.
void MidiCntrState::beginSynthGesture (int hostIndex)
{
    bool opened = false;
    {
        const juce::ScopedLock sl (gestureLock);
        const bool flagged = hostIndex >= 0 && hostIndex < (int) synthGestureFlags.size()
                             && synthGestureFlags[(size_t) hostIndex] != 0;

        if (! flagged)
        {
            if (hostIndex >= 0 && hostIndex < (int) synthGestureFlags.size())
                synthGestureFlags[(size_t) hostIndex] = 1;
            synthTouched.push_back (hostIndex);
            opened = true;
        }

        startTimer (gestureTimeoutMs);
    }

    // The begin is pushed after gestureLock is released.
    if (opened)
        gestureBeginChannel->pushGestureBegin (hostIndex);
}

void MidiCntrState::timerCallback()
{
    std::vector<int> touched;
    {
        const juce::ScopedLock sl (gestureLock);
        // The touched list is taken and the flags are cleared under the lock. The matching ends
        // are pushed only after the lock is released, and the timer stays stopped until the next
        // begin.
        touched.swap (synthTouched);
        stopTimer();

        for (auto index : touched)
            if (index >= 0 && index < (int) synthGestureFlags.size())
                synthGestureFlags[(size_t) index] = 0;
    }

    for (auto index : touched)
        gestureEndChannel->pushGestureEnd (index);
}

//==============================================================================
void MidiCntrState::loadIntoEditBuffer (const juce::MemoryBlock& record)
{
    const auto size = record.getSize();
    // Only program-sized and combo-sized records are accepted. Any other size is ignored.
    if (size != (size_t) VirBank::programRecordSize && size != (size_t) VirBank::comboRecordSize)
        return;

    // With editLoadDirect set, the record replaces the edit buffer and a single event tells the
    // GUI. Otherwise every layer is replayed through the host path: 2 layers for a program, 4 for
    // a combo.
    if (editLoadDirect != 0)
    {
        if (size == (size_t) VirBank::programRecordSize)
            virBank.setFromProgram (record);
        else
            virBank.setFromCombo (record);

        postEvent (evEditBufferReplaced);
    }
    else if (size == (size_t) VirBank::programRecordSize)
    {
        applyProgramLayers (record);
    }
    else
    {
        applyComboLayers (record);
    }
}

void MidiCntrState::recallHostProgram()
{
    // The GUI is told only in program or combo mode, although the edit record is replaced in every
    // mode.
    virBank.setEditRecord (virBank.getHostProgram (currentHostProgram));

    if (mode == programMode || mode == comboMode)
        postEvent (evEditBufferReplaced);
}

void MidiCntrState::resetNotesAndQueue()
{
    hostMidiQueue.clear();
}

//==============================================================================
bool MidiCntrState::isOutputOpen() const
{
    return synthOutput != nullptr && synthOutput->isOutputOpen();
}

void MidiCntrState::sendChannelMessages (const juce::MidiBuffer& buffer)
{
    if (isOutputOpen() && ! buffer.isEmpty())
        synthOutput->sendBlockNow (buffer);
}

void MidiCntrState::sendNrpn (int layer, int number, int value)
{
    const juce::ScopedLock sl (nrpnLock);

    if (! isOutputOpen())
        return;

    // The channel is the base channel plus the layer, so base 1 on layer 2 sends on channel 3.
    const int ch = baseChannel + layer;

    if (number > 511 && multiMode != 0 && layer >= 0 && layer < 4)
        number -= pageStarts[layer];

    // The value is split into 7-bit halves: 300 gives msb 2 and lsb 44.
    const int msb = (value / 128) & 0x7f;
    const int lsb = (value % 128) & 0x7f;
    const int chan = channelNibble (ch) + 1;

    juce::MidiBuffer block;

    // A new number or channel sends all four controllers (99, 98, 6, 38). The same number with the
    // same msb sends only 38. A changed msb sends 6 and 38. An exact repeat sends nothing.
    if (number != lastNrpnNumber || ch != lastNrpnChannel)
    {
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 99, (number >> 7) & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 98, number & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 6, msb), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 38, lsb), 0);
        lastNrpnNumber = number;
        lastNrpnChannel = ch;
        lastNrpnMsb = msb;
    }
    else if (msb == lastNrpnMsb)
    {
        if (lsb == lastNrpnLsb)
            return;
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 38, lsb), 0);
    }
    else
    {
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 6, msb), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 38, lsb), 0);
        lastNrpnMsb = msb;
    }

    lastNrpnLsb = lsb;
    sendChannelMessages (block);
}

void MidiCntrState::sendGlobalNrpn (int number, int value)
{
    const juce::ScopedLock sl (nrpnLock);

    if (isOutputOpen())
    {
        const int chan = channelNibble (baseChannel) + 1;
        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 99, (number >> 7) & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 98, number & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 6, (value >> 7) & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 38, value & 0x7f), 0);
        sendChannelMessages (block);
    }

    // The cache is cleared to -1 whether or not the message was sent. The next sendNrpn then
    // differs from lastNrpnNumber and sends all four controllers.
    lastNrpnNumber = lastNrpnChannel = lastNrpnMsb = lastNrpnLsb = -1;
}

void MidiCntrState::sendNrpnForAddress (int layer, int address, int value)
{
    sendNrpn (layer, nrpnNumberForAddress (address), value);
}

//==============================================================================
void MidiCntrState::applyProgramLayers (const juce::MemoryBlock& record)
{
    applyRecordLayer (0, record);
    applyRecordLayer (1, record);
}

void MidiCntrState::applyComboLayers (const juce::MemoryBlock& record)
{
    for (int layer = 0; layer < 4; ++layer)
        applyRecordLayer (layer, record);
}

void MidiCntrState::applyRecordLayer (int layer, const juce::MemoryBlock& record)
{
    const auto size = record.getSize();
    int start = 0;

    // A layer's byte offset depends on the record kind: layerSize steps for program and edit
    // records, comboVoiceSize steps for combos. Any other size returns without applying anything.
    if (size == (size_t) VirBank::programRecordSize || size == (size_t) VirBank::editRecordSize)
        start = layer * VirBank::layerSize;
    else if (size == (size_t) VirBank::comboRecordSize)
        start = layer * VirBank::comboVoiceSize;
    else
        return;

    const auto* bytes = static_cast<const juce::uint8*> (record.getData());
    // Reads past the end of the record give 0 instead of touching memory outside it.
    auto byteAt = [&] (int p) -> int
    {
        const auto i = (size_t) (start + p);
        return i < size ? bytes[i] : 0;
    };

    // Layers 1..3 go to their own host indices, so the host path maps them by mode.
    const int base = layer * VirBank::layerSize;

    // Positions 0..101 and 120..183 take the host path only: no NRPN and no GUI event. Positions
    // 117 and 184..199 are written and sent directly below. The loops here and below never reach
    // positions 102..116.
    for (int p = 0; p <= 101; ++p)
        applyParameterChange (base + p, byteAt (p), false, true, false);

    auto sendDirect = [&] (int p)
    {
        const int value = byteAt (p);
        const int hostIndex = base + p;
        setEditByte (hostIndex, value);

        // Layer 0 sends its positions as addresses; the other layers use the
        // address their host index has in this mode, and never one in the
        // synthesizer's global range (384..511).
        const int address = layer == 0 ? p : addressForHostIndex (hostIndex, mode, multiMode != 0);
        if (address < 0 || (address >= 384 && address < 512))
            return;

        sendNrpnForAddress (comboLayerForAddress (address), address, value);
        postEvent (evParameterValue, 0, address, value);
    };

    sendDirect (117);
    for (int p = 184; p <= 199; ++p)
        sendDirect (p);

    for (int p = 120; p <= 183; ++p)
        applyParameterChange (base + p, byteAt (p), false, true, false);

    // Positions 118 and 119 are queued at their bare position, not base + p, and only for layer 0
    // in program mode.
    if (mode == programMode && layer == 0)
        for (int p = 118; p <= 119; ++p)
            valueChannel->pushValue (p, normalised (byteAt (p), maximumOf (p)));
}

//==============================================================================
void MidiCntrState::renderHostMidi (juce::MidiBuffer& hostBuffer, int numSamples)
{
    hostMidiQueue.render (hostBuffer, numSamples);
}

void MidiCntrState::queueHostController (int channel, int number, int value)
{
    if (number < 0 || number >= 128)
        return;
    // Numbers outside 0..127 are dropped, and the value is masked to 7 bits, so 130 becomes 2.
    hostMidiQueue.add (juce::MidiMessage::controllerEvent (channelNibble (channel) + 1, number, value & 0x7f));
}

void MidiCntrState::queueHostProgramChange (int channel, int program)
{
    if (program < 0 || program >= 128)
        return;
    hostMidiQueue.add (juce::MidiMessage::programChange (channelNibble (channel) + 1, program));
}

void MidiCntrState::queueHostPitchBend (int channel, int value)
{
    // The bend value is masked to 14 bits (0..16383).
    hostMidiQueue.add (juce::MidiMessage::pitchWheel (channelNibble (channel) + 1, value & 0x3fff));
}

void MidiCntrState::queueHostNoteOn (int channel, int note, float velocity)
{
    if (note < 0 || note >= 128)
        return;
    // Velocity is scaled from 0..1 and clamped to 0..127: 1.2 gives 152, which is clamped to 127.
    const auto v = (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
    hostMidiQueue.add (juce::MidiMessage::noteOn (channelNibble (channel) + 1, note, v));
}

void MidiCntrState::queueHostNoteOff (int channel, int note)
{
    // The note is masked to 7 bits, and the release velocity is always 0.
    hostMidiQueue.add (juce::MidiMessage::noteOff (channelNibble (channel) + 1, note & 0x7f, (juce::uint8) 0));
}

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
    // Parsing of the synthesizer's messages comes with the MIDI input path.
}
