#pragma once

#include <gtest/gtest.h>

#include "MainComp.h"
#include "ZentorAudioProcessorEditor.h"
#include "support/ProcessorRig.h"

// The processor on the simulated synthesizer (pump mode: the synthesizer
// answers only when pumped), and the main window built on it on demand.
struct WindowRig : ProcessorRig
{
    ~WindowRig()
    {
        editor.reset();
        mainComp.reset();
    }

    MainComp& openMainComp()
    {
        mainComp = std::make_unique<MainComp> (*processor);
        return *mainComp;
    }

    ZentorAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<ZentorAudioProcessorEditor> (*processor);
        return *editor;
    }

    // The synthesizer answers what it was sent; its answers reach the synth
    // link on the input thread; then the window's update handles the events.
    void exchange()
    {
        synth.settle();
        backend->waitUntilInputIdle();
        deliver();
    }

    // Delivers pending change messages and the window's update, as the
    // message loop would.
    void deliver()
    {
        zentorProcessorChanges();
        if (auto* m = window())
            m->handleUpdateNowIfNeeded();
    }

    MainComp* window()
    {
        if (mainComp != nullptr)
            return mainComp.get();
        return editor != nullptr ? editor->mainComp.get() : nullptr;
    }

    // The host path: values queued on the change channels reach the processor.
    void zentorProcessorChanges()
    {
        state().getValueChannel().dispatchPendingMessages();
        state().getGestureBeginChannel().dispatchPendingMessages();
        state().getGestureEndChannel().dispatchPendingMessages();
    }

    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<ZentorAudioProcessorEditor> editor;
};

// MIDI helpers for expected bytes.
inline Bytes sysEx (std::initializer_list<int> body)
{
    Bytes b { 0xf0, 0x01, 0x26 };
    for (auto v : body)
        b.push_back ((juce::uint8) v);
    b.push_back (0xf7);
    return b;
}

inline std::vector<Bytes> concat (std::initializer_list<std::vector<Bytes>> parts)
{
    std::vector<Bytes> all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}
