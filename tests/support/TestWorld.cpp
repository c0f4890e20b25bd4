#include "tests/support/TestWorld.h"

namespace testing_support {

TestWorld::TestWorld(Builder build, Process p, bool runFirstFrame) : process(std::move(p)) {
    application = std::make_unique<engine::Application>(
        engine::ApplicationServices{process.clock, process.store, process.seed});
    application->scenes().AddScene("TestScene", std::move(build));
    application->scenes().LoadScene(0);
    if (runFirstFrame) Frame();
}

TestWorld::~TestWorld() = default;

void TestWorld::Frame(double seconds) {
    process.clock->AdvanceSeconds(seconds);
    application->Step(seconds);
}

void TestWorld::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestWorld::Seconds(double seconds) {
    constexpr double step = 0.25;
    for (double done = 0; done + step <= seconds + 1e-9; done += step) Frame(step);
}

}  // namespace testing_support
