#include "ZentorAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZentorAudioProcessor();
}
