#include "midi/JuceMidiBackend.h"
#include "midi/MidiSendThread.h"

#include <mutex>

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

    // The device's own background thread is not used: JUCE's queue cannot
    // be waited on, and drops what is late. Ours sends through the device
    // the same way.
    class JuceOutputPort : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> out)
            : output (std::move (out)),
              sender ([this] (const juce::MidiMessage& m) { output->sendMessageNow (m); })
        {
        }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            sender.add (buffer, startMs, positionsPerSecond);
        }

        void sendNow (const juce::uint8* data, int numBytes) override
        {
            const std::lock_guard<std::mutex> lock (joinLock);
            const auto whole = joiner.add (data, numBytes);

            if (whole.getSize() > 0)
                output->sendMessageNow (juce::MidiMessage (whole.getData(), (int) whole.getSize()));
        }

        void startBackgroundThread() override       { sender.start(); }
        void stopBackgroundThread() override        { sender.stop(); }
        void clearAllPendingMessages() override     { sender.clear(); }
        bool waitUntilSent (int timeoutMs) override { return sender.waitUntilSent (timeoutMs); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
        MidiSendThread sender;      // declared after the output: stopped before it goes
        std::mutex joinLock;
        SysExPieceJoiner joiner;
    };

    std::unique_ptr<MidiInputPort> wrap (std::unique_ptr<juce::MidiInput> input)
    {
        if (input == nullptr)
            return {};
        return std::make_unique<JuceInputPort> (std::move (input));
    }

    std::unique_ptr<MidiOutputPort> wrap (std::unique_ptr<juce::MidiOutput> output)
    {
        if (output == nullptr)
            return {};
        return std::make_unique<JuceOutputPort> (std::move (output));
    }
}

//==============================================================================
juce::MemoryBlock SysExPieceJoiner::add (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    const auto first = data[0];

    if (first == 0xf0)
    {
        collected.replaceAll (data, (size_t) size);
    }
    else if (first < 0x80 || first == 0xf7)
    {
        // The rest of a message: useless without its start.
        if (collected.isEmpty())
            return {};

        if (collected.getSize() + (size_t) size > maxMessageSize)
        {
            // Too long for anything this program sends: drop the broken message.
            collected.reset();
            return {};
        }

        collected.append (data, (size_t) size);
    }
    else
    {
        // A channel or system message. A System Exclusive message left open
        // is abandoned, as a receiver would abandon it; real-time bytes may
        // fall anywhere.
        if (first < 0xf8)
            collected.reset();
        return juce::MemoryBlock (data, (size_t) size);
    }

    if (data[size - 1] != 0xf7)
        return {};

    juce::MemoryBlock whole;
    whole.swapWith (collected);
    return whole;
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
