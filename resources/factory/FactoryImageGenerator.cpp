// Writes the factory image: a complete bank file (four program banks and the
// combo bank between their text markers) filled with simple, playable sounds
// of our own. Deterministic: the same build always writes the same bytes.
//
//   quorvane_factory_generator <output file>

#include "sound/ParameterCatalogue.h"
#include "sound/TetraDataLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Layer = std::array<int, 200>;

namespace Pos
{
    // Layer positions of the parameters the sounds set.
    constexpr int osc1Freq = 0, osc1Fine = 1, osc1Shape = 2, osc1Kbd = 4, osc1Sub = 5;
    constexpr int osc2Freq = 6, osc2Fine = 7, osc2Shape = 8, osc2Kbd = 10, osc2Sub = 11;
    constexpr int sync = 12, slop = 14, bendRange = 15, oscMix = 16, noise = 17;
    constexpr int cutoff = 20, resonance = 21, filterKbd = 22, poles = 24, filterEnvAmount = 25, filterVel = 26;
    constexpr int filterAttack = 28, filterDecay = 29, filterSustain = 30, filterRelease = 31;
    constexpr int vcaLevel = 32, vcaEnvAmount = 33, vcaVel = 34;
    constexpr int ampAttack = 36, ampDecay = 37, ampSustain = 38, ampRelease = 39;
    constexpr int panSpread = 40, volume = 41;
    constexpr int lfo1Freq = 42, lfo1Amount = 44, lfo1Dest = 45;
    constexpr int lfo2Freq = 47, lfo2Amount = 49, lfo2Dest = 50;
    constexpr int lfo3Freq = 52, lfo3Amount = 54, lfo3Dest = 55;
    constexpr int lfo4Freq = 57;
    constexpr int env3Dest = 62, env3Amount = 63, env3Decay = 67;
    constexpr int mod1Amount = 72, mod2Amount = 75, mod3Amount = 78, mod4Amount = 81;
    constexpr int modWheelAmount = 83, modWheelDest = 84;
    constexpr int pressureAmount = 85, breathAmount = 87, velocityAmount = 89, footAmount = 91;
    constexpr int pushItNote = 96, pushItVelocity = 97, splitNote = 99;
    constexpr int tempo = 101, clockDivide = 102;
    // The sequencer steps fill 120..183, four tracks of 16. The 16 name bytes fill 184..199, the
    // last positions of a 200-entry layer, which is why storeLayer copies only 184 positions and
    // the name is written separately.
    constexpr int category = 117, firstStep = 120, lastStep = 183, name = 184;
}

// Bipolar amounts are stored with 127 as zero.
constexpr int bipolarZero = 127;

// Modulation destinations and sources by their list index.
constexpr int destOscAllFreq = 3, destOsc2Freq = 2, destOsc2Pw = 7, destLowPass = 9, destPan = 13, destLfo1Amount = 19;

// A sound family: shape edits a copy of basicLayer in place, and the table order below decides
// which slots get the family.
struct Family
{
    const char* name;       // at most 11 characters, so "<name> A001" fits 16
    const char* shortName;  // at most 6 characters, for combo names
    int category;           // index into the category names (0..23)
    void (*shape) (Layer&);
};

// The starting layer every family shapes. Positions not set here stay 0 from the value-initialised
// array, and every bipolar amount is set to bipolarZero, so an unrouted modulation adds nothing.
Layer basicLayer()
{
    Layer l {};
    l[Pos::osc1Freq] = 36;  l[Pos::osc1Fine] = 50; l[Pos::osc1Shape] = 1; l[Pos::osc1Kbd] = 1;
    l[Pos::osc2Freq] = 36;  l[Pos::osc2Fine] = 53; l[Pos::osc2Shape] = 1; l[Pos::osc2Kbd] = 1;
    l[Pos::slop] = 1;       l[Pos::bendRange] = 2; l[Pos::oscMix] = 64;
    l[Pos::cutoff] = 100;   l[Pos::resonance] = 10; l[Pos::filterKbd] = 64; l[Pos::poles] = 1;
    l[Pos::filterEnvAmount] = bipolarZero + 30; l[Pos::filterVel] = 20;
    l[Pos::filterDecay] = 50; l[Pos::filterSustain] = 40; l[Pos::filterRelease] = 20;
    l[Pos::vcaLevel] = 0;   l[Pos::vcaEnvAmount] = 127; l[Pos::vcaVel] = 30;
    l[Pos::ampDecay] = 60;  l[Pos::ampSustain] = 110; l[Pos::ampRelease] = 25;
    l[Pos::volume] = 110;
    l[Pos::lfo1Freq] = 80;  l[Pos::lfo1Dest] = destOscAllFreq;
    l[Pos::lfo2Freq] = 40;  l[Pos::lfo3Freq] = 60; l[Pos::lfo4Freq] = 20;
    l[Pos::env3Amount] = bipolarZero;
    for (int p : { Pos::mod1Amount, Pos::mod2Amount, Pos::mod3Amount, Pos::mod4Amount,
                   Pos::pressureAmount, Pos::breathAmount, Pos::velocityAmount, Pos::footAmount })
        l[p] = bipolarZero;
    // The wheel is the one controller given an amount, 40 above zero, and it is routed to LFO 1's
    // amount, while LFO 1 drives destOscAllFreq.
    l[Pos::modWheelAmount] = bipolarZero + 40; l[Pos::modWheelDest] = destLfo1Amount;
    l[Pos::pushItNote] = 60; l[Pos::pushItVelocity] = 100; l[Pos::splitNote] = 60;
    l[Pos::tempo] = 120;    l[Pos::clockDivide] = 2;

    // A quiet pattern in the (switched off) sequencer tracks.
    for (int p = Pos::firstStep; p <= Pos::lastStep; ++p)
    {
        // Each position maps to a track 0..3 and a step 0..15, giving values 0..60 in steps of 4.
        // For example, p = 137 is offset 17, so it is track 1, step 1, and gets ((5 + 3) % 16) * 4
        // = 32.
        const int track = (p - Pos::firstStep) / 16, step = (p - Pos::firstStep) % 16;
        l[p] = ((step * 5 + track * 3) % 16) * 4;
    }
    return l;
}

// Each family function overrides only the positions it names. Values may leave a parameter's range
// here, because storeLayer clamps them when the record is written.
void sawLead (Layer& l)   { l[Pos::osc1Freq] = l[Pos::osc2Freq] = 48; l[Pos::cutoff] = 110; l[Pos::resonance] = 20; l[Pos::ampSustain] = 120; l[Pos::slop] = 2; }
void softBass (Layer& l)  { l[Pos::osc1Freq] = l[Pos::osc2Freq] = 24; l[Pos::osc2Shape] = 2; l[Pos::cutoff] = 60; l[Pos::filterEnvAmount] = bipolarZero + 50;
                            l[Pos::filterDecay] = 40; l[Pos::filterSustain] = 0; l[Pos::ampDecay] = 50; l[Pos::ampSustain] = 90; l[Pos::osc1Sub] = 60; }
void warmPad (Layer& l)   { l[Pos::cutoff] = 80; l[Pos::ampAttack] = 50; l[Pos::ampSustain] = 120; l[Pos::ampRelease] = 60; l[Pos::filterAttack] = 40; l[Pos::osc2Fine] = 56; }
void polyKeys (Layer& l)  { l[Pos::osc1Shape] = 2; l[Pos::cutoff] = 90; l[Pos::filterEnvAmount] = bipolarZero + 45; l[Pos::ampDecay] = 70; l[Pos::ampSustain] = 60; l[Pos::ampRelease] = 30; }
void organ (Layer& l)     { l[Pos::osc1Shape] = l[Pos::osc2Shape] = 2; l[Pos::osc2Freq] = 48; l[Pos::cutoff] = 120; l[Pos::filterEnvAmount] = bipolarZero;
                            l[Pos::ampDecay] = 0; l[Pos::ampSustain] = 127; l[Pos::ampRelease] = 5; }
void brass (Layer& l)     { l[Pos::cutoff] = 70; l[Pos::filterEnvAmount] = bipolarZero + 60; l[Pos::filterAttack] = 20; l[Pos::filterDecay] = 60; l[Pos::filterSustain] = 60; }
void subBass (Layer& l)   { l[Pos::osc1Freq] = l[Pos::osc2Freq] = 12; l[Pos::osc1Shape] = l[Pos::osc2Shape] = 2; l[Pos::cutoff] = 50; l[Pos::osc1Sub] = 100; }
void resSweep (Layer& l)  { l[Pos::resonance] = 90; l[Pos::cutoff] = 60; l[Pos::lfo3Dest] = destLowPass; l[Pos::lfo3Amount] = 40; l[Pos::lfo3Freq] = 30; }
void bellTone (Layer& l)  { l[Pos::osc1Shape] = l[Pos::osc2Shape] = 2; l[Pos::osc1Freq] = 48; l[Pos::osc2Freq] = 67; l[Pos::cutoff] = 130;
                            l[Pos::ampDecay] = 90; l[Pos::ampSustain] = 0; l[Pos::ampRelease] = 80; }
void pluck (Layer& l)     { l[Pos::osc1Shape] = l[Pos::osc2Shape] = 54; l[Pos::ampDecay] = 45; l[Pos::ampSustain] = 0; l[Pos::ampRelease] = 30;
                            l[Pos::filterEnvAmount] = bipolarZero + 70; l[Pos::filterDecay] = 35; }
void syncLead (Layer& l)  { l[Pos::sync] = 1; l[Pos::osc2Freq] = 55; l[Pos::cutoff] = 120; l[Pos::env3Dest] = destOsc2Freq;
                            l[Pos::env3Amount] = bipolarZero + 50; l[Pos::env3Decay] = 60; }
void voxPad (Layer& l)    { l[Pos::osc1Shape] = l[Pos::osc2Shape] = 64; l[Pos::resonance] = 40; l[Pos::cutoff] = 70; l[Pos::ampAttack] = 40;
                            l[Pos::ampRelease] = 60; l[Pos::lfo2Dest] = destOsc2Pw; l[Pos::lfo2Amount] = 30; l[Pos::lfo2Freq] = 20; }
void noiseFx (Layer& l)   { l[Pos::noise] = 80; l[Pos::cutoff] = 90; l[Pos::resonance] = 60; l[Pos::filterEnvAmount] = bipolarZero + 80;
                            l[Pos::filterAttack] = 60; l[Pos::filterDecay] = 80; }
void motionPad (Layer& l) { l[Pos::ampAttack] = 30; l[Pos::ampRelease] = 50; l[Pos::lfo1Dest] = destLowPass; l[Pos::lfo1Amount] = 30;
                            l[Pos::lfo2Dest] = destPan; l[Pos::lfo2Amount] = 40; l[Pos::modWheelDest] = destLfo1Amount; }
void synthStab (Layer& l) { l[Pos::cutoff] = 85; l[Pos::filterEnvAmount] = bipolarZero + 55; l[Pos::filterDecay] = 30; l[Pos::ampDecay] = 40; l[Pos::ampSustain] = 30; }
void percHit (Layer& l)   { l[Pos::ampDecay] = 25; l[Pos::ampSustain] = 0; l[Pos::ampRelease] = 10; l[Pos::noise] = 30; l[Pos::filterDecay] = 20; }

// Index order matters: writeProgram picks family slot % 16 and writeCombo (slot + 5 voice) % 16,
// so reordering the table changes every stored sound and name.
const Family families[] = {
    { "Saw Lead",    "Saw",    5, sawLead },
    { "Soft Bass",   "Bass",   8, softBass },
    { "Warm Pad",    "Pad",    3, warmPad },
    { "Poly Keys",   "Keys",   1, polyKeys },
    { "Organ",       "Organ",  2, organ },
    { "Brass",       "Brass", 12, brass },
    { "Sub Bass",    "Sub",   11, subBass },
    { "Res Sweep",   "Sweep",  6, resSweep },
    { "Bell Tone",   "Bell",  18, bellTone },
    { "Pluck",       "Pluck", 13, pluck },
    { "Sync Lead",   "Sync",   7, syncLead },
    { "Vox Pad",     "Vox",   17, voxPad },
    { "Noise FX",    "Noise", 22, noiseFx },
    { "Motion Pad",  "Motion",15, motionPad },
    { "Synth Stab",  "Stab",  16, synthStab },
    { "Perc Hit",    "Perc",  21, percHit },
};

constexpr int numFamilies = (int) (sizeof (families) / sizeof (families[0]));
// writeProgram takes variant = slot / numFamilies, so with 16 families the variants 0..7 cover
// slots 0..127.
static_assert (numFamilies == 16, "sixteen families, eight variants each fill a bank");

// A playable layer of a family, varied by variant (0..7) and bank (0..3).
Layer makeLayer (int family, int variant, int bank)
{
    auto l = basicLayer();
    families[family].shape (l);

    // variant % 3 gives 0, 1 or 2, that is shifts of -12, 0 and +12: variant 0 drops an octave, 1
    // keeps it, 2 rises one, and variants 3..7 repeat the cycle.
    const int octave = 12 * (variant % 3 - 1);
    l[Pos::osc1Freq] += octave;
    l[Pos::osc2Freq] += octave;
    // Cutoff moves by 6 per variant around variant 3: variant 0 lowers it by 18 and variant 7
    // raises it by 24, both before clamping.
    l[Pos::cutoff] += (variant - 3) * 6;
    l[Pos::osc2Fine] += variant % 4;
    // The bank argument sets pan spread 0, 10, 20 or 30 and nudges LFO 1 rate and resonance, so
    // the same slot sounds different in each bank.
    l[Pos::panSpread] = bank * 10;
    l[Pos::lfo1Freq] += bank * 5 + variant;
    l[Pos::resonance] += bank * 3;
    // Category is set after shaping, so a family function cannot override it.
    l[Pos::category] = families[family].category;
    return l;
}

// Writes exactly 16 bytes: text beyond 16 characters is cut and shorter text is padded with
// spaces, so "Saw Lead A001" (13 characters) gets three spaces.
void writeName (std::uint8_t* dest, const std::string& text)
{
    for (int i = 0; i < 16; ++i)
        dest[i] = (std::uint8_t) (i < (int) text.size() ? text[(size_t) i] : ' ');
}

// One-based and zero-padded to at least three digits: slot 0 gives "001" and slot 127 gives "128".
std::string slotNumber (int slot)
{
    char text[16];   // room for any int: the compiler checks the whole range
    std::snprintf (text, sizeof (text), "%03d", slot + 1);
    return text;
}

// Clamps every position to its parameter's range and stores count positions.
void storeLayer (std::uint8_t* dest, const Layer& layer, int count, const ParameterRangeTables& ranges)
{
    // Values below 0 become 0 and values above maximumOf (p) become that maximum, before the cast
    // to a byte. For example, bellTone's cutoff of 130 plus 24 for variant 7 is cut to whatever
    // the cutoff's maximum is.
    for (int p = 0; p < count; ++p)
        dest[p] = (std::uint8_t) std::clamp (layer[(size_t) p], 0, ranges.maximumOf (p));
}

// A program record holds two layers: A at byte 0 and B at byte 200, where B is the family three
// places on, with the same variant and bank. For example, slot 35 in bank 0 is Poly Keys variant 2
// over Sub Bass, named "Poly Keys A036".
void writeProgram (std::uint8_t* record, int bank, int slot, const ParameterRangeTables& ranges)
{
    const int family = slot % numFamilies, variant = slot / numFamilies;

    const auto layerA = makeLayer (family, variant, bank);
    auto layerB = makeLayer ((family + 3) % numFamilies, variant, bank);
    // Both layers carry layer A's category, so the program is filed under its first family.
    layerB[Pos::category] = layerA[Pos::category];

    storeLayer (record, layerA, 184, ranges);
    writeName (record + Pos::name, families[family].name + std::string (" ") + (char) ('A' + bank) + slotNumber (slot));
    // Only layer A gets a name; layer B's name bytes (record + 384..399) keep the zeros the image
    // was filled with.
    storeLayer (record + 200, layerB, 184, ranges);
}

void writeCombo (std::uint8_t* record, int slot, const ParameterRangeTables& ranges)
{
    // All four voices share the variant, and each voice passes its own index as the bank argument,
    // so voices 1..3 get the bank 1..3 offsets of makeLayer.
    const int variant = slot / numFamilies;

    for (int voice = 0; voice < 4; ++voice)
    {
        // Families step by 5: slot 0 combines Saw Lead, Brass, Sync Lead and Perc Hit (0, 5, 10,
        // 15), and slot 1 moves each voice one family on.
        const int family = (slot + voice * 5) % numFamilies;
        // Each voice takes a quarter of the combo record, filled like a program layer.
        auto* dest = record + voice * TetraDataLayout::comboRecordSize / 4;
        storeLayer (dest, makeLayer (family, variant, voice), 184, ranges);

        // Voice 0 names the whole combo, as in "Combo 001 Saw", where a 6-character short name
        // fills exactly 16 bytes. The other voices get their family name and voice number, as in
        // "Brass V2".
        if (voice == 0)
            writeName (dest + Pos::name, "Combo " + slotNumber (slot) + " " + families[family].shortName);
        else
            writeName (dest + Pos::name, families[family].name + std::string (" V") + (char) ('1' + voice));
    }
}

// Copies size bytes verbatim at offset; the caller takes both offset and size from the data
// layout.
void putMarker (std::vector<std::uint8_t>& image, int offset, const char* marker, int size)
{
    std::memcpy (image.data() + offset, marker, (size_t) size);
}
} // namespace

// Builds the whole image in memory, in layout order, and opens the output only once it is
// complete.
int main (int argc, char** argv)
{
    // Exit code 2 means wrong usage, 1 an output failure and 0 success.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }

    namespace L = TetraDataLayout;

    // build must run before any storeLayer call reads maximumOf.
    ParameterRangeTables ranges;
    ranges.build();

    // Zero-filled, so gaps between records and the unnamed B layers stay 0.
    std::vector<std::uint8_t> image ((size_t) L::fileSize, 0);

    putMarker (image, 0, L::fileStartMarker, L::fileStartMarkerSize);

    for (int bank = 0; bank < L::numProgramBanks; ++bank)
    {
        const int offset = L::programBankOffset (bank);
        // Each bank is framed by its start marker just before its first record and its end marker
        // just after its last one.
        putMarker (image, offset - L::bankMarkerSize, L::programBankStartMarkers[bank], L::bankMarkerSize);
        putMarker (image, offset + L::programBankSize, L::programBankEndMarkers[bank], L::bankMarkerSize);

        for (int slot = 0; slot < L::slotsPerBank; ++slot)
            writeProgram (image.data() + offset + slot * L::programRecordSize, bank, slot, ranges);
    }

    putMarker (image, L::comboBankOffset - L::bankMarkerSize, L::comboBankStartMarker, L::bankMarkerSize);
    putMarker (image, L::comboBankOffset + L::comboBankSize, L::comboBankEndMarker, L::bankMarkerSize);

    for (int slot = 0; slot < L::slotsPerBank; ++slot)
        writeCombo (image.data() + L::comboBankOffset + slot * L::comboRecordSize, slot, ranges);

    // The end marker occupies the file's last fileEndMarkerSize bytes.
    putMarker (image, L::fileSize - L::fileEndMarkerSize, L::fileEndMarker, L::fileEndMarkerSize);

    auto* file = std::fopen (argv[1], "wb");
    if (file == nullptr)
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }

    // A short write and a failing close both give exit code 1; the file is closed either way.
    const bool written = std::fwrite (image.data(), 1, image.size(), file) == image.size();
    return (std::fclose (file) == 0 && written) ? 0 : 1;
}
