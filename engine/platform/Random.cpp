#include "engine/platform/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widen before subtracting: the span of two ints can exceed int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(pick(generator)));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits over [0, 1] inclusive, so both bounds can come out.
    const std::uint32_t bits = generator() >> 8;
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    const float value = min + (max - min) * unit;
    return value > max ? max : value;
}

}  // namespace engine
