#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// The bank and program a layer last selected. Set by the MIDI input thread
// and the window, read by the window: kept as one value, so a reader never
// pairs the bank of one selection with the program of another.
class LayerSelection
{
public:
    struct Slot
    {
        int bank = 0;
        int program = 0;
    };

    Slot get() const noexcept                 { return unpack (packed.load()); }
    int bank() const noexcept                 { return get().bank; }
    int program() const noexcept              { return get().program; }

    void set (int bank, int program) noexcept { packed.store (pack ({ bank, program })); }
    void setBank (int bank) noexcept          { update ([bank] (Slot s) { s.bank = bank; return s; }); }
    void setProgram (int program) noexcept    { update ([program] (Slot s) { s.program = program; return s; }); }

private:
    // Each field as a signed 16-bit value: bank in the high half, program low.
    static juce::uint32 pack (Slot s) noexcept
    {
        return ((juce::uint32) (juce::uint16) s.bank << 16) | (juce::uint16) s.program;
    }

    static Slot unpack (juce::uint32 v) noexcept
    {
        return { (int) (juce::int16) (juce::uint16) (v >> 16), (int) (juce::int16) (juce::uint16) (v & 0xffff) };
    }

    template <typename Change>
    void update (Change change) noexcept
    {
        auto old = packed.load();
        while (! packed.compare_exchange_weak (old, pack (change (unpack (old)))))
        {
        }
    }

    std::atomic<juce::uint32> packed { 0 };
};
