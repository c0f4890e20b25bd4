/*
 * Builds, combines, applies and inverts 4x4 transforms. TRS and Perspective make the matrices,
 * operator* chains them, and the Multiply methods apply the result to points or directions. All of
 * them share the column-by-column layout, in which m[12], m[13] and m[14] hold the translation and
 * m[3], m[7], m[11] and m[15] form the bottom row that yields w. A default-made matrix is the
 * identity, so code that fills in only some elements starts from that.
 */
#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// A 4x4 matrix acting on column vectors (v' = M * v), stored column by column as GL reads
// uniforms and instance attributes: m[column * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    // The right-hand matrix acts first: (A * B) applied to a point equals A applied to B's result,
    // so a parent's matrix goes on the left of its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c * 4 + row] = m[row] * o.m[c * 4] + m[4 + row] * o.m[c * 4 + 1] +
                                   m[8 + row] * o.m[c * 4 + 2] + m[12 + row] * o.m[c * 4 + 3];
        return r;
    }

    // A point with w = 1, divided by the resulting w (projections need the divide).
    Vector3 MultiplyPoint(Vector3 p) const {
        // The bottom row times the point. For an affine matrix it is 0, 0, 0, 1, so w is 1 and the
        // divide changes nothing.
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        const Vector3 r = MultiplyPoint3x4(p);
        // With w at 0 there is no finite point to return, so the undivided coordinates come back
        // instead of infinities.
        return w != 0 ? r / w : r;
    }
    // A point through an affine matrix: no divide.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // A direction: the translation does not apply.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        // Scale still applies, so a unit direction may come out with another length.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Scale, then rotate, then translate: what a Transform does to its local points.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        // The formulas below expect a unit quaternion; any other length would distort the axes as
        // well as turn them.
        const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
        Matrix4x4 r;
        // Each of the first three columns is where one local axis ends up, times that axis's
        // scale. For a quarter turn about z, z and w are both about 0.7071, so with scale.x at 2
        // the first column is about (0, 2, 0): local x now points along y, twice as long.
        r.m[0] = (1 - 2 * (y * y + z * z)) * scale.x;
        r.m[1] = (2 * (x * y + w * z)) * scale.x;
        r.m[2] = (2 * (x * z - w * y)) * scale.x;
        r.m[3] = 0;
        r.m[4] = (2 * (x * y - w * z)) * scale.y;
        r.m[5] = (1 - 2 * (x * x + z * z)) * scale.y;
        r.m[6] = (2 * (y * z + w * x)) * scale.y;
        r.m[7] = 0;
        r.m[8] = (2 * (x * z + w * y)) * scale.z;
        r.m[9] = (2 * (y * z - w * x)) * scale.z;
        r.m[10] = (1 - 2 * (x * x + y * y)) * scale.z;
        r.m[11] = 0;
        r.m[12] = position.x;
        r.m[13] = position.y;
        r.m[14] = position.z;
        r.m[15] = 1;
        return r;
    }

    // A perspective projection for a view space that looks along +z (left-handed, like the
    // world): clip w is the view depth, and depth maps near..far to -1..1 as GL expects.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
        // The angle is the vertical one, as only x is divided by the aspect. At 90 degrees f is 1,
        // and an aspect of 2 makes m[0] 0.5, so twice the width fits across the view.
        const float f = 1.0f / std::tan(fovDegrees * Quaternion::kDegToRad * 0.5f);
        Matrix4x4 r;
        r.m[0] = aspect != 0 ? f / aspect : f;
        r.m[5] = f;
        // The planes must differ, or this divides by zero. With near 1 and far 3, m[10] is 2 and
        // m[14] is -3: depth 1 gives -1 over w 1, which is -1, and depth 3 gives 3 over w 3, which
        // is 1.
        r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.m[11] = 1;
        r.m[14] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
        // The matrix began as the identity, so this 1 must be cleared; left in, w would be the
        // depth plus 1.
        r.m[15] = 0;
        return r;
    }

    // For a pure rotation this is also the inverse; with scale or translation it is not.
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = m[row * 4 + c];
        return r;
    }

    // The general inverse by cofactors; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const {
        const float* a = m;
        float inv[16];
        // Each entry of inv is a signed 3x3 determinant, already placed in transposed position, so
        // that dividing by the determinant is all that remains. The signs alternate like a
        // chessboard; changing one term or sign breaks the inverse for some matrices only, so test
        // with a general matrix and not just with scales.
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
                 a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
                 a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
                 a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
                  a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
                 a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
                 a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
                 a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
                  a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
                 a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
                 a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
                  a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
                  a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
                 a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
                 a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
                  a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
                  a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Reuses four finished cofactors: the first column of the matrix times the first row of
        // inv. For a scale of 2 on x, y and z, inv[0] is 4 and the determinant is 2 * 4 = 8.
        const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        Matrix4x4 r;
        // Continuing that example, 4 / 8 gives 0.5. Only a determinant of exactly 0 gives the zero
        // matrix, as a zero scale on one axis does; a merely tiny one is still divided by and can
        // give very large elements.
        for (int i = 0; i < 16; ++i) r.m[i] = det != 0 ? inv[i] / det : 0;
        return r;
    }
};

}  // namespace engine
