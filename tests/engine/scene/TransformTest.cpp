/*
 * Checks the transform arithmetic: how a child's world position follows from its parent, how Euler
 * angles convert to rotations and back, and how change flags spread downwards. The transform tests
 * first load an empty scene, because game objects are created in the active scene. Expected values
 * are worked out by hand and compared approximately, since rotations go through floating point.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    engine::Application app;
    app.scenes().AddScene("S", [](engine::Scene&) {});
    app.scenes().LoadScene(0);
    engine::Scene& s = *app.scenes().GetActiveScene();
    auto& parent = s.CreateGameObject("P").transform();
    auto& child = s.CreateGameObject("C").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), a
    // quarter turn about y makes it (0, 0, -2), and adding the parent's (10, 0, 0) gives (10, 0,
    // -2).
    EXPECT_TRUE(engine::ApproximatelyEqual(child.position(), {10, 0, -2}));
    // Keeping the world position when re-parenting.
    child.SetParent(nullptr, true);
    EXPECT_TRUE(engine::ApproximatelyEqual(child.position(), {10, 0, -2}));
    // Without a parent nothing scales the child any more, so its own scale has to take over the
    // parent's factor of 2.
    EXPECT_TRUE(engine::ApproximatelyEqual(child.localScale(), {2, 2, 2}));
}

TEST(Transform, EulerAnglesInDegreesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                             {0, 0, 60}, {10, 20, 30}, {350, 180, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        const Quaternion again = Quaternion::Euler(back);
        // Compare as rotations: two angle triples can name the same rotation.
        EXPECT_TRUE(engine::ApproximatelyEqual(again * Vector3{1, 2, 3},
                                               Quaternion::Euler(e) * Vector3{1, 2, 3}))
            << e.x << "," << e.y << "," << e.z;
    }
    // Pins the direction of turning: a positive quarter turn about y takes +z to +x.
    EXPECT_TRUE(
        engine::ApproximatelyEqual(Quaternion::Euler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0}));
    // For this triple the angles themselves must come back, not just the same rotation, with a
    // tolerance of 0.001.
    EXPECT_TRUE(engine::ApproximatelyEqual(Quaternion::Euler({10, 20, 30}).EulerAngles(),
                                           {10, 20, 30}, 1e-3f));
}

TEST(Transform, EveryChangeSetsTheChangedFlagOfItAndItsChildren) {
    engine::Application app;
    app.scenes().AddScene("S", [](engine::Scene&) {});
    app.scenes().LoadScene(0);
    engine::Scene& s = *app.scenes().GetActiveScene();
    auto& parent = s.CreateGameObject("P").transform();
    auto& child = s.CreateGameObject("C", &parent.gameObject()).transform();
    // Clears both flags after the setup, so only the scale change below can set them.
    parent.hasChanged = child.hasChanged = false;
    parent.SetLocalScale({3, 3, 3});
    EXPECT_TRUE(parent.hasChanged);
    EXPECT_TRUE(child.hasChanged);
}
