#pragma once

#include <functional>

class KelCont;
class MidiCntrState;

// The road a page's parameter control takes to the host and the synthesizer:
// which parameter address a change edits, which host parameter brackets it
// with a gesture, and the steps each change code of the control runs.
namespace ControlRoad
{
    // Where one control's change goes on the shown page.
    struct Route
    {
        int address;        // ParameterAddress handed to applyParameterChange
        int gestureIndex;   // HostParameterIndex of the gesture begin and end
    };

    // Index plus page base, for the value and for the gesture alike.
    Route pageRoute (int index, int pageBase) noexcept;

    // As pageRoute, except that the split point (99) and the key mode (100)
    // belong to the whole program: on every page their value goes to address
    // 99 or 100 and their gesture to host parameter 99 or 100.
    Route editorRoute (int index, int pageBase) noexcept;

    // Commits a value to the control: clamps it, formats its text and shows it.
    using Show = std::function<void (KelCont& control, int value)>;

    // Asked when a step needs it, so a value menu answered later goes to the
    // page shown when it is answered.
    using RouteOf = std::function<Route (const KelCont& control)>;

    // Follows one change message of a control by its change code:
    //   1  show, apply
    //   64 begin, show, apply
    //   65 begin, show, apply, end
    //   66 end
    //   67 begin
    //   99 value menu; a choice becomes the pending value, then as 65
    // where apply hands the control's shown value to the host path (not sent
    // to the synthesizer directly, no event posted). Returns false for any
    // other code, which the caller handles (or ignores) itself.
    bool follow (KelCont& control, MidiCntrState& state, const RouteOf& routeOf, const Show& show);
}
