// Layout of the .fxp / .fxb preset store (a public file format): big-endian
// 32-bit fields, then either float parameters or an opaque chunk.
// JUCE's VST3 wrapper reads and writes this header when it stands in for a
// VST2 plug-in; this file is included inside JUCE's Vst2 namespace.
#pragma once

#ifndef QUORVANE_VST2_FXSTORE_INCLUDED
#define QUORVANE_VST2_FXSTORE_INCLUDED

#include <stdint.h>

#define cMagic           "CcnK"
#define fMagic           "FxCk"
#define bankMagic        "FxBk"
#define chunkPresetMagic "FPCh"
#define chunkBankMagic   "FBCh"

// One program: 60-byte header, then content.
struct fxProgram
{
    int32_t chunkMagic;     // 'CcnK'
    int32_t byteSize;       // size of what follows this field
    int32_t fxMagic;        // 'FxCk' or 'FPCh'
    int32_t version;
    int32_t fxID;           // the plug-in's unique id
    int32_t fxVersion;
    int32_t numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

// A bank: 160-byte header (chunk data starts at byte 160), then content.
struct fxBank
{
    int32_t chunkMagic;     // 'CcnK'
    int32_t byteSize;
    int32_t fxMagic;        // 'FxBk' or 'FBCh'
    int32_t version;
    int32_t fxID;
    int32_t fxVersion;
    int32_t numPrograms;
    int32_t currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

#endif
