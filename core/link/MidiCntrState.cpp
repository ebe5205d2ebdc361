/*
 * Holds the synth link's state: the edit buffer and banks, the settings, the host's programs, and
 * the channels that carry values and gestures to the host. Construction builds the tables, loads
 * settings and banks, makes the host channels, opens the saved ports and starts the automation
 * sender last. Destruction sends the remaining automation first and saves last. Changes reach the
 * window as packed events followed by a synchronous listener call. Edits the synthesizer makes are
 * wrapped in host gestures that a timer closes once gestureTimeoutMs passes without a change.
 */
#include "link/MidiCntrState.h"

namespace
{
    // The host takes only 0 to 1: a byte past its maximum (from the
    // synthesizer or a loaded chunk) reads as the maximum.
    float normalised (int raw, int maximum) noexcept
    {
        // The value is clamped to 0..maximum and then divided, so with a maximum of 127 a raw 130
        // gives 1.0 and a raw 64 gives about 0.504. A maximum of zero or below gives 0.
        return maximum > 0 ? (float) juce::jlimit (0, maximum, raw) / (float) maximum : 0.0f;
    }
}

MidiCntrState::MidiCntrState()
    : MidiCntrState (MidiBackend::getDefault())
{
}

MidiCntrState::MidiCntrState (std::shared_ptr<MidiBackend> backend, AutomationSender::ThreadStarter automationThread)
    : clock ([] { return juce::Time::getMillisecondCounter(); }),
      midiBackend (std::move (backend))
{
    initialise (std::move (automationThread));
}

MidiCntrState::~MidiCntrState()
{
    // Automation the host made before it let go still reaches the synthesizer.
    automationSender.reset();
    flushAutomation();

    // Nothing may call back into a half-destroyed object.
    synthOutput = nullptr;
    portHolder.reset();
    stopTimer();
    {
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }

    // Saved once the input is closed, so no received dump lands halfway through.
    loadSaveSettings (1);
    saveDataFile();
}

void MidiCntrState::initialise (AutomationSender::ThreadStarter automationThread)
{
    nrpnOrderMap.build();
    rangeTables.build();

    loadSaveSettings (0);

    const int channel = settingsBlob.getByte (SettingsBlob::channelOffset);
    // A stored channel outside 1..16 falls back to 1, and the fallback is written back into the
    // settings.
    if (channel < 1 || channel > 16)
    {
        baseChannel = 1;
        settingsBlob.setByte (SettingsBlob::channelOffset, 1);
    }
    else
    {
        baseChannel = channel;
    }

    createBanks();
    loadBanksFromDataFile();

    // The host channels and the gesture flags exist before the saved ports open, so anything the
    // ports deliver has somewhere to go.
    valueChannel = std::make_unique<HandlerComp>();
    gestureEndChannel = std::make_unique<HandlerComp>();
    gestureBeginChannel = std::make_unique<HandlerComp>();

    synthGestureFlags.assign ((size_t) numHostParameters, 0);

    openSavedPorts();

    // The sender is made last because its drain and its work check use the queue, the staged count
    // and everything set up above. Work counts as waiting while either the queue has work or
    // values are staged.
    automationSender = std::make_unique<AutomationSender> ([this] { sendAutomationAtDevicePace(); },
                                                           [this] { return automationQueue.hasWork() || numStaged.load() > 0; },
                                                           std::move (automationThread));
    automationSender->start();
}

//==============================================================================
void MidiCntrState::postEvent (int code, int b, int c, int d)
{
    eventQueue.post (MidiStateEvent::make (code, b, c, d));
    // Listeners are called on the posting thread, right after the event is queued.
    notifyListeners();
}

void MidiCntrState::notifyListeners()
{
    const juce::ScopedLock sl (listenerLock);
    // Iterating backwards keeps the indices valid if a listener removes itself during its
    // callback. removeListener takes the same lock, which the calling thread already holds.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->midiStateChanged (*this);
}

std::vector<juce::uint64> MidiCntrState::takeEvents()
{
    return eventQueue.take();
}

int MidiCntrState::getNumPendingEvents() const
{
    return eventQueue.size();
}

void MidiCntrState::addListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    // Null pointers and listeners that are already registered are ignored.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void MidiCntrState::removeListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void MidiCntrState::applyParameterChange (int address, int value, bool sendToSynth, bool forwardToHost, bool postEventToGui)
{
    const auto pl = positionAndLayerForAddress (address, multiMode != 0);

    // The value goes either towards the host or straight into the edit byte, never both.
    if (forwardToHost)
        queueHostValue (pl.position, value);
    else
        setEditByte (pl.position, value);

    if (sendToSynth)
        sendNrpn (pl.layer, nrpnNumberForAddress (address), value);

    if (postEventToGui)
        postEvent (evParameterValue, 0, address, value);
}

void MidiCntrState::queueHostValue (int hostIndex, int rawValue)
{
    // The double modulo maps any index, including negative ones, into 0..199: -1 gives 199, and
    // 450 gives 50.
    valueChannel->pushValue (hostIndex, normalised (rawValue, maximumOf (((hostIndex % 200) + 200) % 200)));
}

void MidiCntrState::queueGestureBegin (int index)
{
    gestureBeginChannel->pushGestureBegin (index);
}

void MidiCntrState::queueGestureEnd (int index)
{
    gestureEndChannel->pushGestureEnd (index);
}

int MidiCntrState::getEditByte (int position) const noexcept
{
    return virBank.getEditByte (position);
}

void MidiCntrState::setEditByte (int position, int value) noexcept
{
    virBank.setEditByte (position, value);
}

void MidiCntrState::setClock (Clock newClock)
{
    const juce::ScopedLock sl (clockLock);
    clock = std::move (newClock);
}

juce::uint32 MidiCntrState::nowMs() const
{
    // The lock keeps a concurrent setClock from replacing the function while it is being called.
    const juce::ScopedLock sl (clockLock);
    return clock();
}

void MidiCntrState::beginSynthGesture (int hostIndex)
{
    bool opened = false;
    {
        const juce::ScopedLock sl (gestureLock);
        const bool flagged = hostIndex >= 0 && hostIndex < (int) synthGestureFlags.size()
                             && synthGestureFlags[(size_t) hostIndex] != 0;

        // A gesture opens only once per index until it is ended. Repeated changes only extend it.
        if (! flagged)
        {
            if (hostIndex >= 0 && hostIndex < (int) synthGestureFlags.size())
                synthGestureFlags[(size_t) hostIndex] = 1;
            synthTouched.push_back (hostIndex);
            opened = true;
        }

        // Each change pushes the deadline forward and restarts the timer for the full timeout.
        gestureDeadline = nowMs() + (juce::uint32) gestureTimeoutMs;
        startTimer (gestureTimeoutMs);
    }

    // The begin is pushed outside gestureLock.
    if (opened)
        gestureBeginChannel->pushGestureBegin (hostIndex);
}

void MidiCntrState::timerCallback()
{
    endSynthGestures (false);
}

void MidiCntrState::endSynthGestures (bool evenIfNotDue)
{
    std::vector<int> touched;
    {
        const juce::ScopedLock sl (gestureLock);

        // The gestures end 1000 ms after the last change, measured on the
        // counter: a timer that fires early only waits for the rest.
        const auto left = (juce::int32) (gestureDeadline - nowMs());
        // A timer that fires at 990 of 1000 ms finds 10 ms left and rearms for those 10 ms.
        // Passing evenIfNotDue skips this wait.
        if (! evenIfNotDue && left > 0 && ! synthTouched.empty())
        {
            startTimer (left);
            return;
        }

        // The touched list is taken and the flags cleared under the lock, while the ends are
        // pushed after it is released.
        touched.swap (synthTouched);
        stopTimer();

        for (auto index : touched)
            if (index >= 0 && index < (int) synthGestureFlags.size())
                synthGestureFlags[(size_t) index] = 0;
    }

    for (auto index : touched)
        gestureEndChannel->pushGestureEnd (index);
}

//==============================================================================
void MidiCntrState::loadIntoEditBuffer (const juce::MemoryBlock& record)
{
    const auto size = record.getSize();
    // Only records of exactly a program's or a combo's size are accepted; any other size is
    // ignored.
    if (size != (size_t) VirBank::programRecordSize && size != (size_t) VirBank::comboRecordSize)
        return;

    // When editLoadDirect is nonzero, the record replaces the edit buffer as a whole. Otherwise it
    // goes through the layer-applying path.
    if (editLoadDirect != 0)
    {
        if (size == (size_t) VirBank::programRecordSize)
            virBank.setFromProgram (record);
        else
            virBank.setFromCombo (record);

        postEvent (evEditBufferReplaced);
    }
    else if (size == (size_t) VirBank::programRecordSize)
    {
        applyProgramLayers (record);
    }
    else
    {
        applyComboLayers (record);
    }
}

void MidiCntrState::recallHostProgram()
{
    {
        const juce::ScopedLock sl (hostProgramLock);
        virBank.recallHostProgram (currentHostProgram);
    }

    if (mode == programMode || mode == comboMode)
        postEvent (evEditBufferReplaced);
}

void MidiCntrState::selectHostProgram (int index)
{
    if (! VirBank::isValidHostProgram (index))
        return;

    bool recalled = false;
    {
        const juce::ScopedLock sl (hostProgramLock);
        currentHostProgram = index;

        // While the host slot panel is open, only the index is stored and the edit buffer is left
        // unchanged.
        if (hostSlotPanelOpen == 0)
        {
            virBank.recallHostProgram (index);
            recalled = true;
        }
    }

    if (! recalled)
        postEvent (evHostProgramSelected);
    else if (mode == programMode || mode == comboMode)
        postEvent (evEditBufferReplaced);
}

void MidiCntrState::renameAndSelectHostProgram (int index, const juce::String& name)
{
    if (! VirBank::isValidHostProgram (index))
        return;

    {
        const juce::ScopedLock sl (hostProgramLock);
        currentHostProgram = index;
        virBank.setHostProgramName (index, name);
        virBank.recallHostProgram (index);
    }

    if (mode == programMode || mode == comboMode)
        postEvent (evEditBufferReplaced);
}

bool MidiCntrState::renameHostProgram (int index, const juce::String& name, int category)
{
    const juce::ScopedLock sl (hostProgramLock);
    // The current program is read under the same lock that selection uses, so the returned flag
    // matches what renameHostProgram was told.
    const bool current = index == currentHostProgram;
    virBank.renameHostProgram (index, name, category, current);
    return current;
}

juce::MemoryBlock MidiCntrState::storeCurrentHostProgram()
{
    const juce::ScopedLock sl (hostProgramLock);
    return virBank.storeHostProgram (currentHostProgram);
}

void MidiCntrState::putCurrentHostProgram (const juce::MemoryBlock& record)
{
    {
        const juce::ScopedLock sl (hostProgramLock);
        virBank.putHostProgram (currentHostProgram, record);
    }

    if (mode == programMode || mode == comboMode)
        postEvent (evEditBufferReplaced);
}

juce::MemoryBlock MidiCntrState::hostProgramAsSaved (int index)
{
    if (! VirBank::isValidHostProgram (index))
        return {};

    const juce::ScopedLock sl (hostProgramLock);
    // The current program is built with storeHostProgram, while every other program is read with
    // getHostProgram.
    return index == currentHostProgram ? virBank.storeHostProgram (index) : virBank.getHostProgram (index);
}

void MidiCntrState::resetNotesAndQueue()
{
    // Only hostMidiQueue is cleared here.
    hostMidiQueue.clear();
}
