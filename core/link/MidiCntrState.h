#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include "sound/Bank_Combo.h"
#include "sound/Bank_Program.h"
#include "link/AutomationQueue.h"
#include "link/AutomationSender.h"
#include "link/AutomationStage.h"
#include "link/HandlerComp.h"
#include "midi/HostMidiQueue.h"
#include "link/KelResor.h"
#include "link/LayerSelection.h"
#include "midi/MIDI_PORTS_Control.h"
#include "midi/MidiBackend.h"
#include "link/MidiCntrStateListener.h"
#include "link/MidiEventQueue.h"
#include "link/MidiStateEvent.h"
#include "link/SendTurns.h"
#include "sound/ParameterCatalogue.h"
#include "files/SettingsBlob.h"
#include "midi/SynthMidiOutput.h"
#include "sound/SynthMode.h"
#include "sound/SynthRequestCode.h"
#include "link/TransferKind.h"
#include "sound/VirBank.h"

#include <atomic>
#include <functional>
#include <vector>

// The synth link: owns all sound data, the queues towards the GUI and the
// host, and the MIDI traffic with the synthesizer.
class MidiCntrState : public juce::MidiInputCallback,
                      private juce::Timer
{
public:
    static constexpr int numHostParameters = 800;
    static constexpr int gestureTimeoutMs = 1000;

    // How long after a receive ends a copy of its last answer still counts as
    // a late repeat of it rather than a dump the synthesizer sent on its own.
    static constexpr int lateRepeatWindowMs = 2000;

    // The millisecond counter the link's timeouts are measured with.
    using Clock = std::function<juce::uint32()>;

    // The host automation this link is handed goes out no further ahead of
    // the device than this (wire time queued in the output); what the host
    // makes beyond it waits, one value a destination (AutomationStage).
    static constexpr double automationLeadMs = 100.0;

    MidiCntrState();
    // automationThread: how the automation sender's thread is made (tests
    // make it fail, as a system out of threads does).
    explicit MidiCntrState (std::shared_ptr<MidiBackend> backend,
                            AutomationSender::ThreadStarter automationThread = AutomationSender::startStdThread);
    ~MidiCntrState() override;

    // --- events towards the GUI
    void postEvent (int code, int b = 0, int c = 0, int d = 0);
    std::vector<juce::uint64> takeEvents();
    int getNumPendingEvents() const;
    void addListener (MidiCntrStateListener* listener);
    void removeListener (MidiCntrStateListener* listener);

    // --- parameter changes
    void applyParameterChange (int address, int value, bool sendToSynth, bool forwardToHost, bool postEventToGui);
    void queueHostValue (int hostIndex, int rawValue);
    void queueGestureBegin (int index);
    void queueGestureEnd (int index);
    int getEditByte (int position) const noexcept;
    void setEditByte (int position, int value) noexcept;
    void beginSynthGesture (int hostIndex);

    // --- catalogue
    int nrpnNumberForAddress (int address) const      { return ::nrpnNumberForAddress (nrpnOrderMap, address); }
    int addressForNrpnNumber (int number) const       { return ::addressForNrpnNumber (nrpnOrderMap, number); }
    int comboLayerForAddress (int address) const      { return ::comboLayerForAddress (address, multiMode != 0); }
    int maximumOf (int position) const                { return rangeTables.maximumOf (position); }
    int displayTypeOf (int position) const            { return rangeTables.displayTypeOf (position); }

    // --- edit buffer and host programs
    void loadIntoEditBuffer (const juce::MemoryBlock& record);
    void recallHostProgram();

    // The current host program's number and its record change together:
    // a choice made on one host thread never lands between another's read of
    // the number and its store into that program (which would write one
    // program's sound over another's). Choosing a program recalls it, unless
    // the host slot chooser is open (it is then only told).
    void selectHostProgram (int index);
    void renameAndSelectHostProgram (int index, const juce::String& name);
    // Renames a host program (an empty name keeps it) and sets its category;
    // the sound being edited takes them too while that program is the
    // current one. True if it was.
    bool renameHostProgram (int index, const juce::String& name, int category);
    // The sound being edited stored into the current program, as stored.
    juce::MemoryBlock storeCurrentHostProgram();
    void putCurrentHostProgram (const juce::MemoryBlock& record);
    // A program as a file of it holds it now: the current one with the sound
    // being edited stored into it first, any other as it is kept.
    juce::MemoryBlock hostProgramAsSaved (int index);
    void resetNotesAndQueue();

    // --- MIDI towards the synthesizer and the host
    void setSynthOutput (SynthMidiOutput* output) noexcept    { synthOutput = output; }
    bool isOutputOpen() const;
    void sendNrpn (int layer, int number, int value);
    void sendGlobalNrpn (int number, int value);
    void sendNrpnForAddress (int layer, int address, int value);
    void applyProgramLayers (const juce::MemoryBlock& record);
    void applyComboLayers (const juce::MemoryBlock& record);
    void applyRecordLayer (int layer, const juce::MemoryBlock& record);
    void renderHostMidi (juce::MidiBuffer& hostBuffer, int numSamples);
    void queueHostController (int channel, int number, int value);
    void queueHostProgramChange (int channel, int program);
    void queueHostPitchBend (int channel, int value);
    void queueHostNoteOn (int channel, int note, float velocity);
    void queueHostNoteOff (int channel, int note);
    void sendRequest (int code, int a1 = 0, int a2 = 0);
    // A whole System Exclusive message built from a record (F0 .. F7), sent
    // as it is while the output is open.
    void sendDump (const juce::MemoryBlock& message);
    void requestGlobalParameters();
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendPitchBend (int channel, int value);
    void sendModWheel (int channel, int value);
    void sendBankAndProgram (int channel, int bank, int program, bool sendToSynth);

    // --- MIDI ports (isInput: 1 input, 0 output)
    void openPort (int isInput, int position);
    void selectInputPort (int position);
    void selectOutputPort (int position);
    int inputIndexByName (const juce::String& name) const;
    int outputIndexByName (const juce::String& name) const;
    void openSavedPorts();
    void loadSavePortSettings (int saveMode);   // 0 load, 1 save
    juce::File portsFileLocation() const;
    // The port holder stays inside: nothing reaches the synthesizer but
    // through PortAccess. The set-up page gets the names and the open ports.
    MIDI_PORTS_Control::Listing listPorts();
    bool isInputOpen() const;

    // --- MIDI from the synthesizer (MIDI input thread)
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar, double timestamp) override;
    void handleControllerMessage (const juce::MidiMessage& message);
    void handleProgramChange (int channel, int program);
    void completeIncomingNrpn (int channel, int valueLsb);
    void handleSysEx (const juce::MemoryBlock& message);
    void handleProgramDump (const juce::MemoryBlock& message);
    void handleComboDump (const juce::MemoryBlock& message);
    void handleIdentityReply (const juce::MemoryBlock& message);
    void storeGlobalParameters (const juce::MemoryBlock& message);
    juce::MemoryBlock getGlobalParameters() const;

    // --- program and combo banks, program selection
    static constexpr int numProgramBanks = 4;
    Bank_Program* getProgramBank (int index) const noexcept;     // nullptr outside 0..3
    Bank_Combo& getComboBank() const noexcept                  { return *comboBank; }
    void loadFactoryBanks();
    // Fills all five banks from a bank-file image laid out as "data.tt4"; an
    // image shorter than a whole file changes nothing and returns false.
    bool loadBanksFromImage (const void* image, size_t imageSize);
    void selectProgram (int bank, int program, bool sendToSynth);
    void putProgramRecord (bool toBank, int bank, int slot, const juce::MemoryBlock& record);
    void putComboRecord (bool toBank, int slot, const juce::MemoryBlock& record);
    void putLayerRecord (int layer, const juce::MemoryBlock& block);
    // Ends a bank receive that has not finished (the user cancelled it): its
    // slot dumps still on their way are dropped, not loaded as single sounds,
    // until the plug-in sends its next request (for lateRepeatWindowMs at most).
    void abandonReceive();
    void storeSendAndPost (int address, int value);
    // A raw value for a host parameter: stored, and sent and posted where the
    // index has an address in this mode outside the synthesizer's global range.
    void applyHostIndexValue (int hostIndex, int value);
    // The address a host index's value is sent to in this mode, or -1 where
    // it is only stored.
    int sendAddressForHostIndex (int hostIndex) const noexcept;
    // The same from a thread that must never wait (the host's audio thread):
    // stored at once, lock-free; the NRPN and the event follow on the link's
    // own sender, in the order the changes were made, each with the value
    // made and to the channel and number it had when the host made it.
    void automateHostIndex (int hostIndex, int value) noexcept;
    // Sends the host automation made before this call, in order. Every
    // message to the synthesizer does this first (see PortAccess), so nothing
    // overtakes a change made before it.
    void flushAutomation();

    // --- the settings file and the bank file in the data folder
    void loadSaveSettings (int saveMode);                    // 0 load, 1 save
    void resetSettings();
    juce::MemoryBlock loadDataFile();                        // empty when there is no such file
    void loadBanksFromDataFile();                            // the factory banks unless the file is whole
    juce::MemoryBlock buildTetraDataFile() const;
    bool saveDataFile();

    // --- change channels (values, gesture ends, gesture begins)
    HandlerComp& getValueChannel() noexcept                  { return *valueChannel; }
    HandlerComp& getGestureEndChannel() noexcept             { return *gestureEndChannel; }
    HandlerComp& getGestureBeginChannel() noexcept           { return *gestureBeginChannel; }

    juce::CriticalSection& getCriticalSection() noexcept     { return criticalSection; }
    HostMidiQueue& getHostMidiQueue() noexcept               { return hostMidiQueue; }

    // Tests replace the millisecond counter and run the gesture timer by hand.
    void setClock (Clock newClock);
    void runSynthGestureTimer()                              { timerCallback(); }

    // Ends every synthesizer gesture now, due or not (tests and shut-down).
    void flushSynthGestures()                                { endSynthGestures (true); }
    int pendingSynthGestureTimeout() const                   { return isTimerRunning() ? getTimerInterval() : 0; }

    // --- state shared with the rest of the program
    VirBank virBank;
    SettingsBlob settingsBlob;
    NrpnOrderMap nrpnOrderMap;
    ParameterRangeTables rangeTables;

    std::atomic<int> baseChannel { 1 };
    std::atomic<int> mode { programMode };
    std::atomic<int> multiMode { 0 };
    std::atomic<int> pageBase { 0 };
    std::atomic<int> currentLayer { 0 };
    std::atomic<int> currentHostProgram { 0 };
    std::atomic<int> hostSlotPanelOpen { 0 };
    std::atomic<int> editLoadDirect { 1 };
    std::atomic<int> currentComboSlot { 0 };
    // The bank and program each layer last selected.
    LayerSelection layerSelection[4];
    int keyboardOctave = 2;
    int keyboardVelocity = 100;
    int keyboardChannel = 0;
    std::atomic<int> requestedBank { 0 };
    std::atomic<int> requestedProgram { 0 };
    std::atomic<int> globalsReceived { 0 };
    std::atomic<int> transferActive { 0 };
    std::atomic<int> receiveActive { 0 };
    std::atomic<int> transferKind { noTransfer };
    std::atomic<int> nextTransferProgram { 0 };
    std::atomic<int> nextTransferBank { 0 };
    std::atomic<int> transferTimerActive { 0 };
    std::atomic<int> useLoadedData { 0 };      // the bank page picks from the plug-in's own banks
    int bankSelectState = 99;                // MIDI input thread: 99 none yet, then 0 or 32
    int incomingNrpnNumberMsb = 0;           // MIDI input thread: controllers 99, 98, 6, 38
    int incomingNrpnNumberLsb = 0;
    int incomingNrpnValueMsb = 0;
    int incomingNrpnValueLsb = 0;
    juce::StringArray portNames;             // input, output, spare: device names or "NONE"
    float scaleFactor = 1.0f;
    float zoom = 1.0f;
    KelResor keyImages;                      // the playable keyboard's four key images

private:
    // Holding one is the only way to the synthesizer's port. Making one for
    // a message takes the message's turn (SendTurns: messages go in the
    // order they began), then the NRPN lock, and sends the host automation
    // made before the message began, so no message overtakes a change the
    // host made before it; letting it go releases the lock, ends the turn,
    // then tells the listeners of the events that automation posted.
    // Whether the port is open is its rule alone.
    class PortAccess
    {
    public:
        // What follows the automation: a message (every change made before
        // it began goes out first, however full the output), or nothing:
        // the sender's own turn, which hands the output only as much as it
        // has room for and takes nothing made after a waiting message began.
        enum class Then { message, nothing };

        explicit PortAccess (MidiCntrState& link, Then then = Then::message);

        bool isOpen() const;
        // The output has room for more host automation.
        bool hasRoomForAutomation() const;
        // Where the output says it may have dropped part of a message, the
        // next NRPN names its number again.
        void sendBlock (const juce::MidiBuffer& block) const;
        void sendSysEx (const juce::MemoryBlock& message) const;

        // The rule: the link's output while it is open, else nullptr.
        static SynthMidiOutput* openOutputOf (const MidiCntrState& link);

    private:
        // Tells the listeners of what was posted; made before the lock, so
        // it is let go after it and the listeners are told with the lock free.
        struct ListenerNotice
        {
            MidiCntrState& link;
            int posted = 0;

            ~ListenerNotice()    { tell(); }
            void tell();
        };

        // A message's turn, from its beginning until the access is let go.
        struct Turn
        {
            Turn (SendTurns& turns, bool isMessage);
            ~Turn();

            SendTurns& turns;
            const bool held;
            juce::uint64 number = 0;
            SendTurns::Point point;
        };

        MidiCntrState& link;
        ListenerNotice notice { link };
        const Turn turn;
        const juce::ScopedLock lock;

        JUCE_DECLARE_NON_COPYABLE (PortAccess)
    };

    // Where an NRPN goes on the wire: the channel as the link counts it
    // (base channel + layer) and the number as sent.
    struct NrpnTarget { int channel; int number; };
    NrpnTarget nrpnTarget (int layer, int number, bool multi) const noexcept;

    void initialise (AutomationSender::ThreadStarter automationThread);
    void timerCallback() override;
    void endSynthGestures (bool evenIfNotDue);
    juce::uint32 nowMs() const;
    void sendChannelMessage (const juce::MidiMessage& message);
    void sendNrpnTo (const PortAccess& port, NrpnTarget target, int value);
    // The host automation made before the point, in the order made, as far
    // as the output has room for it; all of it when all is set. Returns how
    // many changes went out (each posted an event).
    int sendAutomation (const PortAccess& port, SendTurns::Point point, bool all);
    // The sender's turn: the automation as far as the output has room.
    void sendAutomationAtDevicePace();
    void sendAutomatedChange (const PortAccess& port, const AutomationQueue::Change& change);
    void notifyListeners();
    void sendSynthSysEx (std::initializer_list<int> body);   // between F0 01 26 and F7
    void resetNrpnCache();
    void openListedPort (int side, int position);
    // Closes the output, lets it send what it still holds without the NRPN
    // lock, then opens what open opens (nothing when empty).
    void switchOutput (const std::function<void()>& open);
    void rememberPortName (int slot, const juce::Array<juce::MidiDeviceInfo>& devices, int position);
    void createBanks();
    bool isSynthChannel (int channel) const noexcept;
    void receiveProgramSlot (int bank, int program, const ProgramRecord& record);
    void receiveComboSlot (int slot, const ComboRecord& record);
    void forgetFinishedReceiveAfterNewRequest() noexcept;
    void markReceiveFinished (bool combo) noexcept;
    // A request of the receive sequence itself: leaves a cancelled receive's guard alone.
    void sendReceiveRequest (int code, int a1, int a2);
    bool isLateRepeat (bool combo, int bank, int slot, const juce::MemoryBlock& record) const;
    bool isAbandonedDump (bool combo) const;

    juce::CriticalSection criticalSection;   // host MIDI queue
    juce::CriticalSection listenerLock;      // listeners: add, remove and call
    juce::CriticalSection gestureLock;       // synthTouched, synthGestureFlags, gestureDeadline
    juce::CriticalSection hostProgramLock;   // the current host program's number with its recall and store
    juce::CriticalSection nrpnLock;          // every send to the port (PortAccess), the NRPN cache, taking queued automation and the stage, opening the output

    HostMidiQueue hostMidiQueue { criticalSection };
    MidiEventQueue eventQueue;
    juce::Array<MidiCntrStateListener*> listeners;

    std::unique_ptr<HandlerComp> valueChannel, gestureEndChannel, gestureBeginChannel;

    AutomationQueue automationQueue;
    SendTurns sendTurns { automationQueue };
    AutomationStage automationStage;              // NRPN lock
    std::atomic<size_t> numStaged { 0 };          // the stage's size, for the sender's look for work
    std::atomic<bool> outputSwitching { false };  // set under the NRPN lock: automation waits for the next output
    std::unique_ptr<AutomationSender> automationSender;

    std::vector<int> synthTouched;
    std::vector<juce::uint8> synthGestureFlags;
    juce::uint32 gestureDeadline = 0;

    mutable juce::CriticalSection clockLock;
    Clock clock;

    // Counts the requests sent, so a receive's end can tell whether any went
    // out since.
    std::atomic<juce::uint32> requestSerial { 0 };

    std::shared_ptr<MidiBackend> midiBackend;
    std::unique_ptr<MIDI_PORTS_Control> portHolder;
    SynthMidiOutput* synthOutput = nullptr;  // sent to only through a PortAccess
    int lastNrpnNumber = -1, lastNrpnChannel = -1, lastNrpnMsb = -1, lastNrpnLsb = -1;

    juce::OwnedArray<Bank_Program> programBanks;
    std::unique_ptr<Bank_Combo> comboBank;

    // A settings or bank file that was there at start-up but could not be
    // read is the user's, not ours: it is kept aside before the first save
    // writes over it.
    bool keepSettingsFileAside = false;
    bool keepDataFileAside = false;

    juce::MemoryBlock sysExCollector;        // MIDI input thread
    mutable juce::CriticalSection globalsLock;
    juce::MemoryBlock globalParameters;

    // The receive that ended last, until another request goes out: copies of
    // its last answer that arrive right after its end must change nothing.
    // MIDI input thread only.
    struct FinishedReceive
    {
        bool valid = false;
        bool combo = false;
        int lastRequestedBank = 0;
        int lastRequestedProgram = 0;
        juce::uint32 requestSerial = 0;
        juce::uint32 endedAtMs = 0;
    };
    FinishedReceive finishedReceive;

    // What a cancelled receive leaves on its way: none, program or combo slot dumps.
    enum AbandonedDumps : int { noAbandonedDumps = 0, abandonedProgramDumps = 1, abandonedComboDumps = 2 };
    std::atomic<int> abandonedReceive { noAbandonedDumps };
    std::atomic<juce::uint32> abandonedAtMs { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
