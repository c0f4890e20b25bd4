/*
 * Checks matrix building, inversion, multiplication and projection against results worked out by
 * other means. The first two tests share a table of poses, which mixes turns about several axes
 * with uneven scales so that a wrong order of steps shows.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

struct Pose {
    Vector3 position, euler, scale;
};

// No scale has a zero in it, so each pose can be inverted.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},          {{3, -2, 7}, {0, 90, 0}, {1, 1, 1}},
    {{-1, 4, 2}, {30, 0, 0}, {2, 0.5f, 3}},     {{10, 0, -5}, {10, 20, 30}, {1, 2, 1}},
    {{0, 1, 0}, {-45, 200, 75}, {0.25f, 4, 1}},
};

}  // namespace

TEST(Matrix4x4, TrsMovesPointsAsScaleThenRotationThenTranslation) {
    const Vector3 local{1, -2, 3};
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        // Worked out from the quaternion and vectors alone, without a matrix, so the two ways
        // check each other.
        const Vector3 expected = p.position + q * Vector3::Scale(p.scale, local);
        EXPECT_TRUE(engine::ApproximatelyEqual(m.MultiplyPoint3x4(local), expected, 1e-4f))
            << p.euler.x << "," << p.euler.y << "," << p.euler.z;
        // A direction has no place: the same scale and rotation apply, but the translation is left
        // out.
        EXPECT_TRUE(engine::ApproximatelyEqual(m.MultiplyVector(local),
                                               q * Vector3::Scale(p.scale, local), 1e-4f));
    }
}

TEST(Matrix4x4, InverseUndoesTheMatrixAndProductsComposeRightToLeft) {
    const Vector3 point{0.5f, 7, -3};
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        const Matrix4x4 identity = m.Inverse() * m;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(identity.m[i], Matrix4x4::Identity().m[i], 1e-4f) << "element " << i;
        const Matrix4x4 shift = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), Vector3::One());
        // (shift * m) applies m first.
        EXPECT_TRUE(engine::ApproximatelyEqual((shift * m).MultiplyPoint(point),
                                               m.MultiplyPoint(point) + Vector3{1, 2, 3}, 1e-4f));
    }
    // With a zero at m[0] no inverse exists. m[5] is on the diagonal and would be 1 in an
    // identity, so 0 shows that no identity is returned instead.
    Matrix4x4 singular;
    singular.m[0] = 0;
    EXPECT_EQ(singular.Inverse().m[5], 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRangeEnds) {
    // The view looks along positive z, and MultiplyPoint has to divide by w for these results. The
    // aspect of 2 doubles the reach in x: at depth 4 the edges are y 4 and x 8.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
    // At fov 90 the frustum's edges run at 45 degrees; the aspect widens x.
    EXPECT_NEAR(p.MultiplyPoint({0, 4, 4}).y, 1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({8, 0, 4}).x, 1, 1e-5f);
    EXPECT_EQ(p.Transpose()(3, 2), p(2, 3));
}
