/*
 * Emulates a hardware synthesizer attached to a virtual MIDI backend, so the plug-in can be
 * exercised against answers and memory that tests control. Bytes the plug-in sends arrive in
 * receiveBytes, which parses them into whole messages in an inbox; pump, settle or the optional
 * worker thread hand each one to handle, which changes the simulated memory or replies through
 * answer and emit. Two mutexes split the shared state: inboxLock covers the parser, the inbox and
 * the thread flags, memoryLock covers memory, counters and fault settings, and neither is held
 * while the other is taken. Fault settings applied in answer make replies dropped, delayed,
 * resized, repeated or unsolicited, and the panel methods send what the front panel would.
 */
#include "SimulatedSynth.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
    // The synthesizer's program parameters in dump order (positions 0..116)
    // with the NRPN number each answers to. Sequencer steps and name
    // characters (120..199) answer to their own position, as does 117.
    constexpr int nrpnOfDumpPosition[117] = {
          0,   1,   2,   3,   4, 114,   5,   6,   7,   8,
          9, 115,  10,  11,  12,  93,  13,  14, 116, 110,
         15,  16,  17,  18,  19,  20,  21,  22,  23,  24,
         25,  26,  27,  30,  31,  32,  33,  34,  35,  36,
         28,  29,  37,  38,  39,  40,  41,  42,  43,  44,
         45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
         55,  56,  57,  58,  59,  60,  61,  62,  63,  64,
         98,  65,  66,  67,  68,  69,  70,  71,  72,  73,
         74,  75,  76,  81,  82,  83,  84,  85,  86,  87,
         88,  89,  90,  95,  96,  99, 111, 112, 113, 118,
        119,  91,  92,  97, 100,  94, 101,  77,  78,  79,
         80, 105, 106, 107, 108, 102, 103
    };

    // Every SysEx message of this synthesizer carries manufacturer in byte 1 and device in byte 2;
    // handleSysEx ignores anything else except the universal inquiry.
    constexpr juce::uint8 sysExStart = 0xf0, sysExEnd = 0xf7, manufacturer = 0x01, device = 0x26;
    // Cap on a stored SysEx message; data bytes past it are dropped, but the shortened message is
    // still queued when 0xf7 arrives.
    constexpr size_t maxSysEx = 65536;

    // Number of data bytes after a channel status byte: program change (0xc0) and channel pressure
    // (0xd0) take one, every other channel message two.
    int dataBytesFor (int status)
    {
        const int kind = status & 0xf0;
        return (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
    }
}

// All mutable state, kept behind a pointer. memoryLock is mutable so the const getters can lock
// it; the 16-entry NRPN arrays hold the partly received NRPN number and data MSB for each MIDI
// channel separately.
struct SimulatedSynth::State
{
    // Memory and everything the messages change.
    mutable std::mutex memoryLock;
    // One fixed-size buffer per bank slot, indexed bank * programsPerBank + program; copyInto
    // never changes these sizes.
    std::vector<Bytes> programs = std::vector<Bytes> ((size_t) (numBanks * programsPerBank), Bytes ((size_t) programSize));
    std::vector<Bytes> combos = std::vector<Bytes> ((size_t) numCombos, Bytes ((size_t) comboSize));
    Bytes programEdit = Bytes ((size_t) programSize);
    Bytes comboEdit = Bytes ((size_t) comboSize);
    std::array<int, numGlobals> globals {};
    int mode = programMode;
    int channel = 1;
    int version = 0x10;
    int selectedBank = 0;
    std::array<int, 16> nrpnMsb {}, nrpnLsb {}, dataMsb {};
    // Log of every message handle saw, in order, for tests to inspect.
    std::vector<Bytes> received;
    // requests counts accepted request messages; answers counts copies sent through emit as
    // answers, so repeats and drops make the two differ.
    int requests = 0;
    int answers = 0;
    Faults faults;
    // Fixed default seed keeps delays and garbage reproducible; setFaults reseeds it.
    std::mt19937 random { 1 };
    int requestCounter = 0;
    // Zero disables the wire-speed delay in emit; pieceSize is passed to the backend unchanged.
    double wireFactor = 0.0;
    int pieceSize = 0;

    // The MIDI in: bytes as they arrive, parsed into whole messages.
    std::mutex inboxLock;
    std::condition_variable inboxChanged;
    std::deque<Bytes> inbox;
    // sysEx collects an open SysEx message, current an open channel message; runningStatus 0 means
    // data bytes outside SysEx are discarded.
    Bytes sysEx;
    bool inSysEx = false;
    Bytes current;
    int runningStatus = 0;
    // busy is true while threadLoop handles a message it already took out of the inbox, so
    // waitUntilIdle does not report idle too early.
    bool busy = false;

    // The wiring.
    std::shared_ptr<VirtualMidiBackend> backend;
    juce::String listenTo, answerTo;

    std::thread thread;
    bool threaded = false;
    bool quit = false;
};

SimulatedSynth::SimulatedSynth()
    : state (std::make_unique<State>())
{
}

SimulatedSynth::~SimulatedSynth()
{
    // The thread stops first so no handler runs while the backend is released; disconnect then
    // removes the receiver whose lambda captures this.
    stopThread();
    disconnect();
}

//==============================================================================
void SimulatedSynth::connect (std::shared_ptr<VirtualMidiBackend> backend, const juce::String& pluginOutputId, const juce::String& pluginInputId)
{
    // Removes any earlier receiver so one instance never listens on two ports.
    disconnect();
    state->backend = std::move (backend);
    state->listenTo = pluginOutputId;
    state->answerTo = pluginInputId;
    // The backend calls this with whatever the plug-in writes to its output port, possibly in
    // pieces, so the parser keeps state between calls.
    state->backend->setReceiver (pluginOutputId, [this] (const juce::uint8* data, size_t size) { receiveBytes (data, size); });
}

void SimulatedSynth::disconnect()
{
    if (state->backend != nullptr)
        state->backend->setReceiver (state->listenTo, nullptr);
    state->backend.reset();
}

void SimulatedSynth::receiveBytes (const juce::uint8* data, size_t size)
{
    {
        const std::lock_guard<std::mutex> il (state->inboxLock);
        auto& s = *state;

        // A byte-by-byte MIDI parser: messages may be split across calls and channel messages may
        // use running status.
        for (size_t i = 0; i < size; ++i)
        {
            const int b = data[i];

            if (b >= 0xf8)
                continue;   // real-time bytes may fall anywhere

            // A new 0xf0 restarts collection even if an earlier SysEx never ended, and cancels
            // running status.
            if (b == sysExStart)
            {
                s.sysEx.assign (1, sysExStart);
                s.inSysEx = true;
                s.runningStatus = 0;
                s.current.clear();
            }
            else if (b == sysExEnd)
            {
                // A stray 0xf7 with no open SysEx is ignored.
                if (s.inSysEx)
                {
                    s.sysEx.push_back (sysExEnd);
                    s.inbox.push_back (std::move (s.sysEx));
                    s.sysEx.clear();
                }
                s.inSysEx = false;
            }
            else if (b >= 0x80)
            {
                // A status byte ends an unfinished System Exclusive message.
                s.inSysEx = false;
                // Channel status bytes set running status; system common status bytes (0xf1..0xf6)
                // clear it, so their data bytes are dropped.
                s.runningStatus = b < 0xf0 ? b : 0;
                s.current.clear();
            }
            else if (s.inSysEx)
            {
                if (s.sysEx.size() < maxSysEx)
                    s.sysEx.push_back ((juce::uint8) b);
            }
            else if (s.runningStatus != 0)
            {
                // The status byte is prepended on the first data byte, which is how running status
                // works: after a message completes, the next data byte starts another with the
                // same status.
                if (s.current.empty())
                    s.current.push_back ((juce::uint8) s.runningStatus);

                s.current.push_back ((juce::uint8) b);

                // For example status 0xb0 completes at three bytes, 0xc0 at two.
                if ((int) s.current.size() == 1 + dataBytesFor (s.runningStatus))
                {
                    s.inbox.push_back (std::move (s.current));
                    s.current.clear();
                }
            }
        }
    }

    // Notified after the lock is released; wakes threadLoop and any waitUntilIdle caller.
    state->inboxChanged.notify_all();
}

//==============================================================================
int SimulatedSynth::pump()
{
    // Swapping the inbox out keeps inboxLock free while handle runs, so bytes the plug-in sends
    // meanwhile queue for the next pump. Returns how many messages were handled.
    std::deque<Bytes> messages;
    {
        const std::lock_guard<std::mutex> il (state->inboxLock);
        messages.swap (state->inbox);
    }

    for (auto& m : messages)
        handle (m);

    return (int) messages.size();
}

// Pumps repeatedly until a pump finds nothing or timeoutMs runs out, and returns the total
// handled; with timeoutMs of zero or less nothing is handled.
int SimulatedSynth::settle (int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    int total = 0;

    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;

        // Everything the plug-in sends while it handles our answers reaches
        // the inbox before its input goes idle.
        if (state->backend != nullptr)
            state->backend->waitUntilInputIdle ((int) left);

        const int n = pump();
        total += n;

        if (n == 0)
            break;
    }

    return total;
}

void SimulatedSynth::startThread()
{
    if (state->threaded)
        return;

    // quit is cleared before the thread starts so a previous stopThread does not end the new loop
    // at once.
    state->quit = false;
    state->threaded = true;
    state->thread = std::thread ([this] { threadLoop(); });
}

void SimulatedSynth::stopThread()
{
    if (! state->threaded)
        return;

    {
        const std::lock_guard<std::mutex> il (state->inboxLock);
        // Setting quit under inboxLock makes the change visible to the wait predicate in
        // threadLoop without a lost wake-up.
        state->quit = true;
    }
    state->inboxChanged.notify_all();
    state->thread.join();
    state->threaded = false;
}

void SimulatedSynth::threadLoop()
{
    for (;;)
    {
        Bytes message;
        {
            std::unique_lock<std::mutex> il (state->inboxLock);
            // The loop leaves on quit even when messages remain; they stay in the inbox for a
            // later pump or thread.
            state->inboxChanged.wait (il, [this] { return state->quit || ! state->inbox.empty(); });

            if (state->quit)
                return;

            message = std::move (state->inbox.front());
            state->inbox.pop_front();
            // One message is taken per pass and handled without inboxLock, so receiveBytes can
            // keep filling the inbox.
            state->busy = true;
        }

        handle (message);

        {
            const std::lock_guard<std::mutex> il (state->inboxLock);
            state->busy = false;
        }
        state->inboxChanged.notify_all();
    }
}

// Returns true once the inbox is empty and no message is being handled, false if timeoutMs passes
// first.
bool SimulatedSynth::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> il (state->inboxLock);
    return state->inboxChanged.wait_for (il, std::chrono::milliseconds (timeoutMs),
                                         [this] { return state->inbox.empty() && ! state->busy; });
}

void SimulatedSynth::setWireSpeed (double factor)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    state->wireFactor = factor;
}

void SimulatedSynth::setAnswerPieceSize (int bytes)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    state->pieceSize = bytes;
}

void SimulatedSynth::setFaults (const Faults& faults)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    state->faults = faults;
    // Reseeding and resetting the request counter make a given Faults value produce the same
    // drops, delays and garbage on every run.
    state->random.seed (faults.seed);
    state->requestCounter = 0;
}

//==============================================================================
void SimulatedSynth::handle (const Bytes& message)
{
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        // Logged before any check, so empty and ignored messages appear in getReceivedMessages
        // too.
        state->received.push_back (message);
    }

    if (message.empty())
        return;

    if (message[0] == sysExStart)
        handleSysEx (message);
    else
        handleChannelMessage (message);
}

// Requests are answered and counted; dumps sent for storing change memory silently, and mode
// commands only switch mode.
void SimulatedSynth::handleSysEx (const Bytes& m)
{
    const auto size = m.size();

    // Universal device inquiry, to everyone or to our channel.
    if (size == 6 && m[1] == 0x7e && m[3] == 0x06 && m[4] == 0x01)
    {
        // 0x7f addresses every device; otherwise byte 2 must equal the base channel minus one, so
        // channel 1 answers to 0x00.
        if (m[2] == 0x7f || m[2] == getMidiChannel() - 1)
        {
            { const std::lock_guard<std::mutex> ml (state->memoryLock); ++state->requests; }
            answer ({ 0xf0, 0x7e, 0x7f, 0x06, 0x02, manufacturer, device, 0x01, 0x00, 0x00,
                      (juce::uint8) (versionByte()), 0x00, 0x00, 0xf7 });
        }
        return;
    }

    // Needs at least F0, manufacturer, device, command and F7.
    if (size < 5 || m[1] != manufacturer || m[2] != device)
        return;

    auto request = [this] { const std::lock_guard<std::mutex> ml (state->memoryLock); ++state->requests; };
    auto withHeader = [] (std::initializer_list<juce::uint8> head, const Bytes& packed)
    {
        Bytes out;
        out.reserve (head.size() + packed.size() + 1);
        for (auto b : head)   out.push_back (b);
        for (auto b : packed) out.push_back (b);
        out.push_back (sysExEnd);
        return out;
    };

    const int command = m[3];

    switch (command)
    {
        case 0x05:   // program dump request: bank, program
            // Size 7 is F0, manufacturer, device, command, bank, program, F7; bank and program are
            // data bytes so they cannot be negative.
            if (size == 7 && m[4] < numBanks && m[5] < programsPerBank)
            {
                request();
                answer (programDump (m[4], m[5]));
            }
            break;

        case 0x06:   // program edit buffer request
            if (size == 5)
            {
                request();
                answer (withHeader ({ 0xf0, manufacturer, device, 0x03 }, pack (getProgramEditBuffer())));
            }
            break;

        // For example a global value 0xa5 is sent as 0x05 then 0x0a; bits above the low eight are
        // not sent.
        case 0x0e:   // global parameter request: values as nibbles, low first
            if (size == 5)
            {
                request();
                Bytes out { 0xf0, manufacturer, device, 0x0f };
                for (int i = 0; i < numGlobals; ++i)
                {
                    const int v = getGlobal (firstGlobalNrpn + i);
                    out.push_back ((juce::uint8) (v & 0x0f));
                    out.push_back ((juce::uint8) ((v >> 4) & 0x0f));
                }
                out.push_back (sysExEnd);
                answer (std::move (out));
            }
            break;

        case 0x21:   // combo dump request: combo
            if (size == 6 && m[4] < numCombos)
            {
                request();
                answer (withHeader ({ 0xf0, manufacturer, device, 0x22, m[4] }, pack (getCombo (m[4]))));
            }
            break;

        case 0x38:   // combo edit buffer request
            if (size == 5)
            {
                request();
                answer (withHeader ({ 0xf0, manufacturer, device, 0x37 }, pack (getComboEditBuffer())));
            }
            break;

        case 0x30:
        case 0x31:   // mode commands: switch, no report
        {
            bool echo = false;
            {
                const std::lock_guard<std::mutex> ml (state->memoryLock);
                state->mode = command == 0x30 ? programMode : comboMode;
                echo = state->faults.echoModeCommands;
            }
            // The echo is emitted outside memoryLock because emit takes that lock itself.
            if (echo)
                emit ({ 0xf0, manufacturer, device, (juce::uint8) command, 0xf7 }, false);
            break;
        }

        case 0x02:   // program dump to store: bank, program, packed data
            // The length must match exactly: 7 framing bytes plus the packed program, unpacked
            // from byte 6 onwards.
            if (size == 7 + packedSize (programSize) && m[4] < numBanks && m[5] < programsPerBank)
                setProgram (m[4], m[5], unpack (m.data() + 6, packedSize (programSize), programSize));
            break;

        case 0x03:   // program edit buffer dump
            // Edit buffer dumps have no slot bytes, so the packed data starts at byte 4.
            if (size == 5 + packedSize (programSize))
                setProgramEditBuffer (unpack (m.data() + 4, packedSize (programSize), programSize));
            break;

        case 0x22:   // combo dump to store: combo, packed data
            // One slot byte, so the packed combo starts at byte 5.
            if (size == 6 + packedSize (comboSize) && m[4] < numCombos)
                setCombo (m[4], unpack (m.data() + 5, packedSize (comboSize), comboSize));
            break;

        case 0x37:   // combo edit buffer dump
            if (size == 5 + packedSize (comboSize))
                setComboEditBuffer (unpack (m.data() + 4, packedSize (comboSize), comboSize));
            break;

        default:
            break;
    }
}

void SimulatedSynth::handleChannelMessage (const Bytes& m)
{
    if (m.size() < 2)
        return;

    const int kind = m[0] & 0xf0;
    const int channel = (m[0] & 0x0f) + 1;

    // Only three-byte control changes count; the NRPN number arrives as CC 99 (MSB) and CC 98
    // (LSB), the value as CC 6 (MSB) and CC 38 (LSB).
    if (kind == 0xb0 && m.size() == 3)
    {
        const auto ch = (size_t) (channel - 1);
        int nrpn = -1, value = 0;
        {
            const std::lock_guard<std::mutex> ml (state->memoryLock);
            auto& s = *state;

            switch (m[1])
            {
                case 99: s.nrpnMsb[ch] = m[2]; break;
                case 98: s.nrpnLsb[ch] = m[2]; break;
                case 6:  s.dataMsb[ch] = m[2]; break;
                case 38:
                    // CC 38 completes the parameter: for example CC 99 = 1, CC 98 = 10, CC 6 = 2,
                    // CC 38 = 44 gives NRPN 138 with value 300.
                    nrpn = s.nrpnMsb[ch] * 128 + s.nrpnLsb[ch];
                    value = s.dataMsb[ch] * 128 + m[2];
                    break;
                case 32:
                    // Bank select is taken only on the base channel; CC 0 is not tracked.
                    if (channel == s.channel)
                        s.selectedBank = m[2];
                    break;
                default: break;
            }
        }

        // Applied after the lock is released because applyNrpn locks memoryLock itself and
        // std::mutex is not recursive.
        if (nrpn >= 0)
            applyNrpn (channel, nrpn, value);
        return;
    }

    if (kind == 0xc0)
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        auto& s = *state;

        // A program change on another channel is ignored; otherwise it copies the selected slot
        // into the matching edit buffer.
        if (channel != s.channel)
            return;

        if (s.mode == comboMode)
            s.comboEdit = s.combos[m[1]];
        else if (s.selectedBank >= 0 && s.selectedBank < numBanks)
            s.programEdit = s.programs[(size_t) (s.selectedBank * programsPerBank + m[1])];
    }
}

void SimulatedSynth::applyNrpn (int channel, int number, int value)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    auto& s = *state;
    // voice is the offset of the sending channel from the base channel; negative for channels
    // below it.
    const int voice = channel - s.channel;

    // Global NRPNs are stored only from the base channel and only within numGlobals; other numbers
    // in that range are ignored.
    if (number >= firstGlobalNrpn && number < firstComboVoiceNrpn)
    {
        if (voice == 0 && number < firstGlobalNrpn + numGlobals)
            s.globals[(size_t) (number - firstGlobalNrpn)] = value;
        return;
    }

    // The multi flag is itself a global and decides below whether program-mode NRPNs address the
    // combo edit buffer.
    const bool multi = s.globals[(size_t) (multiNrpn - firstGlobalNrpn)] != 0;

    // In combo mode parameter n of voice k is NRPN 512 + 256 k + n on the
    // base channel, as the published combo parameter table numbers them.
    if (s.mode == comboMode)
    {
        // page picks the voice block and the remainder picks the parameter, stored at page *
        // voiceBlockSize plus its dump position; the cast keeps only the low eight bits of value.
        const int page = (number - firstComboVoiceNrpn) / voiceBlockSize;
        const int pos = dumpPositionOfNrpn ((number - firstComboVoiceNrpn) % voiceBlockSize);
        if (voice == 0 && number >= firstComboVoiceNrpn && page < 4 && pos >= 0)
            s.comboEdit[(size_t) (page * voiceBlockSize + pos)] = (juce::uint8) value;
        return;
    }

    // In program mode with multi on, voice k listens on channel + k and its
    // layer is voice block k of the combo edit buffer.
    if (multi)
    {
        const int pos = dumpPositionOfNrpn (number);
        // Channels base..base+3 map to voice blocks 0..3; other channels are ignored.
        if (voice >= 0 && voice < 4 && pos >= 0)
            s.comboEdit[(size_t) (voice * voiceBlockSize + pos)] = (juce::uint8) value;
        return;
    }

    if (voice != 0)
        return;

    // Numbers from 200 address the second layer 200 bytes further on: NRPN 314 is layer 1,
    // parameter 114, dump position 5, so byte 205.
    const int layer = number >= 200 ? 1 : 0;
    const int pos = dumpPositionOfNrpn (number - 200 * layer);

    if (pos >= 0 && layer * 200 + pos < programSize)
        s.programEdit[(size_t) (layer * 200 + pos)] = (juce::uint8) value;
}

//==============================================================================
void SimulatedSynth::answer (Bytes message)
{
    Faults f;
    bool drop = false;
    int delayMs = 0;
    Bytes garbage, stray;
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        auto& s = *state;
        // Faults are copied and random draws made under the lock; the draws happen even for
        // dropped answers, so the sequence stays tied to the request count.
        f = s.faults;
        ++s.requestCounter;
        // With dropEveryNthRequest 3 the third, sixth and ninth answers are dropped; silent drops
        // every answer.
        drop = f.silent || (f.dropEveryNthRequest > 0 && s.requestCounter % f.dropEveryNthRequest == 0);

        if (f.maxRandomDelayMs > 0)
            delayMs = (int) (s.random() % (unsigned int) (f.maxRandomDelayMs + 1));

        if (f.garbageBetweenMessages)
        {
            // One to six values below 0x80, so they reach the plug-in as data bytes without a
            // status.
            const int n = 1 + (int) (s.random() % 6);
            for (int i = 0; i < n; ++i)
                garbage.push_back ((juce::uint8) (s.random() & 0x7f));
        }
    }

    if (drop)
        return;

    // Only this synthesizer's own SysEx counts as a dump; the universal inquiry reply (byte 1
    // 0x7e) is never resized or relabelled.
    const bool isDump = message.size() > 4 && message[1] == manufacturer && message[2] == device;

    // Removes bytes just before 0xf7 but keeps the first four and the 0xf7: a 20-byte dump with
    // delta -100 loses 15 bytes and ends as F0, manufacturer, device, command, F7.
    if (isDump && f.dumpLengthDelta < 0)
        message.erase (message.end() - 1 - std::min ((std::ptrdiff_t) -f.dumpLengthDelta, (std::ptrdiff_t) message.size() - 5),
                       message.end() - 1);
    else if (isDump && f.dumpLengthDelta > 0)
        message.insert (message.end() - 1, (size_t) f.dumpLengthDelta, (juce::uint8) 0);

    if (isDump && f.foreignManufacturer)
        message[1] = 0x02;

    // The stray dump is built here, outside memoryLock, because programDump reads memory through
    // getProgram.
    if (f.unsolicitedDump)
        stray = programDump (3, 77);

    // Delays happen only on the worker thread so pump and settle callers are never blocked.
    if (delayMs > 0 && state->threaded)
        std::this_thread::sleep_for (std::chrono::milliseconds (delayMs));

    if (! garbage.empty())
        emit (garbage, false);

    // Sends repeatAnswers + 1 copies, each counted as an answer.
    for (int i = 0; i <= f.repeatAnswers; ++i)
        emit (message, true);

    if (! stray.empty())
        emit (stray, false);
}

void SimulatedSynth::emit (const Bytes& message, bool isAnswer)
{
    // Settings are read under memoryLock and the lock is released before any sleep or send.
    double factor = 0.0;
    int pieceSize = 0;
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        factor = state->wireFactor;
        pieceSize = state->pieceSize;
        if (isAnswer)
            ++state->answers;
    }

    // At wire speed the last byte leaves size / 3125 s after the first.
    if (factor > 0.0 && state->threaded)
        std::this_thread::sleep_for (std::chrono::duration<double> ((double) message.size() / (wireBytesPerSecond * factor)));

    // pieceSize is handed to the backend with each message.
    if (state->backend != nullptr)
        state->backend->sendToInput (state->answerTo, message, pieceSize);
}

// Uses the same layout as the 0x02 store command, so a dump can be sent back unchanged to store
// it; an invalid slot gives an empty program and only the framing bytes.
SimulatedSynth::Bytes SimulatedSynth::programDump (int bank, int program) const
{
    const auto packed = pack (getProgram (bank, program));
    Bytes out;
    out.reserve (packed.size() + 7);
    for (auto b : { (juce::uint8) 0xf0, manufacturer, device, (juce::uint8) 0x02, (juce::uint8) bank, (juce::uint8) program })
        out.push_back (b);
    for (auto b : packed)
        out.push_back (b);
    out.push_back (sysExEnd);
    return out;
}

//==============================================================================
SimulatedSynth::Bytes SimulatedSynth::pack (const Bytes& data)
{
    // Seven bytes become eight: a header whose bit k holds the top bit of byte k, then the seven
    // bytes with their top bits cleared. A final partial group of n bytes takes n + 1.
    Bytes out;
    out.reserve (packedSize (data.size()));

    for (size_t i = 0; i < data.size(); i += 7)
    {
        const size_t n = std::min ((size_t) 7, data.size() - i);
        juce::uint8 header = 0;

        for (size_t k = 0; k < n; ++k)
            if ((data[i + k] & 0x80) != 0)
                header = (juce::uint8) (header | (1u << k));

        out.push_back (header);

        for (size_t k = 0; k < n; ++k)
            out.push_back ((juce::uint8) (data[i + k] & 0x7f));
    }

    return out;
}

// Reverses pack; stops at dataSize or the end of input, and zero-fills whatever short input left
// unset, so the result always has dataSize bytes.
SimulatedSynth::Bytes SimulatedSynth::unpack (const juce::uint8* packed, size_t size, size_t dataSize)
{
    Bytes out;
    out.reserve (dataSize);

    for (size_t i = 0; i < size && out.size() < dataSize; i += 8)
    {
        const auto header = packed[i];

        for (size_t k = 0; k < 7 && i + 1 + k < size && out.size() < dataSize; ++k)
            out.push_back ((juce::uint8) ((packed[i + 1 + k] & 0x7f) | (((header >> k) & 1) << 7)));
    }

    out.resize (dataSize, 0);
    return out;
}

size_t SimulatedSynth::packedSize (size_t dataSize)
{
    // For example 7 bytes pack to 8, and 10 bytes to 8 + 3 + 1 = 12.
    return dataSize / 7 * 8 + (dataSize % 7 != 0 ? dataSize % 7 + 1 : 0);
}

// Returns the dump position of a single-layer NRPN: numbers listed in the table map to their
// index, for example 114 to 5; unlisted numbers below 117 give -1, and 117..199 map to themselves.
int SimulatedSynth::dumpPositionOfNrpn (int nrpn)
{
    if (nrpn < 0 || nrpn >= 200)
        return -1;

    for (int p = 0; p < 117; ++p)
        if (nrpnOfDumpPosition[p] == nrpn)
            return p;

    return nrpn >= 117 && nrpn != 118 && nrpn != 119 ? nrpn : -1;
}

//==============================================================================
namespace
{
    bool validSlot (int bank, int program)
    {
        return bank >= 0 && bank < SimulatedSynth::numBanks && program >= 0 && program < SimulatedSynth::programsPerBank;
    }

    // Target sizes never change: shorter data leaves the rest zero, longer data is cut off.
    void copyInto (SimulatedSynth::Bytes& target, const SimulatedSynth::Bytes& data)
    {
        std::fill (target.begin(), target.end(), (juce::uint8) 0);
        std::copy_n (data.begin(), std::min (data.size(), target.size()), target.begin());
    }
}

SimulatedSynth::Bytes SimulatedSynth::getProgram (int bank, int program) const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    // An invalid slot returns an empty vector rather than a buffer.
    return validSlot (bank, program) ? state->programs[(size_t) (bank * programsPerBank + program)] : Bytes();
}

void SimulatedSynth::setProgram (int bank, int program, const Bytes& data)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    if (validSlot (bank, program))
        copyInto (state->programs[(size_t) (bank * programsPerBank + program)], data);
}

SimulatedSynth::Bytes SimulatedSynth::getCombo (int combo) const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return combo >= 0 && combo < numCombos ? state->combos[(size_t) combo] : Bytes();
}

void SimulatedSynth::setCombo (int combo, const Bytes& data)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    if (combo >= 0 && combo < numCombos)
        copyInto (state->combos[(size_t) combo], data);
}

SimulatedSynth::Bytes SimulatedSynth::getProgramEditBuffer() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->programEdit;
}

void SimulatedSynth::setProgramEditBuffer (const Bytes& data)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    copyInto (state->programEdit, data);
}

SimulatedSynth::Bytes SimulatedSynth::getComboEditBuffer() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->comboEdit;
}

void SimulatedSynth::setComboEditBuffer (const Bytes& data)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    copyInto (state->comboEdit, data);
}

int SimulatedSynth::getGlobal (int nrpn) const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    const int i = nrpn - firstGlobalNrpn;
    // Numbers outside the global range read as 0; setGlobal ignores them.
    return i >= 0 && i < numGlobals ? state->globals[(size_t) i] : 0;
}

void SimulatedSynth::setGlobal (int nrpn, int value)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    const int i = nrpn - firstGlobalNrpn;
    if (i >= 0 && i < numGlobals)
        state->globals[(size_t) i] = value;
}

void SimulatedSynth::fillWithPattern (unsigned int seed)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    // A fixed fill order means the same seed always gives the same memory; reordering these loops
    // changes the contents for every seed.
    std::mt19937 r (seed);
    auto fill = [&r] (Bytes& b) { for (auto& x : b) x = (juce::uint8) (r() & 0xff); };

    for (auto& p : state->programs)  fill (p);
    for (auto& c : state->combos)    fill (c);
    fill (state->programEdit);
    fill (state->comboEdit);

    for (auto& g : state->globals)
        g = (int) (r() & 0xff);
    // Multi is forced off so program-mode NRPNs keep writing the program edit buffer after
    // filling.
    state->globals[(size_t) (multiNrpn - firstGlobalNrpn)] = 0;
}

int SimulatedSynth::getMode() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->mode;
}

bool SimulatedSynth::isMultiOn() const
{
    return getGlobal (multiNrpn) != 0;
}

int SimulatedSynth::getMidiChannel() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->channel;
}

void SimulatedSynth::setMidiChannel (int channel)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    // Clamped to 1..16 because channel arithmetic elsewhere assumes a real MIDI channel.
    state->channel = juce::jlimit (1, 16, channel);
}

int SimulatedSynth::versionByte() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->version;
}

void SimulatedSynth::setVersion (int version)
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    // Masked to seven bits because the version goes out as a SysEx data byte.
    state->version = version & 0x7f;
}

std::vector<SimulatedSynth::Bytes> SimulatedSynth::getReceivedMessages() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->received;
}

void SimulatedSynth::clearReceivedMessages()
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    state->received.clear();
}

int SimulatedSynth::getNumRequests() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->requests;
}

int SimulatedSynth::getNumAnswers() const
{
    const std::lock_guard<std::mutex> ml (state->memoryLock);
    return state->answers;
}

//==============================================================================
void SimulatedSynth::turnKnob (int channel, int nrpn, int value)
{
    // Applies the change locally, then sends the four control changes in the order
    // handleChannelMessage expects, CC 38 last; value 300 goes out as MSB 2 and LSB 44.
    applyNrpn (channel, nrpn, value);

    const auto status = (juce::uint8) (0xb0 | ((channel - 1) & 0x0f));
    emit ({ status, 99, (juce::uint8) ((nrpn >> 7) & 0x7f) }, false);
    emit ({ status, 98, (juce::uint8) (nrpn & 0x7f) }, false);
    emit ({ status, 6, (juce::uint8) ((value >> 7) & 0x7f) }, false);
    emit ({ status, 38, (juce::uint8) (value & 0x7f) }, false);
}

void SimulatedSynth::selectProgramOnPanel (int bank, int program)
{
    // Invalid slots send nothing and leave memory unchanged.
    if (! validSlot (bank, program))
        return;

    int channel;
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        state->selectedBank = bank;
        state->programEdit = state->programs[(size_t) (bank * programsPerBank + program)];
        channel = state->channel;
    }

    const auto ch = (juce::uint8) ((channel - 1) & 0x0f);
    // Bank select MSB 0, bank select LSB, then program change: the same sequence
    // handleChannelMessage turns into a program load.
    emit ({ (juce::uint8) (0xb0 | ch), 0, 0 }, false);
    emit ({ (juce::uint8) (0xb0 | ch), 32, (juce::uint8) bank }, false);
    emit ({ (juce::uint8) (0xc0 | ch), (juce::uint8) program }, false);
}

void SimulatedSynth::pressModeButton (int newMode)
{
    {
        const std::lock_guard<std::mutex> ml (state->memoryLock);
        // Any value other than comboMode selects program mode, and the matching 0x30 or 0x31
        // command is sent.
        state->mode = newMode == comboMode ? comboMode : programMode;
    }
    emit ({ 0xf0, manufacturer, device, (juce::uint8) (newMode == comboMode ? 0x31 : 0x30), 0xf7 }, false);
}

void SimulatedSynth::bendPitch (int value)
{
    const auto ch = (juce::uint8) ((getMidiChannel() - 1) & 0x0f);
    // Pitch bend sends the low seven bits first: the centre value 8192 goes out as 0x00, 0x40.
    emit ({ (juce::uint8) (0xe0 | ch), (juce::uint8) (value & 0x7f), (juce::uint8) ((value >> 7) & 0x7f) }, false);
}

void SimulatedSynth::moveModWheel (int value)
{
    const auto ch = (juce::uint8) ((getMidiChannel() - 1) & 0x0f);
    emit ({ (juce::uint8) (0xb0 | ch), 1, (juce::uint8) (value & 0x7f) }, false);
}

void SimulatedSynth::playNote (int note, int velocity)
{
    const auto ch = (juce::uint8) ((getMidiChannel() - 1) & 0x0f);
    emit ({ (juce::uint8) (0x90 | ch), (juce::uint8) (note & 0x7f), (juce::uint8) (velocity & 0x7f) }, false);
}

void SimulatedSynth::sendIdentityReply()
{
    // The same bytes as the inquiry answer, but emitted directly: faults are not applied and it is
    // not counted as an answer.
    emit ({ 0xf0, 0x7e, 0x7f, 0x06, 0x02, manufacturer, device, 0x01, 0x00, 0x00,
            (juce::uint8) versionByte(), 0x00, 0x00, 0xf7 }, false);
}
