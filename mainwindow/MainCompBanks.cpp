#include "MainComp.h"

// The bank page, the write window and bank transfers with their progress
// panel. The pages themselves are not built yet: opening them does nothing,
// and a transfer can only be ended.

void MainComp::showBankPage (bool)
{
}

void MainComp::showWriteWindow (bool)
{
}

void MainComp::layoutBankPage (int, int)
{
}

void MainComp::endTransfer()
{
    // A second call (a late end event after CANCEL) only clears the flags again.
    midiState.transferActive = 0;
    midiState.receiveActive = 0;
    midiState.transferKind = noTransfer;
    stopTimer();
}

void MainComp::timerCallback()
{
}

void MainComp::showTransferProgress (int, int)
{
}

void MainComp::refreshBankGrid (bool)
{
}

bool MainComp::handleBankPageMessage (juce::ChangeBroadcaster*)
{
    return false;
}
