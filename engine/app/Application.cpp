#include "engine/app/Application.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

#include "engine/storage/MemorySaveStore.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application(ApplicationServices services)
    : clockService(services.clock ? std::move(services.clock) : std::make_shared<SystemClock>()),
      saveStore(std::move(services.store)),
      randomGenerator(services.randomSeed ? Random(services.randomSeed) : Random()),
      routineScheduler(logger),
      lifecycleState(logger, routineScheduler, sceneManager),
      sceneManager(*this) {
    // A second one would share nothing and corrupt Current(): refuse it in every build.
    if (current) throw std::logic_error("only one Application may run at a time");
    current = this;
    if (!saveStore)
        saveStore =
            services.makeStore ? services.makeStore(logger) : std::make_shared<MemorySaveStore>();
}

Application::~Application() {
    if (!quitting) RunQuit();
    sceneManager.UnloadAll();
    routineScheduler.Compact();
    current = nullptr;
}

std::size_t Application::NextStaticsSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Application& Application::Current() {
    assert(current && "no Application is running");
    return *current;
}

bool Application::HasCurrent() {
    return current != nullptr;
}

// ---------------------------------------------------------------------------------------
// The frame, top to bottom. The lifecycle's own rules live in engine/scene/Lifecycle.

void Application::Step(double unscaledSeconds) {
    if (quitting) return;
    AdvanceTime(unscaledSeconds);
    lifecycleState.BeginFrame();
    const auto frame = static_cast<std::int64_t>(timeState.frameCount);

    // 0. Input is latched for the whole frame, so the fixed steps read this frame's pointer.
    inputList.Run();

    // 1. Fixed steps from the accumulated scaled time.
    RunFixedSteps();

    // 2. Pointer events: the interface first, then the world.
    pointerList.Run();

    // 3. First-frame calls, all of them before any per-frame call of this frame.
    lifecycleState.RunStarts();

    // 4. Per-frame calls.
    lifecycleState.RunUpdate();

    // 5. Routines waiting for seconds or for the next frame.
    routineScheduler.ResumeTimedAndNextFrame(timeState.time, frame);

    // 6. Late per-frame calls.
    lifecycleState.RunLateUpdate();

    // 7. Rendering: the world first, the overlay last.
    renderList.Run();

    // 8. Routines waiting for the end of the frame.
    routineScheduler.ResumeEndOfFrame(timeState.time, frame);

    // 9. Deferred destruction, then scene loads asked for during the frame.
    lifecycleState.EndFrame();
    routineScheduler.Compact();

    // 10. The frame has been shown.
    ++timeState.frameCount;
    if (quitRequested && !quitting) RunQuit();
}

void Application::AdvanceTime(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    TimeState& t = timeState;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    t.deltaTime = unscaledSeconds * t.timeScale;
    t.time += t.deltaTime;
}

void Application::RunFixedSteps() {
    TimeState& t = timeState;
    fixedAccumulator += std::min(t.deltaTime, t.maximumDeltaTime);
    t.inFixedStep = true;
    while (fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        fixedAccumulator -= t.fixedDeltaTime;
        lifecycleState.RunFixedUpdate();
    }
    t.inFixedStep = false;
}

// ---------------------------------------------------------------------------------------
// Focus and quit.

void Application::SetFocus(bool hasFocus) {
    focused = hasFocus;
    lifecycleState.BroadcastFocus(hasFocus);
}

void Application::Quit() {
    quitRequested = true;
    if (!InFrame() && !quitting) RunQuit();
}

void Application::RunQuit() {
    quitting = true;
    lifecycleState.BroadcastQuit();
}

}  // namespace engine
