#include "link/MidiCntrState.h"
#include "files/DataFolder.h"
#include "files/PortSettingsFile.h"

// Choosing, opening and remembering the MIDI ports.

namespace
{
    int indexByName (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& name)
    {
        // Too short to be a device name; also keeps stray bytes from matching.
        if (name.length() <= 2)
            return 0;

        for (int i = 0; i < devices.size(); ++i)
            if (devices.getReference (i).name == name)
                return i + 1;

        return 0;
    }

    constexpr int inputSide = 1;
    constexpr int outputSide = 0;
}

juce::File MidiCntrState::portsFileLocation() const
{
    return DataFolder::get().getChildFile (PortSettingsFile::fileName);
}

int MidiCntrState::inputIndexByName (const juce::String& name) const
{
    return indexByName (midiBackend->getInputDevices(), name);
}

int MidiCntrState::outputIndexByName (const juce::String& name) const
{
    return indexByName (midiBackend->getOutputDevices(), name);
}

MIDI_PORTS_Control::Listing MidiCntrState::listPorts()
{
    return portHolder != nullptr ? portHolder->list() : MIDI_PORTS_Control::Listing();
}

bool MidiCntrState::isInputOpen() const
{
    return portHolder != nullptr && portHolder->isInputOpen();
}

void MidiCntrState::openPort (int isInput, int position)
{
    if (portHolder == nullptr)
        return;

    if (isInput != outputSide)
    {
        portHolder->openPort (isInput, position, this);
        return;
    }

    switchOutput ([this, position] { portHolder->openPort (outputSide, position, this); });
}

void MidiCntrState::switchOutput (const std::function<void()>& open)
{
    std::shared_ptr<MidiOutputPort> closed;
    {
        const juce::ScopedLock sl (nrpnLock);
        outputSwitching = true;
        closed = portHolder->detachOutput();
    }

    // The output that goes sends what it still holds (a bounded wait) with
    // the NRPN lock free: meanwhile a message finds the output closed, and
    // host automation waits for the next output.
    closed.reset();

    // A new output starts a new NRPN stream: the first change must name its
    // parameter again, or it could go out as controller 38 alone. The cache
    // is reset, and the port opened, under the lock every NRPN is sent under,
    // so no change can slip in between with the old cache.
    const juce::ScopedLock sl (nrpnLock);
    resetNrpnCache();

    if (open)
        open();

    outputSwitching = false;
}

void MidiCntrState::openListedPort (int side, int position)
{
    // position counts from 1; 0 opens nothing.
    if (position <= 0)
        return;

    portHolder->refreshDeviceList (side);
    openPort (side, position - 1);
}

void MidiCntrState::rememberPortName (int slot, const juce::Array<juce::MidiDeviceInfo>& devices, int position)
{
    if (position == 0)
        portNames.set (slot, "NONE");
    else if (position >= 1 && position <= devices.size())
        portNames.set (slot, devices.getReference (position - 1).name);
}

void MidiCntrState::selectInputPort (int position)
{
    if (portHolder == nullptr)
        return;

    rememberPortName (0, midiBackend->getInputDevices(), position);
    portHolder->closeInput();
    openListedPort (inputSide, position);
}

void MidiCntrState::selectOutputPort (int position)
{
    if (portHolder == nullptr)
        return;

    rememberPortName (1, midiBackend->getOutputDevices(), position);

    if (position == 0)
    {
        // "NONE" means nothing more goes to the synthesizer.
        switchOutput ({});
    }
    else
    {
        openListedPort (outputSide, position);
    }
}

void MidiCntrState::openSavedPorts()
{
    portHolder = std::make_unique<MIDI_PORTS_Control> (midiBackend);
    synthOutput = portHolder.get();

    loadSavePortSettings (0);

    portHolder->closeInput();
    openListedPort (inputSide, inputIndexByName (portNames[0]));
    openListedPort (outputSide, outputIndexByName (portNames[1]));
}

void MidiCntrState::loadSavePortSettings (int saveMode)
{
    while (portNames.size() < PortSettingsFile::numNames)
        portNames.add ("NONE");

    const auto file = portsFileLocation();

    // Saving, or no file yet: the current names are what the file must hold.
    if (saveMode != 0 || ! file.existsAsFile())
    {
        PortSettingsFile::write (file, portNames);
        return;
    }

    const auto bytes = PortSettingsFile::read (file);

    if (bytes.getSize() < 3)
        PortSettingsFile::write (file, portNames);
    else
        PortSettingsFile::decode (bytes, portNames);
}
