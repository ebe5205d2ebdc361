#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "files/WindowEventPump.h"
#include "plugin/ZentorAudioProcessor.h"

class MainComp;

// The window the host shows: the main component filling it, a resize corner
// and a tooltip window. Host and corner resize it within 452 x 150 to
// 1377 x 1017; every size is kept in the processor for the next opening.
class ZentorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::ChangeListener
{
public:
    explicit ZentorAudioProcessorEditor (ZentorAudioProcessor& p);
    ~ZentorAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    ZentorAudioProcessor& zentorProcessor;
    juce::ComponentBoundsConstrainer constrainer;
    juce::TooltipWindow tooltipWindow;
    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;

private:
    // Every event of the window system reaches this window and the library
    // window while it is open (one for all instances of the process).
    juce::SharedResourcePointer<WindowEventPump> windowEvents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZentorAudioProcessorEditor)
};
