/*
 * Spins parts by an authored vector in degrees per second and compares the rotation with one
 * worked out by hand. The tests cover the axis used, the effect of time scale, the fallback to the
 * component's own object and a target that is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Time.h"
#include "engine/math/Quaternion.h"
#include "game/animation/SimpleRotate.h"
#include "tests/support/TestWorld.h"

using engine::Quaternion;
using engine::Scene;
using engine::Vector3;
using game::SimpleRotate;
using testing_support::TestWorld;

TEST(SimpleRotate, SpinsThePartAboutItsOwnAxesAtTheAuthoredSpeed) {
    engine::GameObject* fan = nullptr;
    TestWorld world([&](Scene& s) {
        auto& machine = s.CreateGameObject("Generator");
        fan = &s.CreateGameObject("Fan", &machine);
        // Tipped over on its side: its own y axis points along the world's x.
        fan->transform().SetLocalEulerAngles({0, 0, -90});
        auto& spin = machine.AddComponent<SimpleRotate>();
        spin.thisTransform = fan;
        spin.rotateVector = {0, 90, 0};
    });
    world.Seconds(1);  // the first frame ran in the constructor: 1 s and one frame in all
    const auto spun = static_cast<float>(90 * (1 + TestWorld::kFrame));
    // The spin stands on the right of the tilt, so it turns about the part's own y axis; the other
    // order would turn it about the parent's.
    const Quaternion expected =
        Quaternion::Euler({0, 0, -90}) * Quaternion::AngleAxis(spun, {0, 1, 0});
    // At right angles to the spin axis, so the spin moves it; a probe along y would not show the
    // spin.
    const Vector3 probe{0, 0, 1};
    EXPECT_TRUE(
        ApproximatelyEqual(fan->transform().localRotation() * probe, expected * probe, 1e-3f));
    // About its own axis: the part's axis itself stays where it was.
    EXPECT_TRUE(
        ApproximatelyEqual(fan->transform().rotation() * Vector3{0, 1, 0}, {1, 0, 0}, 1e-3f));
}

TEST(SimpleRotate, StandsStillAtTimeScaleZeroAndSpinsItsOwnObjectWhenLeftUnset) {
    SimpleRotate* spin = nullptr;
    TestWorld world([&](Scene& s) {
        spin = &s.CreateGameObject("Drum").AddComponent<SimpleRotate>();
        spin->rotateVector = {0, 0, 180};
    });
    engine::Time::SetTimeScale(0);
    // Not the identity: the frame run during construction has already turned the drum a little.
    const Quaternion before = spin->transform().localRotation();
    world.Seconds(1);
    EXPECT_EQ(spin->transform().localRotation(), before);
    // The time scale is global, so it has to go back to 1 for the tests that follow.
    engine::Time::SetTimeScale(1);
    world.Seconds(0.5);
    // Half a second at 180 degrees a second adds 90.
    EXPECT_NEAR(spin->transform().localEulerAngles().z, std::fmod(before.EulerAngles().z + 90, 360),
                1e-2);
}

TEST(SimpleRotate, APartDestroyedUnderItIsLeftAloneQuietly) {
    engine::GameObject* fan = nullptr;
    TestWorld world([&](Scene& s) {
        auto& machine = s.CreateGameObject("Generator");
        fan = &s.CreateGameObject("Fan", &machine);
        auto& spin = machine.AddComponent<SimpleRotate>();
        spin.thisTransform = fan;
        spin.rotateVector = {0, 90, 0};
    });
    // The component still refers to the fan; the second that follows must pass without a log line.
    world.app().Destroy(*fan);
    world.Seconds(1);
    EXPECT_TRUE(world.log().Lines().empty());
}
