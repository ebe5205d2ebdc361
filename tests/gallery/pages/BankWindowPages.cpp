// The editor window as a host shows it with the bank page, a transfer or the
// write window open, at the design size and at the smaller opening size.
#include "EditorWindowShots.h"
#include "support/MainCompTestSeam.h"

namespace BankWindowPages
{
    void bankPage (MainComp& m)
    {
        MainCompTestSeam::midiState (m).layerSelection[0].setProgram (20);
        m.handleCommand (cmdBanks);
    }

    void comboBankPage (MainComp& m)
    {
        m.handleCommand (cmdComboMode);
        m.handleCommand (cmdBanks);
    }

    void receiving (MainComp& m)
    {
        m.handleCommand (cmdBanks);
        m.startTransfer (receiveAllProgramBanks, 0);
        m.showTransferProgress (1, 99);
    }

    void writeWindow (MainComp& m)      { m.handleCommand (cmdWrite); }

    // BANKS, then WRITE: the write window over the bank page.
    void writeOverBankPage (MainComp& m)
    {
        bankPage (m);
        m.handleCommand (cmdWrite);
    }

    // The write window with no output open: WRITE says why nothing was written.
    void writeOffLine (MainComp& m)
    {
        MainCompTestSeam::midiState (m).selectOutputPort (0);
        m.handleCommand (cmdWrite);
        m.changeListenerCallback (MainCompTestSeam::writeWindow (m)->writeButton.get());
    }

    // A transfer the shot started ends before the window closes.
    void endTransfer (MainComp& m)      { m.endTransfer(); }

    const EditorWindowShots::AtBothSizes registrations {
        {
            { "banks-program", bankPage },
            { "banks-combo", comboBankPage },
            { "banks-receiving", receiving },
            { "write", writeWindow },
            { "write-over-banks", writeOverBankPage },
            { "write-off-line", writeOffLine },
        },
        endTransfer
    };
}
