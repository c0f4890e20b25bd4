/*
 * Checks the geometry of the built-in meshes by walking their vertices three at a time, one
 * triangle per step. A table pairs each builder with its expected box and a point to look out
 * from, and one test runs the same winding, normal, bounds and centring checks over that table.
 * The belt has a further test for its texture coordinates and for faces that look inwards, which
 * the convex check can't cover. The last test covers mesh identity and versions, which are
 * separate from shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"

using engine::Mesh;
using engine::Primitives;
using engine::Vector3;

namespace {

struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vector3 extent;  // the size of the box around it
    bool convex;     // every face looks away from `inside`
    // Must lie strictly behind every face, or the outward check fails for a correct mesh. The
    // plane has no volume, so its point sits one unit below it, which demands that its faces look
    // up.
    Vector3 inside;
};

const Shape kShapes[] = {
    {"box",
     [] {
         return Primitives::Box({2, 1, 4});
     },
     {2, 1, 4},
     true,
     {}},
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 12); }, {1, 2, 1}, true, {}},
    {"cone", [] { return Primitives::Cone(1, 3, 12); }, {2, 3, 2}, true, {}},
    {"pyramid", [] { return Primitives::Cone(1, 1, 4); }, {2, 1, 2}, true, {}},
    // The slope passes through the centre: look from inside the solid part.
    {"wedge",
     [] {
         return Primitives::Wedge({1, 2, 3});
     },
     {1, 2, 3},
     true,
     {0, -0.5f, 0.75f}},
    {"plane", [] { return Primitives::Plane(4, 2); }, {4, 0, 2}, true, {0, -1, 0}},
    {"belt",
     [] {
         // Not convex: the inner faces of the loop look towards its middle, so the table turns the
         // outward check off for this shape.
         return Primitives::TrackBelt({3, 1, 0.5f, 0.1f, 6, 0.4f});
     },
     {3, 1, 0.5f},
     false,
     {}},
};

// The length must not be zero, so a triangle with no area has no usable winding normal here.
Vector3 Normalized(Vector3 v) {
    return v / v.Magnitude();
}

}  // namespace

TEST(Primitives, EveryFaceCarriesTheNormalItsWindingGivesAndLooksOutwards) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const auto mesh = shape.build();
        ASSERT_FALSE(mesh->vertices.empty());
        ASSERT_EQ(mesh->vertices.size() % 3, 0u);
        // Starts inverted, with low above high, so the first vertex replaces both whatever its
        // sign.
        Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < mesh->vertices.size(); i += 3) {
            const auto& a = mesh->vertices[i];
            const auto& b = mesh->vertices[i + 1];
            const auto& c = mesh->vertices[i + 2];
            const Vector3 winding =
                Normalized(Vector3::Cross(b.position - a.position, c.position - a.position));
            for (const auto* v : {&a, &b, &c}) {
                EXPECT_TRUE(engine::ApproximatelyEqual(v->normal, winding, 1e-4f))
                    << "triangle " << i / 3;
                low = {std::min(low.x, v->position.x), std::min(low.y, v->position.y),
                       std::min(low.z, v->position.z)};
                high = {std::max(high.x, v->position.x), std::max(high.y, v->position.y),
                        std::max(high.z, v->position.z)};
                EXPECT_LE(Vector3::Distance(v->position, mesh->BoundsCenter()),
                          mesh->BoundsRadius() + 1e-5f);
            }
            if (shape.convex) {
                // A face looks outwards when its normal points the same way as the line from the
                // inner point to the middle of the triangle, which makes the dot product positive.
                const Vector3 centroid = (a.position + b.position + c.position) / 3;
                EXPECT_GT(Vector3::Dot(winding, centroid - shape.inside), 0)
                    << "triangle " << i / 3;
            }
        }
        EXPECT_TRUE(engine::ApproximatelyEqual(high - low, shape.extent, 1e-4f));
        EXPECT_TRUE(engine::ApproximatelyEqual((high + low) * 0.5f, {}, 1e-4f)) << "centred";
    }
}

TEST(Primitives, TheBeltTextureRunsAlongTheLoopAndItsRunningFacesLookAway) {
    const engine::TrackBeltShape shape{4, 1, 0.6f, 0.15f, 8, 0.5f};
    const auto mesh = Primitives::TrackBelt(shape);
    // The round ends have a radius of half the height, so the straight part stops that far short
    // of each end: 4 / 2 - 1 / 2 = 1.5.
    const float halfStraight = shape.length / 2 - shape.height / 2;
    std::size_t outerFaces = 0;
    float maxU = 0;
    for (std::size_t i = 0; i < mesh->vertices.size(); i += 3) {
        const auto& a = mesh->vertices[i];
        if (std::fabs(a.normal.z) > 0.5f) continue;  // a side
        // The running faces: outer ones look away from the loop's spine, inner ones towards it.
        const Vector3 spine{std::clamp(a.position.x, -halfStraight, halfStraight), 0, a.position.z};
        // The spine point shares the vertex's z, so this distance lies in the loop's plane. On a
        // straight run it is the height above the middle line, and on an end it is the radius of
        // the arc, so one threshold of 0.5 separates outer from inner faces on both.
        const float radial = (a.position - spine).Magnitude();
        const bool outer = radial > shape.height / 2 - 1e-3f;
        const float facing = Vector3::Dot(a.normal, a.position - spine);
        EXPECT_TRUE(outer ? facing > 0 : facing < 0) << "triangle " << i / 3;
        if (!outer) continue;
        ++outerFaces;
        // Along the loop, u counts texture repeats: its change times the repeat length is
        // the distance travelled in the loop's plane.
        for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = j + 1; k < 3; ++k) {
                // All three edges are compared, so a triangle that closes the loop can't jump back
                // to u = 0. Two vertices that differ only in z have travelled nothing and must
                // share their u.
                const auto& p = mesh->vertices[i + j];
                const auto& q = mesh->vertices[i + k];
                const float travelled =
                    std::hypot(p.position.x - q.position.x, p.position.y - q.position.y);
                EXPECT_NEAR(std::fabs(p.uv.x - q.uv.x) * shape.textureRepeatLength, travelled,
                            1e-4f);
                maxU = std::max({maxU, p.uv.x, q.uv.x});
            }
    }
    EXPECT_GT(outerFaces, 0u);
    const float perimeter = 2 * 2 * halfStraight;
    EXPECT_GT(maxU * shape.textureRepeatLength, perimeter) << "the loop is longer than its runs";
    // The two runs give 2 * 3 = 6 and the two half circles at most pi * 1, so about 9.14 in all.
    // Flat segments cut the corners of the arc and can only make the loop shorter.
    EXPECT_LT(maxU * shape.textureRepeatLength,
              perimeter + engine::Quaternion::kPi * shape.height + 1e-3f);
}

TEST(Primitives, EachMeshHasItsOwnIdAndAChangeMovesItsVersion) {
    const auto a = Primitives::Box();
    const auto b = Primitives::Box();
    EXPECT_NE(a->Id(), b->Id());
    const auto before = a->Version();
    a->vertices.resize(3);
    // Vertices are edited in place, so the mesh has to be told of the edit before its version
    // moves.
    a->Changed();
    EXPECT_GT(a->Version(), before);
}
