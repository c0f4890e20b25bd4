/*
 * Follows a loading tip from creation to destruction: one text is picked, text and image turn
 * opaque, wait for the show time, fade together and disappear. Tip builds the object with its
 * label as a child and hands the component its settings. The tests then advance the world in
 * frames of 1/64 s and read the colours. Different seeds vary the pick, while the same seed keeps
 * a run repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/GameObject.h"
#include "game/loading/LoadGameText.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::LoadGameText;
using testing_support::TestWorld;

namespace {

// The world has to stay the last member. Its builder fills the three pointers while the world is
// being constructed, and a pointer declared after it would be reset to null by its own initializer
// afterwards.
struct Tip {
    LoadGameText* tip = nullptr;
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    TestWorld world;

    Tip(std::vector<std::string> texts, float showTime, float dissolveSpeed,
        std::uint32_t seed = 12345)
        : world(
              [&, this](Scene& s) {
                  auto& object = s.CreateGameObject("Tip");
                  image = &object.AddComponent<engine::Image>();
                  // Image and label start with alphas other than 1, so the creation test can tell
                  // that the component raised them.
                  image->color = {0.2f, 0.4f, 0.6f, 0.3f};
                  auto& label = s.CreateGameObject("Label", &object);
                  text = &label.AddComponent<engine::Text>();
                  text->color = {0.1f, 0.1f, 0.1f, 0};
                  // The fields are authored before creation runs.
                  tip = &object.AddComponent<LoadGameText>();
                  tip->text = text;
                  tip->image = image;
                  tip->showTime = showTime;
                  tip->dissolveSpeed = dissolveSpeed;
                  // The list is moved out of the constructor's parameter, so the builder can fill
                  // it in one run only.
                  tip->texts = std::move(texts);
              },
              [seed] {
                  TestWorld::Process p;
                  p.seed = seed;
                  return p;
              }(),
              false) {}
};

}  // namespace

TEST(LoadGameText, AListOfOneTipAlwaysShowsThatTip) {
    for (std::uint32_t seed : {1u, 2u, 3u, 77u, 12345u}) {
        Tip tip({"Only tip"}, 3, 0.1f, seed);
        EXPECT_EQ(tip.text->text(), "Only tip") << seed;
    }
}

TEST(LoadGameText, EveryTipOfTheListGetsPicked) {
    std::set<std::string> shown;
    // With three tips and 60 even, independent picks, the chance of missing one is below one in a
    // billion. The seeds are fixed, so the outcome does not change between runs.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Tip tip({"a", "b", "c"}, 3, 0.1f, seed);
        shown.insert(tip.text->text());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"a", "b", "c"}));
}

TEST(LoadGameText, AtCreationTextAndImageBecomeOpaqueKeepingTheirColour) {
    Tip tip({"x"}, 3, 0.1f);
    EXPECT_EQ(tip.text->color, (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(tip.image->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(LoadGameText, StaysOpaqueForShowTimeThenFadesBothAtDissolveSpeed) {
    Tip tip({"x"}, 1, 0.5f);
    // This is 60 frames, four short of the show time of 1 s. The next 64 frames end at 1.9375 s,
    // so about 0.94 s of fading at 0.5 a second leaves an alpha near 0.53, inside the tolerance.
    tip.world.Seconds(0.9375);
    EXPECT_FLOAT_EQ(tip.text->color.a, 1);
    EXPECT_FLOAT_EQ(tip.image->color.a, 1);
    tip.world.Seconds(1.0);  // about one second into the fade
    EXPECT_NEAR(tip.text->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(tip.image->color.a, tip.text->color.a);
    EXPECT_FLOAT_EQ(tip.tip->alpha, tip.text->color.a);
}

// One frame takes 0.5 / 64, about 0.008, off the alpha: less than 1, but far above 0.95.
TEST(LoadGameText, AShowTimeOfZeroStartsTheFadeOnTheFirstFrame) {
    Tip tip({"x"}, 0, 0.5f);
    EXPECT_FLOAT_EQ(tip.text->color.a, 1);
    tip.world.Frame();
    EXPECT_LT(tip.text->color.a, 1);
    EXPECT_GT(tip.text->color.a, 0.95f);
}

TEST(LoadGameText, ADissolveSpeedOfZeroKeepsTheTipVisible) {
    Tip tip({"x"}, 0, 0);
    engine::Ref<LoadGameText> alive(tip.tip);
    tip.world.Seconds(30);
    // The pointers in tip are read only after this, because they would dangle if the object had
    // been destroyed.
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(tip.text->color.a, 1);
    EXPECT_FLOAT_EQ(tip.image->color.a, 1);
}

TEST(LoadGameText, TheTipIsDestroyedATenthOfASecondAfterItsOpacityReachesZero) {
    Tip tip({"x"}, 0, 4);
    engine::Ref<engine::GameObject> object(&tip.tip->gameObject());
    // At speed 4 a frame takes off 0.0625, so about 16 frames reach zero. The limit of 100 ends
    // the loop if the fade never does.
    for (int frame = 0; frame < 100 && tip.text->color.a > 0; ++frame) tip.world.Frame();
    ASSERT_LE(tip.text->color.a, 0);
    EXPECT_GT(tip.text->color.a, -0.1f);  // the last step may go slightly below 0
    tip.world.Frames(5);                  // 0.078 s later
    EXPECT_TRUE(object);
    tip.world.Frames(3);  // 0.125 s later
    EXPECT_FALSE(object);
}
