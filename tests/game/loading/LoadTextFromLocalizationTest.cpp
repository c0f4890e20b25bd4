/*
 * Tests a loading tip chosen by switching on one of several prepared text objects, while the
 * panel's image alone fades. Tips builds a panel with inactive text children, lists them in the
 * component and keeps its own pointers to them. The choice is made on the first frame rather than
 * at creation, so a test has to run a frame before it asks which tip is active. The panel owns the
 * tips, and they go when it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/loading/LoadTextFromLocalization.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Scene;
using game::LoadTextFromLocalization;
using testing_support::TestWorld;

namespace {

// The pointers and the object list come before the world because its builder fills them during
// construction. Declared later, they would be initialized again and lose what was stored.
struct Tips {
    LoadTextFromLocalization* tips = nullptr;
    engine::Image* image = nullptr;
    std::vector<GameObject*> objects;
    TestWorld world;

    Tips(int count, float showTime, float dissolveSpeed, std::uint32_t seed = 12345)
        : world(
              [&, this](Scene& s) {
                  auto& panel = s.CreateGameObject("Panel");
                  image = &panel.AddComponent<engine::Image>();
                  image->color = {0.9f, 0.9f, 0.8f, 0.5f};
                  tips = &panel.AddComponent<LoadTextFromLocalization>();
                  tips->image = image;
                  tips->showTime = showTime;
                  tips->dissolveSpeed = dissolveSpeed;
                  for (int i = 0; i < count; ++i) {
                      auto& tip = s.CreateGameObject("Tip" + std::to_string(i), &panel);
                      tip.AddComponent<engine::Text>().color = {0, 0, 0, 1};
                      // All tips start inactive, so one found active later was switched on by the
                      // component.
                      tip.SetActive(false);
                      objects.push_back(&tip);
                      tips->textsGO.push_back(&tip);
                  }
              },
              [seed] {
                  TestWorld::Process p;
                  p.seed = seed;
                  return p;
              }(),
              false) {}

    // Returns the indices of the tips whose own active flag is set. The pointers are plain ones,
    // so it may be called only while the panel still exists.
    std::vector<int> Active() const {
        std::vector<int> active;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->activeSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
};

}  // namespace

TEST(LoadTextFromLocalization, ActivatesExactlyOneTipOnItsFirstFrame) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        Tips tips(4, 3, 0.1f, seed);
        EXPECT_TRUE(tips.Active().empty());  // created, no frame yet
        tips.world.Frame();
        EXPECT_EQ(tips.Active().size(), 1u) << seed;
        EXPECT_FLOAT_EQ(tips.image->color.a, 1);
    }
}

TEST(LoadTextFromLocalization, AListOfOneTipAlwaysShowsThatTip) {
    for (std::uint32_t seed : {1u, 9u, 12345u}) {
        Tips tips(1, 3, 0.1f, seed);
        tips.world.Frame();
        // The braces make a list holding the single index 0, not a list of size 0.
        EXPECT_EQ(tips.Active(), std::vector<int>{0});
    }
}

TEST(LoadTextFromLocalization, FadesOnlyTheImageAndThenGoesWithItsObject) {
    Tips tips(2, 0, 2);
    engine::Ref<GameObject> panel(&tips.tips->gameObject());
    // 16 frames are 0.25 s, and at speed 2 the image loses about 0.5 of its alpha, which puts it
    // below 0.6. The further second covers the rest of the fade and the removal of the panel.
    tips.world.Frames(16);
    // With no active tip, at throws and the test fails there, instead of reading past the end of
    // an empty list.
    const int shown = tips.Active().at(0);
    EXPECT_LT(tips.image->color.a, 0.6f);
    EXPECT_FLOAT_EQ(tips.objects[shown]->GetComponent<engine::Text>()->color.a, 1);
    tips.world.Seconds(1);
    EXPECT_FALSE(panel);
}

TEST(LoadTextFromLocalization, ADissolveSpeedOfZeroKeepsTheTipVisible) {
    Tips tips(3, 0, 0);
    engine::Ref<GameObject> panel(&tips.tips->gameObject());
    tips.world.Seconds(20);
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(tips.image->color.a, 1);
    // Even after 20 seconds there is one active tip: no second one is picked while the first
    // stays.
    EXPECT_EQ(tips.Active().size(), 1u);
}
