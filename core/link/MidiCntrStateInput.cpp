#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"

namespace
{
    // Far above any message the synthesizer sends; a stream that never ends
    // its System Exclusive cannot grow the collector without bound.
    constexpr size_t maxCollectedSysEx = 65536;

    constexpr int nrpnIgnoredFromSynth = 413;
    constexpr int programLayerParameters = 384;     // NRPN 0..383: layers A and B
    constexpr int voiceLayerParameters = 200;       // NRPN 0..199 on each voice's channel
    constexpr int firstVoiceNrpnPage = 512;
    constexpr int voiceNrpnPageWidth = 256;
    constexpr int lastSlot = 127;
    constexpr int lastProgramBank = 3;

    constexpr juce::uint8 identityFamily = 0x7e;
    constexpr juce::uint8 identityReplyCommand = 0x06;

    bool isCompleteSysEx (const juce::MemoryBlock& block) noexcept
    {
        return block.getSize() >= 2 && block[0] == (char) SynthDump::sysExStart
                                    && block[block.getSize() - 1] == (char) SynthDump::sysExEnd;
    }

    const juce::uint8* bytesOf (const juce::MemoryBlock& block) noexcept
    {
        return static_cast<const juce::uint8*> (block.getData());
    }
}

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    const int size = message.getRawDataSize();

    if (raw == nullptr || size <= 0)
        return;

    const int status = raw[0];
    const int channel = (status & 0x0f) + 1;

    // Channel messages too short for their kind are not messages at all.
    switch (status & 0xf0)
    {
        case 0x90:
            if (size >= 3)
            {
                if (raw[2] > 0)
                    postEvent (evNoteOn, channel, raw[1] & 0x7f, raw[2] & 0x7f);
                else
                    postEvent (evNoteOff, channel, raw[1] & 0x7f, 0);
            }
            return;

        case 0x80:
            if (size >= 3)
                postEvent (evNoteOff, channel, raw[1] & 0x7f, 0);
            return;

        case 0xb0:
            if (size >= 3)
                handleControllerMessage (message);
            return;

        case 0xe0:
            if (size >= 3)
                postEvent (evPitchBend, channel, 0, raw[2] & 0x7f);
            return;

        case 0xc0:
            if (size >= 2)
                handleProgramChange (channel, raw[1] & 0x7f);
            return;

        default:
            break;
    }

    if (status == SynthDump::sysExStart)
        sysExCollector.reset();
    else if (sysExCollector.isEmpty())
        return;

    if (sysExCollector.getSize() + (size_t) size > maxCollectedSysEx)
    {
        sysExCollector.reset();
        return;
    }

    sysExCollector.append (raw, (size_t) size);

    if (isCompleteSysEx (sysExCollector))
    {
        juce::MemoryBlock complete;
        complete.swapWith (sysExCollector);
        handleSysEx (complete);
    }
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    // A message still in assembly is given up: the driver delivers the new
    // one whole. An unfinished one is no dump, so handleSysEx drops it.
    if (sysExCollector.isEmpty())
        return;

    juce::MemoryBlock pending;
    pending.swapWith (sysExCollector);
    handleSysEx (pending);
}

//==============================================================================
bool MidiCntrState::isSynthChannel (int channel) const noexcept
{
    const int base = baseChannel;
    const int numChannels = multiMode != 0 ? 4 : 1;

    for (int k = 0; k < numChannels; ++k)
        if (channel == juce::jlimit (1, 16, base + k))
            return true;

    return false;
}

void MidiCntrState::handleControllerMessage (const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    if (message.getRawDataSize() < 3)
        return;

    const int channel = (raw[0] & 0x0f) + 1;
    const int controller = raw[1] & 0x7f;
    const int value = raw[2] & 0x7f;

    switch (controller)
    {
        case 0:
            // Bank select follows the program change's channel rule: another
            // instrument's bank change must not reload the edit buffer.
            if (isSynthChannel (channel))
                bankSelectState = 0;
            break;

        case 32:
            if (! isSynthChannel (channel))
                break;

            // Only the synthesizer's four banks exist; a higher bank selects nothing.
            if (mode == programMode && bankSelectState == 0 && value < numProgramBanks)
            {
                const int layer = juce::jlimit (0, 3, currentLayer.load());
                layerSelection[layer].setBank (value);
                const auto slot = layerSelection[layer].get();
                selectProgram (slot.bank, slot.program, false);
            }
            bankSelectState = 32;
            break;

        case 1:
            postEvent (evModWheel, channel, 1, value);
            break;

        case 99: incomingNrpnNumberMsb = value; break;
        case 98: incomingNrpnNumberLsb = value; break;
        case 6:  incomingNrpnValueMsb = value; break;
        case 38: completeIncomingNrpn (channel, value); break;

        default:
            break;
    }
}

void MidiCntrState::handleProgramChange (int channel, int program)
{
    if (! isSynthChannel (channel))
        return;

    if (mode == programMode)
    {
        const int layer = juce::jlimit (0, 3, currentLayer.load());
        layerSelection[layer].setProgram (program);
        const auto slot = layerSelection[layer].get();
        selectProgram (slot.bank, slot.program, false);
    }
    else if (mode == comboMode)
    {
        selectProgram (0, program, false);
    }
}

void MidiCntrState::completeIncomingNrpn (int channel, int valueLsb)
{
    incomingNrpnValueLsb = valueLsb;
    const int number = incomingNrpnNumberMsb * 128 + incomingNrpnNumberLsb;

    if (number == nrpnIgnoredFromSynth || ! isSynthChannel (channel))
        return;

    // Only numbers that name a parameter of the layer it came on: the others are
    // the synthesizer's global parameters (384 and up, the multi flag among
    // them) or lie past the page, and would land on another voice's host index.
    int address = 0, hostIndex = 0;

    if (multiMode != 0)
    {
        const int layer = channel - baseChannel;
        if (layer < 0 || layer > 3 || number >= voiceLayerParameters)
            return;

        address = addressForNrpnNumber (firstVoiceNrpnPage + voiceNrpnPageWidth * layer + number);
        hostIndex = flatIndexForAddress (address);
    }
    else
    {
        if (number >= programLayerParameters)
            return;

        address = addressForNrpnNumber (number);
        hostIndex = positionAndLayerForAddress (address, false).position;
    }

    beginSynthGesture (hostIndex);
    applyParameterChange (address, incomingNrpnValueMsb * 128 + valueLsb, false, true, false);
}

//==============================================================================
void MidiCntrState::handleSysEx (const juce::MemoryBlock& message)
{
    const auto* bytes = bytesOf (message);
    const auto size = message.getSize();

    if (size > 3 && bytes[1] == identityFamily && bytes[3] == identityReplyCommand)
        handleIdentityReply (message);

    // Only whole, well-formed messages of the synthesizer itself.
    if (! SynthDump::isWellFormed (bytes, size))
        return;

    switch (size > 3 ? bytes[3] : 0)
    {
        case SynthDump::programDumpCommand:
        case SynthDump::programEditDumpCommand:
            handleProgramDump (message);
            break;

        case SynthDump::globalParametersCommand:
            storeGlobalParameters (message);
            break;

        case SynthDump::comboDumpCommand:
        case SynthDump::comboEditDumpCommand:
            handleComboDump (message);
            break;

        case SynthDump::programModeReport:
            postEvent (evModeReport, 0, 0, programMode);
            break;

        case SynthDump::comboModeReport:
            postEvent (evModeReport, 0, 0, comboMode);
            break;

        default:
            break;
    }
}

void MidiCntrState::handleIdentityReply (const juce::MemoryBlock&)
{
    // Recognised, and nothing depends on it.
}

void MidiCntrState::storeGlobalParameters (const juce::MemoryBlock& message)
{
    const auto* bytes = bytesOf (message);
    const auto size = message.getSize();

    juce::MemoryBlock values;
    for (size_t i = 0; size > 0 && 4 + 2 * i < size - 1; ++i)
    {
        const auto value = (juce::uint8) (bytes[4 + 2 * i] + 16 * bytes[5 + 2 * i]);
        values.append (&value, 1);
    }

    {
        const juce::ScopedLock sl (globalsLock);
        globalParameters.swapWith (values);
    }

    globalsReceived = 1;
    postEvent (evGlobalsReceived);
}

juce::MemoryBlock MidiCntrState::getGlobalParameters() const
{
    const juce::ScopedLock sl (globalsLock);
    return globalParameters;
}

//==============================================================================
void MidiCntrState::handleProgramDump (const juce::MemoryBlock& message)
{
    const auto* bytes = bytesOf (message);

    if (message.getSize() == (size_t) SynthDump::programEditDumpSize)
    {
        const auto record = SynthDump::unpackProgram (bytes + SynthDump::programEditDumpDataStart, (size_t) ProgramRecord::packedSize);
        virBank.setFromProgram (record.toBlock());
        postEvent (evEditBufferReplaced);
        return;
    }

    if (message.getSize() != (size_t) SynthDump::programDumpSize)
        return;

    const int bank = bytes[4];
    const int program = bytes[5];

    if (bank > lastProgramBank || program > lastSlot)
        return;

    receiveProgramSlot (bank, program,
                        SynthDump::unpackProgram (bytes + SynthDump::programDumpDataStart, (size_t) ProgramRecord::packedSize));
}

void MidiCntrState::handleComboDump (const juce::MemoryBlock& message)
{
    const auto* bytes = bytesOf (message);

    if (message.getSize() == (size_t) SynthDump::comboEditDumpSize)
    {
        const auto record = SynthDump::unpackCombo (bytes + SynthDump::comboEditDumpDataStart, (size_t) ComboRecord::packedSize);
        virBank.setFromCombo (record.toBlock());
        postEvent (evEditBufferReplaced);
        return;
    }

    if (message.getSize() != (size_t) SynthDump::comboDumpSize)
        return;

    const int slot = bytes[4];
    if (slot > lastSlot)
        return;

    receiveComboSlot (slot, SynthDump::unpackCombo (bytes + SynthDump::comboDumpDataStart, (size_t) ComboRecord::packedSize));
}

//==============================================================================
// During a receive only the dump that was asked for last is stored and moves
// the sequence on; any other (a repeat of an earlier answer, a stray dump)
// changes nothing. Outside a receive a dump is a single program or combo.
void MidiCntrState::receiveProgramSlot (int bank, int program, const ProgramRecord& record)
{
    forgetFinishedReceiveAfterNewRequest();

    if (receiveActive != 0)
    {
        const bool awaited = ! finishedReceive.valid && transferKind != receiveComboBank
                             && bank == requestedBank && program == requestedProgram;
        if (! awaited)
            return;

        programBanks[bank]->setRecord (program, record);

        if (transferActive == 0)
            return;

        postEvent (evReceiveProgress, 0, bank, program);

        if (program < lastSlot)
        {
            sendReceiveRequest (requestProgram, bank, program + 1);
        }
        else if (transferKind != receiveAllProgramBanks || bank == lastProgramBank)
        {
            markReceiveFinished (false);
            postEvent (evProgramBankChanged);
            postEvent (evReceiveFinished);
        }
        else
        {
            nextTransferBank = bank + 1;
            nextTransferProgram = 0;
            sendReceiveRequest (requestProgram, bank + 1, 0);
        }
        return;
    }

    if (isAbandonedDump (false))
        return;

    const auto block = record.toBlock();
    if (isLateRepeat (false, bank, program, block))
        return;

    const int layer = juce::jlimit (0, 3, currentLayer.load());
    layerSelection[layer].set (bank, program);
    programBanks[bank]->setRecord (program, record);
    postEvent (evProgramBankChanged);
    virBank.setFromProgram (block);
    postEvent (evEditBufferReplaced);
}

void MidiCntrState::receiveComboSlot (int slot, const ComboRecord& record)
{
    forgetFinishedReceiveAfterNewRequest();

    if (receiveActive != 0)
    {
        const bool awaited = ! finishedReceive.valid && transferKind == receiveComboBank && slot == requestedProgram;
        if (! awaited)
            return;

        comboBank->setRecord (slot, record);

        if (transferActive == 0)
            return;

        postEvent (evReceiveProgress, 0, 0, slot);

        if (slot < lastSlot)
        {
            sendReceiveRequest (requestCombo, 0, slot + 1);
        }
        else
        {
            markReceiveFinished (true);
            postEvent (evComboBankChanged);
            postEvent (evReceiveFinished);
        }
        return;
    }

    if (isAbandonedDump (true))
        return;

    const auto block = record.toBlock();
    if (isLateRepeat (true, 0, slot, block))
        return;

    currentComboSlot = slot;
    comboBank->setRecord (slot, record);
    postEvent (evComboBankChanged);
    virBank.setFromCombo (block);
    postEvent (evEditBufferReplaced);
}

void MidiCntrState::markReceiveFinished (bool combo) noexcept
{
    finishedReceive.valid = true;
    finishedReceive.combo = combo;
    finishedReceive.lastRequestedBank = requestedBank;
    finishedReceive.lastRequestedProgram = requestedProgram;
    finishedReceive.requestSerial = requestSerial;
    finishedReceive.endedAtMs = nowMs();
}

void MidiCntrState::forgetFinishedReceiveAfterNewRequest() noexcept
{
    // Any request, even one for the same slot, asks for an answer that counts.
    if (finishedReceive.valid && requestSerial != finishedReceive.requestSerial)
        finishedReceive.valid = false;
}

// A copy of the last answer of the receive that just ended (that slot,
// identical to what the receive stored, no request sent since, and soon after
// the end): the synthesizer repeating itself. Any other dump is a single one.
bool MidiCntrState::isLateRepeat (bool combo, int bank, int slot, const juce::MemoryBlock& record) const
{
    const auto& f = finishedReceive;
    if (! f.valid || f.combo != combo || slot != f.lastRequestedProgram)
        return false;

    if ((juce::uint32) (nowMs() - f.endedAtMs) >= (juce::uint32) lateRepeatWindowMs)
        return false;

    if (combo)
        return comboBank->getCombo (slot) == record;

    return bank == f.lastRequestedBank && programBanks[bank]->getProgram (slot) == record;
}

// A slot dump of the kind a cancelled receive asked for, soon after the
// cancel and with no request of ours since: the answer that was on its way.
bool MidiCntrState::isAbandonedDump (bool combo) const
{
    if (abandonedReceive != (combo ? abandonedComboDumps : abandonedProgramDumps))
        return false;

    return (juce::uint32) (nowMs() - abandonedAtMs) < (juce::uint32) lateRepeatWindowMs;
}
