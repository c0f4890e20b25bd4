/*
 * Forwards to the TimeState of the current Application and stores nothing itself, so an
 * Application must be running before a call.
 */
#include "engine/app/Time.h"

#include "engine/app/Application.h"

namespace engine {

namespace {
TimeState& State() {
    return Application::Current().time();
}
}  // namespace

double Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
double Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(double value) {
    // Application::AdvanceTime has already scaled the current frame, so a scale set during it
    // counts from the next one.
    State().timeScale = value < 0 ? 0 : value;
}
double Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(double value) {
    // Zero or less is ignored and the old step stays.
    if (value > 0) State().fixedDeltaTime = value;
}
std::uint64_t Time::frameCount() {
    return State().frameCount;
}

}  // namespace engine
