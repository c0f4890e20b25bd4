#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

// When the first step of an EverySeconds routine runs.
enum class FirstStep { AfterTheFirstWait, AtOnce };

// A routine that runs `step` every `seconds` of game time for as long as its component lives:
//   StartCoroutine(EverySeconds(*this, 1, "TimeCalculate", [this] { TimeCalculate(1); }));
// Each step runs under the engine's guard, so one that throws is logged under `what` and the
// next step still comes: a failing listener must not end a loop the game relies on for the
// rest of the run. `owner` is the component that starts it; `what` must outlive the routine
// (a literal).
Routine EverySeconds(Component& owner, double seconds, const char* what, std::function<void()> step,
                     FirstStep first = FirstStep::AfterTheFirstWait);

}  // namespace engine
