/*
 * Casts rays at box colliders in two ways. A table of cases calls one collider's own Raycast,
 * covering position, size, turn, scale and centre offset; a second test goes through
 * Physics::Raycast, which has to choose among several boxes. Both build their objects with AddBox
 * inside a TestWorld setup callback and cast after the world exists.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Physics.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider;
using engine::Ray;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The returned reference lets the caller set what has no parameter here, such as center, or keep
// the collider's address for later comparison.
BoxCollider& AddBox(engine::Scene& s, const char* name, Vector3 position, Vector3 size = {1, 1, 1},
                    Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    engine::GameObject& object = s.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

}  // namespace

TEST(BoxCollider, RaysHitTheBoxInItsObjectsSpace) {
    struct Case {
        const char* what;
        Vector3 position, size, euler, scale, center;
        Ray ray;
        bool hits;
        float distance;
    };
    const Vector3 one{1, 1, 1};
    // Boxes sit at z 10 with half size 0.5, so a straight hit is at 9.5. Scale 2 makes the half
    // size 1: x 0.9 now hits, at distance 9. A 45 degree turn brings an edge forward by half the
    // diagonal, 0.7071, so x 0.72 passes just outside. In the last case the box spans x -2 to 2,
    // and a ray from -5 meets it after 3.
    const Case cases[] = {
        {"straight on", {0, 0, 10}, one, {}, one, {}, {{0, 0, 0}, {0, 0, 1}}, true, 9.5f},
        {"just past the edge", {0, 0, 10}, one, {}, one, {}, {{0.6f, 0, 0}, {0, 0, 1}}, false, 0},
        {"the centre moves the box",
         {0, 0, 10},
         one,
         {},
         one,
         {1, 0, 0},
         {{1.4f, 0, 0}, {0, 0, 1}},
         true,
         9.5f},
        {"scaled up: the edge moves out",
         {0, 0, 10},
         one,
         {},
         {2, 2, 2},
         {},
         {{0.9f, 0, 0}, {0, 0, 1}},
         true,
         9},
        {"turned 45 degrees: the corner comes closer",
         {0, 0, 10},
         one,
         {0, 45, 0},
         one,
         {},
         {{0, 0, 0}, {0, 0, 1}},
         true,
         10 - 0.7071f},
        {"turned 45 degrees: a corner off the axis is missed",
         {0, 0, 10},
         one,
         {0, 45, 0},
         one,
         {},
         {{0.72f, 0, 0}, {0, 0, 1}},
         false,
         0},
        {"behind the ray's origin",
         {0, 0, -10},
         one,
         {},
         one,
         {},
         {{0, 0, 0}, {0, 0, 1}},
         false,
         0},
        {"the ray starts inside", {0, 0, 0}, one, {}, one, {}, {{0, 0, 0}, {0, 0, 1}}, false, 0},
        {"flattened to nothing",
         {0, 0, 10},
         one,
         {},
         {1, 0, 1},
         {},
         {{0, 0, 0}, {0, 0, 1}},
         false,
         0},
        {"along a face's plane, inside it",
         {0, 0, 10},
         {4, 1, 1},
         {},
         one,
         {},
         {{-5, 0, 10}, {1, 0, 0}},
         true,
         3},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so the lookup by type can only find this case's box.
        TestWorld world([&](engine::Scene& s) {
            AddBox(s, "Box", c.position, c.size, c.euler, c.scale).center = c.center;
        });
        const BoxCollider* box = world.app().FindObjectOfType<BoxCollider>();
        float distance = -1;
        EXPECT_EQ(box->Raycast(c.ray, distance), c.hits) << c.what;
        // The distance column of a miss is only a filler, so it is compared for hits alone.
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.what;
        }
    }
}

TEST(Physics, TheNearestEnabledColliderOnAnActiveObjectIsHit) {
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
    TestWorld world([&](engine::Scene& s) {
        // Far is added before Near, so an answer that took the first collider created would fail.
        far = &AddBox(s, "Far", {0, 0, 20});
        near = &AddBox(s, "Near", {0, 0, 10});
        // Lower z than Near, but it spans x 4.5 to 5.5 and the ray runs along x 0.
        AddBox(s, "Aside", {5, 0, 5});
    });
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject->name(), "Near");
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);

    // Near's front face is at 9.5, beyond the reach of 9.
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 9)) << "out of reach";

    // The two ways out are tried in turn: a disabled component first, then a deactivated object.
    near->SetEnabled(false);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
    far->gameObject().SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit));
    // Far's object is still inactive here, so Near alone can answer.
    near->SetEnabled(true);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
}
