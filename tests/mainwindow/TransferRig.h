#pragma once

#include <gtest/gtest.h>

#include "BankTransfer.h"
#include "link/MidiStateEvent.h"
#include "support/MidiTestRig.h"
#include "widgets/WidgetTestSupport.h"

#include <string>
#include <vector>

// The System Exclusive messages that left the plug-in's output since the last
// clear, whole (long ones leave in pieces).
inline std::vector<Bytes> sysExSentBy (const MidiRig& rig)
{
    std::vector<Bytes> messages;
    Bytes current;
    for (const auto& piece : rig.sent())
    {
        for (auto b : piece)
        {
            if (b == 0xf0)
                current.clear();
            current.push_back (b);
            if (b == 0xf7)
            {
                messages.push_back (current);
                current.clear();
            }
        }
    }
    return messages;
}

// A synth link wired to the simulated synthesizer, a surface the size of the
// editor, and the transfer on them. Events are taken as the main component
// takes them: progress moves the panel, bank changes refresh the grid, the
// end event ends the transfer; what happened is kept in order.
struct TransferRig
{
    TransferRig()
    {
        surface.setSize (1148, 676);
        state().takeEvents();
        transfer.setClock ([this] { return now; });
    }

    MidiCntrState& state()      { return *rig.state; }

    // One round trip: the synthesizer answers what it has heard, the plug-in
    // takes the answers (and sends its next requests).
    void round()
    {
        rig.synth.pump();
        rig.backend->waitUntilInputIdle();
    }

    void settle()               { rig.synth.settle (60000); }

    // The main component's share of the events since the last call.
    void handleEvents()
    {
        for (auto e : state().takeEvents())
        {
            const int code = MidiStateEvent::code (e);
            const int c = MidiStateEvent::c (e) & 0xff;
            const int d = MidiStateEvent::d (e) & 0xff;

            switch (code)
            {
                case evReceiveProgress:
                    transfer.showProgress (c, d);
                    if (auto* panel = transfer.getPanel())
                        log.push_back ("progress " + panel->progressText.toStdString());
                    break;

                case evProgramBankChanged:  log.push_back ("program grid"); break;
                case evComboBankChanged:    log.push_back ("combo grid"); break;
                case evEditBufferReplaced:  log.push_back ("edit buffer"); break;

                case evReceiveFinished:
                    log.push_back ("end");
                    transfer.end();
                    break;

                default:
                    break;
            }
        }
    }

    // CANCEL pressed on the panel, its message delivered as the message loop would.
    void pressCancel()
    {
        auto* panel = transfer.getPanel();
        ASSERT_NE (panel, nullptr);
        clickButton (*panel->cancelButton);
    }

    // The pump's ticks as the timer gives them, until the transfer ends or the
    // tick limit is reached; the clock moves by each requested interval.
    int runPump (int maxTicks)
    {
        int ticks = 0;
        while (transfer.isPumpRunning() && ticks < maxTicks)
        {
            now += transfer.getPumpInterval();
            transfer.pump();
            ++ticks;
        }
        return ticks;
    }

    std::vector<Bytes> sent() const     { return sysExSentBy (rig); }

    std::vector<std::string> progressLog() const
    {
        std::vector<std::string> p;
        for (const auto& entry : log)
            if (entry.rfind ("progress ", 0) == 0)
                p.push_back (entry.substr (9));
        return p;
    }

    MidiRig rig;
    juce::Component surface;
    double now = 1000.0;
    BankTransfer transfer { *rig.state, surface };
    std::vector<std::string> log;
};
