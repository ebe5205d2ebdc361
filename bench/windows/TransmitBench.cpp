// Transmitting a whole program bank and the combo bank through the transfer
// pump to the simulated synthesizer, on the message thread's real timer,
// beside the time the bytes need on a MIDI cable (31,250 baud, 10 bits a
// byte). The pump must never be faster than the cable (ratio below 1.0) and
// should stay within 5 % of it.

#include "WindowBench.h"

#include "BankTransfer.h"
#include "sound/SynthDump.h"
#include "support/MidiTestRig.h"

namespace juce
{
    // The platform's own message loop step (what the dispatch loop runs).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace TransmitBench
{
    struct Figures
    {
        double elapsedMs = 0.0, wireMs = 0.0;
        int dumpsHeard = 0;
    };

    Figures transmit (int kind)
    {
        MidiRig rig;
        auto& state = *rig.state;
        juce::Component surface;
        surface.setSize (1148, 676);
        BankTransfer transfer (state, surface);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        transfer.start (kind, 0);

        while (state.transferKind != noTransfer)
            juce::dispatchNextMessageOnSystemQueue (false);

        Figures f;
        f.elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;

        rig.synth.settle();
        const int dumpSize = kind == transmitComboBank ? SynthDump::comboDumpSize : SynthDump::programDumpSize;
        for (const auto& m : rig.synth.getReceivedMessages())
            f.dumpsHeard += (int) m.size() == dumpSize ? 1 : 0;

        f.wireMs = f.dumpsHeard * BankTransfer::wireTimeMs (dumpSize);
        return f;
    }

    void report()
    {
        TempDataFolder data;

        for (const auto& [kind, what] : { std::pair<int, const char*> { transmitProgramBank, "program bank A (128 x 446 bytes)" },
                                          std::pair<int, const char*> { transmitComboBank, "combo bank (128 x 1177 bytes)" } })
        {
            const auto f = transmit (kind);
            WindowBench::print (juce::String ("wire time of the ") + what + " (baseline)", f.wireMs * 1000.0);
            WindowBench::print (juce::String ("transmit the ") + what + ", " + juce::String (f.dumpsHeard) + " dumps heard",
                                f.elapsedMs * 1000.0, f.wireMs * 1000.0);
        }
    }

    const WindowBench::Registration registration ("bank transmit at wire speed", report);
}
