#pragma once

namespace game {

class OtherExtantions {
public:
    // Maps from [fromMin, fromMax] onto [toMin, toMax] in single precision, without clamping:
    // a value outside the source range lands outside the target range. Equal source bounds
    // give what the float division gives (infinity or NaN).
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
};

}  // namespace game
