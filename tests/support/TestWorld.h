#pragma once

#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/platform/Clock.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingAudio.h"
#include "engine/testing/RecordingLinkOpener.h"
#include "engine/testing/RecordingServices.h"
#include "engine/testing/RecordingVibrator.h"
#include "tests/support/TransactionRecorder.h"

namespace testing_support {

// What outlives one run of the game: the store, the wall clock and the device services (and
// the seed we replay).
struct WorldProcess {
    std::shared_ptr<engine::MemorySaveStore> store = std::make_shared<engine::MemorySaveStore>();
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::uint32_t seed = 12345;
    // The device services, recording what the game sends. A test sets them up here before
    // the scene is created (appEvents->autoComplete = false, failSends, ...); a null one
    // plays a program that provides no such service. A restart keeps them, the way the
    // phone keeps its notifications; the app-events client then still reports itself
    // initialised, so give the second run a fresh one to play a cold start.
    std::shared_ptr<engine::RecordingAnalytics> analytics =
        std::make_shared<engine::RecordingAnalytics>();
    std::shared_ptr<engine::RecordingAppEvents> appEvents =
        std::make_shared<engine::RecordingAppEvents>();
    std::shared_ptr<engine::RecordingNotifications> notifications =
        std::make_shared<engine::RecordingNotifications>();
    // Vibrations are stamped with the fake wall clock, which frames move.
    std::shared_ptr<engine::RecordingVibrator> vibrator =
        std::make_shared<engine::RecordingVibrator>(clock);
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::shared_ptr<engine::RecordingLinkOpener> linkOpener =
        std::make_shared<engine::RecordingLinkOpener>();
};

// A scene running headless on an in-memory store, a fake clock, a seeded random generator
// and recording device services. Frames move the fake wall clock with them, as a running game
// would; time away moves only the clock. Close one TestWorld and make another from its
// shared() process to play the same player coming back: same store, same clock, a fresh
// process (only one may run at a time).
class TestWorld {
public:
    using Process = WorldProcess;

    using Builder = std::function<void(engine::Scene&)>;

    // Builds the scene, runs its creation and, unless told not to, its first frame.
    explicit TestWorld(Builder build, Process process = {}, bool runFirstFrame = true);
    ~TestWorld();

    engine::Application& app() { return *application; }
    engine::Scene& scene() { return *application->scenes().GetActiveScene(); }
    engine::Log& log() { return application->log(); }
    engine::MemorySaveStore& store() { return *process.store; }
    // What the game wrote in which transaction scope, in this run.
    TransactionRecorder& transactions() { return *recorder; }
    engine::FakeClock& clock() { return *process.clock; }
    const Process& shared() const { return process; }
    engine::RecordingAnalytics& analytics() { return *process.analytics; }
    engine::RecordingAppEvents& appEvents() { return *process.appEvents; }
    engine::RecordingNotifications& notifications() { return *process.notifications; }
    engine::RecordingVibrator& vibrator() { return *process.vibrator; }
    engine::RecordingAudio& audio() { return *process.audio; }
    engine::RecordingLinkOpener& linkOpener() { return *process.linkOpener; }

    // Frames of a binary-exact length, so whole seconds add up without rounding drift.
    static constexpr double kFrame = 1.0 / 64.0;
    void Frame(double seconds = kFrame);
    void Frames(int count, double seconds = kFrame);
    // Runs frames of 1/16 s until this much time has passed.
    void Seconds(double seconds);
    // The player is away: the wall clock moves, no frame runs.
    void Away(double seconds) { process.clock->AdvanceSeconds(seconds); }

private:
    Process process;
    std::shared_ptr<TransactionRecorder> recorder;
    std::unique_ptr<engine::Application> application;
};

}  // namespace testing_support
