/*
 * Runs the stand-alone variant of the colour shine on one text label: fade in, hold, fade out,
 * plus what stops it early. Each test builds its own small world, calls Shine, which takes the
 * first step itself, and then advances frames and reads the amount, the running flag and the
 * label's colour. The variant must also stay out of the static registry that ColorShine keeps.
 */
#include "game/ui/windows/ColorShineSingle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/ColorShine.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

constexpr engine::Color kNormal{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kShine{1.0f, 0.5f, 0.25f, 1.0f};

// One single shine on a text label; the builder authors its speed and hold.
struct Single {
    explicit Single(std::function<void(game::ColorShineSingle&)> author = {}) {
        // The world is built in the constructor body, after the members below have their null
        // defaults. Built in the initializer list instead, the pointers stored by the builder
        // would be reset to null afterwards.
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            object = &s.CreateGameObject("Label", &overlay);
            object->AddComponent<engine::RectTransform>();
            label = &object->AddComponent<engine::Text>();
            label->color = kNormal;
            shine = &object->AddComponent<game::ColorShineSingle>();
            shine->graphic = label;
            shine->shineColor = kShine;
            if (author) author(*shine);
        });
    }
    std::unique_ptr<TestWorld> world;
    engine::GameObject* object = nullptr;
    engine::Text* label = nullptr;
    game::ColorShineSingle* shine = nullptr;
};

}  // namespace

TEST(ColorShineSingle, DefaultsToTheSpeedAndHoldOfTheRegisteredKind) {
    Single s;
    EXPECT_EQ(s.shine->shineSpeed, 5);
    EXPECT_EQ(s.shine->seconds, 3);
    EXPECT_EQ(s.shine->startColor, kNormal);
}

TEST(ColorShineSingle, ShinesWithItsAuthoredSpeedAndHold) {
    // 16 a second at 1/64 s frames: a quarter a step; held for one second.
    Single s([](game::ColorShineSingle& shine) {
        shine.shineSpeed = 16;
        shine.seconds = 1;
    });
    s.shine->Shine();
    EXPECT_EQ(s.shine->colorRange, 0.25f);
    // Shine took the first quarter, so three more frames make 4 x 0.25 = 1.
    s.world->Frames(3);
    EXPECT_EQ(s.shine->colorRange, 1);
    EXPECT_EQ(s.label->color, kShine);
    // One second is 64 frames: after 60 the hold is still on, and after 66 the fade back has
    // begun. Four quarter steps then bring the amount to 0 within the last five frames.
    s.world->Frames(60);
    EXPECT_EQ(s.shine->colorRange, 1);
    s.world->Frames(6);
    EXPECT_LT(s.shine->colorRange, 1);
    s.world->Frames(5);
    EXPECT_EQ(s.shine->colorRange, 0);
    EXPECT_FALSE(s.shine->shineNow);
    EXPECT_EQ(s.label->color, kNormal);
}

TEST(ColorShineSingle, StaysOutOfTheRegistryAndShineAll) {
    Single s;
    EXPECT_TRUE(game::ColorShine::allColorShines().empty());
    game::ColorShine::ShineAll();
    EXPECT_FALSE(s.shine->shineNow);
    EXPECT_EQ(s.label->color, kNormal);
}

TEST(ColorShineSingle, ShiningOnAnInactiveObjectChangesNothing) {
    Single s;
    s.object->SetActive(false);
    s.shine->Shine();
    EXPECT_FALSE(s.shine->shineNow);
    EXPECT_EQ(s.shine->colorRange, 0);
    EXPECT_EQ(s.label->color, kNormal);
    // The streamed text is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s.world->log().Lines().empty()) << s.world->log().Lines().front().text;
    s.object->SetActive(true);
    s.world->Frames(5);
    EXPECT_EQ(s.label->color, kNormal) << "nothing was left pending";
}

TEST(ColorShineSingle, DisablingMidShineRestoresTheNormalColour) {
    Single s;
    s.shine->Shine();
    s.world->Frames(4);
    // Five steps of 5/64 put the amount near 0.39, so the effect is cut off while it is still
    // fading in. Without this check the test could pass on a label that had not changed yet.
    ASSERT_NE(s.label->color, kNormal);
    s.shine->SetEnabled(false);
    EXPECT_EQ(s.label->color, kNormal);
    EXPECT_FALSE(s.shine->shineNow);
}
