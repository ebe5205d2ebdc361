/*
 * Maps a page control to its parameter address and host gesture index, and turns each change code
 * into steps on MidiCntrState: gesture begin, show, apply, gesture end. follow is the entry point;
 * it asks routeOf for the route at each step that needs one and calls show for the display. Drags
 * only show and apply, and a toggle begins a gesture without ending it. Wheel steps and value-menu
 * choices run as whole edits through stepOnce.
 */
#include "ControlRoad.h"
#include "EditorControlTable.h"

#include "KelCont.h"
#include "link/MidiCntrState.h"
#include "sound/ParameterCatalogue.h"

namespace
{
    void apply (KelCont& control, MidiCntrState& state, const ControlRoad::Route& route)
    {
        // The value sent is control.value, so show must already have committed the pending value;
        // every caller here calls show first.
        state.applyParameterChange (route.address, control.value, false, true, false);
    }

    // Begin, show, apply, end: one whole edit in a single step.
    void stepOnce (KelCont& control, MidiCntrState& state, const ControlRoad::Route& route, const ControlRoad::Show& show)
    {
        // Begin comes before show and apply and end after them, so the host sees the change as one
        // bracketed gesture.
        state.queueGestureBegin (route.gestureIndex);
        show (control, control.pendingValue);
        apply (control, state, route);
        state.queueGestureEnd (route.gestureIndex);
    }
}

ControlRoad::Route ControlRoad::pageRoute (int index, int pageBase) noexcept
{
    const int address = index + pageBase;
    // The gesture index is the flat index of the same address. For example, index 5 on page base
    // 200 edits address 205 and brackets it with flatIndexForAddress (205).
    return { address, flatIndexForAddress (address) };
}

ControlRoad::Route ControlRoad::editorRoute (int index, int pageBase) noexcept
{
    // These two controls ignore the page base: index 99 on any page goes to address 99.
    if (index == EditorControlTable::splitPoint || index == EditorControlTable::keyMode)
        return pageRoute (index, 0);

    return pageRoute (index, pageBase);
}

bool ControlRoad::follow (KelCont& control, MidiCntrState& state, const RouteOf& routeOf, const Show& show)
{
    switch (control.changeCode)
    {
        case kelValueDragged:
        {
            // A drag neither begins nor ends a gesture; the begin and end codes bracket it.
            const auto route = routeOf (control);
            show (control, control.pendingValue);
            apply (control, state, route);
            return true;
        }

        case kelSwitchToggled:
        {
            const auto route = routeOf (control);
            // A toggle opens a gesture here without closing it.
            state.queueGestureBegin (route.gestureIndex);
            show (control, control.pendingValue);
            apply (control, state, route);
            return true;
        }

        case kelWheelStepped:
            stepOnce (control, state, routeOf (control), show);
            return true;

        case kelEditEnded:
            state.queueGestureEnd (routeOf (control).gestureIndex);
            return true;

        case kelEditBegan:
            state.queueGestureBegin (routeOf (control).gestureIndex);
            return true;

        case kelValueMenuRequested:
        {
            // The control drops the answer when it is gone by then, so the
            // references captured here are still alive when it comes.
            auto* c = &control;
            auto* s = &state;
            // routeOf and show are copied into the callback, and the route is asked for only when
            // the answer comes.
            control.showValueMenu ([c, s, routeOf, show] (int chosen)
            {
                // A negative answer means nothing was chosen: the value and the synthesizer are
                // left as they were.
                if (chosen < 0)
                    return;

                c->pendingValue = chosen;
                stepOnce (*c, *s, routeOf (*c), show);
            });
            return true;
        }

        default:
            return false;
    }
}
