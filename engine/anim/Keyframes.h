#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// How a value moves from one key to the next: evenly, slowing into the key, slow at both
// ends, or jumping at the key.
enum class Ease { Linear, Out, InOut, Step };

// The ease belongs to the stretch that ends at this key.
template <class T>
struct Keyframe {
    double time = 0;
    T value{};
    Ease ease = Ease::Linear;
};

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A value over time, from keys in time order: before the first key it holds the first value,
// after the last the last value. Euler angles interpolate as plain numbers, so 0 to 360
// degrees is one whole turn.
template <class T>
class Keyframes {
public:
    Keyframes() = default;
    Keyframes(std::initializer_list<Keyframe<T>> list) : keyList(list) { Sort(); }

    void Add(double time, T value, Ease ease = Ease::Linear) {
        keyList.push_back({time, value, ease});
        Sort();
    }
    bool empty() const { return keyList.empty(); }
    const std::vector<Keyframe<T>>& keys() const { return keyList; }
    // The last key's time; 0 without keys.
    double duration() const { return keyList.empty() ? 0 : keyList.back().time; }

    // Needs at least one key.
    T Evaluate(double time) const {
        if (time <= keyList.front().time) return keyList.front().value;
        if (time >= keyList.back().time) return keyList.back().value;
        const auto next =
            std::upper_bound(keyList.begin(), keyList.end(), time,
                             [](double t, const Keyframe<T>& key) { return t < key.time; });
        const auto& to = *next;
        const auto& from = *(next - 1);
        const double span = to.time - from.time;
        const float x = span > 0 ? static_cast<float>((time - from.time) / span) : 1.0f;
        return Interpolate(from.value, to.value, Shape(to.ease, x));
    }

private:
    static float Shape(Ease ease, float x) {
        switch (ease) {
            case Ease::Linear:
                return x;
            case Ease::Out:
                return 1 - (1 - x) * (1 - x);
            case Ease::InOut:
                return x * x * (3 - 2 * x);
            case Ease::Step:
                return 0;
        }
        return x;
    }
    void Sort() {
        std::stable_sort(
            keyList.begin(), keyList.end(),
            [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }

    std::vector<Keyframe<T>> keyList;
};

}  // namespace engine
