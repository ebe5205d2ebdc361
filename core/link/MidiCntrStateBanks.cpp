/*
 * Builds the four program banks and the combo bank and fills them from factory data or a bank-file
 * image. It turns a program choice into an edit-buffer load and a bank and program change, by mode
 * and multi flag, and stores incoming records in a bank or the edit buffer. It also maps host
 * indices to the addresses they are sent to; automation from the host is stored at once and queued
 * with its channel and number already fixed for the automation sender.
 */
#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"
#include "sound/TetraDataLayout.h"

namespace
{
    const char* const programBankNames[MidiCntrState::numProgramBanks] = {
        "Program Bank A", "Program Bank B", "Program Bank C", "Program Bank D"
    };

    int clampedLayer (int layer) noexcept
    {
        // Pins any layer to 0..3 (5 gives 3), so layerSelection is never indexed past its four
        // entries.
        return juce::jlimit (0, 3, layer);
    }
}

void MidiCntrState::createBanks()
{
    // Bank index k is the k-th name, and the factory and image loaders are handed the same k.
    for (auto* name : programBankNames)
        programBanks.add (new Bank_Program (name));

    comboBank = std::make_unique<Bank_Combo> ("Combo Bank");
}

Bank_Program* MidiCntrState::getProgramBank (int index) const noexcept
{
    return index >= 0 && index < programBanks.size() ? programBanks.getUnchecked (index) : nullptr;
}

void MidiCntrState::loadFactoryBanks()
{
    for (int k = 0; k < programBanks.size(); ++k)
        programBanks.getUnchecked (k)->loadFactoryBank (k);

    comboBank->loadFactoryBank();
}

bool MidiCntrState::loadBanksFromImage (const void* image, size_t imageSize)
{
    // A null or short image returns before any bank is touched; past this check the result is the
    // combo bank's load alone.
    if (image == nullptr || imageSize < (size_t) TetraDataLayout::fileSize)
        return false;

    for (int k = 0; k < programBanks.size(); ++k)
        programBanks.getUnchecked (k)->loadFromImage (k, image, imageSize);

    return comboBank->loadFromImage (image, imageSize);
}

//==============================================================================
void MidiCntrState::selectProgram (int bank, int program, bool sendToSynth)
{
    if (getProgramBank (bank) == nullptr || ! Bank_Program::isValidSlot (program))
        return;

    const int layer = clampedLayer (currentLayer);

    // In multi mode only program mode picks, and the program replaces just the current layer's
    // voice, sent on that layer's channel.
    if (multiMode != 0)
    {
        if (mode != programMode)
            return;

        layerSelection[layer].set (bank, program);
        virBank.setVoiceLayer (layer, programBanks[bank]->getProgram (program));   // its layer A only
        postEvent (evEditBufferReplaced);
        sendBankAndProgram (baseChannel + layer, bank, program, sendToSynth);
    }
    else if (mode == programMode)
    {
        layerSelection[layer].set (bank, program);
        loadIntoEditBuffer (programBanks[bank]->getProgram (program));
        sendBankAndProgram (baseChannel + layer, bank, program, sendToSynth);
    }
    else
    {
        // In combo mode the program number is the combo slot, sent as bank 0 on the base channel.
        currentComboSlot = program;
        loadIntoEditBuffer (comboBank->getCombo (program));
        sendBankAndProgram (baseChannel, 0, program, sendToSynth);
    }
}

void MidiCntrState::putProgramRecord (bool toBank, int bank, int slot, const juce::MemoryBlock& record)
{
    if (toBank)
    {
        // An invalid bank or slot drops the record with no event posted.
        if (auto* b = getProgramBank (bank); b != nullptr && Bank_Program::isValidSlot (slot))
        {
            b->setProgram (slot, record);
            postEvent (evProgramBankChanged);
        }
        return;
    }

    virBank.setFromProgram (record);
    postEvent (evEditBufferReplaced);
}

void MidiCntrState::putComboRecord (bool toBank, int slot, const juce::MemoryBlock& record)
{
    if (toBank)
    {
        if (Bank_Combo::isValidSlot (slot))
        {
            comboBank->setCombo (slot, record);
            postEvent (evComboBankChanged);
        }
        return;
    }

    virBank.setFromCombo (record);
    postEvent (evEditBufferReplaced);
}

void MidiCntrState::abandonReceive()
{
    // The guard goes up before the flags come down: a dump the MIDI input
    // thread takes in between is then dropped, never loaded.
    if (receiveActive != 0)
    {
        abandonedAtMs = nowMs();
        // A combo-bank receive leaves combo slot dumps to drop; any other kind leaves program
        // ones.
        abandonedReceive = transferKind == receiveComboBank ? abandonedComboDumps : abandonedProgramDumps;
    }

    transferActive = 0;
    receiveActive = 0;
}

void MidiCntrState::putLayerRecord (int layer, const juce::MemoryBlock& block)
{
    if (layer < 0 || layer > 3)
        return;

    virBank.setVoiceLayer (layer, block);
    postEvent (evEditBufferReplaced);
}

void MidiCntrState::storeSendAndPost (int address, int value)
{
    applyParameterChange (address, value, true, false, true);
}

namespace
{
    // Program mode without multi: voices 3 and 4, and voice 2's name bytes
    // (which would land on the synthesizer's global range), are only stored.
    int sentAddressFor (int hostIndex, int synthMode, bool multi) noexcept
    {
        const int address = addressForHostIndex (hostIndex, synthMode, multi);
        // Example: address 400 lies in 384..511 and gives -1, so it is only stored, while 0..383
        // and 512 upward are sent.
        return address < 0 || (address >= 384 && address < 512) ? -1 : address;
    }
}

int MidiCntrState::sendAddressForHostIndex (int hostIndex) const noexcept
{
    return sentAddressFor (hostIndex, mode, multiMode != 0);
}

void MidiCntrState::applyHostIndexValue (int hostIndex, int value)
{
    const int address = sendAddressForHostIndex (hostIndex);

    // Only-stored indices set the edit byte alone, with no NRPN or event; sent ones use
    // applyParameterChange with forwarding to the host off.
    if (address < 0)
        setEditByte (hostIndex, value);
    else
        storeSendAndPost (address, value);
}

void MidiCntrState::automateHostIndex (int hostIndex, int value) noexcept
{
    // A sent address's record position is the host index itself.
    setEditByte (hostIndex, value);

    // Where it goes is settled now, from one reading of the mode, the multi
    // flag and the channel: the window may change them before it is sent.
    const bool multi = multiMode != 0;
    const int address = sentAddressFor (hostIndex, mode, multi);
    if (address < 0)
        return;

    // Fixing the channel and number here means a later layer, mode or channel change cannot
    // redirect a value already queued.
    const auto target = nrpnTarget (positionAndLayerForAddress (address, multi).layer, nrpnNumberForAddress (address), multi);
    automationQueue.push ({ address, target.channel, target.number, value });

    if (automationSender != nullptr)
        automationSender->wake();
}
