#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ZentorAudioProcessor;

// One of the 800 host parameters: forwards every call to the processor's
// index-based operations, which own the behaviour.
class HostParameter : public juce::AudioProcessorParameter
{
public:
    HostParameter (ZentorAudioProcessor& owner, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override     { return true; }

private:
    ZentorAudioProcessor& processor;
    const int hostIndex;
};
