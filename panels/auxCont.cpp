#include "auxCont.h"

auxCont::auxCont (ZentorAudioProcessor* owningProcessor)
    : KelCont (owningProcessor)
{
}

void auxCont::setup (const juce::String& caption)
{
    // A list box as the editor's controls are set up, except that the top is
    // kept as given: their setup lifts it by 16.
    KelCont::setup (0, caption, baseLeft, baseTop + 16, boxWidth, boxHeight, 0, 16, kelListBox, channelFormat, 0);
}
