#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace apps {

// The wall clock of a program that plays faster than real time: the headless runner plays
// hours in seconds and a tool run renders fixed frames, and the game must see the time they
// played, not the time they took. It starts at the moment the boot gives it and moves only by
// what the program's loop says was played. It saturates at the ends of the tick range, so a
// century away near the end of time gives the last moment, never a negative one.
class PlayedClock final : public engine::Clock {
public:
    explicit PlayedClock(std::int64_t startTicks) : now(startTicks) {}
    std::int64_t NowTicks() override { return now; }
    void Play(double seconds) { now = engine::AddTicks(now, engine::SecondsToTicks(seconds)); }

private:
    std::int64_t now;
};

}  // namespace apps
