/*
 * Follows registered colour shines through their whole cycle and through what interrupts it. Shine
 * restarts one effect and steps it at once, later frames move the amount between 0 and 1, and the
 * colour is blended from the one taken at creation. ShineAll works through a static registry, so
 * the exact sizes expected here hold only if no earlier world leaves entries behind. Most timings
 * rest on 1/64 s frames, whose steps are exact in binary and can be compared with ==.
 */
#include "game/ui/windows/ColorShine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

constexpr engine::Color kNormal{0.2f, 0.4f, 0.6f, 1.0f};
constexpr engine::Color kShine{1.0f, 1.0f, 0.0f, 0.5f};

// For blends part of the way, where rounding may differ in the last bits. At the two ends, 0 and
// 1, the tests compare colours exactly instead.
void ExpectColorNear(engine::Color actual, engine::Color expected, const char* where = "") {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << where;
}

// Registered highlights on an overlay, each on its own object under its own panel.
struct Highlights {
    explicit Highlights(int count) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            for (int i = 0; i < count; ++i) {
                // Each highlight gets a parent of its own, so a test can hide one through its
                // panel without touching the others or the highlight's own active flag.
                auto& panel = s.CreateGameObject("Panel", &overlay);
                panel.AddComponent<engine::RectTransform>();
                panels.push_back(&panel);
                auto& object = s.CreateGameObject("Highlight", &panel);
                object.AddComponent<engine::RectTransform>();
                auto& image = object.AddComponent<engine::Image>();
                image.color = kNormal;
                images.push_back(&image);
                auto& shine = object.AddComponent<game::ColorShine>();
                // The graphic is assigned after AddComponent has returned, yet startColor comes
                // out as kNormal. The component therefore has to read the colour later than its
                // construction.
                shine.graphic = &image;
                shine.shineColor = kShine;
                shines.push_back(&shine);
            }
        });
    }
    std::unique_ptr<TestWorld> world;
    std::vector<engine::GameObject*> panels;
    std::vector<engine::Image*> images;
    std::vector<game::ColorShine*> shines;
};

}  // namespace

TEST(ColorShine, TakesTheGraphicsColourAtCreationAndJoinsTheRegistryInCreationOrder) {
    Highlights h(3);
    const auto& registry = game::ColorShine::allColorShines();
    ASSERT_EQ(registry.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(registry[i].get(), h.shines[i]);
    EXPECT_EQ(h.shines[0]->startColor, kNormal);
    EXPECT_EQ(h.shines[0]->colorRange, 0);
    EXPECT_FALSE(h.shines[0]->shineNow);
    EXPECT_EQ(h.images[0]->color, kNormal);
}

TEST(ColorShine, FadesInAFrameStepAtATimeHoldsThreeSecondsAndFadesBack) {
    // At 1/64 s a frame the speed of 5 moves the amount by exactly 5/64 a step.
    Highlights h(1);
    game::ColorShine& shine = *h.shines[0];
    const float step = 5.0f / 64;
    shine.Shine();
    EXPECT_TRUE(shine.shineNow);
    EXPECT_EQ(shine.colorRange, step) << "the first step runs within Shine";
    ExpectColorNear(h.images[0]->color, engine::Color::Lerp(kNormal, kShine, step));
    h.world->Frame();
    EXPECT_EQ(shine.colorRange, 2 * step);
    // 1 / (5/64) = 12.8: the 13th step is held at exactly 1.
    h.world->Frames(10);
    EXPECT_EQ(shine.colorRange, 12 * step);
    h.world->Frame();
    EXPECT_EQ(shine.colorRange, 1);
    EXPECT_EQ(h.images[0]->color, kShine);

    // The hold: nothing moves for 3 s of game time.
    h.world->Frames(64 * 3 - 2);
    EXPECT_EQ(shine.colorRange, 1);
    EXPECT_TRUE(shine.shineNow);
    h.world->Frames(3);
    EXPECT_LT(shine.colorRange, 1);
    EXPECT_GE(shine.colorRange, 1 - 2 * step);

    // The way down also needs 13 steps from 1, the last one cut to 0. At least one has been taken,
    // so 14 frames are enough.
    h.world->Frames(14);
    EXPECT_EQ(shine.colorRange, 0);
    EXPECT_FALSE(shine.shineNow);
    EXPECT_EQ(h.images[0]->color, kNormal);
}

TEST(ColorShine, AtFiftyFramesASecondTheAmountMovesByATenthAFrame) {
    Highlights h(1);
    game::ColorShine& shine = *h.shines[0];
    // Shine steps with the time of the latest frame, so one 0.02 s frame has to run first.
    // Otherwise the first amount would be 5/64 instead of 5 x 0.02 = 0.1.
    h.world->Frame(0.02);
    shine.Shine();
    std::vector<float> amounts{shine.colorRange};
    // The cap ends the loop if the shine never finishes, and the assertion after it then reports
    // that instead of the test hanging.
    while (shine.shineNow && amounts.size() < 1000) {
        h.world->Frame(0.02);
        amounts.push_back(shine.colorRange);
    }
    ASSERT_FALSE(shine.shineNow);
    for (int n = 1; n <= 9; ++n) EXPECT_NEAR(amounts[n - 1], 0.1f * n, 1e-5f) << n;
    // The exact search for 1 works because the amount is cut to 1 on arrival, not summed up to it.
    // The second search starts from there and finds the first frame after the hold.
    const auto first = std::find(amounts.begin(), amounts.end(), 1.0f);
    const auto last = std::find_if(first, amounts.end(), [](float a) { return a < 1; });
    // Three seconds of hold are 150 frames, give or take the frames the waits begin in.
    EXPECT_GE(last - first, 150);
    EXPECT_LE(last - first, 152);
    // The hold ends mid-frame, so that frame's end takes a second step: 0.9 is not seen.
    EXPECT_NEAR(last[0], 0.8f, 1e-5f);
    // Runs from 0.7 down to 0.1. The final 0 is checked exactly, since the amount is cut there
    // too.
    for (int n = 1; n < 8; ++n) EXPECT_NEAR(last[n], 0.8f - 0.1f * n, 1e-5f) << n;
    EXPECT_EQ(amounts.back(), 0);
    EXPECT_EQ(h.images[0]->color, kNormal);
}

TEST(ColorShine, ShiningDuringTheHoldRestartsFromTheNormalColour) {
    Highlights h(1);
    game::ColorShine& shine = *h.shines[0];
    shine.Shine();
    h.world->Seconds(1);
    ASSERT_EQ(shine.colorRange, 1);
    shine.Shine();
    EXPECT_EQ(shine.colorRange, 5.0f / 16) << "one step of the last frame's 1/16 s";
    h.world->Frame();
    EXPECT_GT(shine.colorRange, 5.0f / 16);
    // The replaced shine's hold does not end the new one early: 3 s from the new full shine.
    h.world->Seconds(2.5);
    // The first shine was full after about 0.2 s, so its own hold would have run out near 3.2 s.
    // This check falls about 3.5 s after the first Shine, where a leftover hold would already have
    // lowered the amount.
    EXPECT_EQ(shine.colorRange, 1);
    h.world->Seconds(1.5);
    EXPECT_EQ(shine.colorRange, 0);
    EXPECT_FALSE(shine.shineNow);
}

// Four of the five differ in one way each from a plain visible effect or from each other's state:
// 1 is hidden through its panel, 2 is disabled and 3 is destroyed, while 0 and 4 must shine. Index
// 3 is left out of the checks because its raw pointer no longer names a live component.
TEST(ColorShine, ShineAllShinesOnlyTheVisibleEnabledOnesThatStillExist) {
    Highlights h(5);
    h.panels[1]->SetActive(false);
    h.shines[2]->SetEnabled(false);
    h.world->app().Destroy(h.shines[3]->gameObject());
    h.world->Frame();
    game::ColorShine::ShineAll();
    EXPECT_TRUE(h.shines[0]->shineNow);
    EXPECT_FALSE(h.shines[1]->shineNow);
    EXPECT_FALSE(h.shines[2]->shineNow);
    EXPECT_TRUE(h.shines[4]->shineNow);
    EXPECT_GT(h.shines[0]->colorRange, 0);
    EXPECT_EQ(h.images[1]->color, kNormal);
    EXPECT_EQ(h.images[2]->color, kNormal);
    // The destroyed effect's entry stays in the list, so code that walks the registry has to test
    // each entry before using it.
    EXPECT_EQ(game::ColorShine::allColorShines().size(), 5u) << "never removed";
    EXPECT_TRUE(h.world->log().Lines().empty()) << h.world->log().Lines().front().text;
}

TEST(ColorShine, DisablingMidShineRestoresTheNormalColourAtOnceForGood) {
    Highlights h(1);
    game::ColorShine& shine = *h.shines[0];
    shine.Shine();
    h.world->Frames(5);
    shine.SetEnabled(false);
    EXPECT_EQ(h.images[0]->color, kNormal);
    EXPECT_EQ(shine.colorRange, 0);
    EXPECT_FALSE(shine.shineNow);
    shine.SetEnabled(true);
    h.world->Frames(5);
    EXPECT_EQ(h.images[0]->color, kNormal) << "an interrupted shine does not resume";
}

// Only the parent is switched off here. The effect's own active flag does not change, so the reset
// has to react to being hidden from above as well.
TEST(ColorShine, DeactivatingThePanelMidShineRestoresTheNormalColour) {
    Highlights h(1);
    h.shines[0]->Shine();
    h.world->Frames(5);
    h.panels[0]->SetActive(false);
    EXPECT_EQ(h.images[0]->color, kNormal);
    h.panels[0]->SetActive(true);
    h.world->Frames(5);
    EXPECT_EQ(h.images[0]->color, kNormal);
}

TEST(ColorShine, FadesBackToTheColourTakenAtCreationNotALaterOne) {
    Highlights h(1);
    h.images[0]->color = engine::Color::Red();
    h.shines[0]->Shine();
    // The first blend already starts from kNormal, not from red: the later colour is overwritten
    // by the first step, not just at the end of the cycle.
    ExpectColorNear(h.images[0]->color, engine::Color::Lerp(kNormal, kShine, 5.0f / 64));
    // Fading in and out takes about 0.2 s each around the 3 s hold, so 4 s covers the full cycle.
    h.world->Seconds(4);
    EXPECT_EQ(h.images[0]->color, kNormal);
}

TEST(ColorShine, StandsStillWhileTimeIsStopped) {
    Highlights h(1);
    game::ColorShine& shine = *h.shines[0];
    shine.Shine();
    h.world->Frames(3);
    const float reached = shine.colorRange;
    // Four steps have been taken, so the amount stands at 20/64, well inside the fade, where any
    // progress would show.
    engine::Time::SetTimeScale(0);
    h.world->Frames(50);
    EXPECT_EQ(shine.colorRange, reached);
    engine::Time::SetTimeScale(1);
    h.world->Frame();
    EXPECT_GT(shine.colorRange, reached);
}

TEST(ColorShine, AnEffectWithoutAGraphicShinesWithoutFailing) {
    Highlights h(1);
    h.shines[0]->graphic = nullptr;
    h.shines[0]->Shine();
    h.world->Seconds(4);
    EXPECT_FALSE(h.shines[0]->shineNow);
    EXPECT_TRUE(h.world->log().Lines().empty());
}
