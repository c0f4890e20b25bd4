/*
 * Copies a mask to another object, with its enabled state as the only setting.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component& RectMask::CopyTo(GameObject& target) const {
    RectMask& copy = target.AddComponent<RectMask>();
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
