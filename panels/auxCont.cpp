#include "auxCont.h"
#include "EmbeddedImages.h"

auxCont::auxCont (ZentorAudioProcessor* owningProcessor)
    : KelCont (owningProcessor)
{
}

void auxCont::setup (const juce::String& caption)
{
    index = 0;
    label = caption;
    minimum = 0;
    maximum = 16;
    style = kelListBox;
    formatCode = channelFormat;
    group = 0;
    value = 0;

    // Unlike the editor's controls, the top is kept as given.
    baseX = (float) baseLeft;
    baseY = (float) baseTop;
    baseWidth = (float) boxWidth;
    baseHeight = (float) boxHeight;
    width = boxWidth;
    height = boxHeight;

    setBounds (baseLeft, baseTop, boxWidth, boxHeight);

    listBoxBodyImage = EmbeddedImages::get (EmbeddedImages::listBoxBodyImage);
    listBoxArrowImage = EmbeddedImages::get (EmbeddedImages::listBoxArrowImage);
    listBoxFrameImage = EmbeddedImages::get (EmbeddedImages::listBoxFrameImage);
}
