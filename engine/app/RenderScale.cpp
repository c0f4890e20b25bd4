/*
 * Stateless arithmetic that turns canvas size and device ratio into a buffer scale and a
 * multisampling choice.
 */
#include "engine/app/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

double RenderScale(double cssWidth, double cssHeight, double deviceRatio,
                   const RenderScaleLimits& limits) {
    const double ratio = std::isfinite(deviceRatio) && deviceRatio > 0 ? deviceRatio : 1;
    double scale = std::min(ratio, limits.maxScale);
    const double area = cssWidth * cssHeight;
    if (area > 0 && scale * scale * area > limits.maxPixels)
        scale = std::sqrt(limits.maxPixels / area);
    // With default limits, 2560x1440 at ratio 2 comes down to about 0.82; this floor lifts it to
    // 1, past maxPixels.
    return std::max(scale, std::min(ratio, 1.0));
}

bool RenderAntialias(double deviceRatio, const RenderScaleLimits& limits) {
    // Strict comparison: a ratio equal to the limit gets no multisampling.
    return deviceRatio < limits.antialiasBelowRatio;
}

}  // namespace engine
