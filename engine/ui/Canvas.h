#pragma once

#include "engine/input/PointerBlocker.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectFrame.h"

namespace engine {

// A screen-space overlay: the root of an interface drawn over the world, in canvas units that
// map to screen pixels by one scale factor. Its children are laid out against the whole
// screen and drawn in hierarchy order (a parent before its children, siblings in order); the
// pointer tries them the other way round, front first. A canvas below another canvas draws
// itself, against the whole screen.
class Canvas : public Component, public PointerBlocker {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // `scaleFactor` pixels per unit
        ScaleWithScreenSize,  // scaled from `referenceResolution` to the screen
    };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    // The screen the interface was designed on: an upright phone.
    Vector2 referenceResolution{1080, 1920};
    // 0 scales with the width, 1 with the height, between them a blend (on a log scale, so a
    // screen twice as wide and half as high keeps the scale at 0.5). The default half-way
    // keeps a portrait design readable in a landscape window.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;
    // Canvases draw in rising order (equal ones in the order they were enabled).
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the screen as it is now.
    float ScaleFactor() const;
    // The canvas rectangle in its own units: the screen divided by the scale factor.
    Vector2 size() const;
    RectFrame RootFrame() const;

    // Appends the canvas's drawing; the overlay calls it once a frame.
    void Build(DrawContext& context);

    int PointerOrder() const override { return sortingOrder; }
    GameObject* PointerHitTest(Vector2 screenPoint) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
