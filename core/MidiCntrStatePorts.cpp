/*
 * Chooses, opens and saves the MIDI ports. A port position of 0 means "NONE", and position n picks
 * device n - 1 from the backend's list. portNames[0] holds the input name and portNames[1] the
 * output name, both kept in the port settings file. openSavedPorts creates portHolder and reopens
 * the saved devices by name. The select and open calls return early until it has run. Opening or
 * dropping an output clears the NRPN cache.
 */
#include "MidiCntrState.h"
#include "DataFolder.h"
#include "PortSettingsFile.h"

// Choosing, opening and remembering the MIDI ports.

namespace
{
    // Returns a 1-based position, or 0 when nothing matches, so that 0 lines up with "NONE". A
    // match at index 0 returns 1.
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

    // Side codes passed to the port holder: 1 for input, 0 for output.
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

void MidiCntrState::openPort (int isInput, int position)
{
    if (portHolder == nullptr)
        return;

    portHolder->openPort (isInput, position, this);

    // A new output starts a new NRPN stream: the first change must name its
    // parameter again, or it could go out as controller 38 alone.
    if (isInput == outputSide)
        resetNrpnCache();
}

void MidiCntrState::selectInputPort (int position)
{
    if (portHolder == nullptr)
        return;

    const auto devices = midiBackend->getInputDevices();

    // A position past the end of the list leaves the saved name unchanged.
    if (position == 0)
        portNames.set (0, "NONE");
    else if (position >= 1 && position <= devices.size())
        portNames.set (0, devices.getReference (position - 1).name);

    // The current input is always closed first, so position 0 leaves no input open.
    portHolder->closeInput();

    if (position > 0)
    {
        portHolder->refreshDeviceList (inputSide);
        openPort (inputSide, position - 1);
    }
}

void MidiCntrState::selectOutputPort (int position)
{
    if (portHolder == nullptr)
        return;

    const auto devices = midiBackend->getOutputDevices();

    if (position == 0)
        portNames.set (1, "NONE");
    else if (position >= 1 && position <= devices.size())
        portNames.set (1, devices.getReference (position - 1).name);

    if (position > 0)
    {
        portHolder->refreshDeviceList (outputSide);
        openPort (outputSide, position - 1);
    }
    else if (position == 0)
    {
        // "NONE" means nothing more goes to the synthesizer.
        portHolder->closePort (outputSide, portHolder->getOutputIndex());
        resetNrpnCache();
    }
}

void MidiCntrState::openSavedPorts()
{
    portHolder = std::make_unique<MIDI_PORTS_Control> (midiBackend);
    // synthOutput points into the holder this object owns, so isOutputOpen and every send go
    // through it.
    synthOutput = portHolder.get();

    // Loads the saved names (saveMode 0) before they are looked up below.
    loadSavePortSettings (0);

    const int a = inputIndexByName (portNames[0]);
    portHolder->closeInput();

    if (a > 0)
    {
        portHolder->refreshDeviceList (inputSide);
        openPort (inputSide, a - 1);
    }

    const int c = outputIndexByName (portNames[1]);

    if (c > 0)
    {
        portHolder->refreshDeviceList (outputSide);
        openPort (outputSide, c - 1);
    }
}

void MidiCntrState::loadSavePortSettings (int saveMode)
{
    // Pads the list with "NONE" up to numNames, so indices 0 and 1 exist before any read.
    while (portNames.size() < PortSettingsFile::numNames)
        portNames.add ("NONE");

    const auto file = portsFileLocation();

    // A missing file is first created from the current names. If it still does not exist, the
    // names stay as they are.
    if (! file.existsAsFile())
        PortSettingsFile::write (file, portNames);

    if (! file.existsAsFile())
        return;

    if (saveMode != 0)
    {
        PortSettingsFile::write (file, portNames);
        return;
    }

    const auto bytes = PortSettingsFile::read (file);

    // Fewer than 3 bytes is treated as unreadable: the file is rewritten from the current names
    // instead of being decoded.
    if (bytes.getSize() < 3)
        PortSettingsFile::write (file, portNames);
    else
        PortSettingsFile::decode (bytes, portNames);
}
