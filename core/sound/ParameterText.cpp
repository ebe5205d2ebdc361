/*
 * Turns layer positions and raw parameter values into the texts the editor shows and reports to
 * the host. Names for positions 0..110 come from soundParameterNames, and later positions get
 * names built for reserved slots, sequencer steps and name characters. formatParameterValue
 * switches on a display type code, which is the code ParameterRangeTables stores for each
 * position. It then hands the raw value to a lookup table, a small formatter or plain decimal
 * output. Depending on the case, a value that a table does not cover falls back to
 * unknownValueText, an empty string or the number itself.
 */
#include "sound/ParameterText.h"

#include <cstdint>

namespace
{
// Holds a position's long name and the shorter name that getParameterShortName reports to the
// host.
struct ParameterNames
{
    const char* longName;
    const char* shortName;
};

// Positions 0..110 in dump order; the rest of a layer is named by rule.
const ParameterNames soundParameterNames[] = {
    { "OSC1 FREQ",          "OSC1 Freq" },
    { "OSC1 Fine Tune",     "OSC1 Fine Tune" },
    { "OSC1 Shape",         "OSC1 Shape" },
    { "OSC1 Glide",         "OSC1 Glide" },
    { "OSC1 Kbd On/Off",    "OSC1 Kbd On/Off" },
    { "Sub OSC 1",          "Sub OSC 1" },
    { "OSC2 FREQ",          "OSC2 Freq" },
    { "OSC2 Fine Tune",     "OSC2 Fine Tune" },
    { "OSC2 Shape",         "OSC2 Shape" },
    { "OSC2 Glide",         "OSC2 Glide" },
    { "OSC2 Kbd On/Off",    "OSC2 Kbd On/Off" },
    { "Sub OSC 2",          "Sub OSC 2" },
    { "Sync Osc 2->1",      "Sync Osc 2->1" },
    { "Glide Mode",         "Glide Mode" },
    { "OSC Slop",           "OSC Slop" },
    { "P-Bend Range",       "P-Bend Range" },
    { "OSC 1->2 Mix",       "OSC 1->2 Mix" },
    { "Noise Level",        "Noise Level" },
    { "Feedback Volume",    "Feedback Vol" },
    { "Feedback Gain",      "Feedback Gain" },
    { "Filter Frequency",   "Filter Freq" },
    { "Resonance",          "Resonance" },
    { "Filter Kbd Amount",  "Filt Kbd Amt" },
    { "Filter Audio Mod",   "Filt Audio Mod" },
    { "Filter Poles",       "Filt Poles" },
    { "Filter Env Amount",  "Filt Env Amt" },
    { "Filter Vel Amount",  "Filt Vel Amt" },
    { "Filter Env Delay",   "Filt Env Dly" },
    { "Filter Env Attack",  "Filt Env Attk" },
    { "Filter Env Decay",   "Filt Env Dec" },
    { "Filter Env Sustain", "Filt Env Sust" },
    { "Filter Env Release", "Filt Env Rel" },
    { "VCA Level",          "VCA Level" },
    { "VCA Env Amount",     "VCA Env Amt" },
    { "VCA Vel Amount",     "VCA Vel Amt" },
    { "VCA Env Delay",      "VCA Env Dly" },
    { "VCA Env Attack",     "VCA Env Attk" },
    { "VCA Env Decay",      "VCA Env Dec" },
    { "VCA Env Sustain",    "VCA Env Sust" },
    { "VCA Env Release",    "VCA Env Rel" },
    { "Pan Spread",         "Pan Spread" },
    { "Program Volume",     "Program Vol" },
    { "LFO 1 Freq",         "LFO 1 Freq" },
    { "LFO 1 Shape",        "LFO 1 Shape" },
    { "LFO 1 Amount",       "LFO 1 Amount" },
    { "LFO 1 Mod  Destin",  "LFO 1 Mod Dst" },
    { "LFO 1 Key Sync",     "LFO 1 Key Sync" },
    { "LFO 2 Freq",         "LFO 2 Freq" },
    { "LFO 2 Shape",        "LFO 2 Shape" },
    { "LFO 2 Amount",       "LFO 2 Amount" },
    { "LFO 2 Mod  Destin",  "LFO 2 Mod Dest" },
    { "LFO 2 Key Sync",     "LFO 2 Key Sync" },
    { "LFO 3 Freq",         "LFO 3 Freq" },
    { "LFO 3 Shape",        "LFO 3 Shape" },
    { "LFO 3 Amount",       "LFO 3 Amount" },
    { "LFO 3 Mod  Destin",  "LFO 3 Mod Dest" },
    { "LFO 3 Key Sync",     "LFO 3 Key Sync" },
    { "LFO 4 Freq",         "LFO 4 Freq" },
    { "LFO 4 Shape",        "LFO 4 Shape" },
    { "LFO 4 Amount",       "LFO 4 Amount" },
    { "LFO 4 Mod  Destin",  "LFO 4 Mod Dest" },
    { "LFO 4 Key Sync",     "LFO 4 Key Sync" },
    { "Env 3 Mod Destin",   "Env 3 Mod Dest" },
    { "Env 3 Amount",       "Env 3 Amount" },
    { "Env 3 Vel Amount",   "Env 3 Vel Amt" },
    { "Env 3 Delay",        "Env 3 Dly" },
    { "Env 3 Attack",       "Env 3 Attk" },
    { "Env 3 Decay",        "Env 3 Dec" },
    { "Env 3 Sustain",      "Env 3 Sust" },
    { "Env 3 Release",      "Env 3 Rel" },
    { "Repeat Mode",        "Repeat Mode" },
    { "Mod 1 Source",       "Mod 1 Src" },
    { "Mod 1 Amount",       "Mod 1 Amt" },
    { "Mod 1 Destination",  "Mod 1 Dest" },
    { "Mod 2 Source",       "Mod 2 Src" },
    { "Mod 2 Amount",       "Mod 2 Amt" },
    { "Mod 2 Destination",  "Mod 2 Dest" },
    { "Mod 3 Source",       "Mod 3 Src" },
    { "Mod 3 Amount",       "Mod 3 Amt" },
    { "Mod 3 Destination",  "Mod 3 Dest" },
    { "Mod 4 Source",       "Mod 4 Src" },
    { "Mod 4 Amount",       "Mod 4 Amt" },
    { "Mod 4 Destination",  "Mod 4 Dest" },
    { "Mod Wheel Amt",      "Mod Wh. Amt" },
    { "Mod Wheel  Dest",    "Mod Wh. Dest" },
    { "Pressure Amount",    "Press Amt" },
    { "Pressure  Dest",     "Press Dest" },
    { "Breath Amount",      "Breath Amt" },
    { "Breath  Destin",     "Breath Dest" },
    { "Velocity Amount",    "Veloc Amt" },
    { "Velocity Dest",      "Veloc Dest" },
    { "Foot Cntr Amount",   "FootCntr Amt" },
    { "Foot Cntr Dest",     "FootCntr Dest" },
    { "Unison Mode",        "Unison Mode" },
    { "Unison Assign",      "Unison Assign" },
    { "Unison On/Off",      "Unison On/Off" },
    { "PushIt Sw Note",     "PushIt Sw Note" },
    { "PushIt Sw Velocity", "PushIt Sw Vel" },
    { "PushIt Sw Mode",     "PushIt Sw Mode" },
    { "Key Mode",           "Key Mode" },
    { "KeyMode Mode",       "KeyMode Mode" },
    { "BPM Tempo",          "BPM Tempo" },
    { "Clock Divide",       "Clock Div" },
    { "Arp Mode",           "Arp Mode" },
    { "Arp On/Off",         "Arp On/Off" },
    { "Sequencer Trigger",  "Sequen Trig" },
    { "Sequencer On/Off",   "Sequen On/Off" },
    { "Sequence 1 Dest",    "Sequen 1 Dest" },
    { "Sequence 2 Dest",    "Sequen 2 Dest" },
    { "Sequence 3 Dest",    "Sequen 3 Dest" },
    { "Sequence 4 Dest",    "Sequen 4 Dest" },
};

// Values 0..3 are named here; oscillatorShapeText turns any value from 4 up into a pulse width.
const char* const oscillatorShapes[] = { "OFF", "SAW", "TRI", "SAW/TRI" };

// Used by display type 11, whose position has maximum 3, matching the four entries.
const char* const glideModes[] = { "Fixed Rate", "Fixed Rt Auto", "Fixed Time", "Fixed Tm Auto" };

// LFO frequency values 151..166 are clock-synced step lengths.
constexpr int firstLfoStepValue = 151;
// The index is value - 151, so 151 reads "32 st" and 166 reads "1/16 st".
const char* const lfoStepLengths[] = {
    "32 st", "16 st", "8 st", "6 st", "4 st", "3 st", "2 st", "1.5 st",
    "1 st", "2/3 st", "1/2 st", "1/3 st", "1/4 st", "1/6 st", "1/8 st", "1/16 st",
};

// Display type 38 positions have maximum 4, giving one value per shape.
const char* const lfoShapes[] = { "Triangle", "Reverse Sawtooth", "Sawtooth", "Pulse (square)", "Random" };

// Covers indices 0..47; value 48 is named only when a caller passes an extra destination to
// modulationDestinationText.
const char* const modulationDestinations[] = {
    "Off", "Osc 1 Freq", "Osc 2 Freq", "Osc All Freq", "Osc Mix", "Noise Level",
    "Osc 1 Pulse Width", "Osc 2 Pulse Width", "Osc All PW", "Low Pass", "Resonance", "Audio Mod",
    "VCA Level", "Output Pan", "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO 4 Freq",
    "LFO All Freq", "LFO 1 Amt", "LFO 2 Amt", "LFO 3 Amt", "LFO 4 Amt", "LFO All Amt",
    "Env 1 Amt", "Env 2 Amt", "Env 3 Amt", "Env All Amounts", "Env 1 Attack", "Env 2 Attack",
    "Env 3 Attack", "Env All Attacks", "Env 1 Decay", "Env 2 Decay", "Env 3 Decay", "Env All Decays",
    "Env 1 Release", "Env 2 Release", "Env 3 Release", "Env All Releases", "Mod 1 Amt", "Mod 2 Amt",
    "Mod 3 Amt", "Mod 4 Amt", "Feedback Vol", "Sub Osc 1", "Sub Osc 2", "Feedback Gain",
};

// Display type 65 positions have maximum 22, which is the last index here.
const char* const modulationSources[] = {
    "Off", "Sequence Track 1", "Sequence Track 2", "Sequence Track 3", "Sequence Track 4",
    "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Filter Envelope", "Amp Envelope", "Envelope 3",
    "Pitch Bend", "Mod Wheel", "Pressure", "MIDI Breath", "MIDI Foot", "MIDI Expression",
    "Velocity", "Note Number", "Noise", "Env Follow", "Peak Hold",
};

const char* const clockDivisions[] = {
    "Half Note", "Quarter Note", "8th Note", "8th N 1/2S", "8th N FS", "8th N T", "16th N",
    "16th N 1/2S", "16th N S", "16th N T", "32nd N", "32nd N T", "64th N T",
};

const char* const sequencerTriggers[] = { "Normal", "No Reset", "No Gate", "No G/R", "Key Step", "Feedback Vol" };

const char* const unisonModes[] = { "1 Voice", "All Voices", "All Detune 1", "All Detune 2", "All Detune 3" };

const char* const keyAssignments[] = {
    "Low Note ", "Low Note RT", "High Note ", "High Note RT", "Last Note Hit", "Last Note Hit RT",
};

const char* const arpeggiatorModes[] = {
    "Up", "Down", "Up/Down", "Assign", "Random",
    "2 Oct Up", "2 Oct Down", "2 Oct Up/Down", "2 Oct Assign", "2 Oct Random",
    "3 Oct Up", "3 Oct Down", "3 Oct Up/Down", "3 Oct Assign", "3 Oct Random",
};

const char* const pushItModes[] = { "Normal", "Toggle" };

const char* const keyModeModes[] = { "Normal", "Stack", "Split" };

const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Shared by getCategoryName and getLibraryCategoryName, which differ only in their fallback text.
const char* const categoryNames[] = {
    "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead",
    "Sync", "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments",
    "Evolution", "Motion", "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion",
    "Noise", "Sound FX", "Pads", "Arpeggiator",
};

// Fallback text for a value outside a table, used in formatParameterValue and
// getLibraryCategoryName.
const char* const unknownValueText = "*/*";

// Declared constexpr so that the static_asserts below can check table lengths at compile time.
template <typename Element, size_t size>
constexpr int countOf (const Element (&)[size]) noexcept
{
    return static_cast<int> (size);
}

template <size_t size>
const char* lookUp (const char* const (&table)[size], int index, const char* fallback) noexcept
{
    // A negative or too-large index returns the fallback instead of reading outside the table.
    return index >= 0 && index < static_cast<int> (size) ? table[index] : fallback;
}

// Wide, so that offsets applied to extreme raw values cannot overflow.
juce::String decimal (juce::int64 value)
{
    return juce::String (value);
}

// Each assert ties a table's length to the value range its code indexes, so adding or dropping an
// entry fails to compile.
static_assert (countOf (soundParameterNames) == 111, "positions 0..110 are named by the table");
static_assert (countOf (lfoStepLengths) == 16, "LFO steps cover values 151..166");
static_assert (countOf (modulationDestinations) == 48, "destinations 0..47");
static_assert (countOf (modulationSources) == 23, "sources 0..22");
static_assert (countOf (categoryNames) == 26, "categories 0..25");

juce::String oscillatorShapeText (int v)
{
    if (v >= 0 && v < countOf (oscillatorShapes))
        return oscillatorShapes[v];

    // A negative value is shown as a bare number rather than as a pulse width.
    if (v < 0)
        return decimal (v);

    // Pulse widths show at least two digits: 4 reads "PW 00".
    const int width = v - countOf (oscillatorShapes);
    // Example: 13 gives width 9 and "PW 09"; 14 gives width 10 and "PW 10".
    return (width < 10 ? "PW 0" : "PW ") + decimal (width);
}

juce::String lfoFrequencyText (int v)
{
    // Values below 151 or above 166 are shown as plain numbers, so 150 reads "150" and 167 reads
    // "167".
    if (v >= firstLfoStepValue && v < firstLfoStepValue + countOf (lfoStepLengths))
        return lfoStepLengths[v - firstLfoStepValue];

    return decimal (v);
}

juce::String modulationDestinationText (int v, const char* extraDestination)
{
    // Display types 40108 and 40110 supply the extra text for value 48. Under display type 40,
    // value 48 falls through to lookUp and shows an empty string.
    if (v == countOf (modulationDestinations) && extraDestination != nullptr)
        return extraDestination;

    return lookUp (modulationDestinations, v, "");
}

// Truncating division; a negative remainder has no note letter.
juce::String noteNameText (int v)
{
    // Example: 61 gives remainder 1 and 61 / 12 = 5, so "C#5"; -1 gives remainder -1 and quotient
    // 0, so just "0".
    const int remainder = v % 12;
    juce::String text (remainder >= 0 ? noteNames[remainder] : "");
    return text + decimal (v / 12);
}
} // namespace

//==============================================================================
juce::String getParameterLongName (int position)
{
    // Positions 0..110 come straight from the table and later ranges are built by rule; any
    // position outside 0..199 returns an empty string.
    if (position >= 0 && position < countOf (soundParameterNames))
        return soundParameterNames[position].longName;

    // The returned text keeps its two leading blanks.
    if (position >= 111 && position <= 119)
        return "  Reserved";

    if (position >= 120 && position <= 183)
    {
        // There are sixteen steps per track: position 137 is offset 17, which is track 2, step 2,
        // giving "Seq 2 Step 2".
        const int track = (position - 120) / 16 + 1;
        const int step = (position - 120) % 16 + 1;
        return "Seq " + juce::String (track) + " Step " + juce::String (step);
    }

    // Name characters count from 1: position 184 gives "Name Character 1" and 199 gives "Name
    // Character 16".
    if (position >= 184 && position <= 199)
        return "Name Character " + juce::String (position - 183);

    return {};
}

juce::String getParameterShortName (int position)
{
    if (position >= 0 && position < countOf (soundParameterNames))
        return soundParameterNames[position].shortName;

    // Reserved positions and name characters have no short name, so they fall through to the empty
    // string.
    if (position >= 120 && position <= 183)
    {
        const int track = (position - 120) / 16 + 1;
        const int step = (position - 120) % 16 + 1;
        return "Seq " + juce::String (track) + " Stp " + juce::String (step);
    }

    return {};
}

juce::String formatParameterValue (int displayType, int rawValue)
{
    const int v = rawValue;

    // Reading the code as uint16 matches both a stored int16 (-25428 for 40108) and the positive
    // int that displayTypeOf returns.
    switch (static_cast<uint16_t> (displayType))
    {
        case 2:     return oscillatorShapeText (v);
        case 11:    return lookUp (glideModes, v, unknownValueText);
        case 37:    return lfoFrequencyText (v);
        case 38:    return lookUp (lfoShapes, v, unknownValueText);
        case 40:    return modulationDestinationText (v, nullptr);
        case 40108: return modulationDestinationText (v, "Seq 1 Stew");
        case 40110: return modulationDestinationText (v, "Seq 3 Stew");
        case 65:    return lookUp (modulationSources, v, unknownValueText);
        case 92:    return lookUp (clockDivisions, v, unknownValueText);
        // Unlike the table cases, any value is printed here, with a "Semitones " prefix.
        case 93:    return "Semitones " + decimal (v);
        case 94:    return lookUp (sequencerTriggers, v, unknownValueText);
        case 95:    return lookUp (unisonModes, v, unknownValueText);
        case 96:    return lookUp (keyAssignments, v, unknownValueText);
        case 97:    return lookUp (arpeggiatorModes, v, unknownValueText);
        // The raw value is itself a layer position and is shown by its long name; for example,
        // value 20 reads "Filter Frequency".
        case 105:   return getParameterLongName (v);
        case 111:
        // These two display types share the note-name format.
        case 777:   return noteNameText (v);
        case 113:   return lookUp (pushItModes, v, unknownValueText);
        case 119:   return lookUp (keyModeModes, v, unknownValueText);
        // Any nonzero value reads "ON", not only 1.
        case 333:   return v == 0 ? "OFF" : "ON";
        case 444:   return decimal (v) + " bpm";
        // Centred at 127: raw 0 reads "-127", 127 reads "0" and 254 reads "127".
        case 555:   return decimal (juce::int64 { v } - 127);
        // Centred at 50: raw 100 reads "50" and 0 reads "-50".
        case 888:   return decimal (juce::int64 { v } - 50);
        // Types 0, 222, 567 and any code not listed above show the raw value as a plain number.
        default:    return decimal (v);
    }
}

juce::String getCategoryName (int index)
{
    return lookUp (categoryNames, index, "");
}

juce::String getLibraryCategoryName (int index)
{
    return lookUp (categoryNames, index, unknownValueText);
}

juce::String getChannelText (int channel)
{
    // Only 0 is special; a negative channel also gets the "Chn: " prefix.
    return channel == 0 ? juce::String ("Global") : "Chn: " + juce::String (channel);
}
