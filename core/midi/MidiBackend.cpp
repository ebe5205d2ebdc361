/*
 * Holds one installed default backend behind a mutex, so setDefault and getDefault may run on
 * different threads.
 */
#include "midi/MidiBackend.h"
#include "midi/JuceMidiBackend.h"

#include <mutex>

namespace
{
    std::mutex defaultLock;
    std::shared_ptr<MidiBackend> installedDefault;
}

std::shared_ptr<MidiBackend> MidiBackend::getDefault()
{
    const std::lock_guard<std::mutex> lock (defaultLock);

    if (installedDefault != nullptr)
        return installedDefault;

    // With nothing installed, each call builds a new system backend, which is neither kept nor
    // shared.
    return std::make_shared<JuceMidiBackend>();
}

void MidiBackend::setDefault (std::shared_ptr<MidiBackend> backend)
{
    const std::lock_guard<std::mutex> lock (defaultLock);
    installedDefault = std::move (backend);
}
