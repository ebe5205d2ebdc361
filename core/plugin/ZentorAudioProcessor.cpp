/*
 * Maps the host's index-based parameter, program and state calls onto MidiCntrState. The 800 host
 * parameters repeat the 200 sound parameters four times: index / 200 picks the V group and index %
 * 200 the parameter. Normalised values become integer bytes scaled by that parameter's maximum. A
 * value set on the message thread goes straight to applyHostIndexValue, and one set on any other
 * thread goes to automateHostIndex. Changes made inside the MIDI state come back as broadcasts on
 * three channels, and the processor passes them to the host as value notifications and gesture
 * begins and ends. Each state chunk is a magic-plus-version header followed by the bank or one
 * edit record.
 */
#include "plugin/ZentorAudioProcessor.h"
#include "plugin/HostParameter.h"
#include "sound/ParameterText.h"
#include "plugin/StateChunks.h"

#include <cmath>

namespace
{
    // A function-local static is shared by every processor, so setEditorFactory affects each later
    // createEditor call.
    ZentorAudioProcessor::EditorFactory& editorFactory()
    {
        static ZentorAudioProcessor::EditorFactory factory;
        return factory;
    }

    // Until the editor window is installed: an empty editor of the right size.
    class BlankEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit BlankEditor (ZentorAudioProcessor& p) : juce::AudioProcessorEditor (p)
        {
            setSize (p.editorWidth, p.editorHeight);
        }

        void paint (juce::Graphics& g) override   { g.fillAll (juce::Colour (0xff232323)); }
    };

    // Returns 0 when no primary display is reported, and initialEditorSize reads 0 as unknown.
    int usableMainDisplayWidth()
    {
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea.getWidth();
        return 0;
    }
}

ZentorAudioProcessor::ZentorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Each HostParameter calls back into this processor by index, and addParameter takes ownership
    // of it.
    for (int i = 0; i < numParameters; ++i)
        addParameter (new HostParameter (*this, i));

    // changeListenerCallback tells these three sources apart by address.
    midiState.getValueChannel().addChangeListener (this);
    midiState.getGestureEndChannel().addChangeListener (this);
    midiState.getGestureBeginChannel().addChangeListener (this);

    // The size is chosen once, from whichever display is attached at construction. Editors created
    // later read editorWidth and editorHeight.
    const auto size = initialEditorSize (usableMainDisplayWidth());
    editorWidth = size.x;
    editorHeight = size.y;

    // The plug-in makes no sound, so it reports no latency, here and again at every prepare.
    setLatencySamples (0);
}

ZentorAudioProcessor::~ZentorAudioProcessor()
{
    // Unregistering here stops any broadcast from reaching a processor that is being destroyed.
    midiState.getValueChannel().removeChangeListener (this);
    midiState.getGestureEndChannel().removeChangeListener (this);
    midiState.getGestureBeginChannel().removeChangeListener (this);
}

void ZentorAudioProcessor::setEditorFactory (EditorFactory factory)
{
    editorFactory() = std::move (factory);
}

// For example, a usable width of 1024 gives 975 x 596, while 0 or any width of 1148 or more gives
// 1148 x 702.
juce::Point<int> ZentorAudioProcessor::initialEditorSize (int usableWidth) noexcept
{
    // An unknown display (none attached) gets the full size.
    if (usableWidth > 0 && usableWidth < 1148)
        return { 975, 596 };
    return { 1148, 702 };
}

juce::AudioProcessorEditor* ZentorAudioProcessor::createEditor()
{
    // refresh records the id only when called on the message thread. This gives setParameter's
    // lock-free check a current answer.
    messageThread.refresh();

    if (auto& factory = editorFactory())
        return factory (*this);
    return new BlankEditor (*this);
}

//==============================================================================
bool ZentorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
        && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void ZentorAudioProcessor::prepareToPlay (double, int)
{
    setLatencySamples (0);
    // Notes and the output queue are reset on both prepare and release, so neither carries over
    // into the next playback session.
    midiState.resetNotesAndQueue();
}

void ZentorAudioProcessor::releaseResources()
{
    midiState.resetNotesAndQueue();
}

void ZentorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Host MIDI is handed over first, so it is handled even for a block whose audio is marked
    // cleared.
    midiState.renderHostMidi (midi, buffer.getNumSamples());

    if (buffer.hasBeenCleared())
        return;

    // Only output channels beyond the input count are cleared, and inputs pass through untouched.
    // With stereo in and out the loop runs zero times.
    const int numIns = getTotalNumInputChannels();
    const int numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int ch = numIns; ch < numOuts; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

const juce::String ZentorAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String ZentorAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

//==============================================================================
const juce::String ZentorAudioProcessor::getParameterName (int index)
{
    if (index < 0 || index >= numParameters)
        return {};
    // For example, index 450 gives "V3 " plus the short name of sound parameter 50 (450 / 200 + 1
    // = 3, 450 % 200 = 50).
    return "V" + juce::String (index / 200 + 1) + " " + getParameterShortName (index % 200);
}

int ZentorAudioProcessor::getParameterMaximum (int index) const
{
    if (index < 0 || index >= numParameters)
        return 0;
    // All four groups share each sound parameter's maximum. An index outside 0..799 gives 0, which
    // callers treat as having no range.
    return midiState.maximumOf (index % 200);
}

// For example, a stored byte of 200 under a maximum of 127 is reported as 127.
int ZentorAudioProcessor::hostRawValue (int index) const
{
    // A loaded chunk keeps its bytes as they are, but the host sees each one
    // within its parameter's range.
    return juce::jlimit (0, juce::jmax (0, getParameterMaximum (index)), midiState.getEditByte (index));
}

float ZentorAudioProcessor::getParameter (int index)
{
    const int maximum = getParameterMaximum (index);
    if (maximum <= 0)
        return 0.0f;
    // With maximum 127 and byte 64 this gives about 0.504. A parameter with no range reads 0
    // rather than dividing by zero.
    return (float) hostRawValue (index) / (float) maximum;
}

const juce::String ZentorAudioProcessor::getParameterText (int index)
{
    if (index < 0 || index >= numParameters)
        return {};
    return formatParameterValue (midiState.displayTypeOf (index % 200), hostRawValue (index));
}

int ZentorAudioProcessor::rawValueFor (int index, float normalisedValue) const
{
    // Hosts may send values outside 0..1; a raw value past the maximum would
    // wrap in its byte. Rounding is half to even, in single precision.
    const auto x = std::isfinite (normalisedValue) ? juce::jlimit (0.0f, 1.0f, normalisedValue) : 0.0f;
    // For example, maximum 127 and 0.5 give 63.5, which rounds to 64. Maximum 127 with NaN or
    // infinity gives 0.
    return (int) std::nearbyint ((float) juce::jmax (0, getParameterMaximum (index)) * x);
}

juce::String ZentorAudioProcessor::getParameterTextForValue (int index, float normalisedValue)
{
    if (index < 0 || index >= numParameters)
        return {};
    const int raw = rawValueFor (index, normalisedValue);
    // This formats the value the host proposes, not the stored byte, so a host can label a slider
    // position before setting it.
    return formatParameterValue (midiState.displayTypeOf (index % 200), raw);
}

void ZentorAudioProcessor::setParameter (int index, float newValue)
{
    if (index < 0 || index >= numParameters)
        return;

    const int raw = rawValueFor (index, newValue);

    // If the value rounds to the byte already stored, nothing is passed on. Repeated automation of
    // an unchanged value therefore costs no MIDI.
    if (raw == midiState.getEditByte (index))
        return;

    // Hosts automate from their audio thread, which must never wait on a
    // lock, a device or the message thread: there the value is stored at
    // once and the link's own sender passes it on. The message thread (the
    // editor's changes, a host's controller) sends it straight away. Asking
    // which thread this is takes no lock either.
    if (messageThread.isMessageThread())
        midiState.applyHostIndexValue (index, raw);
    else
        midiState.automateHostIndex (index, raw);
}

void ZentorAudioProcessor::setParameterNotifyingHost (int index, float newValue)
{
    // Setting through the parameter object makes JUCE tell the host. The object's setValue then
    // calls back into setParameter. An index outside the parameter list is ignored.
    const auto& params = getParameters();
    if (index >= 0 && index < params.size())
        params.getUnchecked (index)->setValueNotifyingHost (newValue);
}

void ZentorAudioProcessor::beginParameterGesture (int index)
{
    // hostGestureFlags pairs begins and ends per index. A second begin with no end between is
    // dropped, as is an end with no begin, so the host never sees nested or unmatched gestures.
    if (index < 0 || index >= numParameters || hostGestureFlags[index] != 0)
        return;
    hostGestureFlags[index] = 1;
    getParameters().getUnchecked (index)->beginChangeGesture();
}

void ZentorAudioProcessor::endParameterGesture (int index)
{
    if (index < 0 || index >= numParameters || hostGestureFlags[index] == 0)
        return;
    hostGestureFlags[index] = 0;
    getParameters().getUnchecked (index)->endChangeGesture();
}

//==============================================================================
int ZentorAudioProcessor::getCurrentProgram()
{
    return midiState.currentHostProgram;
}

void ZentorAudioProcessor::setCurrentProgram (int index)
{
    midiState.selectHostProgram (index);
}

const juce::String ZentorAudioProcessor::getProgramName (int index)
{
    return midiState.virBank.getHostProgramName (index);
}

void ZentorAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    // No rename happens while hostSlotPanelOpen is nonzero or for an index VirBank does not
    // accept.
    if (midiState.hostSlotPanelOpen != 0 || ! VirBank::isValidHostProgram (index))
        return;

    midiState.renameAndSelectHostProgram (index, newName);
}

//==============================================================================
void ZentorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The 16-byte magic plus the 10-byte version make the 26 bytes of bankChunkHeaderSize. The
    // host bank bytes follow.
    destData.append (StateChunks::bankMagic, (size_t) StateChunks::bankMagicLength);
    destData.append (StateChunks::version, (size_t) StateChunks::versionLength);
    const auto hostPrograms = midiState.virBank.getHostBank();
    destData.append (hostPrograms.getData(), hostPrograms.getSize());
}

void ZentorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Only the magic is compared. The version bytes after it are skipped unread.
    if (data == nullptr || sizeInBytes < StateChunks::bankMagicLength
        || std::memcmp (data, StateChunks::bankMagic, (size_t) StateChunks::bankMagicLength) != 0)
        return;

    // A chunk cut inside its header carries no programs.
    if (sizeInBytes <= bankChunkHeaderSize)
        return;

    // Everything after the header is passed on whatever its length, including a chunk that is
    // shorter or longer than bankChunkSize.
    midiState.virBank.copyIntoHostBank (static_cast<const char*> (data) + bankChunkHeaderSize,
                                        (size_t) (sizeInBytes - bankChunkHeaderSize));
}

namespace
{
    void appendProgramChunk (juce::MemoryBlock& destData, const juce::MemoryBlock& record)
    {
        // The 20-byte magic plus the 10-byte version make the 30 bytes of programChunkHeaderSize.
        destData.append (StateChunks::programMagic, (size_t) StateChunks::programMagicLength);
        destData.append (StateChunks::version, (size_t) StateChunks::versionLength);
        destData.append (record.getData(), record.getSize());
    }
}

void ZentorAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    appendProgramChunk (destData, midiState.storeCurrentHostProgram());
}

bool ZentorAudioProcessor::getProgramStateInformation (int index, juce::MemoryBlock& destData)
{
    const auto record = midiState.hostProgramAsSaved (index);
    // An empty record marks an index that is no host program, and then nothing is appended.
    if (record.isEmpty())
        return false;

    appendProgramChunk (destData, record);
    return true;
}

void ZentorAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < StateChunks::programMagicLength
        || std::memcmp (data, StateChunks::programMagic, (size_t) StateChunks::programMagicLength) != 0)
        return;

    // Only a whole record is taken: a cut one would be read past its end.
    if (sizeInBytes < programChunkSize)
        return;

    // Exactly editRecordSize bytes after the header are taken, and any bytes beyond
    // programChunkSize are ignored.
    const juce::MemoryBlock record (static_cast<const char*> (data) + programChunkHeaderSize,
                                    (size_t) VirBank::editRecordSize);
    midiState.putCurrentHostProgram (record);
}

//==============================================================================
void ZentorAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The host may have moved the message thread since we last looked.
    messageThread.refresh();

    // JUCE change broadcasts coalesce, so each branch handles the whole list its channel returns
    // rather than one change.
    if (source == &midiState.getValueChannel())
    {
        for (const auto& pair : midiState.getValueChannel().takeValues())
            setParameterNotifyingHost (pair.index, pair.value);
    }
    else if (source == &midiState.getGestureBeginChannel())
    {
        for (auto index : midiState.getGestureBeginChannel().takeGestureBegins())
            if (index >= 0)
                beginParameterGesture (index);
    }
    else if (source == &midiState.getGestureEndChannel())
    {
        // Ends are passed on unfiltered. endParameterGesture itself drops any index that has no
        // open gesture.
        for (auto index : midiState.getGestureEndChannel().takeGestureEnds())
            endParameterGesture (index);
    }
}
