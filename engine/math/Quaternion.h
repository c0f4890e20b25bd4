#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y, as scene editors
// of the kind our scenes come from expect.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float len = axis.Magnitude();
        if (len == 0) return Identity();
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, {0, 0, 1});
    }

    // Angles in [0, 360), the inverse of Euler for the same z-x-y order.
    Vector3 EulerAngles() const {
        const float sinX = 2 * (w * x - y * z);
        float ex;
        float ey;
        float ez;
        if (std::fabs(sinX) >= 0.99999f) {
            // Looking straight up or down: y and z turn about the same axis, fold it into y.
            ex = std::copysign(kPi / 2, sinX);
            ey = 2 * std::atan2(y, w);
            ez = 0;
        } else {
            ex = std::asin(sinX);
            ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
            ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
        }
        return {Wrap(ex * kRadToDeg), Wrap(ey * kRadToDeg), Wrap(ez * kRadToDeg)};
    }

    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    Quaternion Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        return {-x / n, -y / n, -z / n, w / n};
    }

    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDegToRad = kPi / 180.0f;
    static constexpr float kRadToDeg = 180.0f / kPi;

private:
    static float Wrap(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    }
};

}  // namespace engine
