#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Destroys the remaining frames directly, not through Finish, so no owner's list is touched.
Scheduler::~Scheduler() {
    for (auto& state : states)
        if (state->handle) state->handle.destroy();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, double now, std::int64_t frame) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::unique_ptr<State> state;
    if (spare.empty()) {
        state = std::make_unique<State>();
        // Room for every state there is to come back as a spare, so ending routines never
        // allocates: only a routine beyond the most that ever ran at once does.
        const std::size_t all = states.size() + 1;
        if (spare.capacity() < all) spare.reserve(std::max(all, 2 * spare.capacity()));
    } else {
        state = std::move(spare.back());
        spare.pop_back();
        *state = State{};
    }
    state->id = nextId++;
    state->handle = handle;
    state->owner = &owner;
    State& ref = *state;
    states.push_back(std::move(state));
    owner.routineStates.push_back(&ref);
    const RoutineHandle id{ref.id};
    Step(ref, now, frame);
    return ref.finished ? RoutineHandle{} : id;
}

void Scheduler::Step(State& state, double now, std::int64_t frame) {
    auto& promise = state.handle.promise();
    promise.wait = RoutineWait::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.finished) {
        // Stopped from inside its own step: the frame could not be destroyed while it ran.
        state.handle.destroy();
        state.handle = {};
        return;
    }
    if (state.handle.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                log.Error("Exception in a routine of " + state.owner->TypeName() + " on '" +
                          state.owner->gameObject().name() + "': " + e.what());
            } catch (...) {
                log.Error("Exception in a routine of " + state.owner->TypeName() +
                          ": unknown exception");
            }
        }
        Finish(state);
        return;
    }
    // A suspension that set no wait counts as a one-frame wait; otherwise no pass would ever
    // resume it.
    state.wait = promise.wait == RoutineWait::None ? RoutineWait::NextFrame : promise.wait;
    state.resumeAt = now + promise.seconds;
    state.scheduledFrame = frame;
}

void Scheduler::Finish(State& state) {
    if (state.finished) return;
    state.finished = true;
    ++finishedCount;
    auto& list = state.owner->routineStates;
    list.erase(std::remove(list.begin(), list.end(), &state), list.end());
    // A running coroutine cannot be destroyed, so Step does it once resume returns.
    if (!state.running && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

void Scheduler::Stop(Component& owner, RoutineHandle handle) {
    if (!handle) return;
    for (State* state : owner.routineStates) {
        if (state->id == handle.id) {
            Finish(*state);
            // Finish has just erased from the list being walked, so the loop must not continue.
            return;
        }
    }
}

// Ends because each Finish removes its state from the list.
void Scheduler::StopAll(Component& owner) {
    while (!owner.routineStates.empty()) Finish(*owner.routineStates.back());
}

void Scheduler::ResumeTimedAndNextFrame(double now, std::int64_t frame) {
    // Only states that existed when the pass began are visited, once each, and a wait set in
    // this frame never ends in this frame: a routine started here resumes next frame at the
    // earliest.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, as a step may grow the vector.
        State& s = *states[i];
        if (s.finished || s.scheduledFrame >= frame) continue;
        const bool due = s.wait == RoutineWait::NextFrame ||
                         (s.wait == RoutineWait::Seconds && now >= s.resumeAt);
        if (due) Step(s, now, frame);
    }
}

void Scheduler::ResumeEndOfFrame(double now, std::int64_t frame) {
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& s = *states[i];
        // There is no frame check, so a wait begun earlier in this frame ends here. A routine that
        // waits for the end of frame again is not revisited until the next pass.
        if (!s.finished && s.wait == RoutineWait::EndOfFrame) Step(s, now, frame);
    }
}

void Scheduler::Compact() {
    if (finishedCount == 0) return;
    // Ended states are kept for the next starts: a steady game starts routines all the time.
    std::size_t kept = 0;
    for (auto& state : states) {
        if (state->finished)
            spare.push_back(std::move(state));
        else
            states[kept++] = std::move(state);
    }
    states.resize(kept);
    finishedCount = 0;
}

std::size_t Scheduler::RunningCount() const {
    return states.size() - finishedCount;
}

}  // namespace engine
