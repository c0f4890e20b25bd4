#include "game/core/OtherExtantions.h"

namespace game {

float OtherExtantions::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    // One float rounding per step, in this order. The volatile stops a compiler that targets
    // fused multiply-add (gcc does so even across statements) from merging the last two steps
    // into one rounding, which would change the last bit of some results.
    volatile float scaled = (from - fromMin) / (fromMax - fromMin) * (toMax - toMin);
    return scaled + toMin;
}

}  // namespace game
