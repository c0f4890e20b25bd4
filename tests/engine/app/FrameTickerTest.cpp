#include "engine/app/FrameTicker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"

namespace {

struct FrameRecorder : engine::Component {
    std::vector<double> frames;
    void Update() override { frames.push_back(engine::Time::unscaledDeltaTime()); }
};

}  // namespace

TEST(FrameTicker, EachTickRunsOneFrameAsLongAsTheRealTimeSinceTheLast) {
    engine::Application app;
    FrameRecorder* recorder = nullptr;
    app.scenes().AddScene("S", [&](engine::Scene& s) {
        recorder = &s.CreateGameObject("R").AddComponent<FrameRecorder>();
    });
    app.scenes().LoadScene(0);
    engine::ManualTimeSource realTime(50);
    engine::FrameTicker ticker(app, realTime);
    // Binary-exact lengths, so the differences are exact. The first frame counts from the ticker's
    // making; a clock that steps back gives an empty frame and the next one counts from where it
    // stepped back to.
    const struct {
        double advance;
        double frame;
    } cases[] = {{0.25, 0.25}, {1.0 / 64, 1.0 / 64}, {0, 0}, {-0.5, 0}, {0.125, 0.125}};
    for (const auto& c : cases) {
        realTime.AdvanceSeconds(c.advance);
        ticker.Tick();
        ASSERT_FALSE(recorder->frames.empty());
        EXPECT_DOUBLE_EQ(recorder->frames.back(), c.frame) << "after " << c.advance;
        EXPECT_DOUBLE_EQ(ticker.LastTickSeconds(), realTime.NowSeconds());
    }
    EXPECT_EQ(recorder->frames.size(), 5u);
    EXPECT_EQ(engine::Time::frameCount(), 5u);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 0.25 + 1.0 / 64 + 0.125);
}
