#include "Lib_Manager_Win.h"
#include "plugin/ZentorAudioProcessor.h"
#include "ZentorAudioProcessorEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The VST2 build opens MIDI ports by list position, as its older MIDI
    // interface has no device identifiers; the VST3 build by identifier.
    const bool loadedAsVst2 = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_VST;
    MIDI_PORTS_Control::setDefaultOpenRule (loadedAsVst2 ? MIDI_PORTS_Control::OpenRule::byListPosition
                                                         : MIDI_PORTS_Control::OpenRule::byIdentifier);

    ZentorAudioProcessor::setEditorFactory ([] (ZentorAudioProcessor& p) -> juce::AudioProcessorEditor*
    {
        return new ZentorAudioProcessorEditor (p);
    });
    installLibraryWindowFactory();

    return new ZentorAudioProcessor();
}
