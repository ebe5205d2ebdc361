#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

#include "link/MidiCntrState.h"
#include "plugin/MessageThreadCheck.h"

// The object the host talks to: 800 parameters over the edit buffer, 128 host
// programs, two state chunks, and the host's MIDI output.
class ZentorAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             public juce::ChangeListener
{
public:
    static constexpr int numParameters = 800;
    static constexpr int numPrograms = 128;
    static constexpr int bankChunkHeaderSize = 26;
    static constexpr int programChunkHeaderSize = 30;
    static constexpr int bankChunkSize = bankChunkHeaderSize + VirBank::hostBankSize;
    static constexpr int programChunkSize = programChunkHeaderSize + VirBank::editRecordSize;

    using EditorFactory = std::function<juce::AudioProcessorEditor* (ZentorAudioProcessor&)>;

    ZentorAudioProcessor();
    ~ZentorAudioProcessor() override;

    // The editor window lives in a later layer; the plug-in entry installs it.
    static void setEditorFactory (EditorFactory factory);

    // Editor size for a main display of the given usable width (0: unknown).
    static juce::Point<int> initialEditorSize (int usableWidth) noexcept;

    //==============================================================================
    const juce::String getName() const override                 { return "Zuziv ODU"; }
    bool acceptsMidi() const override                           { return true; }
    bool producesMidi() const override                          { return true; }
    bool isMidiEffect() const override                          { return false; }
    double getTailLengthSeconds() const override                { return 0.0; }
    bool hasEditor() const override                             { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // One stereo input and one stereo output bus, nothing else, so no host
    // widens its track for a plug-in that makes no sound.
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;

    // Index-based parameter operations; the HostParameter objects forward here.
    int getNumParameters() override                             { return numParameters; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

    // Sets the value through the parameter object so host listeners hear of it.
    void setParameterNotifyingHost (int index, float newValue);
    juce::String getParameterTextForValue (int index, float normalisedValue);
    int getParameterMaximum (int index) const;
    int rawValueFor (int index, float normalisedValue) const;
    // The stored byte of a host parameter, within its range.
    int hostRawValue (int index) const;

    void beginParameterGesture (int index);
    void endParameterGesture (int index);

    int getNumPrograms() override                               { return numPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    // The chunk of one host program as a preset file holds it now (the
    // current one with the sound being edited stored into it); false for an
    // index that is no host program.
    bool getProgramStateInformation (int index, juce::MemoryBlock& destData);
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    MidiCntrState& getMidiState() noexcept                      { return midiState; }

    int editorWidth = 1148;
    int editorHeight = 702;

private:
    juce::uint8 hostGestureFlags[1000] {};
    MidiCntrState midiState;
    MessageThreadCheck messageThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZentorAudioProcessor)
};
