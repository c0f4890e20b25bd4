#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class GlyphAtlas;
class OverlayWriter;

// What a graphic draws with during a canvas build.
struct DrawContext {
    OverlayWriter& out;
    GlyphAtlas& atlas;
    float canvasScale = 1;  // screen pixels per canvas unit
};

// Something an interface object shows inside its layout rectangle, tinted by `color`.
// A graphic that is a raycast target takes the pointer where it lies: a press on it never
// reaches what is behind it, in the interface or in the world. Turn it off for what only
// decorates (a floating text under the finger, a fading indicator).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Appends this graphic's quads for its frame; called by its canvas in hierarchy order.
    virtual void Draw(DrawContext& context, const RectFrame& frame) = 0;
    // Whether a screen point lies on it; by default its whole rectangle.
    virtual bool HitTest(const RectFrame& frame, Vector2 screenPoint) const;

protected:
    // For copies: the fields every graphic has.
    void CopyGraphicFieldsTo(Graphic& copy) const;
};

}  // namespace engine
