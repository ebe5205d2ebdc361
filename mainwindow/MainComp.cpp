#include "MainComp.h"
#include "EditorDesignSize.h"
#include "MenuTexts.h"

namespace
{
    using namespace EditorDesignSize;

    // Positions of the window geometry in the settings image (32-bit, big-endian).
    enum GeometryField : int
    {
        mainX = 12, mainY = 16, mainWidth = 20, mainHeight = 24,
        editorWidthField = 36, editorHeightField = 40,
        keyboardX = 44, keyboardY = 48, keyboardWidth = 52, keyboardHeightField = 56,
        zoomField = 60
    };
}

MainComp::MainComp (ZentorAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      zentorProcessor (p),
      midiState (p.getMidiState())
{
    // Records picked for editing go straight into the edit buffer from now on.
    midiState.editLoadDirect = 1;

    built = false;
    buildChildren();
    built = true;

    midiState.addListener (this);
    layoutChildren();

    // Events queued before this window existed (and the globals request just
    // posted) are shown now, not only at the next post: without an answer
    // from the synthesizer there would be none, and the status stayed blank.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    closeForTeardown();
    releaseChildren();
}

//==============================================================================
void MainComp::buildChildren()
{
    midiState.transferActive = 0;
    midiState.receiveActive = 0;
    midiState.transferTimerActive = 0;
    midiState.pageBase = 0;

    buildBankPage();

    editorPanel = std::make_unique<EditorPanel> (zentorProcessor);
    seqPanel = std::make_unique<SeqPanel> (zentorProcessor);
    addChildComponent (editorPanel.get());
    addChildComponent (seqPanel.get());
    editorPanel->addChangeListener (this);
    seqPanel->addChangeListener (this);
    editorPanel->setVisible (true);

    flashPanel = std::make_unique<FlashPanel> (zentorProcessor);
    addChildComponent (flashPanel.get());
    flashPanel->addChangeListener (this);

    keyBrd = std::make_unique<KeyBrd> (zentorProcessor);
    addChildComponent (keyBrd.get());
    keyBrd->addChangeListener (this);
    keyBrd->setAlwaysOnTop (true);
    keyBrd->setVisible (true);

    appBar = std::make_unique<AppBar> (midiState);
    addAndMakeVisible (appBar.get());
    appBar->setBounds (0, 0, designWidth, barHeight);
    appBar->addChangeListener (this);
    for (auto* b : appBar->buttons)
        b->addChangeListener (this);
    appBar->libraryButton->addChangeListener (this);
    appBar->channelLabel->addChangeListener (this);

    appBar->channelLabel->setText ("Chan: " + juce::String (midiState.settingsBlob.getByte (SettingsBlob::channelOffset)));

    connectPanelListeners();
    connectMenuHooks();
    refreshEditPage();
    setSize (designWidth, buildHeight);
    updateVoiceLabels (midiState.mode, false);

    midiState.requestGlobalParameters();
    midiState.sendGlobalNrpn (413, 2);
}

void MainComp::connectPanelListeners()
{
    midiState.incomingNrpnNumberMsb = 255;
    midiState.incomingNrpnNumberLsb = 255;
    currentPage = editorPage;

    editorPanel->lcd->addChangeListener (this);
    editorPanel->assignButton->addChangeListener (this);
    editorPanel->sequencerButton->addChangeListener (this);
    seqPanel->programButton->addChangeListener (this);
    for (auto* tab : editorPanel->tabs)
        tab->addChangeListener (this);
}

float MainComp::getScale() const noexcept
{
    return scaleForWidth (getWidth());
}

int MainComp::keyboardTop() const
{
    return keyBrd->getY();
}

void MainComp::layoutChildren()
{
    const int w = getWidth(), h = getHeight();
    const float s = scaleForWidth (w);
    midiState.scaleFactor = s;

    if (appBar != nullptr)
        appBar->setBounds (appBar->getX(), appBar->getY(), w, barHeight);

    // Every layout docks the keyboard strip and lifts it above the pages.
    keyBrd->setScale (s);
    const int k = keyboardTop();
    layoutWriteWindow (w, k);
    layoutDialogs (w, h);

    if (flashPanel->isVisible())
        placeSectionPopup();

    if (bankPageShown)
    {
        editorPanel->setBounds (0, barHeight, w, (int) ((float) bankStripHeight * s));
        layoutBankPage (w, k);
    }
    else if (currentPage == editorPage)
    {
        seqPanel->setVisible (false);
        editorPanel->setBounds (0, barHeight, w, k - barHeight);
        editorPanel->setScale (s);
        if (! editorPanel->isVisible())
            editorPanel->setVisible (true);
    }

    if (currentPage == sequencerPage)
    {
        // The page fills what the editor page would: a page kept at its
        // design size would be cut off in a window wider than 1148.
        seqPanel->setBounds (0, barHeight, w, k - barHeight);
        seqPanel->setScale (s);
        seqPanel->repaint();
        seqPanel->setVisible (true);

        // The small editor over the four-track overview; while one track is
        // shown alone it stays off the surface.
        editorPanel->setBounds ((int) ((float) insetX * s), (int) ((float) insetY * s) + barHeight,
                                (int) ((float) insetWidth * s), (int) ((float) insetHeight * s));
        if (! seqPanel->singleTrack)
        {
            editorPanel->setScale (s * insetScale);
            editorPanel->setAlwaysOnTop (true);
            editorPanel->setVisible (true);
        }
    }

    restackOverlays();
}

void MainComp::restackOverlays()
{
    // Pages and the keyboard strip come forward by being made always-on-top
    // again, so an overlay must be always-on-top too and be raised after them,
    // or it opens beneath a page: invisible, and deaf to its own buttons.
    auto raise = [] (juce::Component* overlay)
    {
        if (overlay != nullptr)
        {
            overlay->setAlwaysOnTop (true);
            overlay->toFront (false);
        }
    };

    raise (writeWindow.get());
    raise (midiSetup.get());
    raise (hostSlotChooser.get());

    // MIDI and HOST close their pages again: the command bar stays above them.
    if (midiSetup != nullptr || hostSlotChooser != nullptr)
        raise (appBar.get());

    raise (messageBox.get());
    raise (aboutPanel.get());

    if (auto* panel = transfers != nullptr ? transfers->getPanel() : nullptr)
    {
        // Wholly inside the window, so CANCEL can always be reached.
        panel->setBounds (0, 0, juce::jmin (panel->openedWidth, getWidth()), juce::jmin (panel->openedHeight, getHeight()));
        raise (panel);
    }
}

void MainComp::resized()
{
    if (! built)
        return;

    layoutChildren();
    storeWindowGeometry();
}

void MainComp::storeWindowGeometry()
{
    auto& blob = midiState.settingsBlob;
    blob.setInt32 (mainX, getX());
    blob.setInt32 (mainY, getY());
    blob.setInt32 (mainWidth, getWidth());
    blob.setInt32 (mainHeight, getHeight());
    blob.setInt32 (editorWidthField, editorPanel->getWidth());
    blob.setInt32 (editorHeightField, editorPanel->getHeight());
    blob.setInt32 (keyboardX, keyBrd->getX());
    blob.setInt32 (keyboardY, keyBrd->getY());
    blob.setInt32 (keyboardWidth, keyBrd->getWidth());
    blob.setInt32 (keyboardHeightField, keyBrd->getHeight());
    blob.setInt32 (zoomField, (int) (midiState.zoom * 1000.0f));
}

//==============================================================================
void MainComp::midiStateChanged (MidiCntrState&)
{
    // Any thread: only the trigger, which is safe from everywhere.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    // Taking the queue empties it in the same locked step; events posted while
    // these are handled trigger the next update.
    for (auto event : midiState.takeEvents())
        handleStateEvent (event);
}

void MainComp::sendWidgetChangeMessage (juce::ChangeBroadcaster& widget)
{
    widget.sendChangeMessage();
}

juce::String MainComp::categoryText (int category)
{
    return MenuTexts::categoryText (category);
}

//==============================================================================
void MainComp::closeForTeardown()
{
    // A closed window leaves nothing running that only it could end: host
    // program changes would be ignored for good while the slot flag stayed
    // set, a transfer would never finish, and the chosen ports not be kept.
    midiState.hostSlotPanelOpen = 0;

    if (midiState.transferActive != 0 || midiState.receiveActive != 0)
        cancelTransfer();

    closeMidiSetup();
}

void MainComp::releaseChildren()
{
    libraryWindow.window.reset();
    libraryWindow.toolStrip = nullptr;
    messageBox.reset();

    midiState.removeListener (this);

    bankComp.reset();
    editorPanel.reset();
    midiSetup.reset();
    seqPanel.reset();
    appBar.reset();
    aboutPanel.reset();
    writeWindow.reset();
    transfers.reset();
    keyBrd.reset();
    hostSlotChooser.reset();
    flashPanel.reset();

    cancelPendingUpdate();
    stopTimer();
}
