/*
 * Checks how a progress ring turns a progress value into a number of lit dots, including values
 * outside 0 to 1.
 */
#include "game/ui/widgets/ProgressRing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

TEST(ProgressRing, LightsTheShareOfItsDotsThatIsLeftRoundedUp) {
    testing_support::TestWorld world([](engine::Scene&) {});
    auto& ring = world.scene().CreateGameObject("Ring").AddComponent<game::ProgressRing>();
    ring.dots = 24;
    const struct {
        float progress;
        int lit;
    } cases[] = {{1, 24}, {0.5f, 12},          {29.0f / 30.0f, 24}, {1.0f / 30.0f, 1},
                 {0, 0},  {-70.0f / 60.0f, 0}, {1.5f, 24},          {std::nanf(""), 0}};
    // With 24 dots, 1/30 gives 0.8 and lights 1; 29/30 gives 23.2 and lights all 24.
    for (const auto& c : cases) {
        ring.SetProgress(c.progress);
        EXPECT_EQ(ring.LitDots(), c.lit) << c.progress;
    }
}
