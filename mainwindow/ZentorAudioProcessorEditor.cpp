/*
 * Hosts the main component and a resize corner, sizing both to the editor and saving each size in
 * the processor's editorWidth and editorHeight. The constructor sets the size limits before it
 * restores the saved size, and resized passes each later size to the children and back to the
 * processor.
 */
#include "ZentorAudioProcessorEditor.h"
#include "EditorDesignSize.h"
#include "MainComp.h"

namespace
{
    constexpr int cornerSize = 16;
}

ZentorAudioProcessorEditor::ZentorAudioProcessorEditor (ZentorAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      zentorProcessor (p)
{
    using namespace EditorDesignSize;

    mainComp = std::make_unique<MainComp> (p);
    addAndMakeVisible (mainComp.get());
    // A placeholder size only: setSize below runs resized, which gives the component the editor's
    // full size.
    mainComp->setBounds (0, 0, 10, 10);
    mainComp->addChangeListener (this);

    resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (resizeCorner.get());

    // The corner and the host share this constrainer, so both resize within the same limits.
    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);

    // The host resizes within the same limits as the corner.
    setConstrainer (&constrainer);
    setResizable (true, false);

    setSize (p.editorWidth, p.editorHeight);
    // The editor listens to the processor; changeListenerCallback below does nothing with these
    // broadcasts.
    p.addChangeListener (this);
}

ZentorAudioProcessorEditor::~ZentorAudioProcessorEditor()
{
    // The editor stops listening before its children go, so no broadcast reaches a half-torn-down
    // editor.
    zentorProcessor.removeChangeListener (this);
    mainComp.reset();
    resizeCorner.reset();
}

void ZentorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2e3335));
}

void ZentorAudioProcessorEditor::resized()
{
    const int w = getWidth(), h = getHeight();

    // The main component keeps its position and takes the editor's full width and height.
    if (mainComp != nullptr)
        mainComp->setBounds (mainComp->getX(), mainComp->getY(), w, h);

    if (resizeCorner != nullptr)
        resizeCorner->setBounds (w - cornerSize, h - cornerSize, cornerSize, cornerSize);

    // Storing every size here lets the constructor's setSize restore it the next time the editor
    // opens.
    zentorProcessor.editorWidth = w;
    zentorProcessor.editorHeight = h;
}

void ZentorAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
