#pragma once

#include "MainComp.h"

// The one way in to the main window's parts for tests, the gallery and the
// benchmarks: each function hands back the field itself, so a check reads
// and drives it exactly as the window does. Production code uses MainComp's
// public functions only.
struct MainCompTestSeam
{
#define QV_MAINCOMP_PART(name)                                                       \
    static auto& name (MainComp& comp) noexcept { return comp.name; }                \
    static const auto& name (const MainComp& comp) noexcept { return comp.name; }

    QV_MAINCOMP_PART (zentorProcessor)
    QV_MAINCOMP_PART (midiState)
    QV_MAINCOMP_PART (fileDialogs)
    QV_MAINCOMP_PART (menus)
    QV_MAINCOMP_PART (editorPanel)
    QV_MAINCOMP_PART (seqPanel)
    QV_MAINCOMP_PART (flashPanel)
    QV_MAINCOMP_PART (keyBrd)
    QV_MAINCOMP_PART (appBar)
    QV_MAINCOMP_PART (bankComp)
    QV_MAINCOMP_PART (writeWindow)
    QV_MAINCOMP_PART (transfers)
    QV_MAINCOMP_PART (midiSetup)
    QV_MAINCOMP_PART (aboutPanel)
    QV_MAINCOMP_PART (hostSlotChooser)
    QV_MAINCOMP_PART (messageBox)
    QV_MAINCOMP_PART (libraryWindow)
    QV_MAINCOMP_PART (retired)
    QV_MAINCOMP_PART (bankPageShown)
    QV_MAINCOMP_PART (currentPage)
    QV_MAINCOMP_PART (built)

#undef QV_MAINCOMP_PART
};
