/*
 * Switching a layout element on or off marks the canvas layout as changed, since its requests then
 * start or stop counting. Copying carries over the three size requests, the ignore flag and the
 * enabled state.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

void LayoutElement::OnEnable() {
    CanvasLayout::MarkChanged(application());
}

void LayoutElement::OnDisable() {
    CanvasLayout::MarkChanged(application());
}

Component& LayoutElement::CopyTo(GameObject& target) const {
    LayoutElement& copy = target.AddComponent<LayoutElement>();
    copy.minSize = minSize;
    copy.preferredSize = preferredSize;
    copy.flexibleSize = flexibleSize;
    copy.ignoreLayout = ignoreLayout;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
