/*
 * Marks the canvas layout as changed when a group is switched on or off, and copies a group's
 * settings to another object. The placing of children is not done here: these methods only report
 * the change and carry the fields over.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

void LayoutGroup::OnEnable() {
    CanvasLayout::MarkChanged(application());
}

void LayoutGroup::OnDisable() {
    CanvasLayout::MarkChanged(application());
}

// Each public setting is copied by hand, so a new field in the class needs a line here or copies
// fall back to its default.
Component& LayoutGroup::CopyTo(GameObject& target) const {
    LayoutGroup& copy = target.AddComponent<LayoutGroup>();
    copy.axis = axis;
    copy.spacing = spacing;
    copy.padding = padding;
    copy.childAlignment = childAlignment;
    copy.childFillWidth = childFillWidth;
    copy.childFillHeight = childFillHeight;
    copy.childExpandWidth = childExpandWidth;
    copy.childExpandHeight = childExpandHeight;
    copy.fitContentWidth = fitContentWidth;
    copy.fitContentHeight = fitContentHeight;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
