/*
 * Runs the confirmed save flow: it asks files for a save dialog and does all its work in the
 * dialog's continuation. There it reads the chosen path from the owner, takes the bytes, writes
 * them through AtomicFile and reports one Outcome to done.
 */
#include "files/ConfirmedSave.h"
#include "files/AtomicFile.h"

namespace ConfirmedSave
{
void run (FileMan& files, int kind, const juce::String& proposedName, Take take, Done done)
{
    // The continuation reads chosenPath through this weak reference when it is answered, so a
    // FileMan destroyed meanwhile makes it return without calling done.
    juce::WeakReference<FileMan> owner (&files);

    files.chooseFile (FileMan::saveDialog, kind, proposedName,
                      [owner, take = std::move (take), done = std::move (done)] (bool chosen)
                      {
                          if (owner == nullptr)
                              return;

                          auto outcome = Outcome::cancelled;

                          if (chosen)
                          {
                              const juce::File target (owner->chosenPath);
                              // take runs only here, after the user has confirmed; a missing take
                              // gives an empty block.
                              const auto bytes = take ? take() : juce::MemoryBlock();

                              // Empty bytes touch no file, so an existing file at the target stays
                              // as it was.
                              if (bytes.isEmpty())
                                  outcome = Outcome::nothingToWrite;
                              else
                                  outcome = AtomicFile::write (target, bytes) ? Outcome::written : Outcome::failed;
                          }

                          if (done)
                              done (outcome);
                      });
}
}
