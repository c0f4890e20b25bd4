/*
 * Runs a guarded step in an endless loop, with a wait before each repeat.
 */
#include "engine/routine/EverySeconds.h"

#include "engine/app/Application.h"
#include "engine/scene/Component.h"

namespace engine {

Routine EverySeconds(Component& owner, double seconds, const char* what, std::function<void()> step,
                     FirstStep first) {
    if (first == FirstStep::AtOnce) owner.application().Guarded(owner, what, step);
    for (;;) {
        // Counted from the resuming frame's time: resumed at 1.02, a one-second wait ends at 2.02
        // or later.
        co_await WaitForSeconds(seconds);
        owner.application().Guarded(owner, what, step);
    }
}

}  // namespace engine
