/*
 * A plain color value with a few constants, component-wise blending and comparison.
 */
#pragma once

namespace engine {

// Four floats from 0 to 1: red, green, blue, alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Does not clamp t: going from 0 to 1 with t at 1.5 gives 1.5.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Compares floats exactly, so a rounding difference makes two colors unequal.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
