#pragma once

#include <juce_core/juce_core.h>

#include "files/FileReader.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

// A folder name in the temporary folder that no other test process picks:
// ctest runs tests side by side, each in a process of its own.
inline juce::File uniqueScratchFolder (const juce::String& prefix)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile (prefix + "-" + juce::Uuid().toString());
}

// A file the program cannot read, whoever runs the tests (root reads a file
// without permissions): a FIFO, which the reader never opens, or, where
// there are none, a file larger than any file of ours (ending as a library
// file would begin, so only its size refuses it).
inline juce::File makeUnreadableFile (const juce::File& f)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
   #if JUCE_WINDOWS
    juce::FileOutputStream out (f);
    out.setPosition (FileReader::maxUserFileSize);
    out.write ("PX______Libr>", 13);
   #else
    mkfifo (f.getFullPathName().toRawUTF8(), 0600);
   #endif
    return f;
}
