#pragma once

#include "VirtualMidiBackend.h"

#include <array>
#include <atomic>
#include <random>

// A stand-in for the synthesizer on the far side of the virtual MIDI ports.
// It is written from the synthesizer's published MIDI implementation, not from
// the plug-in's code, so tests check the plug-in against it:
//  - requests (program, program edit buffer, combo, combo edit buffer, global
//    parameters, identity) are answered with dumps in the packed format;
//  - dumps sent to it are stored; mode commands switch its mode silently
//    (or, as a fault, with a mode report);
//  - NRPN (99, 98, 6, 38) changes its memory (in combo mode voice k's
//    parameter n is NRPN 512 + 256 k + n on its channel; in multi mode voice
//    k listens on channel + k), bank select and program change load its edit
//    buffers;
//  - panel actions send what the real one sends when played;
//  - faults can be switched on, and answers can be paced at wire speed.
//
// It runs in one of two ways. Pump mode (the default): nothing happens until
// the test calls pump() or settle(), on the test's thread, so every exchange is
// deterministic. Thread mode (startThread): it answers on its own thread, at
// wire speed if asked; waitUntilIdle() waits for it.
class SimulatedSynth
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr int numBanks = 4;
    static constexpr int programsPerBank = 128;
    static constexpr int programSize = 384;
    static constexpr int numCombos = 128;
    static constexpr int comboSize = 1024;
    static constexpr int voiceBlockSize = 256;
    static constexpr int numGlobals = 32;              // NRPN 384 .. 415
    static constexpr int firstGlobalNrpn = 384;
    static constexpr int multiNrpn = 407;
    static constexpr int firstComboVoiceNrpn = 512;    // voice k: 512 + 256 k + n
    static constexpr int programMode = 48;
    static constexpr int comboMode = 49;
    static constexpr double wireBytesPerSecond = 3125.0;   // 31,250 baud, 10 bits a byte

    struct Faults
    {
        bool silent = false;               // answers nothing
        int dropEveryNthRequest = 0;       // 0: none
        int dumpLengthDelta = 0;           // packed bytes removed (< 0) or zeros added (> 0)
        bool foreignManufacturer = false;  // answers carry manufacturer 02
        bool garbageBetweenMessages = false;
        bool unsolicitedDump = false;      // a program dump nobody asked for after each answer
        int repeatAnswers = 0;             // extra copies of every answer
        bool echoModeCommands = false;     // reports every mode command it obeys
        int maxRandomDelayMs = 0;          // thread mode only
        unsigned int seed = 1;
    };

    SimulatedSynth();
    ~SimulatedSynth();

    // The synthesizer's MIDI in listens to the plug-in's output device; its
    // MIDI out feeds the plug-in's input device.
    void connect (std::shared_ptr<VirtualMidiBackend> backend, const juce::String& pluginOutputId, const juce::String& pluginInputId);
    void disconnect();

    // --- running
    int pump();                                   // handles what has arrived; returns messages handled
    int settle (int timeoutMs = 5000);            // pump mode: pumps until the exchange is quiet
    void startThread();
    void stopThread();
    bool waitUntilIdle (int timeoutMs = 5000);    // thread mode
    void setWireSpeed (double factor);            // 0: instant; 1: real speed; 10: ten times faster
    void setAnswerPieceSize (int bytes);          // 0: whole messages to the plug-in
    void setFaults (const Faults& faults);

    // --- memory (4 banks of 128 programs, 128 combos, edit buffers, globals)
    Bytes getProgram (int bank, int program) const;
    void setProgram (int bank, int program, const Bytes& data);
    Bytes getCombo (int combo) const;
    void setCombo (int combo, const Bytes& data);
    Bytes getProgramEditBuffer() const;
    void setProgramEditBuffer (const Bytes& data);
    Bytes getComboEditBuffer() const;
    void setComboEditBuffer (const Bytes& data);
    int getGlobal (int nrpn) const;
    void setGlobal (int nrpn, int value);

    // Every byte of memory from a seeded pattern, bit 7 included.
    void fillWithPattern (unsigned int seed);

    int getMode() const;
    bool isMultiOn() const;
    int getMidiChannel() const;
    void setMidiChannel (int channel);
    void setVersion (int version);

    // --- what it heard
    std::vector<Bytes> getReceivedMessages() const;
    void clearReceivedMessages();
    int getNumRequests() const;
    int getNumAnswers() const;

    // --- panel actions, sent as the real one sends them
    void turnKnob (int channel, int nrpn, int value);
    void selectProgramOnPanel (int bank, int program);
    void pressModeButton (int newMode);
    void bendPitch (int value);
    void moveModWheel (int value);
    void playNote (int note, int velocity);
    void sendIdentityReply();

    // --- the synthesizer's packed format: 8-byte packets, a header byte whose
    // bit k holds bit 7 of data byte k, then up to 7 data bytes with bit 7 clear.
    static Bytes pack (const Bytes& data);
    static Bytes unpack (const juce::uint8* packed, size_t size, size_t dataSize);
    static size_t packedSize (size_t dataSize);

    // The dump position of a layer parameter's NRPN number (0..199), or -1.
    static int dumpPositionOfNrpn (int nrpn);

private:
    struct State;
    std::unique_ptr<State> state;

    void receiveBytes (const juce::uint8* data, size_t size);
    void handle (const Bytes& message);
    void handleSysEx (const Bytes& message);
    void handleChannelMessage (const Bytes& message);
    void applyNrpn (int channel, int number, int value);
    void answer (Bytes message);
    void emit (const Bytes& message, bool isAnswer);
    Bytes programDump (int bank, int program) const;
    int versionByte() const;
    void threadLoop();
};
