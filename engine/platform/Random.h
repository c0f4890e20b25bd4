#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the engine; tests seed it to replay a run.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : generator(seed) {}
    void Seed(std::uint32_t seed) { generator.seed(seed); }

    // A whole number in [min, maxExclusive); equal bounds (or max below min) give min.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both bounds included.
    float Range(float min, float max);

private:
    std::mt19937 generator;
};

}  // namespace engine
