#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Log;

// Runs the timed routines of every component. Owns the coroutine frames; each component
// keeps the list of its own live routines so stopping them all is cheap.
class Scheduler {
public:
    struct State {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0;
        std::int64_t scheduledFrame = 0;  // the frame the current wait began in
        bool running = false;
        bool finished = false;
    };

    explicit Scheduler(Log& log) : log(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first step now; returns a null handle when the routine ended in that step.
    // `frame` is the frame the call happens in; between frames, the frame just shown.
    RoutineHandle Start(Component& owner, Routine routine, double now, std::int64_t frame);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);

    // The frame's two resumption points: after the per-frame calls (waits for seconds and for
    // the next frame), and at the end of the frame.
    void ResumeTimedAndNextFrame(double now, std::int64_t frame);
    void ResumeEndOfFrame(double now, std::int64_t frame);
    // Frees the states of routines that have ended; never called during a resumption pass.
    void Compact();

    std::size_t RunningCount() const;

private:
    void Step(State& state, double now, std::int64_t frame);
    void Finish(State& state);

    Log& log;
    std::vector<std::unique_ptr<State>> states;
    std::vector<std::unique_ptr<State>> spare;
    std::uint64_t nextId = 1;
    std::size_t finishedCount = 0;
};

}  // namespace engine
