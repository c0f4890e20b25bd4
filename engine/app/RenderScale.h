#pragma once

namespace engine {

// How many drawing-buffer pixels a page gives each CSS pixel of its canvas. A phone at ratio 3
// asks for nine pixels per CSS pixel, most of which nobody can tell from four; a software or
// slow mobile GPU spends its frame filling them. So the scale is the device's ratio capped at
// `maxScale` (text stays sharp at 2) and at what keeps the buffer within `maxPixels`, though
// never below one pixel per CSS pixel (or the ratio, where that is less): a large desktop
// window stays sharp instead of blurring to fit. Multisampling is wanted only on screens whose
// ratio is under `antialiasBelowRatio`; at 2 and above its edges are too small to see.
// web/game.js computes the same for its WebGL probe: keep the two in step.
struct RenderScaleLimits {
    double maxScale = 2;
    double maxPixels = 2.5e6;
    double antialiasBelowRatio = 2;
};

double RenderScale(double cssWidth, double cssHeight, double deviceRatio,
                   const RenderScaleLimits& limits = {});
bool RenderAntialias(double deviceRatio, const RenderScaleLimits& limits = {});

}  // namespace engine
