/*
 * Builds an application on the process's clock, seed and store, loads one scene into it and drives
 * it frame by frame. The device services are provided before the scene loads, so they are in place
 * while it is built. Frames and Seconds both go through Frame, which keeps the clock and the
 * application in step.
 */
#include "tests/support/TestWorld.h"

namespace testing_support {

TestWorld::TestWorld(Builder build, Process p, bool runFirstFrame) : process(std::move(p)) {
    engine::ApplicationServices services;
    services.clock = process.clock;
    // A new recorder for each world starts its scope numbers afresh, while the data goes on to the
    // store that outlives it.
    recorder = std::make_shared<TransactionRecorder>(process.store);
    services.store = recorder;
    services.randomSeed = process.seed;
    application = std::make_unique<engine::Application>(std::move(services));
    if (process.analytics) application->Provide<engine::AnalyticsService>(process.analytics);
    if (process.appEvents) application->Provide<engine::AppEventsService>(process.appEvents);
    if (process.notifications)
        application->Provide<engine::LocalNotificationService>(process.notifications);
    if (process.vibrator) application->Provide<engine::VibratorService>(process.vibrator);
    if (process.audio) application->Provide<engine::AudioBackend>(process.audio);
    if (process.linkOpener) application->Provide<engine::LinkOpenerService>(process.linkOpener);
    application->scenes().AddScene("TestScene", std::move(build));
    application->scenes().LoadScene(0);
    if (runFirstFrame) Frame();
}

TestWorld::~TestWorld() = default;

void TestWorld::Frame(double seconds) {
    // The clock moves first, so code run by the step reads the time at the frame's end.
    process.clock->AdvanceSeconds(seconds);
    application->Step(seconds);
}

void TestWorld::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestWorld::Seconds(double seconds) {
    // Sixteen frames a second: enough for the game's start-up rules that count frames.
    constexpr double step = 1.0 / 16.0;
    // Only whole steps run: 0.1 s gives one frame, not two. The 1e-9 keeps the last frame when the
    // caller's sum falls a rounding error short.
    for (double done = 0; done + step <= seconds + 1e-9; done += step) Frame(step);
}

}  // namespace testing_support
