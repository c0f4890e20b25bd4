#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class CanvasLayout;

// A screen-space overlay: the root of an interface drawn over the world, in canvas units that
// map to screen pixels by one scale factor. Its children are placed against the whole screen
// (or against its safe area, through a SafeArea) and drawn in hierarchy order (a parent before
// its children, siblings in order); the pointer tries them the other way round, front first,
// so the element drawn on top takes the press. A canvas below another canvas draws itself,
// against the whole screen.
//
// Before it draws and before the pointer tries it, the canvas brings its layout up to date:
// safe areas fitted, layout groups resolved, only when something they depend on changed.
class Canvas : public Component {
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
    // With ScaleWithScreenSize: never fewer screen pixels a unit than this times
    // Screen::pixelRatio(), so a size in units keeps at least its size in CSS pixels on a
    // dense, small screen (a touch target of 120 units stays 48 CSS pixels at 0.4). 0: no floor.
    float minScalePerPixelRatio = 0;
    // Canvases draw in rising order (equal ones in the order they were enabled).
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the screen as it is now.
    float ScaleFactor() const;
    // The canvas rectangle in its own units: the screen divided by the scale factor.
    Vector2 size() const;
    RectFrame RootFrame() const;
    // The part of the canvas nothing covers (Screen::safeArea), in canvas units.
    Rect SafeRect() const;

    // Appends the canvas's drawing; the overlay calls it once a frame.
    void Build(DrawContext& context);
    // The frontmost object under a screen point that takes the pointer, or null.
    GameObject* PointerHitTest(Vector2 screenPoint) const;

    // Lays the canvas out again if anything its layout depends on changed. Drawing and the
    // pointer call it; call it to read laid-out rectangles between frames.
    void UpdateLayout() const;
    // For what the canvas cannot see change by itself.
    void MarkLayoutDirty() const;
    // How many layout passes ran, for tests and benchmarks of the layout's cache.
    std::uint64_t layoutPasses() const;

    Canvas();
    ~Canvas() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ScaleFor(float screenWidth, float screenHeight) const;

    std::unique_ptr<CanvasLayout> layout;
};

}  // namespace engine
