#pragma once

// The synthesizer's two modes, as it reports them and as the command bar's
// ids name them.
enum SynthMode : int
{
    programMode = 48,
    comboMode = 49
};
