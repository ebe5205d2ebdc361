#pragma once

#include <juce_core/juce_core.h>
#include <functional>

#include "files/FileMan.h"

// Every save of a user file: the kind's save dialog, proposing a name, and
// only once the user has confirmed it (Save, and Yes where a file is
// replaced) the file's bytes taken and written whole. The dialog is not
// modal, so the sound, the banks and the host programs may change while it
// is open; the file holds them as they are at the confirmation, never as
// they were when the dialog opened.
namespace ConfirmedSave
{
    enum class Outcome
    {
        cancelled,          // no file chosen, or replacing it refused
        nothingToWrite,     // take gave no bytes: no file written
        written,
        failed              // the file could not be written; an old one stays
    };

    // Called once, at the confirmation, and nowhere else: the whole file, read
    // in one call (a name stored in it together with its data).
    using Take = std::function<juce::MemoryBlock()>;
    using Done = std::function<void (Outcome)>;

    // Only the proposed file name is taken when the dialog opens. done gets
    // the outcome; like every continuation of files, neither runs once files
    // has gone.
    void run (FileMan& files, int kind, const juce::String& proposedName, Take take, Done done);
}
