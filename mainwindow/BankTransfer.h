#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

#include "files/MenuRunner.h"

#include "ProgBar.h"
#include "RetiredComponents.h"

class MidiCntrState;

// Whole-bank transfers between the plug-in's banks and the synthesizer, with
// their progress panel. The main component owns one and calls it: the
// transfer menu, the start, the progress and end events of a receive (whose
// sequence runs in the synth link on the MIDI input thread), and CANCEL,
// which it takes itself. A transmit is paced here on the message thread: each
// dump goes out one wire time after the one before, never faster than a MIDI
// cable carries it, and only while the output is open.
class BankTransfer : public juce::ChangeListener,
                     private juce::Timer
{
public:
    // Milliseconds from any fixed origin; tests replace it.
    using Clock = std::function<double()>;

    // The transfer menu's item ids.
    enum MenuId : int
    {
        menuReceiveBankA = 1,         // to 4: bank A to D
        menuReceiveComboBank = 10,
        menuTransmitBankA = 100,      // to 103
        menuReceiveAllBanks = 200,
        menuTransmitAllBanks = 300,
        menuTransmitComboBank = 400
    };

    static constexpr int lastSlot = 127;
    static constexpr int lastBank = 3;
    static constexpr int receiveRequestRepeats = 3;
    static constexpr double wireBytesPerMs = 3.125;   // 31,250 baud, 10 bits a byte

    // The panel goes over the whole surface while a transfer runs.
    BankTransfer (MidiCntrState& state, juce::Component& surface);
    ~BankTransfer() override;

    static juce::PopupMenu buildMenu();

    // The menu below the given button; the chosen item starts its transfer.
    void showMenu (juce::Component* target);
    void menuItemChosen (int id);

    // Starts a transfer of the kind (TransferKind) for bank 0..3; does
    // nothing while another one runs.
    void start (int kind, int bank);

    // Ends the transfer; any later call only clears the flags again.
    void end();

    // CANCEL: ends the transfer at once, nothing is sent; the dumps of a
    // receive still on their way are dropped by the synth link.
    void cancel();

    // A receive's progress event: the bar moves to the slot, the label reads
    // bank letter, colon and the one-based slot ("C:5").
    void showProgress (int bank, int slot);

    // One tick of the transmit pump: sends the next dump when its time has come.
    void pump();

    bool isRunning() const noexcept;
    bool isPumpRunning() const noexcept                { return isTimerRunning(); }
    int getPumpInterval() const noexcept               { return getTimerInterval(); }
    ProgBar* getPanel() const noexcept                 { return panel.get(); }
    void setClock (Clock newClock);

    // The time a message of that many bytes takes on a MIDI cable.
    static double wireTimeMs (int numBytes) noexcept   { return numBytes / wireBytesPerMs; }

    void changeListenerCallback (juce::ChangeBroadcaster* sender) override;

private:
    static bool isTransmit (int kind) noexcept;
    void openPanel();
    void closePanel();
    void startPump (int kind);
    void schedule (double now);
    bool isLastSlot (int kind, int bank, int slot) const noexcept;
    juce::MemoryBlock dumpFor (int kind, int bank, int slot) const;
    int dumpSize (int kind) const noexcept;

    void timerCallback() override               { pump(); }

    MidiCntrState& synthLink;
    juce::Component& surface;
    Clock clock;

    std::unique_ptr<ProgBar> panel;
    // A panel closed by its own CANCEL is deleted on the next message loop turn.
    RetiredComponents retired;

    double nextDumpDue = 0.0;

    // Its pop-up menus, closed with it.
    MenuOwner menus;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BankTransfer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankTransfer)
};
