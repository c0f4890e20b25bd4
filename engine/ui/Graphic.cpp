/*
 * Supplies the whole-rectangle hit test that graphics inherit, and the common field copy, enabled
 * state included, that their CopyTo uses.
 */
#include "engine/ui/Graphic.h"

namespace engine {

bool Graphic::HitTest(const RectFrame& frame, Vector2 screenPoint) const {
    return frame.ScreenRect().Contains(screenPoint);
}

void Graphic::CopyGraphicFieldsTo(Graphic& copy) const {
    copy.color = color;
    copy.raycastTarget = raycastTarget;
    copy.SetEnabled(enabled());
}

}  // namespace engine
