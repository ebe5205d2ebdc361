#pragma once

#include "files/DataFolder.h"
#include "ScratchFolder.h"

// Points the plug-in's data folder at a fresh, not yet existing folder for the
// lifetime of the object, and removes it afterwards. Every test that builds a
// synth link or a processor holds one, so no test touches the user's files.
class TempDataFolder
{
public:
    TempDataFolder()
        : previous (DataFolder::get()),
          root (uniqueScratchFolder ("quorvane-test")),
          folder (root.getChildFile ("RazeRottings"))
    {
        DataFolder::setOverride (folder);
    }

    ~TempDataFolder()
    {
        DataFolder::setOverride (previous);
        root.deleteRecursively();
    }

    juce::File file (const char* name) const    { return folder.getChildFile (name); }

    const juce::File previous, root, folder;

    JUCE_DECLARE_NON_COPYABLE (TempDataFolder)
};
