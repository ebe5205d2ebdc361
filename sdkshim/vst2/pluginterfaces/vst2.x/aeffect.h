// VST 2.4 plug-in interface names, provided by the free fst header.
//
// fst leaves the pin property flags at 0; a VST 2.4 host reads active as 1,
// stereo as 2 and use-speaker as 4. fst's names are moved out of the way and
// declared again with those values.
//
// fst declares VstSpeakerArrangement::speakers as a flexible array, but JUCE
// allocates and copies these structs as if they held eight entries; with the
// flexible form the VST2 host overruns its heap blocks. Rename fst's typedef
// out of the way and declare the struct with its eight entries (same layout).
#pragma once

#ifndef QUORVANE_VST2_SHIM_INCLUDED
#define QUORVANE_VST2_SHIM_INCLUDED

#define FST2VST 1
// fst flags its guessed constants as deprecated; JUCE refers to them all.
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define VstSpeakerArrangement QuorvaneFstFlexibleSpeakerArrangement
#define kVstPinIsActive QuorvaneFstPinIsActive
#define kVstPinIsStereo QuorvaneFstPinIsStereo
#define kVstPinUseSpeaker QuorvaneFstPinUseSpeaker
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker

enum
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

#endif
