/*
 * Runs whole-bank transfers. A menu choice maps to a transfer kind and a first bank, and start
 * sets the shared counters and flags in the synth link. A receive then only sends its requests,
 * while a transmit is driven by this object's timer. The pump sends one dump per tick once the
 * previous dump's wire time has passed, advances slot then bank, and calls end after the last
 * slot. end clears the flags, retires the progress panel and stops the timer; cancel first tells
 * the link to drop any receive.
 */
#include "BankTransfer.h"

#include "EntryText.h"
#include "files/MenuRunner.h"
#include "link/MidiCntrState.h"
#include "sound/SynthDump.h"

#include <cmath>

namespace
{
    const char* const bankItemTexts[] = { "Bank A", "Bank B", "Bank C", "Bank D" };
}

BankTransfer::BankTransfer (MidiCntrState& state, juce::Component& surfaceToCover)
    : synthLink (state),
      surface (surfaceToCover),
      clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
}

BankTransfer::~BankTransfer()
{
    // A closed window leaves no transfer behind that only it could end.
    if (isRunning())
        cancel();

    // Stopped even when nothing ran, so no tick reaches a destroyed object.
    stopTimer();
}

void BankTransfer::setClock (Clock newClock)
{
    // Calling a null clock would throw, so it falls back to the same real millisecond counter the
    // constructor uses.
    clock = newClock != nullptr ? std::move (newClock) : Clock ([] { return juce::Time::getMillisecondCounterHiRes(); });
}

//==============================================================================
juce::PopupMenu BankTransfer::buildMenu()
{
    juce::PopupMenu receiveBanks, transmitBanks;
    // Item ids k = 0..3 follow menuReceiveBankA and menuTransmitBankA, which is why menuItemChosen
    // subtracts the base to get the bank.
    for (int k = 0; k <= lastBank; ++k)
    {
        receiveBanks.addItem (menuReceiveBankA + k, bankItemTexts[k]);
        transmitBanks.addItem (menuTransmitBankA + k, bankItemTexts[k]);
    }

    juce::PopupMenu menu;
    menu.addSubMenu ("Receive Program Bank ", receiveBanks);
    menu.addItem (menuReceiveAllBanks, "Receive All Program Banks");
    menu.addItem (menuReceiveComboBank, "Receive Combo Bank");
    menu.addSeparator();
    menu.addSubMenu ("Transmit Program Bank ", transmitBanks);
    menu.addItem (menuTransmitAllBanks, "Transmit All Program Banks");
    menu.addItem (menuTransmitComboBank, "Transmit Combo Bank");
    return menu;
}

void BankTransfer::showMenu (juce::Component* target)
{
    juce::WeakReference<BankTransfer> self (this);
    menus.show (buildMenu(), juce::PopupMenu::Options().withTargetComponent (target),
                [self] (int id)
                {
                    // The weak reference turns a choice made after this object is gone into a
                    // no-op.
                    if (auto* transfer = self.get())
                        transfer->menuItemChosen (id);
                });
}

void BankTransfer::menuItemChosen (int id)
{
    if (id >= menuReceiveBankA && id <= menuReceiveBankA + lastBank)
        start (receiveProgramBank, id - menuReceiveBankA);
    else if (id == menuReceiveAllBanks)
        start (receiveAllProgramBanks, 0);
    else if (id == menuReceiveComboBank)
        start (receiveComboBank, 0);
    else if (id >= menuTransmitBankA && id <= menuTransmitBankA + lastBank)
        start (transmitProgramBank, id - menuTransmitBankA);
    else if (id == menuTransmitAllBanks)
        start (transmitAllProgramBanks, 0);
    else if (id == menuTransmitComboBank)
        start (transmitComboBank, 0);
}

//==============================================================================
bool BankTransfer::isRunning() const noexcept
{
    // A receive has a panel but no timer, while a transmit has both, so either one counts as
    // running.
    return panel != nullptr || isTimerRunning();
}

bool BankTransfer::isTransmit (int kind) noexcept
{
    return kind == transmitProgramBank || kind == transmitAllProgramBanks || kind == transmitComboBank;
}

void BankTransfer::start (int kind, int bank)
{
    const bool receive = kind == receiveProgramBank || kind == receiveAllProgramBanks || kind == receiveComboBank;
    // A second start while one runs, or a kind that is neither receive nor transmit, is ignored.
    if (isRunning() || (! receive && ! isTransmit (kind)))
        return;

    // Only single-bank kinds use the bank argument, clamped to 0..3 (bank 7 becomes 3); all-bank
    // and combo kinds start at bank 0.
    const int firstBank = (kind == receiveProgramBank || kind == transmitProgramBank) ? juce::jlimit (0, lastBank, bank) : 0;

    openPanel();
    synthLink.nextTransferBank = firstBank;
    synthLink.nextTransferProgram = 0;

    // The kind is read by the receive sequence on the MIDI input thread: it
    // stands before the receive flag and the first request.
    synthLink.transferKind = kind;
    synthLink.transferActive = 1;

    // The combo bank is requested once; a program receive repeats the request for the first bank's
    // first program three times.
    if (kind == receiveComboBank)
    {
        synthLink.receiveActive = 1;
        synthLink.sendRequest (requestCombo, 0, 0);
    }
    else if (receive)
    {
        synthLink.receiveActive = 1;
        for (int i = 0; i < receiveRequestRepeats; ++i)
            synthLink.sendRequest (requestProgram, firstBank, 0);
    }
    else
    {
        startPump (kind);
    }
}

void BankTransfer::end()
{
    // Flags first and kind last, the reverse of the order start sets them in.
    synthLink.transferActive = 0;
    synthLink.receiveActive = 0;
    closePanel();
    synthLink.transferKind = noTransfer;
    synthLink.transferTimerActive = 0;
    stopTimer();
}

void BankTransfer::cancel()
{
    synthLink.abandonReceive();
    end();
}

void BankTransfer::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    // Only the live panel's CANCEL counts; closePanel unhooks the button before retiring it.
    if (panel != nullptr && sender == panel->cancelButton.get())
        cancel();
}

void BankTransfer::showProgress (int bank, int slot)
{
    // A progress event that arrives after end finds no panel and is ignored.
    if (panel != nullptr)
        panel->setProgress (slot, EntryText::bankLetter (bank) + ":" + juce::String (slot + 1));
}

//==============================================================================
void BankTransfer::openPanel()
{
    panel = std::make_unique<ProgBar> (surface.getWidth(), surface.getWidth(), surface.getHeight());
    surface.addAndMakeVisible (panel.get());
    panel->setAlwaysOnTop (true);
    panel->cancelButton->addChangeListener (this);
}

void BankTransfer::closePanel()
{
    if (panel == nullptr)
        return;

    panel->cancelButton->removeChangeListener (this);

    // CANCEL's own change message is still being delivered.
    retired.retire (std::move (panel));
}

//==============================================================================
void BankTransfer::startPump (int kind)
{
    synthLink.transferTimerActive = 1;

    // The first dump waits one wire time too, so the whole transfer never
    // takes less than the cable needs for it.
    nextDumpDue = clock() + wireTimeMs (dumpSize (kind));
    // With nextDumpDue one wire time ahead of now, the first tick waits that long.
    schedule (clock());
}

void BankTransfer::schedule (double now)
{
    // Rounded up and at least 1 ms: 142.72 ms left gives a 143 ms timer, and a due time already
    // passed gives 1 ms.
    startTimer (juce::jmax (1, (int) std::ceil (nextDumpDue - now)));
}

int BankTransfer::dumpSize (int kind) const noexcept
{
    return kind == transmitComboBank ? SynthDump::comboDumpSize : SynthDump::programDumpSize;
}

bool BankTransfer::isLastSlot (int kind, int bank, int slot) const noexcept
{
    // For an all-bank transmit only slot 127 of bank 3 ends it; for every other kind slot 127
    // does.
    return slot >= lastSlot && (kind != transmitAllProgramBanks || bank >= lastBank);
}

juce::MemoryBlock BankTransfer::dumpFor (int kind, int bank, int slot) const
{
    // Combo dumps ignore the bank argument; a program bank the link cannot supply yields an empty
    // block.
    if (kind == transmitComboBank)
        return synthLink.getComboBank().buildComboDump (true, slot);

    if (auto* programs = synthLink.getProgramBank (bank))
        return programs->buildSlotDump (bank, slot);

    return {};
}

void BankTransfer::pump()
{
    const int kind = synthLink.transferKind;
    // end resets the kind, so a tick that comes after the transfer ended stops the timer instead
    // of sending.
    if (! isTransmit (kind))
    {
        stopTimer();
        return;
    }

    const double now = clock();
    if (now < nextDumpDue)
    {
        schedule (now);   // a tick that came early sends nothing yet
        return;
    }

    const int bank = synthLink.nextTransferBank;
    const int slot = synthLink.nextTransferProgram;
    const bool last = isLastSlot (kind, bank, slot);

    // With the output closed nothing is sent and the transfer never ends; at the last slot the
    // counters stay put, so the pump retries that slot each wire time until the output opens or
    // CANCEL is pressed.
    if (synthLink.isOutputOpen())
    {
        synthLink.sendDump (dumpFor (kind, bank, slot));

        // The panel label uses bank 0 for combo dumps.
        if (synthLink.transferActive != 0 && panel != nullptr)
            panel->setProgress (slot, EntryText::location (false, kind == transmitComboBank ? 0 : bank, slot));

        if (last)
        {
            end();
            return;
        }
    }

    // Also while the output is closed; the counters stop at the last slot.
    if (! last)
    {
        // Slot 127 rolls over to slot 0 of the next bank; this is only reached in all-bank
        // transmits, since for the other kinds slot 127 is the last.
        if (slot < lastSlot)
        {
            synthLink.nextTransferProgram = slot + 1;
        }
        else
        {
            synthLink.nextTransferBank = bank + 1;
            synthLink.nextTransferProgram = 0;
        }
    }

    // The next dump goes once this one has left the cable.
    nextDumpDue = now + wireTimeMs (dumpSize (kind));
    schedule (now);
}
