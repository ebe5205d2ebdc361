/*
 * Each host parameter keeps only its index and passes every query and change to the processor,
 * which does the clamping and conversion.
 */
#include "plugin/HostParameter.h"
#include "plugin/ZentorAudioProcessor.h"

HostParameter::HostParameter (ZentorAudioProcessor& owner, int index)
    : processor (owner), hostIndex (index)
{
}

float HostParameter::getValue() const
{
    return processor.getParameter (hostIndex);
}

void HostParameter::setValue (float newValue)
{
    processor.setParameter (hostIndex, newValue);
}

float HostParameter::getDefaultValue() const
{
    return 0.0f;
}

juce::String HostParameter::getName (int maximumStringLength) const
{
    // The jmax keeps a negative length limit from reaching substring, so such a limit gives an
    // empty name.
    return processor.getParameterName (hostIndex).substring (0, juce::jmax (0, maximumStringLength));
}

juce::String HostParameter::getLabel() const
{
    return {};
}

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    return processor.getParameterTextForValue (hostIndex, normalisedValue).substring (0, juce::jmax (0, maximumStringLength));
}

float HostParameter::getValueForText (const juce::String& text) const
{
    const int maximum = processor.getParameterMaximum (hostIndex);
    // Text is read as the raw integer and divided by the parameter's maximum. With maximum 127,
    // "64" gives about 0.504. A maximum of 0 gives 0.
    return maximum > 0 ? juce::jlimit (0.0f, 1.0f, (float) text.getIntValue() / (float) maximum) : 0.0f;
}
