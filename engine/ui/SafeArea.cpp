/*
 * Reports a layout change when a safe area is switched on or off, and copies its four edge choices
 * and enabled state to another object; the fitting itself happens elsewhere.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

void SafeArea::OnEnable() {
    CanvasLayout::MarkChanged(application());
}

void SafeArea::OnDisable() {
    CanvasLayout::MarkChanged(application());
}

Component& SafeArea::CopyTo(GameObject& target) const {
    SafeArea& copy = target.AddComponent<SafeArea>();
    copy.keepLeft = keepLeft;
    copy.keepRight = keepRight;
    copy.keepTop = keepTop;
    copy.keepBottom = keepBottom;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
