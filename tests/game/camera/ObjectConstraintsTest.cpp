/*
 * Checks in a running world that a constrained object takes on its target's world position and the
 * target's Euler angles plus a fixed offset. The fixture builds the objects and the constraint
 * while the world is constructed; the tests then move the target, run a frame and read the
 * follower. After the target is destroyed, the follower must keep its last pinned position.
 */
#include "game/camera/ObjectConstraints.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {
struct Pinned {
    Pinned()
        : world([&](engine::Scene& s) {
              auto& rig = s.CreateGameObject("Rig");
              // The offset parent separates world from local: writing the target's position as a
              // local one would land 5 too far along x.
              rig.transform().SetPosition({5, 0, 0});
              follower = &s.CreateGameObject("Lamp", &rig);
              target = &s.CreateGameObject("Boom");
              auto& pin = s.CreateGameObject("Pin").AddComponent<game::ObjectConstraints>();
              pin.objectTransform = follower;
              pin.targetObjectTransform = target;
              pin.rotation = {0, 20, 90};
          }) {}
    engine::GameObject* follower = nullptr;
    engine::GameObject* target = nullptr;
    // Declared last because its constructor runs the lambda that fills the two pointers; their
    // nullptr initializers would otherwise run afterwards and wipe them.
    TestWorld world;
};
}  // namespace

TEST(ObjectConstraints, PinsTheWorldPositionAndTurnsTheTargetsAnglesFurtherEveryFrame) {
    Pinned p;
    // Past 360 on the way: the sum is an angle like any other.
    p.target->transform().SetPosition({-3, 2, 8});
    p.target->transform().SetEulerAngles({10, 350, 0});
    p.world.Frame();
    EXPECT_TRUE(ApproximatelyEqual(p.follower->transform().position(), {-3, 2, 8}, 1e-4f));
    const Quaternion expected = Quaternion::Euler(Vector3{10, 350, 0} + Vector3{0, 20, 90});
    // A turn leaves vectors on its own axis unmoved, so two probes are needed to fix the whole
    // rotation.
    for (const Vector3 probe : {Vector3{1, 0, 0}, Vector3{0, 0, 1}})
        EXPECT_TRUE(ApproximatelyEqual(p.follower->transform().rotation() * probe, expected * probe,
                                       1e-3f));

    p.target->transform().SetPosition({1, 1, 1});
    p.world.Frame();
    EXPECT_TRUE(ApproximatelyEqual(p.follower->transform().position(), {1, 1, 1}, 1e-4f));
}

TEST(ObjectConstraints, AGoneTargetLeavesTheObjectWhereItWas) {
    Pinned p;
    p.target->transform().SetPosition({4, 4, 4});
    p.world.Frame();
    p.world.app().Destroy(*p.target);
    p.world.Frame();
    p.world.Frame();
    EXPECT_TRUE(ApproximatelyEqual(p.follower->transform().position(), {4, 4, 4}, 1e-4f));
}
