/*
 * Plays real finger taps against the flying button, so the path from pointer input through the
 * button to the payment is tested as a whole. Touched installs the pointer systems and a scripted
 * finger on a fixture's world, and its Tap aims at a fixed screen point while the button keeps
 * moving.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "game/bonus/RandomBonusButton.h"
#include "tests/game/bonus/BonusFixture.h"

using engine::Vector2;
using testing_support::BonusFixture;
using Type = BonusFixture::Type;

namespace {

// The bonus with a finger on the screen.
struct Touched {
    explicit Touched(BonusFixture::Settings settings) : f(std::move(settings)) {
        engine::InstallPointerSystems(f.world->app());
        engine::Input::Of(f.world->app()).SetPointerSource(finger);
    }
    void Tap(Vector2 at) {
        finger->Tap(at, 0.05);
        // Eight frames of 1/64 s are 0.125 s, enough for the 0.05 s press and its release to be
        // processed.
        f.world->Frames(8);
    }
    BonusFixture f;
    std::shared_ptr<engine::ScriptedPointer> finger = std::make_shared<engine::ScriptedPointer>();
};

}  // namespace

TEST(RandomBonusButton, ATapOnTheFlyingButtonPaysAndATapBesideItDoesNot) {
    // A slow flight of 5.4 pixels a frame keeps the button under a finger that does not follow it.
    Touched t({.entries = {{false, 250, Type::AddValue}}, .moveSpeed = 0.005f});
    t.f.bonus->LaunchBonus();
    t.f.world->Frames(60);
    const Vector2 at = t.f.ButtonAt();
    ASSERT_GT(at.x, 0);
    t.Tap({at.x, at.y + 300});
    EXPECT_EQ(t.f.Money(), "0");
    EXPECT_FALSE(t.f.view->pickUpEd);

    t.Tap(t.f.ButtonAt());
    EXPECT_EQ(t.f.Money(), "250");
    EXPECT_TRUE(t.f.view->pickUpEd);
    t.Tap(t.f.ButtonAt());
    EXPECT_EQ(t.f.Money(), "250") << "one payment per flight";
}

TEST(RandomBonusButton, ItWaitsOffTheScreenWithTheRewardShrunkUntilTheFirstLaunch) {
    BonusFixture f({});
    const engine::Rect face = f.button->ScreenRect();
    EXPECT_LE(face.xMax(), 0.0f) << "wholly left of the screen";
    EXPECT_EQ(f.RewardScale(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(f.label->raycastTarget, false) << "the label must not take the button's tap";
}
