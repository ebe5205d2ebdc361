#include "link/MidiCntrState.h"
#include "midi/MidiChannel.h"

// Everything the synth link sends: NRPN, requests and channel messages to the
// synthesizer, and the queue of messages for the host.

namespace
{
    constexpr int pageStarts[4] = { 512, 768, 1024, 1280 };

    // The whole NRPN sequence: number MSB and LSB, then value MSB and LSB.
    void addNrpnSequence (juce::MidiBuffer& block, int chan, int number, int msb, int lsb)
    {
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 99, (number >> 7) & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 98, number & 0x7f), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 6, msb), 0);
        block.addEvent (juce::MidiMessage::controllerEvent (chan, 38, lsb), 0);
    }
}

//==============================================================================
bool MidiCntrState::isOutputOpen() const
{
    return PortAccess::openOutputOf (*this) != nullptr;
}

//==============================================================================
MidiCntrState::PortAccess::Turn::Turn (SendTurns& t, bool isMessage)
    : turns (t), held (isMessage)
{
    if (held)
    {
        number = turns.begin (point);
        turns.waitForTurn (number);
    }
}

MidiCntrState::PortAccess::Turn::~Turn()
{
    if (held)
        turns.end (number);
}

MidiCntrState::PortAccess::PortAccess (MidiCntrState& l, Then then)
    : link (l),
      turn (l.sendTurns, then == Then::message),
      lock (l.nrpnLock)
{
    // A message sends everything made before it began; the sender's turn,
    // read with the lock held, what no waiting message began before.
    notice.posted += link.sendAutomation (*this, turn.held ? turn.point : link.sendTurns.senderPoint(), turn.held);
}

void MidiCntrState::PortAccess::ListenerNotice::tell()
{
    if (posted > 0)
    {
        posted = 0;
        link.notifyListeners();
    }
}

SynthMidiOutput* MidiCntrState::PortAccess::openOutputOf (const MidiCntrState& link)
{
    auto* output = link.synthOutput;
    return output != nullptr && output->isOutputOpen() ? output : nullptr;
}

bool MidiCntrState::PortAccess::isOpen() const
{
    return openOutputOf (link) != nullptr;
}

bool MidiCntrState::PortAccess::hasRoomForAutomation() const
{
    // A closed output takes everything (nothing reaches it).
    auto* output = openOutputOf (link);
    return output == nullptr || output->queuedMs() < automationLeadMs;
}

void MidiCntrState::PortAccess::sendBlock (const juce::MidiBuffer& block) const
{
    if (auto* output = openOutputOf (link); output != nullptr && ! block.isEmpty())
        if (! output->sendBlockNow (block))
            link.resetNrpnCache();
}

void MidiCntrState::PortAccess::sendSysEx (const juce::MemoryBlock& message) const
{
    if (auto* output = openOutputOf (link); output != nullptr && message.getSize() > 0)
        if (! output->sendSysEx (message))
            link.resetNrpnCache();
}

//==============================================================================
void MidiCntrState::sendChannelMessage (const juce::MidiMessage& message)
{
    const PortAccess port (*this);
    juce::MidiBuffer block;
    block.addEvent (message, 0);
    port.sendBlock (block);
}

void MidiCntrState::flushAutomation()
{
    // Making the access is the flush. It takes the NRPN lock even when the
    // queue looks empty: the sender takes changes and sends them under it,
    // so what it has taken has gone to the output once the lock is ours.
    const PortAccess port (*this);
}

void MidiCntrState::sendAutomationAtDevicePace()
{
    const PortAccess port (*this, PortAccess::Then::nothing);
}

int MidiCntrState::sendAutomation (const PortAccess& port, SendTurns::Point point, bool all)
{
    // While the output is being switched, what was made waits for the next one.
    if (outputSwitching)
        return 0;

    int posted = 0;
    auto sendStaged = [&]
    {
        sendAutomatedChange (port, automationStage.takeFront());
        ++posted;
    };

    // One change at a time while the output has room, so nothing merges
    // that the device could take as made; beyond that the rest waits in
    // the stage, one value a destination.
    AutomationQueue::Pass pass (automationQueue, point.before, point.mark);
    AutomationQueue::Change change;

    for (;;)
    {
        while (! automationStage.empty() && port.hasRoomForAutomation())
            sendStaged();

        if (! pass.next (change))
            break;

        automationStage.add (change);
    }

    if (all)
        while (! automationStage.empty())
            sendStaged();

    numStaged = automationStage.size();
    return posted;
}

void MidiCntrState::sendAutomatedChange (const PortAccess& port, const AutomationQueue::Change& change)
{
    // The byte was stored when the host made the change, and where it goes
    // settled then; what is left is sending and posting, in that order. The
    // event goes into the queue under the NRPN lock, so events keep the
    // order of the sends; listeners are told once the lock is released.
    sendNrpnTo (port, { change.channel, change.number }, change.value);
    eventQueue.post (MidiStateEvent::make (evParameterValue, 0, change.address, change.value));
}

//==============================================================================
MidiCntrState::NrpnTarget MidiCntrState::nrpnTarget (int layer, int number, bool multi) const noexcept
{
    if (number > 511 && multi && layer >= 0 && layer < 4)
        number -= pageStarts[layer];

    return { baseChannel + layer, number };
}

void MidiCntrState::sendNrpn (int layer, int number, int value)
{
    const PortAccess port (*this);
    sendNrpnTo (port, nrpnTarget (layer, number, multiMode != 0), value);
}

void MidiCntrState::sendNrpnTo (const PortAccess& port, NrpnTarget target, int value)
{
    if (! port.isOpen())
        return;

    const int ch = target.channel;
    const int number = target.number;
    const int msb = (value / 128) & 0x7f;
    const int lsb = (value % 128) & 0x7f;
    const int chan = clampedMidiChannel (ch);

    juce::MidiBuffer block;

    if (number != lastNrpnNumber || ch != lastNrpnChannel)
    {
        addNrpnSequence (block, chan, number, msb, lsb);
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
    port.sendBlock (block);
}

void MidiCntrState::sendGlobalNrpn (int number, int value)
{
    const PortAccess port (*this);

    juce::MidiBuffer block;
    addNrpnSequence (block, clampedMidiChannel (baseChannel), number, (value >> 7) & 0x7f, value & 0x7f);
    port.sendBlock (block);

    resetNrpnCache();
}

void MidiCntrState::sendNrpnForAddress (int layer, int address, int value)
{
    sendNrpn (layer, nrpnNumberForAddress (address), value);
}

void MidiCntrState::resetNrpnCache()
{
    const juce::ScopedLock sl (nrpnLock);
    lastNrpnNumber = lastNrpnChannel = lastNrpnMsb = lastNrpnLsb = -1;
}

//==============================================================================
void MidiCntrState::sendSynthSysEx (std::initializer_list<int> body)
{
    using namespace SysExHeader;
    juce::MemoryBlock message (body.size() + 4);
    message[0] = (char) start;
    message[1] = (char) manufacturer;
    message[2] = (char) device;
    size_t i = 3;
    for (auto b : body)
        message[i++] = (char) (juce::uint8) b;
    message[i] = (char) (juce::uint8) end;

    const PortAccess port (*this);
    port.sendSysEx (message);
}

void MidiCntrState::sendRequest (int code, int a1, int a2)
{
    if (! isOutputOpen())
        return;

    // A request of our own: its answer is no leftover of a cancelled receive.
    abandonedReceive = noAbandonedDumps;
    sendReceiveRequest (code, a1, a2);
}

void MidiCntrState::sendReceiveRequest (int code, int a1, int a2)
{
    if (! isOutputOpen())
        return;

    // Only a dump request names the answer a receive waits for; a mode
    // command, the globals or the multi flag sent meanwhile must not make the
    // receive drop the dump it asked for.
    if (code == requestProgram || code == requestCombo)
    {
        requestedBank = a1;
        requestedProgram = a2;
    }

    if (code == requestProgram || code == requestCombo || code == requestProgramEditBuffer || code == requestComboEditBuffer)
        ++requestSerial;

    const int arg1 = a1 & 0x7f;
    const int arg2 = a2 & 0x7f;
    switch (code)
    {
        case requestProgram:            sendSynthSysEx ({ 0x05, arg1, arg2 }); break;
        case requestProgramEditBuffer:  sendSynthSysEx ({ 0x06 }); break;
        case requestGlobals:            sendSynthSysEx ({ 0x0e }); break;
        case requestCombo:              sendSynthSysEx ({ 0x21, arg2 }); break;
        case switchToProgramMode:       sendSynthSysEx ({ 0x30 }); break;
        case switchToComboMode:         sendSynthSysEx ({ 0x31 }); break;
        case requestComboEditBuffer:    sendSynthSysEx ({ 0x38 }); break;
        case sendMultiFlag:             sendGlobalNrpn (multiFlagNrpn, multiMode != 0 ? 1 : 0); break;
        default:                        break;   // no such request
    }
}

void MidiCntrState::sendDump (const juce::MemoryBlock& message)
{
    const PortAccess port (*this);
    port.sendSysEx (message);
}

void MidiCntrState::requestGlobalParameters()
{
    globalsReceived = 0;
    postEvent (evGlobalsRequested);
    sendSynthSysEx ({ 0x0e });
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    const auto v = (juce::uint8) ((velocity & 0x80) != 0 ? 127 : (velocity & 0x7f));
    sendChannelMessage (juce::MidiMessage::noteOn (clampedMidiChannel (channel), note, v));
}

void MidiCntrState::sendNoteOff (int channel, int note)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    sendChannelMessage (juce::MidiMessage::noteOff (clampedMidiChannel (channel), note, (juce::uint8) 0));
}

void MidiCntrState::sendPitchBend (int channel, int value)
{
    queueHostPitchBend (channel, value);

    if (channel > 16)
        return;

    sendChannelMessage (juce::MidiMessage::pitchWheel (clampedMidiChannel (channel), value & 0x3fff));
}

void MidiCntrState::sendModWheel (int channel, int value)
{
    queueHostController (channel, 1, value);

    if (channel > 16)
        return;

    sendChannelMessage (juce::MidiMessage::controllerEvent (clampedMidiChannel (channel), 1, value & 0x7f));
}

void MidiCntrState::sendBankAndProgram (int channel, int bank, int program, bool sendToSynth)
{
    queueHostController (channel, 32, bank);
    queueHostProgramChange (channel, program);

    if (! sendToSynth)
        return;

    const int chan = clampedMidiChannel (channel);

    if (channel <= 16)
        sendChannelMessage (juce::MidiMessage::controllerEvent (chan, 32, bank & 0x7f));

    if (program >= 0 && program <= 127)
        sendChannelMessage (juce::MidiMessage::programChange (chan, program));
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

    if (size == (size_t) VirBank::programRecordSize || size == (size_t) VirBank::editRecordSize)
        start = layer * VirBank::layerSize;
    else if (size == (size_t) VirBank::comboRecordSize)
        start = layer * VirBank::comboVoiceSize;
    else
        return;

    const auto* bytes = static_cast<const juce::uint8*> (record.getData());
    auto byteAt = [&] (int p) -> int
    {
        const auto i = (size_t) (start + p);
        return i < size ? bytes[i] : 0;
    };

    // Every layer's values go to the layer's own host indices, queued as they
    // are: taken as addresses, 400 + p and 600 + p would fall on voice page 1.
    // The processor maps each index by the mode.
    const int base = layer * VirBank::layerSize;

    for (int p = 0; p <= 101; ++p)
        queueHostValue (base + p, byteAt (p));

    // Layer 0 sends its positions as addresses; the other layers go by the
    // address their host index has in this mode.
    auto sendDirect = [&] (int p)
    {
        if (layer == 0)
            storeSendAndPost (p, byteAt (p));
        else
            applyHostIndexValue (base + p, byteAt (p));
    };

    sendDirect (117);
    for (int p = 184; p <= 199; ++p)
        sendDirect (p);

    for (int p = 120; p <= 183; ++p)
        queueHostValue (base + p, byteAt (p));

    if (mode == programMode && layer == 0)
        for (int p = 118; p <= 119; ++p)
            queueHostValue (p, byteAt (p));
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
    hostMidiQueue.add (juce::MidiMessage::controllerEvent (clampedMidiChannel (channel), number, value & 0x7f));
}

void MidiCntrState::queueHostProgramChange (int channel, int program)
{
    if (program < 0 || program >= 128)
        return;
    hostMidiQueue.add (juce::MidiMessage::programChange (clampedMidiChannel (channel), program));
}

void MidiCntrState::queueHostPitchBend (int channel, int value)
{
    hostMidiQueue.add (juce::MidiMessage::pitchWheel (clampedMidiChannel (channel), value & 0x3fff));
}

void MidiCntrState::queueHostNoteOn (int channel, int note, float velocity)
{
    if (note < 0 || note >= 128)
        return;
    const auto v = (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
    hostMidiQueue.add (juce::MidiMessage::noteOn (clampedMidiChannel (channel), note, v));
}

void MidiCntrState::queueHostNoteOff (int channel, int note)
{
    hostMidiQueue.add (juce::MidiMessage::noteOff (clampedMidiChannel (channel), note & 0x7f, (juce::uint8) 0));
}
