#include "midi/JuceMidiBackend.h"
#include "midi/MidiSendThread.h"

namespace
{
    // Without the sequencer device, asking ALSA for ports prints an error line
    // on every call; a plug-in must not fill its host's log with them.
    bool midiSystemPresent()
    {
       #if JUCE_LINUX || JUCE_BSD
        return juce::File ("/dev/snd/seq").exists();
       #else
        return true;
       #endif
    }

    class JuceInputPort : public MidiInputPort
    {
    public:
        explicit JuceInputPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
        ~JuceInputPort() override   { input->stop(); }

        void start() override       { input->start(); }
        void stop() override        { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    std::unique_ptr<MidiInputPort> wrap (std::unique_ptr<juce::MidiInput> input)
    {
        if (input == nullptr)
            return {};
        return std::make_unique<JuceInputPort> (std::move (input));
    }

    // The device's own background thread is not used: its queue has no
    // bound and drops what is late. Ours sends through the device and
    // shares it, so a thread left behind by a hung device still has it.
    std::unique_ptr<MidiOutputPort> wrap (std::unique_ptr<juce::MidiOutput> output)
    {
        if (output == nullptr)
            return {};

        std::shared_ptr<juce::MidiOutput> device (std::move (output));
        return std::make_unique<MidiSendThread> ([device] (const juce::MidiMessage& m) { device->sendMessageNow (m); });
    }
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> JuceMidiBackend::getInputDevices()
{
    return midiSystemPresent() ? juce::MidiInput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiBackend::getOutputDevices()
{
    return midiSystemPresent() ? juce::MidiOutput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
}

std::unique_ptr<MidiInputPort> JuceMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (! midiSystemPresent() || callback == nullptr)
        return {};
    return wrap (juce::MidiInput::openDevice (identifier, callback));
}

std::unique_ptr<MidiOutputPort> JuceMidiBackend::openOutput (const juce::String& identifier)
{
    if (! midiSystemPresent())
        return {};
    return wrap (juce::MidiOutput::openDevice (identifier));
}

// The index-based calls are JUCE's older interface, which the VST2 build keeps.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
JUCE_BEGIN_IGNORE_WARNINGS_MSVC (4996)

std::unique_ptr<MidiInputPort> JuceMidiBackend::openInputAt (int position, juce::MidiInputCallback* callback)
{
    if (! midiSystemPresent() || callback == nullptr || position < 0)
        return {};
    return wrap (juce::MidiInput::openDevice (position, callback));
}

std::unique_ptr<MidiOutputPort> JuceMidiBackend::openOutputAt (int position)
{
    if (! midiSystemPresent() || position < 0)
        return {};
    return wrap (juce::MidiOutput::openDevice (position));
}

JUCE_END_IGNORE_WARNINGS_MSVC
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
