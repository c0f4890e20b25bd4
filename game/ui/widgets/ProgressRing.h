#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace game {

// A ring of dots around the middle of its rectangle that shows a share of something (what is
// left of a timed event): starting at the top and going clockwise, the first `progress` x
// `dots` dots (rounded up) are drawn in `color`, the rest in `trackColor`. What the round
// progress bar of the scenes (CircelProgressBar, a marker with no behaviour) looks like.
class ProgressRing : public engine::Graphic {
public:
    int dots = 24;
    // Of the ring's diameter, one dot's.
    float dotShare = 0.16f;
    engine::Color trackColor{0, 0, 0, 0.35f};

    // Limited to 0..1; a progress that is not a number counts as 0.
    void SetProgress(float value);
    float progress() const { return shown; }
    // How many dots are lit now.
    int LitDots() const;

    void Draw(engine::DrawContext& context, const engine::RectFrame& frame) override;

private:
    float shown = 1;
};

}  // namespace game
